/*
 * Keeps a show's bytes and its path in two files named after the running process's number, and
 * finds those left by a process that has ended. A later run takes the most recent copy it can open
 * whose number belongs to no live process; `LeftCopy` carries both paths, so that the pair can be
 * removed afterwards.
 */
#include "platform/files/RecoveryCopy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <csignal>

#include "core/cli/ProgramName.h"
#include "platform/files/AtomicWrite.h"

namespace plat {

namespace {

const QLatin1String kCopySuffix(".shw");
const QLatin1String kNameSuffix(".nom");

QString recoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/')
           + QLatin1String(program::kName) + QStringLiteral("/recovery");
}

// kill takes 0 and negative numbers as process groups, so they are turned away first. EPERM means
// the process exists but may not be signalled.
bool processIsRunning(qint64 pid)
{
    // No signal is sent: this only asks whether the process exists.
    return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
}

// This program's files, named after its process.
QString ownFile(QLatin1String suffix)
{
    return recoveryFolder() + QLatin1Char('/') + QString::number(QCoreApplication::applicationPid()) + suffix;
}

} // namespace

bool RecoveryCopy::write(std::string_view showBytes, const QString& showPath)
{
    if (!QDir().mkpath(recoveryFolder()))
        return false;
    const QByteArray name = showPath.toUtf8();
    // The name is written first: newestLeftCopy searches for the copy, so one it finds already has
    // its name beside it.
    return writeFileAtomically(ownFile(kNameSuffix), std::string_view(name.constData(), size_t(name.size())))
           && writeFileAtomically(ownFile(kCopySuffix), showBytes);
}

void RecoveryCopy::remove()
{
    // The copy goes first, since a name left alone is never picked up.
    QFile::remove(ownFile(kCopySuffix));
    QFile::remove(ownFile(kNameSuffix));
}

std::optional<LeftCopy> newestLeftCopy()
{
    const QDir folder(recoveryFolder());
    // Newest first.
    const QFileInfoList copies = folder.entryInfoList({QStringLiteral("*") + kCopySuffix}, QDir::Files, QDir::Time);
    for (const QFileInfo& info : copies) {
        bool isNumber = false;
        const qint64 pid = info.completeBaseName().toLongLong(&isNumber);
        if (!isNumber || processIsRunning(pid))
            continue;
        QFile copy(info.filePath());
        if (!copy.open(QIODevice::ReadOnly))
            continue;
        LeftCopy left;
        left.copyPath = info.filePath();
        left.namePath = folder.filePath(info.completeBaseName() + kNameSuffix);
        left.bytes = copy.readAll();
        QFile name(left.namePath);
        if (name.open(QIODevice::ReadOnly))
            left.showPath = QString::fromUtf8(name.readAll());
        return left;
    }
    return std::nullopt;
}

void removeLeftCopy(const LeftCopy& copy)
{
    QFile::remove(copy.copyPath);
    QFile::remove(copy.namePath);
}

} // namespace plat
