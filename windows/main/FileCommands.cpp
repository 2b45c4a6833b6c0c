/*
 * Carries out the commands that replace, write, export or recover the show in the editor. A
 * replacing command settles the unsaved changes through maySaveChanges(), lets the editor make or
 * load the show, then brings showPath_, the enabled commands and the recovery copy into step.
 * openShowFile(), newShowFromPictures() and offerRecovery() ask nothing about unsaved changes, so
 * their callers must settle them first. An empty showPath_ means a show without a name, which
 * sends save() through saveAs(). Errors travel as exceptions; mayClose() is the one that catches
 * them here, the others leave that to their caller.
 */
#include "windows/main/FileCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "core/cli/ProgramName.h"
#include "core/show/PathRewriting.h"
#include "platform/app/Application.h"
#include "platform/app/Modal.h"
#include "platform/app/Text.h"
#include "platform/files/ExportCopy.h"
#include "platform/files/RecoveryCopy.h"
#include "platform/files/ShowFile.h"
#include "platform/files/WebExport.h"
#include "platform/pictures/PictureFolder.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/main/FolderShowDialog.h"
#include "windows/main/RecoveryKeeper.h"

namespace {

// Shared by Open and Save As, so both start from the same filter and name pattern; they differ in
// the mode.
plat::FileRequest showFileRequest(plat::FileRequest::Mode mode)
{
    plat::FileRequest request;
    request.mode = mode;
    request.filter = QStringLiteral("Tous les fichiers (*.*)|*.*");
    request.fileName = QStringLiteral("*.shw");
    return request;
}

} // namespace

// The keeper gets a function instead of a path, so it reads the name the show has at that moment.
// showPath_ is declared after recovery_ and so is built later: the keeper must not call the
// function while it is being constructed.
FileCommands::FileCommands(QWidget* window, ScreenEditor* editor, std::function<void()> showCommandsEnabled)
    : window_(window), editor_(editor), showCommandsEnabled_(std::move(showCommandsEnabled)),
      recovery_(std::make_unique<RecoveryKeeper>(editor, [this] { return showPath_; }))
{
}

// Defined here, where RecoveryKeeper is a complete type: the unique_ptr in the header needs that
// to delete it.
FileCommands::~FileCommands() = default;

void FileCommands::setTitleFor(const QString& path)
{
    window_->setWindowTitle(QLatin1String(program::kName) + QStringLiteral(" - ") + plat::fileNamePart(path));
}

bool FileCommands::maySaveChanges(ChangesQuestion question)
{
    if (!editor_->isModified())
        return true;
    const QString name = plat::fileNamePart(showPath_);
    const bool closing = question == ChangesQuestion::BeforeClosing;
    const auto answer = plat::messageBox(
        closing ? plat::MsgKind::Warning : plat::MsgKind::Confirmation,
        closing ? QStringLiteral("Enregistrer changements dans ") + name + QStringLiteral(" ?")
                : QStringLiteral("Enregistrer changements dans '%1'?").arg(name),
        {plat::Answer::Yes, plat::Answer::No, plat::Answer::Cancel}, plat::Answer::Yes, plat::Answer::Cancel);
    switch (answer) {
    case plat::Answer::No: return true;
    // A save dialog cancelled, or a replacement declined, keeps the show:
    // the user who answered "Oui" wanted it kept. A failed save throws.
    case plat::Answer::Yes: return save();
    default: return false;
    }
}

bool FileCommands::mayClose()
{
    // No error may unwind through Qt: a failed save is shown here, and the
    // window stays open.
    bool canClose = false;
    // canClose changes only if the question returns normally, so an exception leaves it false.
    plat::guarded([&] { canClose = maySaveChanges(ChangesQuestion::BeforeClosing); });
    return canClose;
}

void FileCommands::newShow()
{
    if (!maySaveChanges(ChangesQuestion::BeforeReplacing))
        return;
    showPath_.clear();
    editor_->newShow();
    showCommandsEnabled_();
    recovery_->keep();
}

void FileCommands::openShow()
{
    // Opening another show must not lose the unsaved changes of this one.
    if (!maySaveChanges(ChangesQuestion::BeforeReplacing))
        return;
    // An empty result means the user chose no file, and the show stays.
    if (const auto chosen = plat::fileDialog(window_, showFileRequest(plat::FileRequest::Open)))
        openShowFile(*chosen);
}

void FileCommands::openShowFile(const QString& path)
{
    const QString name = plat::forceShowExtension(path);
    // Another file chosen by its own name (a picture, a text) is no show
    // when no show file of that name stands beside it.
    if (name != path && QFileInfo(path).isFile() && !QFileInfo::exists(name))
        plat::fail(plat::notAShow(path));
    editor_->load(name); // refuses a file that holds no show: nothing is replaced
    // Name, title and commands follow once load() has returned. If it throws, they still belong to
    // the show that is in the editor.
    showPath_ = name;
    setTitleFor(showPath_);
    showCommandsEnabled_();
    recovery_->keep();
}

void FileCommands::openDroppedShow(const QString& path)
{
    // openShowFile() asks nothing, so the question has to come before it.
    if (maySaveChanges(ChangesQuestion::BeforeReplacing))
        openShowFile(path);
}

// Each question can end the command before anything changes: the folder, the options, then the
// reading of the pictures. The editor is touched after the last of them.
void FileCommands::newShowFromFolder()
{
    plat::FileRequest request;
    request.mode = plat::FileRequest::Folder;
    request.caption = QStringLiteral("Dossier des images");
    const auto folder = plat::fileDialog(window_, request);
    if (!folder)
        return;
    FolderShowDialog asking(window_);
    plat::showModal(&asking);
    const auto choice = asking.chosen();
    if (!choice)
        return;
    const auto pictures = picturesForShow(*folder, choice->subfolders);
    // The order matters: a folder that gives no pictures ends here, without a question about
    // unsaved changes that would serve nothing.
    if (!pictures || !maySaveChanges(ChangesQuestion::BeforeReplacing))
        return;
    // The second argument, a delay offered by the editor, is left unused because the dialog gave
    // one. newShowFromPictures() has no dialog and uses it.
    editor_->newShowMadeBy([&](show::ShowDocument& show, int) {
        show.makeFromPictures(pictures->names, pictures->folder, choice->delay);
    });
    startUnnamedShow();
}

std::optional<FileCommands::FolderPictures> FileCommands::picturesForShow(const QString& folder, bool subfolders)
{
    // Declared outside the block so that it outlives the progress display, which ends with the
    // block, before a message box can open.
    std::optional<plat::PictureFolderListing> listing;
    {
        plat::Progress progress(QStringLiteral("Lecture du dossier %1...").arg(folder));
        listing = plat::listPictureFiles(folder, subfolders, [&] { return progress.goOn(); });
    }
    if (!listing)
        return std::nullopt;
    const std::string dir = show::withSeparator(plat::folderPathForShow(folder));
    show::PictureChoice pictures = show::choosePictures(std::move(listing->names), dir);
    // Says "no image" only when none was left out for its path. With 3 pictures whose paths cannot
    // be written, names is empty but unwritable is 3: the warning below explains it, and the
    // second test for empty names ends the command.
    if (pictures.names.empty() && !listing->unwritable && !pictures.tooLong) {
        plat::showMessage(QStringLiteral("Le dossier %1 ne contient aucune image.").arg(folder));
        return std::nullopt;
    }
    QStringList leftOut;
    if (pictures.beyondLimit)
        leftOut << QStringLiteral(
                       "Un diaporama ne peut pas avoir plus de %1 écrans : les %2 dernières images du dossier "
                       "ne sont pas prises.")
                       .arg(show::kMaxScreens)
                       .arg(pictures.beyondLimit);
    // Both causes share one message: 2 unwritable paths and 3 too long ones are told as 5 images.
    if (const size_t unfit = listing->unwritable + pictures.tooLong)
        leftOut << QStringLiteral("%1 images ne sont pas prises : leur chemin contient des caractères qu'un diaporama "
                                  "ne peut pas enregistrer, ou dépasse 255 caractères.")
                       .arg(unfit);
    if (listing->notPictures == 1)
        leftOut << QStringLiteral("1 fichier n'est pas une image lisible : il n'est pas pris.");
    else if (listing->notPictures > 1)
        leftOut << QStringLiteral("%1 fichiers ne sont pas des images lisibles : ils ne sont pas pris.")
                       .arg(listing->notPictures);
    // The reasons are gathered first, so the user gets one box with a line for each.
    if (!leftOut.isEmpty())
        plat::messageBox(plat::MsgKind::Warning, leftOut.join(QLatin1Char('\n')), {plat::Answer::Ok}, plat::Answer::Ok,
                         plat::Answer::Ok);
    if (pictures.names.empty())
        return std::nullopt;
    return FolderPictures{std::move(pictures.names), dir};
}

void FileCommands::newShowFromPictures(const std::vector<show::PictureFile>& pictures)
{
    editor_->newShowMadeBy([&](show::ShowDocument& show, int delay) { show.makeFromPictures(pictures, delay); });
    startUnnamedShow();
}

// Common end of both ways to make a show from pictures. The path is cleared before keep(), since
// the keeper can ask for it, and the title goes back to the program's name alone.
void FileCommands::startUnnamedShow()
{
    showPath_.clear();
    window_->setWindowTitle(QLatin1String(program::kName));
    showCommandsEnabled_();
    recovery_->keep();
}

// saveAs() returns nothing, so showPath_ gives its answer: still empty after the call means that
// the user cancelled or declined to replace a file, and the result is false. A failed write throws
// instead of returning false.
bool FileCommands::save()
{
    if (showPath_.isEmpty())
        saveAs();
    if (showPath_.isEmpty())
        return false;
    showPath_ = plat::forceShowExtension(showPath_);
    editor_->save(showPath_);
    recovery_->keep();
    return true;
}

void FileCommands::saveAs()
{
    showPath_.clear();
    const auto chosen = plat::fileDialog(window_, showFileRequest(plat::FileRequest::Save));
    if (!chosen)
        return;
    const QString name = *chosen;
    if (QFileInfo::exists(plat::forceShowExtension(name))) {
        const auto answer =
            plat::messageBox(plat::MsgKind::Warning, QStringLiteral("Ce fichier existe déjà"),
                             {plat::Answer::Ok, plat::Answer::Cancel}, plat::Answer::Ok, plat::Answer::Cancel);
        if (answer != plat::Answer::Ok)
            return;
    }
    // A user who chose "Enregistrer sous" expects a file, whether or not one
    // of that name existed.
    showPath_ = name;
    editor_->save(name);
    setTitleFor(name);
    recovery_->keep();
}

void FileCommands::exportToFolder() { exportTo(std::nullopt); }

void FileCommands::exportWebPage(bool showButtons)
{
    // The fit option comes from the editor as it stands now, the buttons from the caller's menu
    // option.
    exportTo(show::WebShowOptions{editor_->fitsPictures(), showButtons, {}});
}

// One path for both exports: webPage adds the conversion before the copy and the page after it.
// The bytes come from the editor, not from the file on disk, so unsaved changes are exported too.
void FileCommands::exportTo(const std::optional<show::WebShowOptions>& webPage)
{
    plat::FileRequest request;
    request.mode = plat::FileRequest::Folder;
    request.caption = webPage ? QStringLiteral("Exporter en page web") : QStringLiteral("Exporter dans un dossier");
    const auto folder = plat::fileDialog(window_, request);
    if (!folder)
        return;
    // A folder that does not exist yet raises no question. "Non" is the default answer, so a hasty
    // Enter writes nothing.
    if (QFileInfo(*folder).isDir() && plat::holdsOtherThanAnExport(*folder)) {
        const auto answer = plat::messageBox(plat::MsgKind::Confirmation,
                                             QStringLiteral("Le dossier %1 n'est pas vide. Exporter quand même ?")
                                                 .arg(QDir::toNativeSeparators(*folder)),
                                             {plat::Answer::Yes, plat::Answer::No}, plat::Answer::No, plat::Answer::No);
        if (answer != plat::Answer::Yes)
            return;
    }
    plat::ExportRequest copy;
    const std::string bytes = editor_->showBytes();
    copy.lines = show::splitLines(bytes);
    // Paths in the show are resolved by the editor, as for its own screen, so the export looks for
    // files in the same places.
    copy.locate = [this](const std::string& stored) { return editor_->resolvePath(stored); };
    copy.folder = *folder;
    copy.showName = plat::fileNamePart(showPath_);
    copy.originalShow = showPath_;
    // Has to come before exportShow(), which works from this same request.
    if (webPage)
        plat::convertPicturesForBrowsers(copy);
    plat::ExportResult result;
    {
        plat::Progress progress(QStringLiteral("Exportation vers %1...").arg(QDir::toNativeSeparators(*folder)));
        result = plat::exportShow(copy, [&](size_t, size_t) { return progress.goOn(); });
    }
    QStringList report;
    if (const QString text = plat::exportReport(result); !text.isEmpty())
        report << text;
    // The page plays the exported show, so it is written only when that show was. Its error joins
    // the report and the user sees a single box.
    if (webPage && result.showWritten)
        if (const QString failed = plat::writeWebPage(result, *webPage); !failed.isEmpty())
            report << failed;
    if (!report.isEmpty())
        plat::messageBox(plat::MsgKind::Warning, report.join(QLatin1Char('\n')), {plat::Answer::Ok}, plat::Answer::Ok,
                         plat::Answer::Ok);
    // Independent of the warnings: an export with some files left out shows both the report and
    // this notice.
    if (result.showWritten) // in the status bar, as the editor's notices
        emit editor_->notice(plat::exportDone(result));
}

void FileCommands::offerRecovery()
{
    const auto left = plat::newestLeftCopy();
    if (!left)
        return;
    const auto answer = plat::messageBox(
        plat::MsgKind::Confirmation,
        QStringLiteral("Un diaporama n'a pas été enregistré lors de la dernière session. Le récupérer ?"),
        {plat::Answer::Yes, plat::Answer::No}, plat::Answer::Yes, plat::Answer::No);
    if (answer == plat::Answer::Yes) {
        editor_->loadRecovered(left->bytes, left->showPath);
        showPath_ = left->showPath;
        // A recovered show may never have had a name; then the path stays empty and Save asks for
        // one.
        if (!showPath_.isEmpty())
            setTitleFor(showPath_);
        showCommandsEnabled_();
        recovery_->keep(); // this program's own copy, before the old one goes
    }
    // Reached after either answer, so a refused copy is not offered again. If loading throws, this
    // line is skipped and the copy stays for another try.
    plat::removeLeftCopy(*left);
}
