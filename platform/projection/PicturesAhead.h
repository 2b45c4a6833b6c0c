#pragma once
// The slide-show player's pictures, read off the window's thread: the next
// screen's picture is decoded (and fitted) while the current one is shown,
// the picture that left the screen is kept for going back, and pictures no
// longer needed are freed by a worker, so that no screen waits for them.
#include <QDateTime>
#include <QSize>
#include <QString>
#include <future>
#include <optional>

#include "platform/pictures/Pictures.h"
#include "platform/widgets/PictureBox.h"

namespace plat {

// A picture as read, and fitted to the picture area when the player fits pictures.
struct PreparedPicture {
    Picture picture;
    FittedPicture fitted;
};

class PicturesAhead {
public:
    PicturesAhead() = default;
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // Starts reading `path`, fitted to `area` when one is given, unless that
    // file is already read or being read.
    void prepare(const QString& path, std::optional<QSize> area, qreal pixelRatio);
    // The picture of `path`: the one read ahead or kept, when it is still
    // that file as it was; else read now (fitted when painted).
    PreparedPicture take(const QString& path);
    // The picture leaving the screen, as it was shown, kept for going back;
    // the one kept before is freed. Called once the arriving picture is taken,
    // which may be the one kept before.
    void keep(const QString& path, const PreparedPicture& picture);
    // Frees every picture held.
    void clear();

    // How many times a picture file was read, ahead or at once: a show whose
    // pictures come back is read once per picture.
    int reads() const { return reads_; }

private:
    struct Entry {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        std::shared_future<PreparedPicture> picture;
        bool isStill(const QString& path) const;
    };
    void dispose(Entry& entry);

    Entry ahead_;
    Entry kept_;
    std::future<void> disposal_;
    int reads_ = 0;
};

} // namespace plat
