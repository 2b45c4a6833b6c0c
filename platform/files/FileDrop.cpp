/*
 * Decides whether a drag from the file manager is taken, and hands a dropped file on only after
 * the drop event has been handled. Each event is judged afresh by the same checks, so nothing is
 * remembered from one to the next.
 */
#include "platform/files/FileDrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "platform/app/Application.h"

namespace plat {

namespace {

std::optional<QString> draggedFile(const QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return std::nullopt;
    const QString path = data->urls().constFirst().toLocalFile();
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

std::optional<Qt::DropAction> keepingAction(Qt::DropActions possible)
{
    // Copy is tried before link; a source that offers only a move gets its drag refused.
    if (possible & Qt::CopyAction)
        return Qt::CopyAction;
    if (possible & Qt::LinkAction)
        return Qt::LinkAction;
    return std::nullopt;
}

} // namespace

std::optional<QString> takeDraggedFile(QDropEvent* event, const std::function<bool(const QString&)>& wanted)
{
    const auto file = draggedFile(event);
    const auto action = keepingAction(event->possibleActions());
    if (!file || !action || !wanted(*file)) {
        event->ignore();
        return std::nullopt;
    }
    event->setDropAction(*action);
    event->accept();
    return file;
}

void useDroppedFile(QDropEvent* event, QObject* context, const std::function<bool(const QString&)>& wanted,
                    std::function<void(const QString&)> use)
{
    // The queued call holds its own copy of the path and never touches `event`, which may be gone
    // by the time it runs.
    if (const auto file = takeDraggedFile(event, wanted))
        QMetaObject::invokeMethod(
            context, [path = *file, use = std::move(use)] { guarded([&] { use(path); }); }, Qt::QueuedConnection);
}

} // namespace plat
