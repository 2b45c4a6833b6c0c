#include "platform/AtomicWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <filesystem>

#include "platform/Application.h"

namespace plat {

void setBeforeCommitHook(std::function<bool()> hook)
{
    if (Application* app = Application::current())
        app->beforeCommit = std::move(hook);
}

namespace {

// Puts the written file in place unless the test hook says the disk is full.
bool commitUnlessHooked(QSaveFile& file)
{
    const Application* app = Application::current();
    if (app && app->beforeCommit && !app->beforeCommit())
        file.cancelWriting();
    return file.commit();
}

} // namespace

bool writeFileAtomically(const QString& path, std::string_view bytes)
{
    QSaveFile file(path);
    // Unbuffered: QSaveFile overlooks a write that fails only when its buffer
    // is flushed at commit (a full disk), and would put an empty or cut-off
    // file in the old one's place. Written straight through, the failure
    // shows here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    if (file.write(bytes.data(), size) != size)
        return false; // the temporary file goes with `file`
    return commitUnlessHooked(file);
}

bool copyFileAtomically(const QString& source, const QString& target, const std::function<bool()>& goOn)
{
    namespace fs = std::filesystem;
    const QFileInfo placed(target);
    const fs::path from = QFile::encodeName(source).toStdString();
    const fs::path to = QFile::encodeName(placed.absoluteFilePath()).toStdString();
    // A hidden name beside the target; one a stopped run left is written over.
    fs::path written = to;
    written.replace_filename("." + to.filename().string() + ".partiel");
    // The kernel copies the bytes: a plain copy's speed. Unlike
    // writeFileAtomically, no flush to the disk for each file: an export
    // writes hundreds of them, and a flush each would take longer than the
    // copy itself.
    std::error_code error;
    const Application* app = Application::current();
    const bool copied = fs::copy_file(from, written, fs::copy_options::overwrite_existing, error)
                        && (!goOn || goOn()) && !(app && app->beforeCommit && !app->beforeCommit());
    if (copied)
        fs::rename(written, to, error);
    if (!copied || error) {
        fs::remove(written, error);
        return false;
    }
    return true;
}

} // namespace plat
