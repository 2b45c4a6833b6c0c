#include "platform/files/AtomicWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/app/Application.h"

namespace plat {

void setBeforeCommitHook(std::function<bool()> hook, int error)
{
    if (Application* app = Application::current()) {
        app->beforeCommit = std::move(hook);
        app->beforeCommitError = error;
    }
}

namespace {

// The errno the test hook makes a write fail with; 0 when it lets it go on.
int hookedFailure()
{
    const Application* app = Application::current();
    if (!app || !app->beforeCommit || app->beforeCommit())
        return 0;
    return app->beforeCommitError != 0 ? app->beforeCommitError : ENOSPC;
}

// Puts the written file in place unless the test hook says the disk is full.
bool commitUnlessHooked(QSaveFile& file)
{
    if (hookedFailure() != 0)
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

WriteOutcome outcomeOfError(int error)
{
    switch (error) {
    case 0: return WriteOutcome::Done;
    case ENOSPC:
    case EDQUOT: return WriteOutcome::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM: return WriteOutcome::ReadOnly;
    default: return WriteOutcome::Failed;
    }
}

namespace {

// Temporary names: ".pellicor-" and 16 hexadecimal digits, then ".partiel".
// Of fixed length, whatever the final name's: a name of 255 bytes still has
// one; and known, so that the next export into the folder removes those a
// killed one left.
constexpr std::string_view kTemporaryStart = ".pellicor-";
constexpr std::string_view kTemporaryEnd = ".partiel";
constexpr size_t kTemporaryDigits = 16;

bool writeAll(int to, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t w = ::write(to, data, size);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        data += w;
        size -= static_cast<size_t>(w);
    }
    return true;
}

// Copies `size` bytes of `from`, from its start, into `to` by the kernel,
// without the bytes passing through the program; a file system that cannot
// (an old kernel, two kinds of disk) gets them read and written. Gives 0, an
// errno, or -1 when the source did not hold exactly `size` bytes: it shrank
// or grew while being copied, or is a file whose size says nothing (/proc).
int copyBytes(int from, int to, off_t size)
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
            if (n > 0 && !writeAll(to, buffer.data(), static_cast<size_t>(n)))
                return errno;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0)
            return -1; // shrank
        done += n;
    }
    char more = 0;
    const ssize_t beyond = ::pread(from, &more, 1, size);
    return beyond == 0 ? 0 : -1; // grew, or reads more than its size says
}

} // namespace

FolderWrites::FolderWrites(const QString& folder)
{
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    openError_ = fd_ < 0 ? errno : 0;
    unsigned long long seed = 0;
    if (::getrandom(&seed, sizeof seed, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof seed))
        seed = static_cast<unsigned long long>(::getpid()) << 32 ^ reinterpret_cast<uintptr_t>(this);
    nextName_ = seed;
}

FolderWrites::~FolderWrites()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool FolderWrites::isTemporaryName(std::string_view name)
{
    if (name.size() != kTemporaryStart.size() + kTemporaryDigits + kTemporaryEnd.size()
        || name.substr(0, kTemporaryStart.size()) != kTemporaryStart
        || name.substr(name.size() - kTemporaryEnd.size()) != kTemporaryEnd)
        return false;
    const std::string_view digits = name.substr(kTemporaryStart.size(), kTemporaryDigits);
    return std::all_of(digits.begin(), digits.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

int FolderWrites::createTemporary(QByteArray& name)
{
    // O_EXCL and O_NOFOLLOW: a name standing there, a link planted there
    // included, is never opened; another name is tried.
    for (int attempt = 0; attempt < 100; ++attempt) {
        char digits[kTemporaryDigits + 1];
        std::snprintf(digits, sizeof digits, "%016llx", nextName_);
        nextName_ = nextName_ * 6364136223846793005ULL + 1442695040888963407ULL;
        name = QByteArray(kTemporaryStart.data(), kTemporaryStart.size()) + digits
               + QByteArray(kTemporaryEnd.data(), kTemporaryEnd.size());
        const int into = ::openat(fd_, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (into >= 0 || errno != EEXIST)
            return into;
    }
    return -1;
}

WriteOutcome FolderWrites::writeThrough(const QByteArray& name, const std::function<int(int into)>& fill,
                                        const std::function<bool()>& goOn)
{
    if (fd_ < 0)
        return outcomeOfError(openError_);
    QByteArray temporary;
    const int into = createTemporary(temporary);
    if (into < 0)
        return outcomeOfError(errno);
    int error = fill(into);
    if (::close(into) != 0 && error == 0) // a full disk may show only here
        error = errno;
    WriteOutcome outcome = error == 0  ? WriteOutcome::Done
                           : error < 0 ? WriteOutcome::SourceChanged
                                       : outcomeOfError(error);
    if (outcome == WriteOutcome::Done && goOn && !goOn())
        outcome = WriteOutcome::Stopped;
    if (outcome == WriteOutcome::Done)
        if (const int hooked = hookedFailure(); hooked != 0)
            outcome = outcomeOfError(hooked);
    if (outcome == WriteOutcome::Done && ::renameat(fd_, temporary.constData(), fd_, name.constData()) != 0)
        outcome = outcomeOfError(errno);
    if (outcome != WriteOutcome::Done)
        ::unlinkat(fd_, temporary.constData(), 0);
    return outcome;
}

WriteOutcome FolderWrites::write(const QByteArray& name, std::string_view bytes, bool sync)
{
    return writeThrough(name,
                        [&](int into) {
                            const bool written =
                                writeAll(into, bytes.data(), bytes.size()) && (!sync || ::fsync(into) == 0);
                            return written ? 0 : errno;
                        },
                        {});
}

WriteOutcome FolderWrites::copy(int from, off_t size, const QByteArray& name, const std::function<bool()>& goOn)
{
    // Straight system calls, the fewest a copy can take: an export copies
    // thousands of files, and each call more shows in its time. No flush to
    // the disk for each file: a flush each would take longer than the copy.
    return writeThrough(
        name, [&](int into) { return copyBytes(from, into, size); }, goOn);
}

void FolderWrites::removeLeftTemporaries() const
{
    if (fd_ < 0)
        return;
    const int listed = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
    if (!dir) {
        if (listed >= 0)
            ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(dir))
        if (isTemporaryName(entry->d_name))
            ::unlinkat(fd_, entry->d_name, 0);
    ::closedir(dir);
}

bool copyFileAtomically(const QString& source, const QString& target, const std::function<bool()>& goOn)
{
    const QFileInfo into(target);
    FolderWrites folder(into.absolutePath());
    const int from = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (from < 0)
        return false;
    struct stat info {};
    const bool copied =
        ::fstat(from, &info) == 0 && S_ISREG(info.st_mode)
        && folder.copy(from, info.st_size, QFile::encodeName(into.fileName()), goOn) == WriteOutcome::Done;
    ::close(from);
    return copied;
}

} // namespace plat
