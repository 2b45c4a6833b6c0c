#pragma once
// The full-screen slide-show player. Where the show stands (which screen,
// which next, the pause, when the screen is due) is its Playback; the window
// draws it and turns keys, clicks and its timer into Playback's moves.
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "core/show/Playback.h"
#include "core/show/ShowDocument.h"
#include "platform/projection/PicturesAhead.h"
#include "platform/widgets/PictureBox.h"

class QLabel;
class QPushButton;
class QScreen;
class QTimer;
class QWidget;

namespace plat {
class DisplayAwake;
class FadeCover;
class MediaPlayer;
} // namespace plat

// How a show is projected, beyond what the show itself says: what the
// Diaporama menu's options or the command line ask for.
struct ProjectionOptions {
    bool showButtons = false;      // the "Suivant" and "Quitter" band
    bool fitToScreen = false;      // pictures as large as the screen allows (up or down), not at their own size
    bool remoteCharacters = false; // the characters some presenter remotes send ("b", ".", "p", Backspace) act too
    bool largeTitles = false;      // title band and letters grow with the screen's height
    std::chrono::milliseconds crossfade{0}; // each screen fades into the next; 0: a plain cut
    QScreen* screen = nullptr;              // where to project; nullptr: the main window's screen
};

class SlideShowPlayer : public QDialog {
    Q_OBJECT
public:
    explicit SlideShowPlayer(QWidget* parent = nullptr);
    ~SlideShowPlayer() override;

    // A screen no longer connected is taken for the main window's.
    void setOptions(const ProjectionOptions& options);
    bool fitsToScreen() const { return options_.fitToScreen; }
    // How stored picture and sound paths become file names (relative ones
    // are found beside the show).
    void setResolver(std::function<QString(const std::string&)> resolve) { resolve_ = std::move(resolve); }

    // What keeps the screen saver off while a show plays; by default one on
    // the session bus, made at the first show.
    void keepDisplayAwakeWith(std::unique_ptr<plat::DisplayAwake> awake);

    // Takes its own copy of the show: edits in the editor do not reach a show playing.
    void load(const show::ShowDocument& show);

    // The interval of the screen shown, as the show's delay gives it.
    uint32_t timerInterval() const { return playback_.intervalMs(); }
    // The screen shown is due: the next one comes.
    void timerTick();

    // While playing: how many screens the show has, and the one presented next.
    int screenCount() const { return playback_.screenCount(); }
    int nextScreen() const { return playback_.nextScreen(); }
    int shownScreen() const { return playback_.shownScreen(); }
    bool paused() const { return playback_.paused(); }
    bool hasShowCopy() const { return playback_.playing(); }
    // The pictures read ahead and kept behind.
    const plat::PicturesAhead& picturesAhead() const { return pictures_; }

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
    void endShow();
    QScreen* targetScreen() const;
    void coverScreen();
    void placeBands();
    void showTitle();
    bool handleKey(const QKeyEvent& key);
    void mouseMoved(QObject* over);
    void hideIdleCursor();

    // The moves: each presents the screen Playback gives, faded in from the
    // screen before when the cross-fade is on.
    void goTo(show::Playback::Presentation (show::Playback::*step)(), bool fade = true);
    void present(const show::Playback::Presentation& step);
    void scheduleDue();
    void showHold();
    void preloadNext();
    // The picture area left by the bands when a screen has (or has no) title.
    QSize pictureArea(bool titled) const;

    QElapsedTimer clock_;
    show::Playback playback_;
    std::optional<show::Lines> showToPlay_; // the show loaded, until it plays
    QString title_;                         // the title of the screen presented, whole
    QString picturePath_;                   // the picture file of the screen presented

    // Sounds the screen presented, one sound at a time; never shown.
    plat::MediaPlayer* sound_;
    std::function<QString(const std::string&)> resolve_;
    ProjectionOptions options_;
    QPointer<QScreen> projectionScreen_;
    bool pointerOverButtons_ = false;
    plat::PicturesAhead pictures_;
    // Keeps the screen saver off while a show plays; made at the first show.
    std::unique_ptr<plat::DisplayAwake> displayAwake_;

    QLabel* titleBand;       // title band
    QWidget* buttonBand;     // button band
    QPushButton* quitButton; // "Quitter"
    QPushButton* nextButton; // "Suivant"
    plat::PictureBox* pictureBox;
    QLabel* pauseMark;          // "Pause", in a corner while paused
    QWidget* blackOutCover;     // over everything while the display is blacked out
    plat::FadeCover* fadeCover; // the screen before, melting into the new one
    QTimer* screenTimer;        // fires when the screen shown is due
    QTimer* idleCursorTimer;    // hides the mouse cursor when it has not moved for a while
};
