#include "windows/player/SlideShowPlayer.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

#include "core/show/PresentedScreen.h"
#include "core/show/ShowLines.h"
#include "core/text/Error.h"
#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/MediaPlayer.h"
#include "platform/Text.h"

namespace {

// The show is white on black, bands included.
void paintBlack(QWidget* w) { plat::fillBackground(w, Qt::black, Qt::white); }

} // namespace

SlideShowPlayer::SlideShowPlayer(plat::MediaPlayer* sound, QWidget* parent)
    : QDialog(parent), sound_(sound), resolve_([](const std::string& s) { return plat::localPath(s); })
{
    setWindowTitle(QStringLiteral("Diaporama"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowFullScreen);
    paintBlack(this);

    titleBand = new QLabel(this);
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
    pictureBox->setAccessibleName(QStringLiteral("Image"));

    buttonBand = new QWidget(this);
    buttonBand->setFixedHeight(31);
    paintBlack(buttonBand);
    buttonBand->hide();
    quitButton = new QPushButton(QStringLiteral("Quitter"), buttonBand);
    nextButton = new QPushButton(QStringLiteral("Suivant"), buttonBand);
    // A click on a band is the band's: a presenter who misses "Suivant" by a
    // few pixels must not lose the show. Only the window's own surface closes it.
    for (QWidget* band : {static_cast<QWidget*>(titleBand), buttonBand})
        band->setAttribute(Qt::WA_NoMousePropagation);
    for (auto* b : {quitButton, nextButton}) {
        b->resize(66, 25);
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    setTabOrder(quitButton, nextButton);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(titleBand);
    layout->addWidget(pictureBox, 1);
    layout->addWidget(buttonBand);

    screenTimer = new QTimer(this);
    screenTimer->setSingleShot(true);
    screenTimer->setTimerType(Qt::PreciseTimer);
    connect(screenTimer, &QTimer::timeout, this, [this] { timerTick(); });
    connect(quitButton, &QPushButton::clicked, this, [this] { quitClicked(); });
    connect(nextButton, &QPushButton::clicked, this, [this] { nextClicked(); });
    connect(pictureBox, &plat::PictureBox::doubleClicked, this, [this] { pictureDoubleClicked(); });
    pictureBox->installEventFilter(this);
    installEventFilter(this);
    clock_.start();
}

SlideShowPlayer::~SlideShowPlayer() { endShow(); }

void SlideShowPlayer::setFitToScreen(bool on)
{
    fitToScreen_ = on;
    pictureBox->setFit(on ? plat::PictureFit::FillBox : plat::PictureFit::OwnSize);
}

void SlideShowPlayer::load(const show::ShowDocument& show, bool showButtons)
{
    script_ = show.lines();
    buttonBand->setVisible(showButtons);
}

void SlideShowPlayer::countScreens()
{
    screenCount_ = script_ ? show::countOpenTags(*script_) : 0;
    screen_ = 0;
}

void SlideShowPlayer::setVisible(bool visible)
{
    // Every showing covers the whole screen, whatever the window's size and
    // state were left at by the last one or by the window manager.
    if (visible) {
        QScreen* screen = parentWidget() ? parentWidget()->screen() : this->screen();
        setGeometry(screen->geometry());
        setWindowState(windowState() | Qt::WindowFullScreen);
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
    countScreens();
    setTimerEnabled(true);
    placeButtons();
    advance();
}

void SlideShowPlayer::placeButtons()
{
    quitButton->move(buttonBand->width() - 80, 4);
    nextButton->move(buttonBand->width() - 150, 4);
}

void SlideShowPlayer::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    buttonBand->resize(width(), buttonBand->height());
    placeButtons();
    showTitle();
}

void SlideShowPlayer::showTitle()
{
    // The band spans the window; what does not fit in it ends in "…".
    titleBand->setText(titleBand->fontMetrics().elidedText(title_, Qt::ElideRight, width()));
}

void SlideShowPlayer::advance()
{
    sound_->close();
    titleBand->hide();
    title_.clear();
    presentScreen();
    screen_ = screen_ + 1;
    if (screen_ > screenCount_ - 1)
        screen_ = 0;
    scheduleTick(inTick_);
    preloadNext();
}

void SlideShowPlayer::presentScreen()
{
    if (!script_)
        return;
    const auto screen = show::presentedScreen(*script_, screen_);
    // Freeing a large picture takes milliseconds: let a worker do it, so that
    // the next screen comes on time.
    if (!pictureBox->picture().isNull())
        disposal_ = std::async(std::launch::async, [old = pictureBox->picture()]() mutable { old = {}; });
    pictureBox->clear();
    sound_->close();
    if (!screen)
        return; // a black screen without title; the interval stays

    const show::BlockValues& v = screen->values;
    setTimerInterval(screen->intervalMs());
    if (!v.title.empty()) {
        title_ = plat::toQ(v.title);
        showTitle();
        titleBand->setAccessibleName(title_); // screen readers say the title itself, whole
        titleBand->show();
    }
    if (v.picture.empty())
        return;
    try {
        const PreparedPicture prepared = takePicture(resolve_(v.picture));
        pictureBox->setPicture(prepared.picture, prepared.fitted);
    } catch (const text::Error&) {
        return; // a black screen, and no sound either
    }
    if (!v.sound.empty()) {
        try {
            sound_->setFileName(resolve_(v.sound));
            sound_->open();
            sound_->play();
        } catch (const text::Error&) {
        }
    }
}

SlideShowPlayer::PreparedPicture SlideShowPlayer::takePicture(const QString& path)
{
    // The picture decoded ahead is used only when it is still that file, as it was.
    const QFileInfo info(path);
    if (preload_.picture.valid() && preload_.path == path && info.isFile() && info.lastModified() == preload_.modified
        && info.size() == preload_.size) {
        auto picture = std::move(preload_.picture);
        preload_ = {};
        return picture.get();
    }
    return {plat::loadPicture(path), {}}; // fitted when painted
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
    if (!script_)
        return;
    const auto next = show::presentedScreen(*script_, screen_);
    if (!next || next->values.picture.empty())
        return;
    const QString path = resolve_(next->values.picture);
    const QFileInfo info(path);
    if (!info.isFile() || (preload_.picture.valid() && preload_.path == path))
        return;
    preload_.path = path;
    preload_.modified = info.lastModified();
    preload_.size = info.size();
    // Fitting a large picture takes as long as reading it: both are done ahead.
    std::optional<QSize> area;
    if (fitToScreen_)
        area = pictureArea(!next->values.title.empty());
    const qreal ratio = devicePixelRatioF();
    preload_.picture = std::async(std::launch::async, [path, area, ratio] {
                           PreparedPicture prepared{plat::loadPicture(path), {}};
                           if (area)
                               prepared.fitted = {*area, plat::fittedImage(prepared.picture, *area, true, ratio)};
                           return prepared;
                       }).share();
}

// ---------------------------------------------------------------- the timer

void SlideShowPlayer::setTimerEnabled(bool on)
{
    timerEnabled_ = on;
    if (!on)
        screenTimer->stop();
}

void SlideShowPlayer::setTimerInterval(uint32_t ms) { interval_ = ms; }

void SlideShowPlayer::scheduleTick(bool fromTick)
{
    // Every screen stays its full delay, counted from when it was presented;
    // after a tick the count starts at the tick's due time, so that the time
    // a picture takes to load is not added to the show.
    screenTimer->stop();
    if (!timerEnabled_ || interval_ == 0 || interval_ > static_cast<uint32_t>(INT_MAX))
        return;
    const qint64 now = clock_.elapsed();
    deadline_ = (fromTick ? deadline_ : now) + interval_;
    screenTimer->start(static_cast<int>(std::max<qint64>(deadline_ - now, 0)));
}

void SlideShowPlayer::timerTick()
{
    if (!timerEnabled_)
        return;
    inTick_ = true;
    try {
        advance();
    } catch (...) {
        inTick_ = false;
        throw;
    }
    inTick_ = false;
}

// ---------------------------------------------------------------- keys and mouse

bool SlideShowPlayer::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: advance(); return true;
    default: return false;
    }
}

bool SlideShowPlayer::eventFilter(QObject* watched, QEvent* event)
{
    // The keys act the same whichever control has the focus: a focused
    // button must not press itself on Space or Enter.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void SlideShowPlayer::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    surfaceClicked();
}

void SlideShowPlayer::surfaceClicked() { close(); }
void SlideShowPlayer::pictureDoubleClicked() { close(); }
void SlideShowPlayer::quitClicked() { close(); }
void SlideShowPlayer::nextClicked() { advance(); }

void SlideShowPlayer::endShow()
{
    setTimerEnabled(false);
    if (sound_)
        sound_->close();
    script_.reset();
}

void SlideShowPlayer::done(int result)
{
    endShow();
    QDialog::done(result);
}
