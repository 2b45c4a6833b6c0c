#pragma once
// Reading a whole file without letting it hold the program: the bytes are read
// on a worker thread, and the caller gives up when the file stops answering
// (a pipe nobody writes to, a device or a network file that blocks). A worker
// left blocked ends on its own when its read does, or with the program.
#include <QByteArray>
#include <QString>
#include <chrono>

namespace plat {

struct FileBytes {
    enum class Outcome { Read, CannotOpen, CannotRead, TooLarge, NoAnswer };
    Outcome outcome = Outcome::CannotOpen;
    QByteArray bytes; // the whole file when Read, else empty
};

// At most maxBytes of path; a file of more is TooLarge. NoAnswer once
// stillFor has passed with no byte read and the file not finished.
FileBytes readFileWithin(const QString& path, qint64 maxBytes, std::chrono::milliseconds stillFor);

} // namespace plat
