#pragma once
// The media-player control: a sound file is named, opened (decoded at once),
// played from its start without waiting, and closed. Only its Play button is
// shown, usable while a sound is open. Without an audio device playing is
// silent.
#include <QString>
#include <QWidget>
#include <memory>

#include "platform/sound/MediaLibrary.h"

class QToolButton;

namespace plat {

class MediaPlayer : public QWidget {
    Q_OBJECT
public:
    explicit MediaPlayer(QWidget* parent = nullptr);
    ~MediaPlayer() override;

    void setFileName(const QString& path);
    QString fileName() const { return fileName_; }

    // Closes whatever was open, then reads the named file whole (giving up
    // on one that stops answering) and decodes it from memory. A file that
    // cannot be read or decoded throws text::Error and leaves nothing open.
    void open();
    // Opens `path` in place of what is open, once it is read and decoded:
    // a file that cannot be throws text::Error as open() does and leaves the
    // sound open before, and its name, as they were.
    void openInstead(const QString& path);
    // Only when something is open; never fails.
    void close();
    // Plays the open sound from its start and returns at once; with nothing
    // open throws text::Error "Aucun périphérique MCI ouvert".
    void play();
    bool isOpen() const { return open_; }

private:
    void take(DecodedSound sound);

    QString fileName_;
    bool open_ = false;
    DecodedSound sound_;
    QToolButton* playButton_;
    std::unique_ptr<PlayingSound> playing_;
};

} // namespace plat
