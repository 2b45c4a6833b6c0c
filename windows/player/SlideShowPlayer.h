#pragma once
// The full-screen slide-show player.
#include <QDateTime>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <functional>
#include <optional>
#include <future>
#include <string>

#include "platform/PictureBox.h"
#include "platform/Pictures.h"

#include "core/show/ShowDocument.h"

class QLabel;
class QPushButton;
class QTimer;
class QWidget;

namespace plat {
class MediaPlayer;
} // namespace plat

class SlideShowPlayer : public QDialog {
    Q_OBJECT
public:
    // `sound` is the editor's media-player control, which the player plays through.
    explicit SlideShowPlayer(plat::MediaPlayer* sound, QWidget* parent = nullptr);
    ~SlideShowPlayer() override;

    // Whether pictures are made as large as the screen allows (up or down)
    // rather than shown at their own size.
    void setFitToScreen(bool on);
    bool fitsToScreen() const { return fitToScreen_; }
    // Takes its own copy of the show: edits in the editor do not reach a show playing.
    void load(const show::ShowDocument& show, bool showButtons);
    void countScreens();
    void presentScreen();
    void advance();

    QLabel* titleBand;           // title band
    QWidget* buttonBand;          // button band
    QPushButton* quitButton;     // "Quitter"
    QPushButton* nextButton;     // "Suivant"
    plat::PictureBox* pictureBox;
    QTimer* screenTimer;

    // How stored picture and sound paths become file names (relative ones
    // are found beside the show).
    void setResolver(std::function<QString(const std::string&)> resolve) { resolve_ = std::move(resolve); }

    // The screen timer: fires every `interval` milliseconds while enabled;
    // an interval of 0 never fires.
    uint32_t timerInterval() const { return interval_; }
    void timerTick();

    // While playing: how many screens the show has, and the one presented next.
    int screenCount() const { return screenCount_; }
    int nextScreen() const { return screen_; }
    bool hasShowCopy() const { return script_.has_value(); }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

public:
    void setVisible(bool visible) override;
    void done(int result) override;

private:
    void beginShow();
    void placeButtons();
    void showTitle();
    void endShow();
    bool handleKey(int key);
    void surfaceClicked();
    void pictureDoubleClicked();
    void quitClicked();
    void nextClicked();

    void setTimerEnabled(bool on);
    void setTimerInterval(uint32_t ms);
    void scheduleTick(bool fromTick);
    // A picture as read, and fitted to the picture area when the player fits pictures.
    struct PreparedPicture {
        plat::Picture picture;
        plat::FittedPicture fitted;
    };
    PreparedPicture takePicture(const QString& path);
    void preloadNext();
    // The picture area left by the bands when a screen has (or has no) title.
    QSize pictureArea(bool titled) const;

    // The show as it was when playing began, and where the playing stands.
    std::optional<show::Lines> script_;
    int screenCount_ = 0;
    int screen_ = 0;   // the screen presented next
    QString title_;    // the title of the screen presented, whole

    // The editor's sound control; the editor may be gone first at the end.
    QPointer<plat::MediaPlayer> sound_;
    std::function<QString(const std::string&)> resolve_;
    bool timerEnabled_ = false;
    uint32_t interval_ = 1000;
    QElapsedTimer clock_;
    qint64 deadline_ = 0;
    bool inTick_ = false;
    bool fitToScreen_ = false;

    // The next screen's picture, decoded while the current one is shown.
    struct Preload {
        QString path;
        QDateTime modified;
        qint64 size = -1;
        std::shared_future<PreparedPicture> picture;
    } preload_;
    std::future<void> disposal_;
};
