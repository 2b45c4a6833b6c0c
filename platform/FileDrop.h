#pragma once
// Files dropped on a window from the file manager.
#include <QString>
#include <optional>

class QDropEvent;

namespace plat {

// The one existing local file a drag brings; nothing for several files, a
// folder, or anything else.
std::optional<QString> draggedFile(const QDropEvent* event);

// Takes the drag as a copy (or else a link): the file manager must not move
// or delete the file that a show only names.
void acceptKeepingFile(QDropEvent* event);

} // namespace plat
