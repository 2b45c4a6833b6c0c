#include "platform/AtomicWrite.h"

#include <QSaveFile>

namespace plat {

namespace {
std::function<bool()> g_beforeCommit;
}

void setBeforeCommitHook(std::function<bool()> hook) { g_beforeCommit = std::move(hook); }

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
    if (g_beforeCommit && !g_beforeCommit())
        file.cancelWriting();
    return file.commit();
}

} // namespace plat
