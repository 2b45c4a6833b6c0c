/*
 * Shows one screen of a show in a set of fields and carries it between those fields and document_.
 * LitFiche fills the fields from the current screen and EcritFiche stores them back, so moving to
 * or adding a screen stores first, changes the document, then reads again. Filling the title or
 * delay field also raises the modified flag, which is why Charge and Sauve clear it as their last
 * step. Relative picture and sound paths start from the folder of the show last loaded or saved.
 * Errors raised by a button or a page key end in plat::guarded, while the public methods let them
 * through to their caller.
 */
#include "show/Unit1.h"

#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <climits>

#include "platform/Application.h"
#include "platform/AtomicWrite.h"
#include "platform/Error.h"
#include "platform/Fonts.h"
#include "platform/MediaPlayer.h"
#include "platform/Modal.h"
#include "platform/NumberField.h"
#include "platform/PictureBox.h"
#include "platform/Pictures.h"
#include "platform/RtlText.h"
#include "platform/Text.h"
#include "show/ShowOps.h"



QString unit1::ForceShowExtension(const QString& path)
{
    return QString::fromStdString(show::forceShowExtension(path.toStdString()));
}

QString unit1::FileNamePart(const QString& path)
{
    return QString::fromStdString(show::fileNamePart(path.toStdString()));
}

namespace {


// Returns the widget with its own type, so that creating, placing and assigning a control fit in
// one statement.
template <class W>
W* place(W* w, int left, int top, int width, int height)
{
    w->setGeometry(left, top, width, height);
    return w;
}

QLabel* label(QWidget* parent, const QString& text, int pixels, int left, int top, int width, int height)
{
    return plat::placedLabel(parent, text, pixels, QRect(left, top, width, height));
}

void styleTitleField(QLineEdit* edit)
{
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, Qt::black);
    p.setColor(QPalette::Text, Qt::white);
    edit->setPalette(p);
    edit->setFont(plat::font(QStringLiteral("Arial"), 20));
}

} // namespace

TPlanche::TPlanche(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Planche"));
    setFont(plat::font(QStringLiteral("MS Sans Serif"), 16));
    setAutoFillBackground(true);

    Label1 = label(this, QStringLiteral("Titre"), 24, 14, 54, 50, 29);
    Edit1 = place(new QLineEdit(this), 82, 53, 575, 31);
    // A validator limits what the user types or pastes, not setText, so titles set by LitFiche or
    // Coller do not pass through it.
    Edit1->setValidator(new plat::Cp1252Validator(Edit1));
    Edit1->setAccessibleName(QStringLiteral("Titre"));
    styleTitleField(Edit1);

    Image1 = place(new plat::PictureBox(this), 90, 106, 280, 215);
    Image1->setAccessibleName(QStringLiteral("Image de l'écran"));
    // Covers exactly the rectangle of Image1 and is created after it, so the frame is drawn on
    // top. It has to let the mouse through or it would take the clicks meant for the picture.
    Bevel1 = place(new QFrame(this), 90, 106, 280, 215);
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Label4 = label(this, QStringLiteral("Attente"), 19, 464, 168, 53, 20);
    SpinEdit1 = place(new plat::NumberField(this), 528, 168, 81, 31);
    SpinEdit1->setAccessibleName(QStringLiteral("Attente"));

    Button1 = place(new QPushButton(QStringLiteral("Choisir image"), this), 424, 232, 113, 28);
    Button2 = place(new QPushButton(QStringLiteral("Choisir son"), this), 424, 264, 113, 28);
    MediaPlayer1 = place(new plat::MediaPlayer(this), 544, 262, 29, 30);
    Button3 = place(new QPushButton(QStringLiteral("Supprimer son"), this), 424, 297, 113, 28);
    for (auto* b : {Button1, Button2, Button3})
        b->setAutoDefault(false);

    Label2 = label(this, QStringLiteral("Image"), 19, 16, 344, 45, 20);
    Edit2 = place(new QLineEdit(this), 80, 344, 617, 28);
    Label3 = label(this, QStringLiteral("Son"), 19, 16, 384, 29, 20);
    Edit3 = place(new QLineEdit(this), 80, 384, 617, 28);
    for (auto* e : {Edit2, Edit3}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    }
    Edit2->setAccessibleName(QStringLiteral("Image"));
    Edit3->setAccessibleName(QStringLiteral("Son"));

    Panel1 = place(new QLabel(QStringLiteral("Ecran 1"), this), 672, 5, 85, 31);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setAlignment(Qt::AlignCenter);
    Panel1->setAccessibleName(QStringLiteral("Ecran 1"));

    setTabOrder(Edit1, SpinEdit1);
    setTabOrder(SpinEdit1, Button1);
    setTabOrder(Button1, Button2);
    setTabOrder(Button2, MediaPlayer1);
    setTabOrder(MediaPlayer1, Button3);

    connect(Edit1, &QLineEdit::textChanged, this, [this] { Edit1Change(); });
    connect(SpinEdit1, &plat::NumberField::textChanged, this, [this] { SpinEdit1Change(); });
    // An error ends the click here: it must not unwind through Qt's own code.
    connect(Button1, &QPushButton::clicked, this, [this] { plat::guarded([this] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { plat::guarded([this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { plat::guarded([this] { Button3Click(); }); });

    // The page keys act wherever the focus is in the window.
    for (QWidget* w : std::initializer_list<QWidget*>{this, Edit1, SpinEdit1, Button1, Button2, Button3, MediaPlayer1})
        w->installEventFilter(this);
    // A key press goes to the object that has the focus, which may be a child inside the number
    // field, so its direct children need the filter too.
    for (QObject* child : SpinEdit1->children())
        child->installEventFilter(this);

    FormCreate();
}

TPlanche::~TPlanche() = default;

// ---------------------------------------------------------------- the show

void TPlanche::FormCreate() { Panel1->setText(QStringLiteral("Ecran 1")); }

void TPlanche::Nouveau()
{
    document_.clear();
    styleTitleField(Edit1);
    LitFiche();
}

// Loads a show and displays its first screen. A name that does not exist, or that is a directory,
// raises no error: the lines already in the document stay and are only counted again.
void TPlanche::Charge(const QString& path)
{
    const QString name = unit1::ForceShowExtension(path);
    const QFileInfo info(name);
    if (info.exists() && !info.isDir()) {
        QFile file(name);
        if (!info.isFile() || !file.open(QIODevice::ReadOnly))
            plat::fail(QStringLiteral("Ne peut ouvrir le fichier %1").arg(name));
        // readAll returns whatever it could read and does not signal a failure itself. Checking
        // error() before replaceLines keeps a partly read file from replacing the show in memory.
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            plat::fail(QStringLiteral("Ne peut ouvrir le fichier %1").arg(name));
        document_.replaceLines(
            show::splitLines(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
        rememberShowFolder(name);
    }
    document_.countScreens();
    Verif();
    document_.setCurrentScreen(0);
    LitFiche();
    // Has to come after LitFiche, which sets the title and delay fields and so raises the flag. If
    // LitFiche throws, this line is not reached.
    document_.setModified(false);
}

// Asks before repairing. Answering No leaves the lines as they were read, and Charge goes on to
// display them.
void TPlanche::Verif()
{
    if (!document_.needsRepair())
        return;
    const auto answer = plat::messageBox(plat::MsgKind::Warning, QStringLiteral("Le fichier a été altéré. Restaurer ?"),
                                         {plat::Answer::Yes, plat::Answer::No}, plat::Answer::Yes, plat::Answer::No);
    if (answer == plat::Answer::No)
        return;
    document_.repair();
}

void TPlanche::Squize() { document_.squeezeBlankLines(); }

// EcritFiche must run before fileBytes, or the edits still in the fields would be missing from the
// file. The folder is remembered and the flag cleared only after a successful write, so a failed
// save leaves the show marked as modified.
void TPlanche::Sauve(const QString& path)
{
    Squize();
    EcritFiche();
    const QString name = unit1::ForceShowExtension(path);
    const std::string bytes = document_.fileBytes();
    // All or nothing: the old file stays as it was unless the new one is complete.
    if (!plat::writeFileAtomically(name, bytes))
        plat::fail(QStringLiteral("Ne peut créer le fichier %1").arg(name));
    rememberShowFolder(name);
    document_.setModified(false);
}

bool TPlanche::TestModif() const { return document_.modified(); }

// Keeps the folder as an absolute path: "/home/u/shows/noel" gives "/home/u/shows".
void TPlanche::rememberShowFolder(const QString& showFile) { showFolder_ = QFileInfo(showFile).absolutePath(); }

// With showFolder_ "/home/u/shows", a path that localPath gives as "img/a.bmp" becomes
// "/home/u/shows/img/a.bmp". An empty path stays empty rather than turning into the folder itself,
// and until a show has been loaded or saved a relative path comes back unchanged.
QString TPlanche::resolvePath(const std::string& stored) const
{
    const QString path = plat::localPath(stored);
    if (path.isEmpty() || QFileInfo(path).isAbsolute() || showFolder_.isEmpty())
        return path;
    return showFolder_ + QLatin1Char('/') + path;
}

// ---------------------------------------------------------------- one screen

void TPlanche::setTitleField(const std::string& text)
{
    // QLineEdit sends textChanged only when the text really differs. Calling the handler by hand
    // for equal text makes both branches raise the modified flag.
    const QString q = plat::toQ(text);
    if (Edit1->text() == q)
        Edit1Change(); // setting the same text is still a change of the field
    else
        Edit1->setText(q);
}

// Same rule as setTitleField. The text is compared, not the number, because the handler is
// connected to textChanged: with "7" on display and 7 passed in, the handler is called directly.
void TPlanche::setDelayField(int value)
{
    if (SpinEdit1->text() == QString::number(value))
        SpinEdit1Change();
    else
        SpinEdit1->setValue(value);
}

int TPlanche::delayValue() const { return SpinEdit1->value(); }

void TPlanche::LitFiche()
{
    // The index counts from 0 and the display from 1, so index 0 shows "Ecran 1". Widening before
    // the addition keeps the sum from overflowing an int.
    const QString number = QStringLiteral("Ecran %1").arg(static_cast<long long>(document_.currentScreen()) + 1);
    Panel1->setText(number);
    Panel1->setAccessibleName(number);
    // Everything is reset before the screen is read, so values of the previous screen cannot
    // remain when the new one is incomplete. The delay shows lastDelay until a stored one replaces
    // it.
    setTitleField({});
    Edit2->clear();
    Edit3->clear();
    setDelayField(document_.lastDelay());
    const auto read = document_.readCurrentScreen();
    Image1->clear();
    MediaPlayer1->close();
    if (!read)
        return;

    const show::ReadBlock& block = *read;
    // Values are counted in the order title, picture, sound. With 2 read, the title and picture
    // path are filled in and the sound path stays empty.
    const size_t present = block.valuesRead;
    if (present >= 1)
        setTitleField(block.values.title);
    if (present >= 2)
        Edit2->setText(plat::toQ(block.values.picture));
    if (present >= 3)
        Edit3->setText(plat::toQ(block.values.sound));
    // Thrown only after the values that were read are in their fields, so the user still sees
    // them. The stored delay, the picture and the sound are not loaded in that case.
    if (block.missingLine)
        throw plat::Error(plat::formatD("Index de liste hors limites (%d)", static_cast<long long>(*block.missingLine)));

    // One guarded step: the first failure skips the rest, silently.
    try {
        // The delay comes first: text that strToInt rejects leaves lastDelay in the field and also
        // skips the picture and the sound, whose paths remain visible in Edit2 and Edit3.
        if (!block.values.delay.empty())
            setDelayField(plat::strToInt(block.values.delay));
        if (!block.values.picture.empty()) {
            const QString picture = resolvePath(block.values.picture);
            // A picture file that is not there is no error. The box stays empty and the sound is
            // still opened.
            if (QFileInfo(picture).isFile())
                Image1->setPicture(plat::loadPicture(picture));
        }
        if (!block.values.sound.empty()) {
            MediaPlayer1->setFileName(resolvePath(block.values.sound));
            MediaPlayer1->open();
        }
    } catch (const plat::Error&) {
    }
    Edit1->setFocus();
}

show::ScreenFields TPlanche::fields() const
{
    // Filled by position, so the order must match the members of ScreenFields: title, picture,
    // sound, delay.
    return {plat::fromQChecked(Edit1->text()), plat::fromQChecked(Edit2->text()), plat::fromQChecked(Edit3->text()),
            delayValue()};
}

// Writes to whichever screen is current in the document, so it must run before the current screen
// changes.
void TPlanche::EcritFiche() { document_.storeCurrentScreen(fields()); }

void TPlanche::Edit1Change() { document_.setModified(true); }
void TPlanche::SpinEdit1Change() { document_.setModified(true); }

// The file chosen in a dialog, or nothing when the user cancels. A name the
// show file cannot hold is reported, never stored altered.
static std::optional<QString> chooseFile(QWidget* parent, const plat::FileRequest& request)
{
    // The name is checked before the caller touches a field, so a refused one leaves the screen as
    // it was.
    auto chosen = plat::fileDialog(parent, request);
    if (chosen && !plat::fromQ(*chosen))
        plat::fail(QStringLiteral("Le nom du fichier « %1 » contient des caractères qu'un diaporama ne peut pas enregistrer")
                       .arg(*chosen));
    return chosen;
}

void TPlanche::Button1Click()
{
    plat::FileRequest request;
    request.filter = QStringLiteral("Tout (*.bmp;*.ico;*.emf;*.wmf)|*.bmp;*.ico;*.emf;*.wmf|Bitmaps (*.bmp)|*.bmp|"
                                    "Icônes (*.ico)|*.ico|MétaFichiers améliorés (*.emf)|*.emf|MetaFichiers (*.wmf)|*.wmf");
    request.preview = true;
    request.mustExist = true;
    const auto chosen = chooseFile(this, request);
    if (!chosen)
        return;
    Edit2->setText(*chosen);
    // Cleared before loading, so a picture that fails to load leaves an empty box beside the new
    // path, not the old picture.
    Image1->clear();
    Image1->setPicture(plat::loadPicture(*chosen));
}

void TPlanche::Button2Click()
{
    plat::FileRequest request;
    request.filter = QStringLiteral("Fichiers son (*.wav)|*.wav|Tous les fichiers (*.*)|*.*");
    request.fileName = QStringLiteral("*.wav");
    request.mustExist = true;
    const auto chosen = chooseFile(this, request);
    if (!chosen)
        return;
    Edit3->setText(*chosen);
}

void TPlanche::Button3Click()
{
    Edit3->clear();
    MediaPlayer1->close();
    // Edit3 has no change handler, so the flag is raised here.
    document_.setModified(true);
}

bool TPlanche::FormKeyDown(int key)
{
    switch (key) {
    case Qt::Key_PageDown: Suivant(); return true;
    case Qt::Key_PageUp: Precedent(); return true;
    case Qt::Key_F2: Index(); return true;
    default: return false;
    }
}

bool TPlanche::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // This test repeats the keys of FormKeyDown, whose result is not used here. A new key has
        // to be added in both places, or it never reaches the switch.
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp || key == Qt::Key_F2) {
            // An error ends the key here: it must not unwind through Qt's own code.
            plat::guarded([&] { FormKeyDown(key); });
            return true; // the page keys never scroll or change a field
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TPlanche::FormResize()
{
    // Keeps the title and the screen number on one row. At a width of 800 the title is 600 wide
    // and runs from 82 to 682, and the panel, 85 wide, starts at 700, which leaves 15 to the right
    // edge.
    Edit1->resize(width() - 200, Edit1->height());
    Panel1->move(width() - 100, 53);
}

void TPlanche::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FormResize();
}

void TPlanche::FormClose() { MediaPlayer1->close(); }

void TPlanche::closeEvent(QCloseEvent* event)
{
    FormClose();
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- moves and structure

void TPlanche::move(int newScreen)
{
    // The order matters: storing after setCurrentScreen would write these fields over the screen
    // being moved to. Inside this class the name hides QWidget::move, while Panel1->move in
    // FormResize is still the widget's own.
    EcritFiche();
    document_.setCurrentScreen(newScreen);
    LitFiche();
    // LitFiche returns before setting the focus when there is no screen to read, so it is set here
    // as well.
    Edit1->setFocus();
}

void TPlanche::Precedent() { move(document_.previousScreen()); }

void TPlanche::Suivant()
{
    // With fewer than two screens there is nowhere to go, and returning here leaves the fields
    // neither stored nor read again. Dernier does the same.
    if (document_.screenCount() < 2)
        return;
    move(document_.nextScreen());
}

void TPlanche::Premier() { move(0); }

void TPlanche::Dernier()
{
    if (document_.screenCount() < 2)
        return;
    move(document_.lastScreen());
}

void TPlanche::Ajout()
{
    // Checked before anything is stored, so a refused addition changes neither the document nor
    // the fields.
    if (document_.isFull()) {
        plat::messageBox(plat::MsgKind::Warning,
                         QStringLiteral("Un diaporama ne peut pas avoir plus de %1 écrans.").arg(show::kMaxScreens),
                         {plat::Answer::Ok}, plat::Answer::Ok, plat::Answer::Ok);
        return;
    }
    // Stores the edits of the screen on display before addScreen changes the document. LitFiche
    // then shows the screen that is current afterwards.
    EcritFiche();
    document_.addScreen();
    LitFiche();
}

// EcritFiche is left out on purpose of the usual sequence: the fields belong to the screen being
// deleted and must not be written back. LitFiche then refills them from the screen that has become
// current.
void TPlanche::Supprime()
{
    Edit2->clear();
    document_.deleteCurrentScreen();
    LitFiche();
}

// Takes the text from the fields, not from the document, so edits not yet stored are copied too.
// The delay is not part of the copy.
void TPlanche::Copier(show::ScreenClipboard& clipboard) const
{
    clipboard.title = plat::fromQChecked(Edit1->text());
    clipboard.picture = plat::fromQChecked(Edit2->text());
    clipboard.sound = plat::fromQChecked(Edit3->text());
}

void TPlanche::Coller(const show::ScreenClipboard& clipboard)
{
    Edit1->setText(plat::toQ(clipboard.title));
    Edit2->setText(plat::toQ(clipboard.picture));
    Edit3->setText(plat::toQ(clipboard.sound));
    // Stores the pasted texts together with the delay already on display, so a screen set to 5
    // keeps 5 whatever the copied screen had. LitFiche then reads the screen back, which is what
    // loads the picture and opens the sound.
    EcritFiche();
    LitFiche();
    document_.setModified(true);
}

void TPlanche::CopierImg() { plat::copyPictureToClipboard(Image1->picture()); }
