#include "platform/AtomicWrite.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>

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
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QSaveFile out(target);
    out.setDirectWriteFallback(false); // never write into the target itself
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) // unbuffered: see writeFileAtomically
        return false;
    constexpr qint64 kPiece = qint64(1) << 20;
    QByteArray piece(static_cast<qsizetype>(std::clamp<qint64>(in.size(), 1, kPiece)), Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(piece.data(), piece.size());
        if (read < 0)
            return false; // `out` removes its temporary file as it goes
        if (read == 0)
            break;
        if (out.write(piece.constData(), read) != read || (goOn && !goOn()))
            return false;
    }
    return commitUnlessHooked(out);
}

} // namespace plat
