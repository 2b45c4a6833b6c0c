#include "fuzz/FuzzApp.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/app/Application.h"

namespace fuzz {

namespace {

// Qt's warnings about a damaged file would only slow the run; fatal ones still end it.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        fprintf(stderr, "%s\n", qPrintable(text));
        std::abort();
    }
}

} // namespace

void startApplication()
{
    static plat::Application* app = nullptr;
    if (app)
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietMessages);
    static int argc = 1;
    static char name[] = "pellicor-fuzz";
    static char* argv[] = {name, nullptr};
    app = new plat::Application(argc, argv);
}

QString workFolder()
{
    static QTemporaryDir* dir = [] {
        const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
        return new QTemporaryDir(base + QStringLiteral("/pellicor-fuzz-XXXXXX"));
    }();
    return dir->path();
}

QString writeInput(const QString& name, const uint8_t* data, size_t size)
{
    const QString path = workFolder() + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
        std::abort(); // the harness itself cannot work
    return path;
}

void handlePendingEvents()
{
    QCoreApplication::processEvents();
    // Outside a loop, deleting later waits for a loop: asked for by name.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace fuzz
