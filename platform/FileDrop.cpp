/*
 * Judges whether a drag carries one usable file, and answers the drag so that its source keeps
 * that file.
 */
#include "platform/FileDrop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace plat {

std::optional<QString> draggedFile(const QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().constFirst().isLocalFile())
        return std::nullopt;
    const QString path = data->urls().constFirst().toLocalFile();
    // Follows links, so a link to a file passes; a folder or a vanished path does not.
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return path;
}

void acceptKeepingFile(QDropEvent* event)
{
    // A source offering only a move is ignored.
    const Qt::DropActions possible = event->possibleActions();
    if (possible & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else if (possible & Qt::LinkAction)
        event->setDropAction(Qt::LinkAction);
    else
        return event->ignore();
    event->accept();
}

} // namespace plat
