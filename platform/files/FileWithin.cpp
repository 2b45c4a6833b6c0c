/*
 * Reads a file on a detached thread while the caller waits on a condition variable that the worker
 * signals after each chunk and at the end. Both hold the same `Reading` through a shared pointer,
 * and its mutex guards the progress and the result. A place in `ReadWorkers` is taken before the
 * thread starts and travels with it, so a worker the caller gave up on still counts until its read
 * returns.
 */
#include "platform/files/FileWithin.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace plat {

namespace {

constexpr qint64 kChunkBytes = 1024 * 1024;

// What the worker and the waiting caller share; it lives until both are done
// with it, so a caller that gave up leaves nothing dangling.
struct Reading {
    std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    qint64 progress = 0; // bytes read so far
    FileBytes result;
};

// The worker's side: blocking reads, each chunk reported as progress.
FileBytes readAll(int fd, qint64 maxBytes, Reading& reading)
{
    FileBytes out;
    struct stat info {};
    // The size only saves reallocations: the loop reads to the end whatever fstat said, so a file
    // that grows meanwhile is still held to maxBytes.
    if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0)
        out.bytes.reserve(qsizetype(std::min<qint64>(info.st_size, maxBytes) + 1));
    for (;;) {
        // One byte beyond the limit is allowed for, so room is never 0 and a read of 0 can only
        // mean the end. With maxBytes 10, a file of 10 bytes fills up to 10 and then reads 0; one
        // of 11 reaches 11 and is TooLarge.
        const qint64 room = std::min<qint64>(kChunkBytes, maxBytes + 1 - out.bytes.size());
        const qsizetype at = out.bytes.size();
        out.bytes.resize(at + qsizetype(room));
        const ssize_t n = ::read(fd, out.bytes.data() + at, size_t(room));
        if (n < 0 && errno == EINTR) {
            out.bytes.resize(at);
            continue;
        }
        if (n < 0) {
            out.bytes.clear();
            out.outcome = FileBytes::Outcome::CannotRead;
            return out;
        }
        out.bytes.resize(at + qsizetype(n));
        if (n == 0) {
            out.outcome = FileBytes::Outcome::Read;
            return out;
        }
        if (out.bytes.size() > maxBytes) {
            out.bytes.clear();
            out.outcome = FileBytes::Outcome::TooLarge;
            return out;
        }
        const std::lock_guard lock(reading.mutex);
        reading.progress = out.bytes.size();
        reading.changed.notify_all();
    }
}

} // namespace

struct ReadWorkers::Count {
    std::mutex mutex;
    std::condition_variable changed;
    int running = 0;
};

// A worker's place among the running ones, given back when the worker ends.
class ReadWorkerSlot {
public:
    // Nothing when every place is taken.
    static std::optional<ReadWorkerSlot> take(const ReadWorkers& workers)
    {
        // Test and increment share one lock, or two callers could both take the last place.
        const std::lock_guard lock(workers.count_->mutex);
        if (workers.count_->running >= workers.most_)
            return std::nullopt;
        ++workers.count_->running;
        return ReadWorkerSlot(workers.count_);
    }
    ReadWorkerSlot(ReadWorkerSlot&&) noexcept = default;
    ReadWorkerSlot& operator=(ReadWorkerSlot&&) = delete;
    ~ReadWorkerSlot()
    {
        // A slot that was moved from holds a null pointer, so a place is given back once however
        // often its slot moves.
        if (!count_)
            return;
        const std::lock_guard lock(count_->mutex);
        --count_->running;
        count_->changed.notify_all();
    }

private:
    explicit ReadWorkerSlot(std::shared_ptr<ReadWorkers::Count> count) : count_(std::move(count)) {}
    std::shared_ptr<ReadWorkers::Count> count_;
};

ReadWorkers::ReadWorkers(int most) : most_(most), count_(std::make_shared<Count>()) {}

int ReadWorkers::running() const
{
    const std::lock_guard lock(count_->mutex);
    return count_->running;
}

bool ReadWorkers::waitUntilNoneRuns(std::chrono::milliseconds atMost) const
{
    std::unique_lock lock(count_->mutex);
    return count_->changed.wait_for(lock, atMost, [this] { return count_->running == 0; });
}

FileBytes readFileWithin(const QString& path, qint64 maxBytes, std::chrono::milliseconds stillFor, ReadWorkers& workers)
{
    std::optional<ReadWorkerSlot> slot = ReadWorkerSlot::take(workers);
    if (!slot) {
        FileBytes none;
        none.outcome = FileBytes::Outcome::TooManyWorkers;
        return none;
    }
    auto reading = std::make_shared<Reading>();
    std::thread([reading, name = QFile::encodeName(path), maxBytes, slot = std::move(*slot)] {
        FileBytes result;
        // Opening a pipe blocks until someone writes to it: also here.
        const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        // When the open fails, the result keeps its default outcome, CannotOpen.
        if (fd >= 0) {
            result = readAll(fd, maxBytes, *reading);
            ::close(fd);
        }
        const std::lock_guard lock(reading->mutex);
        reading->result = std::move(result);
        reading->finished = true;
        reading->changed.notify_all();
    }).detach();

    std::unique_lock lock(reading->mutex);
    // No progress equals -1, so the first pass always waits. Later, finding the progress unchanged
    // means stillFor went by without a new chunk. The limit is on each silence, not on the whole
    // read: with 2 s, a file giving a chunk every second is read to its end.
    qint64 seen = -1;
    while (!reading->finished) {
        if (reading->progress == seen) {
            FileBytes none;
            none.outcome = FileBytes::Outcome::NoAnswer;
            return none;
        }
        seen = reading->progress;
        reading->changed.wait_for(lock, stillFor, [&] { return reading->finished || reading->progress != seen; });
    }
    return std::move(reading->result);
}

} // namespace plat
