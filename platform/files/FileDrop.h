#pragma once
// Files dropped on a window from the file manager.
#include <QString>
#include <functional>
#include <optional>

class QDropEvent;
class QObject;

namespace plat {

// For a drag entering, moving or dropping: takes it when it brings one
// existing local file that `wanted` accepts, and gives that file; refuses it
// otherwise (several files, a folder, anything else). It is taken as a copy,
// or else a link: the file manager must not move or delete a file that a
// show only names.
std::optional<QString> takeDraggedFile(QDropEvent* event, const std::function<bool(const QString&)>& wanted);

// For the drop itself: takes it as above, then runs `use` on the file once
// the drop is over (a question or an error box must not hold up the file
// manager), as one event: an error it throws is shown. Nothing runs once
// `context` is gone.
void useDroppedFile(QDropEvent* event, QObject* context, const std::function<bool(const QString&)>& wanted,
                    std::function<void(const QString&)> use);

} // namespace plat
