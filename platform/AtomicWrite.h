#pragma once
// Writing a whole file all or nothing: the bytes go to a temporary file beside
// the target, which takes the target's place only once it is complete. A
// failure, or the program ending half-way, leaves any old file as it was.
#include <QString>
#include <functional>
#include <string_view>

namespace plat {

// Writes bytes into path, replacing what it held. Gives false when the file
// cannot be created, written or put in place; the old file is then untouched.
bool writeFileAtomically(const QString& path, std::string_view bytes);

// Copies the file `source` into `target` the same way: a temporary file
// beside the target takes its place once complete. `goOn` is asked once the
// bytes are copied, before they take the target's place; false stops the
// copy. Gives false when `target` was not replaced (the source unreadable, a
// full disk, a stop); the temporary file is then gone.
bool copyFileAtomically(const QString& source, const QString& target, const std::function<bool()>& goOn = {});

// For tests: runs after the bytes are written and before the new file takes
// the old one's place (a copy's too). Returning false makes the write fail as a
// full disk would. nullptr removes it. Kept by the running Application.
void setBeforeCommitHook(std::function<bool()> hook);

} // namespace plat
