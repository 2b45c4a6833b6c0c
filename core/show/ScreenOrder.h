#pragma once
// The screen list without its window: the picture paths of the screens in
// number order, and the renumbering of the blocks that follows the order the
// user gave the list. Standard library only.
#include <optional>
#include <string>
#include <vector>

#include "core/show/ShowFormat.h"

namespace show {

// The picture path of screens 0, 1, 2, ... (the line two below the open tag,
// from character 9, at most 255 characters), up to the first number without
// a block, or whose block is cut off before its picture line.
std::vector<std::string> listItems(const show::Lines& lines);

// Gives the blocks the numbers of the list's order. For item k, the block is
// found through the first line equal to "PICTURE " + item (case ignored) and
// the open tag two lines above it; when that tag is not OpenTag(k) the block
// and block k trade their tag lines. Stops at the first item whose picture
// line is missing or whose tags cannot be traded (no open tag two lines
// above, a close tag missing). Gives whether a tag was traded.
bool applyOrder(show::Lines& lines, const std::vector<std::string>& items);

// The list's items in the order a move gives them: the items at `moved`
// (ascending indexes), in their order, put before the item at `before`
// (past the last item when it is the item count).
std::vector<std::string> orderAfterMove(const std::vector<std::string>& items, const std::vector<int>& moved,
                                        int before);

// The list's items after the items at `moved` each went one place earlier
// (`by` -1) or later (+1), as the list's arrows move one line: a moved item
// trades places with the unmoved one beside it; one already first (or last),
// or held there by moved items before (or after) it, stays.
std::vector<std::string> orderAfterShift(std::vector<std::string> items, const std::vector<int>& moved, int by);

// The screen a list item leads to: the number of the open tag two lines above
// the first line equal to "PICTURE " + item (case ignored); nothing when there
// is no such line or no open tag there.
std::optional<int> screenOfItem(const show::Lines& lines, const std::string& item);

// The two ways applyOrder works, reachable apart so that each can be checked
// against the other.
namespace detail {

// At the speed of a few passes, for a show laid out as the program writes it
// and a list that names each block once; nothing, and the lines untouched,
// for any other show or list.
std::optional<bool> applyOrderToPlainShow(show::Lines& lines, const std::vector<std::string>& items);
// Item by item, trading tag lines, for any show.
bool applyOrderByWalk(show::Lines& lines, const std::vector<std::string>& items);

} // namespace detail

} // namespace show
