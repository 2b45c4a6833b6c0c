#include "platform/AtomicWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

namespace {

// Copies the rest of `from` into `to` by the kernel, without the bytes passing
// through the program; a file system that cannot (an old kernel, two kinds of
// disk) gets them read and written. `size` is what fstat saw: the copy stops
// there or at the end of the file, whichever comes first.
bool copyBytes(int from, int to, off_t size)
{
    off_t done = 0;
    bool byKernel = true;
    std::vector<char> buffer;
    while (done < size) {
        const size_t wanted = static_cast<size_t>(size - done);
        ssize_t n = -1;
        if (byKernel) {
            n = ::copy_file_range(from, nullptr, to, nullptr, wanted, 0);
            if (n < 0 && done == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                byKernel = false;
                continue;
            }
        } else {
            buffer.resize(1 << 16);
            n = ::read(from, buffer.data(), std::min(wanted, buffer.size()));
            for (ssize_t written = 0; n > 0 && written < n;) {
                const ssize_t w = ::write(to, buffer.data() + written, static_cast<size_t>(n - written));
                if (w < 0 && errno != EINTR)
                    return false;
                written += std::max<ssize_t>(w, 0);
            }
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            break; // the file shrank since it was looked at: what is there is copied
        done += n;
    }
    return true;
}

} // namespace

bool copyFileAtomically(const QString& source, const QString& target, const std::function<bool()>& goOn)
{
    const QByteArray to = QFile::encodeName(QFileInfo(target).absoluteFilePath());
    // A hidden name beside the target; one a stopped run left is written over.
    const qsizetype slash = to.lastIndexOf('/');
    const QByteArray written = to.left(slash + 1) + '.' + to.mid(slash + 1) + ".partiel";

    // Straight system calls, the fewest a copy can take: an export copies
    // thousands of files, and each call more shows in its time. Unlike
    // writeFileAtomically, no flush to the disk for each file: a flush each
    // would take longer than the copy itself.
    const int from = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return false;
    struct stat info {};
    int into = -1;
    bool copied = ::fstat(from, &info) == 0 && S_ISREG(info.st_mode)
                  && (into = ::open(written.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666)) >= 0
                  && copyBytes(from, into, info.st_size);
    ::close(from);
    if (into >= 0)
        copied = ::close(into) == 0 && copied; // a full disk may show only here
    const Application* app = Application::current();
    copied = copied && (!goOn || goOn()) && !(app && app->beforeCommit && !app->beforeCommit())
             && ::rename(written.constData(), to.constData()) == 0;
    if (!copied && into >= 0)
        ::unlink(written.constData());
    return copied;
}

} // namespace plat
