#pragma once
// Reading a whole file without letting it hold the program: the bytes are read
// on a worker thread, and the caller gives up when the file stops answering
// (a pipe nobody writes to, a device or a network file that blocks). A worker
// left blocked ends on its own when its read does, or with the program.
#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>

namespace plat {

struct FileBytes {
    enum class Outcome { Read, CannotOpen, CannotRead, TooLarge, NoAnswer, TooManyWorkers };
    Outcome outcome = Outcome::CannotOpen;
    QByteArray bytes; // the whole file when Read, else empty
};

// The workers of readFileWithin that are still running, given up on or not,
// and how many may run at once. A file system that stops answering leaves a
// worker blocked at every try; the bound keeps them from piling up.
class ReadWorkers {
public:
    explicit ReadWorkers(int most);

    int most() const { return most_; }
    int running() const;
    // For tests, which end the reads they blocked: waits until no worker
    // runs, at most for `atMost`. Gives whether none runs.
    bool waitUntilNoneRuns(std::chrono::milliseconds atMost) const;

private:
    friend class ReadWorkerSlot;
    struct Count;
    int most_;
    // Shared with the workers, which may end after this object.
    std::shared_ptr<Count> count_;
};

// At most maxBytes of path; a file of more is TooLarge. NoAnswer once
// stillFor has passed with no byte read and the file not finished.
// TooManyWorkers, without trying the file, while `workers` has as many
// workers running as it allows.
FileBytes readFileWithin(const QString& path, qint64 maxBytes, std::chrono::milliseconds stillFor,
                         ReadWorkers& workers);

} // namespace plat
