#include "platform/AtomicWrite.h"

#include <QSaveFile>

#include "platform/Application.h"

namespace plat {

void setBeforeCommitHook(std::function<bool()> hook)
{
    if (Application* app = Application::current())
        app->beforeCommit = std::move(hook);
}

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
    const Application* app = Application::current();
    if (app && app->beforeCommit && !app->beforeCommit())
        file.cancelWriting();
    return file.commit();
}

} // namespace plat
