#pragma once
// Writing a whole file all or nothing: the bytes go to a temporary file beside
// the target, which takes the target's place only once it is complete. A
// failure, or the program ending half-way, leaves any old file as it was.
#include <QByteArray>
#include <QString>
#include <functional>
#include <string_view>
#include <sys/types.h>

namespace plat {

// Writes bytes into path, replacing what it held. Gives false when the file
// cannot be created, written or put in place; the old file is then untouched.
bool writeFileAtomically(const QString& path, std::string_view bytes);

// How a write into a FolderWrites ended.
enum class WriteOutcome {
    Done,
    SourceUnreadable, // the file to copy could not be read
    SourceChanged,    // it shrank or grew while it was copied, or read short
    DiskFull,
    ReadOnly, // the folder cannot be written into
    Stopped,  // `goOn` said no
    Failed,   // any other failure of the folder's disk
};
// The outcome for a failed system call's errno.
WriteOutcome outcomeOfError(int error);

// A folder of an export, written into by name through a descriptor of its
// own: nothing there is ever opened by a name the program did not just make.
// Each file goes to a temporary file created under a fresh name (never one
// already there, never through a link), then takes its name by a rename,
// which replaces whatever stands there (a link included) without following
// it. A link to a folder that the user made, given as the folder, is followed.
class FolderWrites {
public:
    explicit FolderWrites(const QString& folder);
    ~FolderWrites();
    FolderWrites(const FolderWrites&) = delete;
    FolderWrites& operator=(const FolderWrites&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int descriptor() const { return fd_; }
    // Why the folder could not be opened (an errno).
    int openError() const { return openError_; }

    // Writes `bytes` as `name`, flushed to the disk first when `sync` (a
    // show, which must survive a power cut as a save does).
    WriteOutcome write(const QByteArray& name, std::string_view bytes, bool sync);
    // Copies the open regular file `from`, of `size` bytes as fstat saw it,
    // as `name`. `goOn` is asked before the copy takes its name.
    WriteOutcome copy(int from, off_t size, const QByteArray& name, const std::function<bool()>& goOn = {});
    // Removes the temporary files an export stopped by force (a power cut, a
    // kill) left in the folder.
    void removeLeftTemporaries() const;

    // Whether a file name is one of these temporary names.
    static bool isTemporaryName(std::string_view name);

private:
    // A temporary file opened for writing, and its name; -1 on failure (errno set).
    int createTemporary(QByteArray& name);
    // Makes a temporary file, has `fill` write it (giving 0, an errno, or -1
    // for a source that changed), then puts it in place as `name` unless
    // `goOn` says otherwise; a temporary that does not take its name goes.
    WriteOutcome writeThrough(const QByteArray& name, const std::function<int(int into)>& fill,
                              const std::function<bool()>& goOn);

    int fd_ = -1;
    int openError_ = 0;
    unsigned long long nextName_ = 0;
};

// Copies the file `source` into `target` through a FolderWrites of the
// target's folder. Gives false when `target` was not replaced.
bool copyFileAtomically(const QString& source, const QString& target, const std::function<bool()>& goOn = {});

// For tests: runs after the bytes are written and before the new file takes
// the old one's place (a copy's too). Returning false makes the write fail
// with `error` (a full disk by default). nullptr removes it. Kept by the
// running Application.
void setBeforeCommitHook(std::function<bool()> hook, int error = 28 /* ENOSPC */);

} // namespace plat
