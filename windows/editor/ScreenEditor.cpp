/*
 * Edits one screen of a slide show at a time: title, picture, sound and delay. The show itself
 * lives in document_, and the widgets are a working copy of its current screen, filled by
 * showCurrentScreen and written back by storeCurrentScreen. Whatever moves to another screen or
 * changes the show therefore stores the fields first, acts on the document, then shows the result.
 * Relative file names are resolved against showFolder_, set when a show is loaded or saved. Text
 * changes in the title and delay mark the document modified, even when the code itself makes them.
 */
#include "windows/editor/ScreenEditor.h"

#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <climits>

#include "core/show/ShowLines.h"
#include "core/text/Error.h"
#include "core/text/NumberText.h"
#include "platform/app/Application.h"
#include "platform/app/Fonts.h"
#include "platform/app/Modal.h"
#include "platform/app/Text.h"
#include "platform/files/AtomicWrite.h"
#include "platform/files/FileDrop.h"
#include "platform/files/MissingFilesCount.h"
#include "platform/files/ShowFile.h"
#include "platform/pictures/Pictures.h"
#include "platform/sound/MediaPlayer.h"
#include "platform/widgets/NumberField.h"
#include "platform/widgets/PictureBox.h"

namespace {

// A file dropped on the editor is the screen's sound when it is a sound, and
// else its picture, with the picture's checks and messages. A show file goes
// on to the main window, which opens it.
bool isSoundFile(const QString& path)
{
    // Only the extension decides, in either case: A.WAV is a sound, and other files go the way of
    // pictures.
    return plat::extensionOf(path).compare(QLatin1String("wav"), Qt::CaseInsensitive) == 0;
}
bool isForTheScreen(const QString& path) { return !plat::isShowFileName(path); }

// Returns the widget with its own type, so that it can be created, placed and assigned in one
// expression.
template <class W>
W* place(W* w, int left, int top, int width, int height)
{
    w->setGeometry(left, top, width, height);
    return w;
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

ScreenEditor::ScreenEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("screenEditor"));
    setFont(plat::font(QStringLiteral("MS Sans Serif"), 16));
    setAutoFillBackground(true);

    titleLabel_ = plat::placedLabel(this, QStringLiteral("Titre"), 24, QRect(14, 54, 50, 29));
    titleLabel_->setObjectName(QStringLiteral("titleLabel"));
    titleEdit_ = place(new QLineEdit(this), 82, 53, 575, 31);
    titleEdit_->setObjectName(QStringLiteral("titleEdit"));
    // Refuses characters outside Windows-1252 as they are typed, and tells the user which ones
    // were turned down.
    titleEdit_->setValidator(new plat::Cp1252Validator(titleEdit_, [this](const QString& refused) {
        emit notice(QStringLiteral("Caractère impossible dans un diaporama : ") + refused);
    }));
    titleEdit_->setAccessibleName(QStringLiteral("Titre"));
    styleTitleField(titleEdit_);

    pictureBox_ = place(new plat::PictureBox(this), 90, 106, 280, 215);
    pictureBox_->setObjectName(QStringLiteral("pictureBox"));
    pictureBox_->setAccessibleName(QStringLiteral("Image de l'écran"));
    // The sunken border lies over the picture box with the same rectangle, created after it and so
    // stacked above it. Mouse events pass through to the box below.
    pictureFrame_ = place(new QFrame(this), 90, 106, 280, 215);
    pictureFrame_->setObjectName(QStringLiteral("pictureFrame"));
    pictureFrame_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pictureFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);

    delayLabel_ = plat::placedLabel(this, QStringLiteral("Attente"), 19, QRect(464, 168, 53, 20));
    delayLabel_->setObjectName(QStringLiteral("delayLabel"));
    delaySpin_ = place(new plat::NumberField(this), 528, 168, 81, 31);
    delaySpin_->setObjectName(QStringLiteral("delaySpin"));
    delaySpin_->setAccessibleName(QStringLiteral("Attente"));
    delaySpin_->setOnRefused(
        [this] { emit notice(QStringLiteral("L'attente est un nombre entier de secondes, de 0 à %1").arg(INT_MAX)); });

    choosePictureButton_ = place(new QPushButton(QStringLiteral("Choisir image"), this), 424, 232, 113, 28);
    choosePictureButton_->setObjectName(QStringLiteral("choosePictureButton"));
    chooseSoundButton_ = place(new QPushButton(QStringLiteral("Choisir son"), this), 424, 264, 113, 28);
    chooseSoundButton_->setObjectName(QStringLiteral("chooseSoundButton"));
    soundPlayer_ = place(new plat::MediaPlayer(this), 544, 262, 29, 30);
    soundPlayer_->setObjectName(QStringLiteral("soundPlayer"));
    removeSoundButton_ = place(new QPushButton(QStringLiteral("Supprimer son"), this), 424, 297, 113, 28);
    removeSoundButton_->setObjectName(QStringLiteral("removeSoundButton"));
    for (auto* b : {choosePictureButton_, chooseSoundButton_, removeSoundButton_})
        b->setAutoDefault(false);

    pictureLabel_ = plat::placedLabel(this, QStringLiteral("Image"), 19, QRect(16, 344, 45, 20));
    pictureLabel_->setObjectName(QStringLiteral("pictureLabel"));
    picturePathEdit_ = place(new QLineEdit(this), 80, 344, 617, 28);
    picturePathEdit_->setObjectName(QStringLiteral("picturePathEdit"));
    soundLabel_ = plat::placedLabel(this, QStringLiteral("Son"), 19, QRect(16, 384, 29, 20));
    soundLabel_->setObjectName(QStringLiteral("soundLabel"));
    soundPathEdit_ = place(new QLineEdit(this), 80, 384, 617, 28);
    soundPathEdit_->setObjectName(QStringLiteral("soundPathEdit"));
    for (auto* e : {picturePathEdit_, soundPathEdit_}) {
        // The two paths change only through the choosers, a drop or the code, which check the
        // file; they can still be clicked to select and copy their text.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus); // skipped by Tab
    }
    picturePathEdit_->setAccessibleName(QStringLiteral("Image"));
    soundPathEdit_->setAccessibleName(QStringLiteral("Son"));

    screenNumberPanel_ = place(new QLabel(QStringLiteral("Ecran 1"), this), 672, 5, 85, 31);
    screenNumberPanel_->setObjectName(QStringLiteral("screenNumberPanel"));
    screenNumberPanel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    screenNumberPanel_->setAlignment(Qt::AlignCenter);
    screenNumberPanel_->setAccessibleName(QStringLiteral("Ecran 1"));

    setTabOrder(titleEdit_, delaySpin_);
    setTabOrder(delaySpin_, choosePictureButton_);
    setTabOrder(choosePictureButton_, chooseSoundButton_);
    setTabOrder(chooseSoundButton_, soundPlayer_);
    setTabOrder(soundPlayer_, removeSoundButton_);

    // textChanged also fires when the code fills the field, so merely showing a screen can mark
    // the show modified. load() and loadRecovered() set the flag after showing for that reason.
    connect(titleEdit_, &QLineEdit::textChanged, this, [this] {
        titleChanged();
        emit fieldTextChanged();
    });
    connect(delaySpin_, &plat::NumberField::textChanged, this, [this] {
        delayChanged();
        emit fieldTextChanged();
    });
    // An error ends the click here: it must not unwind through Qt's own code.
    connect(choosePictureButton_, &QPushButton::clicked, this, [this] { plat::guarded([this] { choosePicture(); }); });
    connect(chooseSoundButton_, &QPushButton::clicked, this, [this] { plat::guarded([this] { chooseSound(); }); });
    connect(removeSoundButton_, &QPushButton::clicked, this, [this] { plat::guarded([this] { removeSound(); }); });

    // The page keys act wherever the focus is in the window.
    for (QWidget* w : std::initializer_list<QWidget*>{this, titleEdit_, delaySpin_, choosePictureButton_,
                                                      chooseSoundButton_, removeSoundButton_, soundPlayer_})
        w->installEventFilter(this);
    // The number field's inner widgets receive the keys typed in it, so they need the filter as
    // well.
    for (QObject* child : delaySpin_->children())
        child->installEventFilter(this);

    // A file dropped anywhere on the editor is a picture or a sound, also on
    // a field: file managers send its path as text too, which a field would type in.
    setAcceptDrops(true);
    // The search goes down through nested widgets, so it also finds a line edit inside the number
    // field. It has to run after the fields are created.
    for (QWidget* field : findChildren<QLineEdit*>())
        field->setAcceptDrops(false);

    missingCount_ = new plat::MissingFilesCount(this);
    missingCount_->setObjectName(QStringLiteral("missingFilesCount"));
    // The result arrives later by signal; when no file is missing, nothing is said.
    connect(missingCount_, &plat::MissingFilesCount::counted, this, [this](const plat::MissingFiles& missing) {
        if (!missing.empty())
            emit notice(plat::missingFilesText(missing)
                        + QStringLiteral(" : Page › Rechercher les fichiers manquants..."));
    });
    startEmpty();
}

ScreenEditor::~ScreenEditor() = default;

// ---------------------------------------------------------------- the show

void ScreenEditor::startEmpty() { screenNumberPanel_->setText(QStringLiteral("Ecran 1")); }

void ScreenEditor::newShow()
{
    document_.clear();
    showNewShow();
}

// The steps common to an emptied show and a generated one. The count of missing files is dropped
// because it belongs to the former show. showFolder_ is kept, so the choosers still start in the
// last folder used.
void ScreenEditor::showNewShow()
{
    showHasFile_ = false;
    missingCount_->drop();
    styleTitleField(titleEdit_);
    showCurrentScreen();
}

void ScreenEditor::load(const QString& path)
{
    const QString name = plat::forceShowExtension(path);
    if (auto lines = plat::readShowFile(name)) {
        document_.replaceLines(std::move(*lines));
        rememberShowFolder(name);
    }
    showLoaded();
    // Cleared only after the screen is shown, since filling the title and delay sets the flag.
    document_.setModified(false);
    tellMissingFiles();
}

// The count resolves names against showFolder_, so the folder has to be set before this is called.
void ScreenEditor::tellMissingFiles() { missingCount_->startSoon(document_.lines(), showFolder_); }

void ScreenEditor::loadRecovered(const QByteArray& bytes, const QString& showPath)
{
    // A count still under way concerns the show being replaced.
    missingCount_->drop();
    document_.replaceLines(show::splitLines(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))));
    // Cleared so that a recovered show without a file of its own does not look for its pictures
    // and sounds in the previous show's folder.
    showFolder_.clear();
    showHasFile_ = false;
    if (!showPath.isEmpty())
        rememberShowFolder(showPath);
    showLoaded();
    // Unlike a loaded show, a recovered one ends up modified, so that it counts as unsaved.
    document_.setModified(true);
}

void ScreenEditor::showLoaded()
{
    // Counting and repairing come before any screen is read. The callback puts the question to the
    // user, and its answer decides on the repair.
    document_.countScreensAndRepair(&ScreenEditor::repairWanted);
    document_.setCurrentScreen(0);
    showCurrentScreen();
}

void ScreenEditor::newShowMadeBy(const std::function<void(show::ShowDocument&, int delay)>& make)
{
    // The delay is read from the field now, before showNewShow replaces it with the document's
    // last delay.
    make(document_, delaySpin_->value());
    showNewShow();
}

bool ScreenEditor::repairWanted()
{
    return plat::messageBox(plat::MsgKind::Warning, QStringLiteral("Le fichier a été altéré. Restaurer ?"),
                            {plat::Answer::Yes, plat::Answer::No}, plat::Answer::Yes, plat::Answer::No)
           == plat::Answer::Yes;
}

void ScreenEditor::squeezeBlankLines() { document_.squeezeBlankLines(); }

void ScreenEditor::save(const QString& path)
{
    squeezeBlankLines();
    // The fields go into the document before its bytes are taken; otherwise the latest typing on
    // the current screen would be missing from the file.
    storeCurrentScreen();
    const QString name = plat::forceShowExtension(path);
    const std::string bytes = document_.fileBytes();
    // All or nothing: the old file stays as it was unless the new one is complete.
    if (!plat::writeFileAtomically(name, bytes))
        plat::fail(QStringLiteral("Ne peut créer le fichier %1").arg(name));
    // The folder and the flag change only after a successful write, so a failed save leaves the
    // show modified.
    rememberShowFolder(name);
    document_.setModified(false);
}

// Combines the document with what is in the fields now, without storing them: the document and its
// modified flag stay untouched.
std::string ScreenEditor::showBytes() const { return document_.fileBytesWith(fields()); }

bool ScreenEditor::isModified() const { return document_.modified(); }

void ScreenEditor::rememberShowFolder(const QString& showFile)
{
    showFolder_ = QFileInfo(showFile).absolutePath();
    showHasFile_ = true;
}

QString ScreenEditor::resolvePath(const std::string& stored) const { return plat::resolveBeside(showFolder_, stored); }

// ---------------------------------------------------------------- one screen

void ScreenEditor::setTitleField(const std::string& text)
{
    // QLineEdit sends textChanged only when the text really differs, so an equal text calls
    // titleChanged directly. Exactly one of the two branches marks the show modified.
    const QString q = plat::toQ(text);
    if (titleEdit_->text() == q)
        titleChanged(); // setting the same text is still a change of the field
    else
        titleEdit_->setText(q);
}

void ScreenEditor::setDelayField(int value)
{
    // Follows the same rule as the title: a value already shown is still counted as a change.
    if (delaySpin_->text() == QString::number(value))
        delayChanged();
    else
        delaySpin_->setValue(value);
}

void ScreenEditor::showCurrentScreen()
{
    // Screens are numbered from 0 in the document and from 1 for the user: screen 0 reads "Ecran
    // 1".
    const QString number = QStringLiteral("Ecran %1").arg(static_cast<long long>(document_.currentScreen()) + 1);
    screenNumberPanel_->setText(number);
    screenNumberPanel_->setAccessibleName(number);
    // Everything is emptied before reading, so a screen that has no block, or only part of one,
    // shows nothing left over from the previous screen.
    setTitleField({});
    picturePathEdit_->clear();
    soundPathEdit_->clear();
    // Stays in the field when the block has no delay or one that is no number.
    setDelayField(document_.lastDelay());
    const auto read = document_.readCurrentScreen();
    pictureBox_->clear();
    soundPlayer_->close();
    // Without a block to show, the fields stay empty and the focus stays where it is.
    if (!read)
        return;

    const show::BlockContent& block = *read;
    // The values come in the order title, picture, sound. With 2 read, the title and the picture
    // path are filled and the sound path stays empty.
    const size_t present = block.valuesRead;
    if (present >= 1)
        setTitleField(block.values.title);
    if (present >= 2)
        picturePathEdit_->setText(plat::toQ(block.values.picture));
    if (present >= 3)
        soundPathEdit_->setText(plat::toQ(block.values.sound));
    // Thrown only now, so that the values that were present are already on view. It stands outside
    // the guarded step below and so reaches the caller.
    if (block.missingLine)
        throw text::Error(
            text::formatD("Index de liste hors limites (%d)", static_cast<long long>(*block.missingLine)));

    // One guarded step: the first failure skips the rest, silently.
    try {
        // The delay comes first: if it reads "abc", neither picture nor sound is opened, though
        // both paths are already displayed.
        if (!block.values.delay.empty())
            setDelayField(text::strToInt(block.values.delay));
        if (!block.values.picture.empty()) {
            const QString picture = resolvePath(block.values.picture);
            // A missing picture file is no failure here: the box stays empty and the sound is
            // still opened.
            if (QFileInfo(picture).isFile())
                pictureBox_->setPicture(plat::loadPicture(picture));
        }
        if (!block.values.sound.empty()) {
            soundPlayer_->setFileName(resolvePath(block.values.sound));
            soundPlayer_->open();
        }
    } catch (const text::Error&) {
    }
    titleEdit_->setFocus();
}

// One snapshot of the fields, in the order title, picture, sound, delay, shared by storing and by
// showBytes.
show::ScreenFields ScreenEditor::fields() const
{
    return {plat::fromQChecked(titleEdit_->text()), plat::fromQChecked(picturePathEdit_->text()),
            plat::fromQChecked(soundPathEdit_->text()), delaySpin_->value()};
}

void ScreenEditor::storeCurrentScreen()
{
    const show::ScreenFields stored = fields();
    // The notice only informs; the fields are handed to the document all the same.
    if (stored.losesTitleWhenStored())
        emit notice(QStringLiteral("Écran sans image : il n'est pas enregistré"));
    document_.storeCurrentScreen(stored);
}

// Runs for typing and for text set by code alike.
void ScreenEditor::titleChanged() { document_.setModified(true); }
void ScreenEditor::delayChanged() { document_.setModified(true); }

// A file name the show file cannot hold is reported, never stored altered:
// one with characters beyond Windows-1252, or one longer than the show reads back.
static void checkWritable(const QString& path)
{
    // Empty when some character has no Windows-1252 byte.
    const auto bytes = plat::fromQ(path);
    if (!bytes)
        plat::fail(
            QStringLiteral("Le nom du fichier « %1 » contient des caractères qu'un diaporama ne peut pas enregistrer")
                .arg(path));
    // Windows-1252 uses one byte per character, so the byte count is also the character count
    // quoted in the message. A name of exactly kMaxValue is accepted.
    if (bytes->size() > show::kMaxValue)
        plat::fail(
            QStringLiteral("Le nom du fichier « %1 » dépasse %2 caractères : un diaporama ne peut pas l'enregistrer")
                .arg(path)
                .arg(show::kMaxValue));
}

// The picture dialog opens on the type the user chose last, in this run or a former one.
const char* const kPictureTypeKey = "pictureType";

void ScreenEditor::choosePicture()
{
    plat::FileRequest request;
    request.filter = plat::pictureDialogFilter();
    request.preview = true;
    request.mustExist = true;
    request.entry = plat::options().value(kPictureTypeKey).toString();
    request.directory = folderToChooseIn(picturePathEdit_->text());
    const auto chosen = plat::chooseFile(this, request);
    if (!chosen)
        return;
    // Remembered only when a file was chosen; cancelling keeps the former type. It is saved before
    // the file is checked, so it also survives a refused picture.
    plat::options().setValue(kPictureTypeKey, chosen->entry);
    setPictureFile(chosen->path);
}

void ScreenEditor::setPictureFile(const QString& path)
{
    // Comes first, so a name that cannot be written leaves the screen as it was.
    checkWritable(path);
    picturePathEdit_->setText(path);
    document_.setModified(true);
    // Emptied before loading, so that if the new file cannot be loaded the old picture does not
    // remain beside the new path.
    pictureBox_->clear();
    pictureBox_->setPicture(plat::loadPicture(path));
}

void ScreenEditor::chooseSound()
{
    plat::FileRequest request;
    request.filter = QStringLiteral("Fichiers son (*.wav)|*.wav|Tous les fichiers (*.*)|*.*");
    request.fileName = QStringLiteral("*.wav");
    request.mustExist = true;
    // Starts from the folder of the sound already on this screen, if it has one.
    request.directory = folderToChooseIn(soundPathEdit_->text());
    if (const auto chosen = plat::fileDialog(this, request))
        setSoundFile(*chosen);
}

void ScreenEditor::setSoundFile(const QString& path)
{
    checkWritable(path);
    // Opened at once: a file that is no sound is refused before the field
    // takes it, and Play is usable as soon as a sound is chosen.
    soundPlayer_->openInstead(path);
    soundPathEdit_->setText(path);
    document_.setModified(true);
}

QString ScreenEditor::folderToChooseIn(const QString& screenFile) const
{
    // The screen's own file decides the folder only if its name can be converted and is not blank;
    // in other cases the show's folder is used.
    if (const auto stored = plat::fromQ(screenFile); stored && !show::trimBlanks(*stored).empty()) {
        const QFileInfo file(resolvePath(*stored));
        // Only the folder has to exist. With photos/a.jpg on the screen, the chooser can open in
        // photos even though a.jpg itself is gone.
        if (file.absoluteDir().exists())
            return file.absolutePath();
    }
    return showFolder_;
}

// Entering, moving and dropping share one test, so the cursor promises just what the drop accepts.
void ScreenEditor::dragEnterEvent(QDragEnterEvent* event) { plat::takeDraggedFile(event, isForTheScreen); }
void ScreenEditor::dragMoveEvent(QDragMoveEvent* event) { plat::takeDraggedFile(event, isForTheScreen); }

void ScreenEditor::dropEvent(QDropEvent* event)
{
    plat::useDroppedFile(event, this, isForTheScreen, [this](const QString& path) {
        // Uses the same setters as the buttons, so a dropped file meets the same checks as a
        // chosen one.
        isSoundFile(path) ? setSoundFile(path) : setPictureFile(path);
    });
}

void ScreenEditor::removeSound()
{
    soundPathEdit_->clear();
    // The player is closed together with the path, or the removed sound could still be played.
    soundPlayer_->close();
    document_.setModified(true);
}

bool ScreenEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_PageDown || key == Qt::Key_PageUp || key == Qt::Key_F2) {
            // Only reported here; the receiver of the signal decides what the key does. Consuming
            // the key also keeps it from climbing to the editor, which is filtered too and could
            // report the same press twice.
            emit pageKeyPressed(key);
            return true; // the page keys never scroll or change a field
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ScreenEditor::followWidth()
{
    // The title starts at 82 and the number panel stands 100 from the right edge. At a width of
    // 1000 the title ends at 882 and the panel starts at 900, so a gap of 18 remains at any width
    // that leaves the title room.
    titleEdit_->resize(width() - 200, titleEdit_->height());
    screenNumberPanel_->move(width() - 100, 53);
}

void ScreenEditor::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    followWidth();
}

void ScreenEditor::closeSound() { soundPlayer_->close(); }

void ScreenEditor::closeEvent(QCloseEvent* event)
{
    // Stops the sound before the editor closes.
    closeSound();
    QWidget::closeEvent(event);
}

// ---------------------------------------------------------------- moves

void ScreenEditor::goToScreen(int newScreen)
{
    // Must run while the document still points at the screen being left; after the index changes,
    // these fields would be written over the destination.
    storeCurrentScreen();
    document_.setCurrentScreen(newScreen);
    showCurrentScreen();
    // Needed although showCurrentScreen sets the focus too, because that method returns early for
    // a screen without a block.
    titleEdit_->setFocus();
    // Sent last, when the fields already show the new screen.
    emit movedBetweenScreens();
}

void ScreenEditor::changeShow(const std::function<void(show::ShowDocument&)>& change)
{
    // The change must see the latest typing, and the fields are refilled afterwards because it may
    // alter or move the current screen.
    storeCurrentScreen();
    change(document_);
    showCurrentScreen();
}

// Fills the three texts only: the delay stays as it is, and neither the picture nor the sound is
// opened here.
void ScreenEditor::fillTextFields(const show::ScreenClipboard& texts)
{
    titleEdit_->setText(plat::toQ(texts.title));
    picturePathEdit_->setText(plat::toQ(texts.picture));
    soundPathEdit_->setText(plat::toQ(texts.sound));
}

// Finds the line edit whose undo history applies: the title, or the edit inside the number field.
// The result is null when the focus is elsewhere, as on a button or one of the read-only paths.
QLineEdit* ScreenEditor::typingField() const
{
    // The window's own focus: keys typed in it go there.
    QWidget* focus = window()->focusWidget();
    if (!focus)
        return nullptr;
    if (focus == titleEdit_)
        return titleEdit_;
    // The focus may be on the number field itself or on a widget inside it; both lead to its inner
    // line edit.
    if (focus == delaySpin_ || delaySpin_->isAncestorOf(focus))
        return delaySpin_->findChild<QLineEdit*>();
    return nullptr;
}

bool ScreenEditor::hasTypingToUndo() const
{
    // The field may be null, so it is tested before its history is asked.
    const QLineEdit* field = typingField();
    return field && field->isUndoAvailable();
}

bool ScreenEditor::hasTypingToRedo() const
{
    const QLineEdit* field = typingField();
    return field && field->isRedoAvailable();
}

bool ScreenEditor::undoTyping()
{
    // A false result tells the caller that no typing was undone. Past this test typingField()
    // cannot be null.
    if (!hasTypingToUndo())
        return false;
    typingField()->undo();
    return true;
}

bool ScreenEditor::redoTyping()
{
    // Mirrors undoTyping, with the same meaning of the result.
    if (!hasTypingToRedo())
        return false;
    typingField()->redo();
    return true;
}

void ScreenEditor::setFitPictures(bool on)
{
    fitPictures_ = on;
    // On shrinks a picture to the box; off shows it at its own size.
    pictureBox_->setFit(on ? plat::PictureFit::ShrinkToBox : plat::PictureFit::OwnSize);
}

const plat::Picture& ScreenEditor::picture() const { return pictureBox_->picture(); }

void ScreenEditor::focusTitle() { titleEdit_->setFocus(); }
