#include "player/Unit2.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>

#include "platform/Error.h"
#include "platform/Fonts.h"
#include "platform/MediaPlayer.h"
#include "platform/PictureBox.h"
#include "platform/RtlText.h"
#include "platform/Text.h"
#include "show/ShowOps.h"

namespace {

void paintBlack(QWidget* w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
}

// The next screen that has a block, as the player will present it.
std::optional<std::string> pictureOf(const show::Lines& lines, int screen)
{
    const auto tag = show::locateBlock(lines, screen);
    if (!tag)
        return std::nullopt;
    return show::readBlock(lines, *tag).values.picture;
}

} // namespace

TDiaporama::TDiaporama(plat::MediaPlayer* sound, QWidget* parent)
    : QDialog(parent), sound_(sound), resolve_([](const std::string& s) { return plat::localPath(s); })
{
    setWindowTitle(QStringLiteral("Diaporama"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowFullScreen);
    paintBlack(this);

    Panel1 = new QLabel(this);
    Panel1->setFixedHeight(40);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setFont(plat::font(QStringLiteral("Arial"), 20));
    Panel1->setAccessibleName(QStringLiteral("Titre"));
    paintBlack(Panel1);
    Panel1->hide();

    Image1 = new plat::PictureBox(this);
    Image1->setAccessibleName(QStringLiteral("Image"));

    Panel2 = new QWidget(this);
    Panel2->setFixedHeight(31);
    paintBlack(Panel2);
    Panel2->hide();
    Button1 = new QPushButton(QStringLiteral("Quitter"), Panel2);
    Button2 = new QPushButton(QStringLiteral("Suivant"), Panel2);
    // A click on a band is the band's: a presenter who misses "Suivant" by a
    // few pixels must not lose the show. Only the window's own surface closes it.
    for (QWidget* band : {static_cast<QWidget*>(Panel1), Panel2})
        band->setAttribute(Qt::WA_NoMousePropagation);
    for (auto* b : {Button1, Button2}) {
        b->resize(66, 25);
        b->setAutoDefault(false);
        b->installEventFilter(this);
    }
    setTabOrder(Button1, Button2);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Image1, 1);
    layout->addWidget(Panel2);

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Image1, &plat::PictureBox::doubleClicked, this, [this] { Image1DblClick(); });
    Image1->installEventFilter(this);
    installEventFilter(this);
    clock_.start();
}

TDiaporama::~TDiaporama() { FormClose(); }

void TDiaporama::Init(const show::ShowDocument& show, bool showButtons)
{
    script_ = show.lines();
    Panel2->setVisible(showButtons);
}

void TDiaporama::Compte()
{
    screenCount_ = script_ ? show::countOpenTags(*script_) : 0;
    screen_ = 0;
}

void TDiaporama::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TDiaporama::FormShow()
{
    Compte();
    setTimerEnabled(true);
    FormResize();
    Exec();
}

void TDiaporama::FormResize()
{
    Button1->move(Panel2->width() - 80, 4);
    Button2->move(Panel2->width() - 150, 4);
}

void TDiaporama::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Panel2->resize(width(), Panel2->height());
    FormResize();
}

void TDiaporama::Exec()
{
    sound_->close();
    delay_ = 0;
    Panel1->hide();
    LitFiche();
    screen_ = screen_ + 1;
    if (screen_ > screenCount_ - 1)
        screen_ = 0;
    scheduleTick(inTick_);
    preloadNext();
}

void TDiaporama::LitFiche()
{
    if (!script_)
        return;
    const auto tag = show::locateBlock(*script_, screen_);
    // Freeing a large picture takes milliseconds: let a worker do it, so that
    // the next screen comes on time.
    if (!Image1->picture().isNull())
        disposal_ = std::async(std::launch::async, [old = Image1->picture()]() mutable { old = {}; });
    Image1->clear();
    sound_->close();
    if (!tag)
        return; // a black screen without title; the interval stays

    // A block cut short by the end of the show reads its missing lines as empty.
    const show::BlockValues v = show::readBlock(*script_, *tag).values;
    if (!v.delay.empty())
        delay_ = plat::tryStrToInt(v.delay).value_or(0);
    // Taken as an unsigned count, as the timer does: a negative delay lasts weeks.
    setTimerInterval(static_cast<uint32_t>(delay_) * 1000u);
    if (!v.title.empty()) {
        Panel1->setText(plat::toQ(v.title));
        Panel1->setAccessibleName(Panel1->text()); // screen readers say the title itself
        Panel1->show();
    }
    if (v.picture.empty())
        return;
    try {
        Image1->setPicture(takePicture(resolve_(v.picture)));
    } catch (const plat::Error&) {
        return; // a black screen, and no sound either
    }
    if (!v.sound.empty()) {
        try {
            sound_->setFileName(resolve_(v.sound));
            sound_->open();
            sound_->play();
        } catch (const plat::Error&) {
        }
    }
}

plat::Picture TDiaporama::takePicture(const QString& path)
{
    // The picture decoded ahead is used only when it is still that file, as it was.
    const QFileInfo info(path);
    if (preload_.picture.valid() && preload_.path == path && info.isFile() && info.lastModified() == preload_.modified
        && info.size() == preload_.size) {
        auto picture = std::move(preload_.picture);
        preload_ = {};
        return picture.get();
    }
    return plat::loadPicture(path);
}

void TDiaporama::preloadNext()
{
    if (!script_)
        return;
    const auto picture = pictureOf(*script_, screen_);
    if (!picture || picture->empty())
        return;
    const QString path = resolve_(*picture);
    const QFileInfo info(path);
    if (!info.isFile() || (preload_.picture.valid() && preload_.path == path))
        return;
    preload_.path = path;
    preload_.modified = info.lastModified();
    preload_.size = info.size();
    preload_.picture = std::async(std::launch::async, [path] { return plat::loadPicture(path); }).share();
}

// ---------------------------------------------------------------- the timer

void TDiaporama::setTimerEnabled(bool on)
{
    timerEnabled_ = on;
    if (!on)
        Timer1->stop();
}

void TDiaporama::setTimerInterval(uint32_t ms) { interval_ = ms; }

void TDiaporama::scheduleTick(bool fromTick)
{
    // Every screen stays its full delay, counted from when it was presented;
    // after a tick the count starts at the tick's due time, so that the time
    // a picture takes to load is not added to the show.
    Timer1->stop();
    if (!timerEnabled_ || interval_ == 0 || interval_ > static_cast<uint32_t>(INT_MAX))
        return;
    const qint64 now = clock_.elapsed();
    deadline_ = (fromTick ? deadline_ : now) + interval_;
    Timer1->start(static_cast<int>(std::max<qint64>(deadline_ - now, 0)));
}

void TDiaporama::Timer1Timer()
{
    if (!timerEnabled_)
        return;
    inTick_ = true;
    try {
        Exec();
    } catch (...) {
        inTick_ = false;
        throw;
    }
    inTick_ = false;
}

// ---------------------------------------------------------------- keys and mouse

bool TDiaporama::FormKeyPress(int key)
{
    switch (key) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter: Exec(); return true;
    default: return false;
    }
}

bool TDiaporama::eventFilter(QObject* watched, QEvent* event)
{
    // The keys act the same whichever control has the focus: a focused
    // button must not press itself on Space or Enter.
    if (event->type() == QEvent::KeyPress && FormKeyPress(static_cast<QKeyEvent*>(event)->key()))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TDiaporama::mousePressEvent(QMouseEvent* event)
{
    QDialog::mousePressEvent(event);
    FormClick();
}

void TDiaporama::FormClick() { close(); }
void TDiaporama::Image1DblClick() { close(); }
void TDiaporama::Button1Click() { close(); }
void TDiaporama::Button2Click() { Exec(); }

void TDiaporama::FormClose()
{
    setTimerEnabled(false);
    if (sound_)
        sound_->close();
    script_.reset();
}

void TDiaporama::done(int result)
{
    FormClose();
    QDialog::done(result);
}
