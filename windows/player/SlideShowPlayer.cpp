#include "windows/player/SlideShowPlayer.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

#include "core/text/Error.h"
#include "platform/app/Fonts.h"
#include "platform/app/Text.h"
#include "platform/projection/Crossfade.h"
#include "platform/projection/DisplayAwake.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/widgets/Colours.h"

namespace {

// The show is white on black, bands included.
void paintBlack(QWidget* w) { plat::fillBackground(w, Qt::black, Qt::white); }

// The cursor goes away when the mouse rests this long over the show.
constexpr int kIdleCursorMs = 3000;

show::PlayerKey playerKey(const QKeyEvent& event)
{
    using K = show::PlayerKey;
    switch (event.key()) {
    case Qt::Key_Escape: return K::Escape;
    case Qt::Key_Space: return K::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter: return K::Enter;
    case Qt::Key_PageDown: return K::PageDown;
    case Qt::Key_PageUp: return K::PageUp;
    case Qt::Key_Right: return K::Right;
    case Qt::Key_Left: return K::Left;
    case Qt::Key_Down: return K::Down;
    case Qt::Key_Up: return K::Up;
    case Qt::Key_Home: return K::Home;
    case Qt::Key_End: return K::End;
    case Qt::Key_Pause: return K::Pause;
    case Qt::Key_MediaPlay:
    case Qt::Key_MediaPause:
    case Qt::Key_MediaTogglePlayPause: return K::MediaPlayPause;
    case Qt::Key_Backspace: return K::Backspace;
    case Qt::Key_B: return K::LetterB;
    case Qt::Key_Period: return K::Period;
    case Qt::Key_P: return K::LetterP;
    default: return K::Other;
    }
}

} // namespace

SlideShowPlayer::SlideShowPlayer(QWidget* parent)
    : QDialog(parent), playback_([this] { return clock_.elapsed(); }), sound_(new plat::MediaPlayer(this)),
      resolve_([](const std::string& s) { return plat::localPath(s); })
{
    clock_.start();
    setWindowTitle(QStringLiteral("Diaporama"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowFullScreen);
    paintBlack(this);
    sound_->setObjectName(QStringLiteral("soundPlayer"));
    sound_->hide();

    titleBand = new QLabel(this);
    titleBand->setObjectName(QStringLiteral("titleBand"));
    titleBand->setFixedHeight(40);
    titleBand->setAlignment(Qt::AlignCenter);
    titleBand->setFont(plat::font(QStringLiteral("Arial"), 20));
    titleBand->setAccessibleName(QStringLiteral("Titre"));
    // Its width is the window's, never its text's: a long title is elided
    // rather than widening the window past its screen.
    titleBand->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    paintBlack(titleBand);
    titleBand->hide();

    pictureBox = new plat::PictureBox(this);
    pictureBox->setObjectName(QStringLiteral("pictureBox"));
    pictureBox->setAccessibleName(QStringLiteral("Image"));

    buttonBand = new QWidget(this);
    buttonBand->setObjectName(QStringLiteral("buttonBand"));
    buttonBand->setFixedHeight(31);
    paintBlack(buttonBand);
    buttonBand->hide();
    quitButton = new QPushButton(QStringLiteral("Quitter"), buttonBand);
    quitButton->setObjectName(QStringLiteral("quitButton"));
    nextButton = new QPushButton(QStringLiteral("Suivant"), buttonBand);
    nextButton->setObjectName(QStringLiteral("nextButton"));
    // A click on a band is the band's: a presenter who misses "Suivant" by a
    // few pixels must not lose the show. Only the window's own surface closes it.
    for (QWidget* band : {static_cast<QWidget*>(titleBand), buttonBand})
        band->setAttribute(Qt::WA_NoMousePropagation);
    for (auto* b : {quitButton, nextButton}) {
        b->resize(66, 25);
        b->setAutoDefault(false);
    }
    setTabOrder(quitButton, nextButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBand);
    layout->addWidget(pictureBox, 1);
    layout->addWidget(buttonBand);

    // Discreet, in the bottom corner: never over the title.
    pauseMark = new QLabel(QStringLiteral("Pause"), this);
    pauseMark->setObjectName(QStringLiteral("pauseMark"));
    pauseMark->setAccessibleName(QStringLiteral("Pause"));
    pauseMark->setFont(plat::font(QStringLiteral("Arial"), 14));
    pauseMark->setContentsMargins(8, 3, 8, 3);
    plat::fillBackground(pauseMark, QColor(48, 48, 48), Qt::white);
    pauseMark->adjustSize();
    pauseMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    pauseMark->hide();

    fadeCover = new plat::FadeCover(this);
    fadeCover->setObjectName(QStringLiteral("fadeCover"));

    blackOutCover = new QWidget(this);
    blackOutCover->setObjectName(QStringLiteral("blackOutCover"));
    paintBlack(blackOutCover);
    blackOutCover->setAttribute(Qt::WA_TransparentForMouseEvents);
    blackOutCover->hide();

    screenTimer = new QTimer(this);
    screenTimer->setObjectName(QStringLiteral("screenTimer"));
    screenTimer->setSingleShot(true);
    screenTimer->setTimerType(Qt::PreciseTimer);
    connect(screenTimer, &QTimer::timeout, this, [this] { timerTick(); });
    idleCursorTimer = new QTimer(this);
    idleCursorTimer->setObjectName(QStringLiteral("idleCursorTimer"));
    idleCursorTimer->setSingleShot(true);
    idleCursorTimer->setInterval(kIdleCursorMs);
    connect(idleCursorTimer, &QTimer::timeout, this, [this] { hideIdleCursor(); });

    connect(quitButton, &QPushButton::clicked, this, [this] { close(); });
    connect(nextButton, &QPushButton::clicked, this, [this] {
        fadeCover->finish();
        goTo(&show::Playback::advance);
    });
    connect(pictureBox, &plat::PictureBox::doubleClicked, this, [this] { close(); });
    // The keys act the same whichever control has the focus (a focused
    // button must not press itself on Space or Enter), and the mouse is
    // followed over every part, for the cursor.
    for (QWidget* w :
         std::initializer_list<QWidget*>{this, titleBand, pictureBox, buttonBand, quitButton, nextButton}) {
        w->installEventFilter(this);
        w->setMouseTracking(true);
    }
    // A screen unplugged during a show: the show goes on, full screen, on one that is left.
    connect(qApp, &QGuiApplication::screenRemoved, this, [this] {
        if (isVisible())
            QTimer::singleShot(0, this, [this] { coverScreen(); });
    });
}

SlideShowPlayer::~SlideShowPlayer() { endShow(); }

void SlideShowPlayer::setOptions(const ProjectionOptions& options)
{
    options_ = options;
    projectionScreen_ = options.screen;
    // On a screen chosen for it, the show takes the keyboard itself: no
    // window manager may run there to give it (a projector driven as an X
    // screen of its own), and the main window's one would not know that the
    // keyboard had left the main window, nor give it back when the show ends.
    setWindowFlag(Qt::X11BypassWindowManagerHint, options.screen != nullptr);
    pictureBox->setFit(options.fitToScreen ? plat::PictureFit::FillBox : plat::PictureFit::OwnSize);
    buttonBand->setVisible(options.showButtons);
    placeBands();
}

void SlideShowPlayer::keepDisplayAwakeWith(std::unique_ptr<plat::DisplayAwake> awake)
{
    if (displayAwake_)
        displayAwake_->release();
    displayAwake_ = std::move(awake);
}

void SlideShowPlayer::load(const show::ShowDocument& show) { showToPlay_ = show.lines(); }

// ---------------------------------------------------------------- the window

QScreen* SlideShowPlayer::targetScreen() const
{
    if (projectionScreen_ && QGuiApplication::screens().contains(projectionScreen_.data()))
        return projectionScreen_;
    if (parentWidget() && parentWidget()->screen())
        return parentWidget()->screen();
    return QGuiApplication::primaryScreen();
}

void SlideShowPlayer::coverScreen()
{
    QScreen* screen = targetScreen();
    if (!screen)
        return;
    if (windowHandle())
        windowHandle()->setScreen(screen);
    setGeometry(screen->geometry());
    setWindowState(windowState() | Qt::WindowFullScreen);
}

void SlideShowPlayer::setVisible(bool visible)
{
    // Every showing covers the whole screen, whatever the window's size and
    // state were left at by the last one or by the window manager.
    if (visible) {
        if (!windowHandle())
            create();
        coverScreen();
    }
    QDialog::setVisible(visible);
}

void SlideShowPlayer::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        beginShow();
}

void SlideShowPlayer::beginShow()
{
    playback_.start(showToPlay_ ? std::move(*showToPlay_) : show::Lines{});
    showToPlay_.reset();
    placeBands();
    pointerOverButtons_ = false;
    idleCursorTimer->start();
    if (!displayAwake_)
        displayAwake_ = std::make_unique<plat::DisplayAwake>();
    displayAwake_->hold();
    goTo(&show::Playback::advance, false);
}

void SlideShowPlayer::placeBands()
{
    const int height = options_.largeTitles ? std::max(40, this->height() * 40 / 480) : 40;
    titleBand->setFixedHeight(height);
    titleBand->setFont(plat::font(QStringLiteral("Arial"), height / 2));
    quitButton->move(buttonBand->width() - 80, 4);
    nextButton->move(buttonBand->width() - 150, 4);
    const int bottom = this->height() - (buttonBand->isVisibleTo(this) ? buttonBand->height() : 0);
    pauseMark->move(12, bottom - pauseMark->height() - 12);
    blackOutCover->setGeometry(rect());
    showTitle();
}

void SlideShowPlayer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    buttonBand->resize(width(), buttonBand->height());
    placeBands();
}

void SlideShowPlayer::showTitle()
{
    // The band spans the window; what does not fit in it ends in "…".
    titleBand->setText(titleBand->fontMetrics().elidedText(title_, Qt::ElideRight, width()));
}

// ---------------------------------------------------------------- the screens

void SlideShowPlayer::goTo(show::Playback::Presentation (show::Playback::*step)(), bool fade)
{
    if (!playback_.playing())
        return;
    // The look of the moment, a fade under way included: a tick during a
    // fade starts the next one from there.
    fade = fade && options_.crossfade.count() > 0 && isVisible();
    if (fade)
        fadeCover->takeOldScreen();
    present((playback_.*step)());
    playback_.onScreen();
    showHold();
    // The screen's delay counts from the start of its fade.
    scheduleDue();
    if (fade)
        fadeCover->start(options_.crossfade);
    preloadNext();
}

void SlideShowPlayer::timerTick()
{
    if (playback_.playing())
        goTo(&show::Playback::due);
}

void SlideShowPlayer::present(const show::Playback::Presentation& step)
{
    sound_->close();
    titleBand->hide();
    title_.clear();
    const QString leavingPath = std::exchange(picturePath_, QString());
    const plat::PreparedPicture leaving{pictureBox->picture(), pictureBox->fitted()};
    pictureBox->clear();
    std::optional<plat::PreparedPicture> arriving;
    if (step.block && !step.block->values.picture.empty()) {
        try {
            picturePath_ = resolve_(step.block->values.picture);
            arriving = pictures_.take(picturePath_);
        } catch (const text::Error&) {
            picturePath_.clear(); // a black screen, and no sound either
        }
    }
    // The picture leaving the screen is kept for going back to it, once the
    // arriving one is taken: that one may be the picture kept before.
    pictures_.keep(leavingPath, leaving);
    if (!step.block)
        return; // a black screen without title; the interval stays

    const show::BlockValues& v = step.block->values;
    if (!v.title.empty()) {
        title_ = plat::toQ(v.title);
        showTitle();
        titleBand->setAccessibleName(title_); // screen readers say the title itself, whole
        titleBand->show();
    }
    if (!arriving)
        return;
    pictureBox->setPicture(arriving->picture, arriving->fitted);
    if (!v.sound.empty()) {
        try {
            sound_->setFileName(resolve_(v.sound));
            sound_->open();
            sound_->play();
        } catch (const text::Error&) {
        }
    }
}

void SlideShowPlayer::scheduleDue()
{
    // Every screen stays its full delay, counted from when it was presented
    // (after a due screen, from its due time).
    screenTimer->stop();
    if (const auto due = playback_.timeUntilDue())
        screenTimer->start(static_cast<int>(*due));
}

void SlideShowPlayer::showHold()
{
    pauseMark->setVisible(playback_.paused());
    pauseMark->raise();
    blackOutCover->setVisible(playback_.blackedOut());
    blackOutCover->raise();
}

QSize SlideShowPlayer::pictureArea(bool titled) const
{
    int height = this->height();
    if (titled)
        height -= titleBand->height();
    if (buttonBand->isVisibleTo(this))
        height -= buttonBand->height();
    return QSize(width(), std::max(height, 0));
}

void SlideShowPlayer::preloadNext()
{
    const show::Lines* lines = playback_.lines();
    if (!lines)
        return;
    const auto next = show::presentedScreen(*lines, playback_.nextScreen());
    if (!next || next->values.picture.empty())
        return;
    std::optional<QSize> area;
    if (options_.fitToScreen)
        area = pictureArea(!next->values.title.empty());
    pictures_.prepare(resolve_(next->values.picture), area, devicePixelRatioF());
}

// ---------------------------------------------------------------- keys and mouse

bool SlideShowPlayer::handleKey(const QKeyEvent& key)
{
    using C = show::PlayerCommand;
    const C command = show::commandForKey(playerKey(key), options_.remoteCharacters);
    if (command == C::None)
        return false;
    // A key during a fade ends it at once, then acts.
    fadeCover->finish();
    switch (command) {
    case C::None: break;
    case C::Quit: close(); break;
    case C::Next: goTo(&show::Playback::advance); break;
    case C::Previous: goTo(&show::Playback::back); break;
    case C::First: goTo(&show::Playback::first); break;
    case C::Last: goTo(&show::Playback::last); break;
    case C::Pause:
    case C::BlackOut:
        command == C::Pause ? playback_.togglePause() : playback_.toggleBlackOut();
        showHold();
        scheduleDue();
        break;
    }
    return true;
}

bool SlideShowPlayer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && handleKey(*static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::MouseMove)
        mouseMoved(watched);
    return QDialog::eventFilter(watched, event);
}

void SlideShowPlayer::mouseMoved(QObject* over)
{
    unsetCursor();
    pointerOverButtons_ = over == buttonBand || over == quitButton || over == nextButton;
    // Over the buttons the cursor stays, to be clicked with.
    if (pointerOverButtons_)
        idleCursorTimer->stop();
    else if (isVisible())
        idleCursorTimer->start();
}

void SlideShowPlayer::hideIdleCursor()
{
    if (!pointerOverButtons_)
        setCursor(Qt::BlankCursor);
}

void SlideShowPlayer::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    close(); // a click on the window's own surface
}

void SlideShowPlayer::endShow()
{
    fadeCover->dropSnapshots();
    screenTimer->stop();
    idleCursorTimer->stop();
    unsetCursor();
    sound_->close();
    if (displayAwake_)
        displayAwake_->release();
    playback_.stop();
    pictures_.clear();
    picturePath_.clear();
    showHold();
}

void SlideShowPlayer::done(int result)
{
    endShow();
    QDialog::done(result);
}
