#pragma once
// Find and replace over the picture lines of a show, screen by screen in
// number order. Standard library only; the questions are asked through a
// callback.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/show/ShowFormat.h"
#include "core/show/ShowLines.h"

namespace show {

// One find walk from searchScreen: the first number is examined even past the
// last screen; the walk goes on while the next number is below screenCount.
// A screen matches when its searched line (two lines below its open tag) is
// not empty and, with its letters a to z upper-cased, contains searchUpper; an
// empty searchUpper matches nothing.
// searchScreen ends one past the last number examined. Gives the screen found.
std::optional<int> findWalk(const Lines& lines, const std::string& searchUpper, int& searchScreen, int screenCount);

enum class ReplaceAnswer { Yes, No, Cancel };

// A picture path with every occurrence of searchUpper (letters a to z
// compared without regard to case) replaced by `replacement` as typed.
std::string pathReplaced(std::string_view path, const std::string& searchUpper, const std::string& replacement);

// One replace walk from searchScreen, asking `ask` at every matching screen.
// Cancel ends the walk with searchScreen on that screen. Yes replaces, in the
// screen's picture path (the line's text after "PICTURE ", never the key), every
// occurrence of the sought text, letters a to z compared without regard to
// case, by `replacement` as typed; `modified` becomes true when the line
// changed. Gives whether any screen matched.
bool replaceWalk(Lines& lines, const std::string& searchUpper, const std::string& replacement, int& searchScreen,
                 int screenCount, const std::function<ReplaceAnswer(int)>& ask, bool& modified);

} // namespace show
