#include "core/text/NaturalOrder.h"

#include <algorithm>

#include "core/text/Cp1252.h"

namespace cp1252 {

namespace {

// Most names are ASCII: their letters are folded here, the rest by the table.
char folded(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x80 ? upperAscii(c) : static_cast<char>(upper(byte));
}

// A text whose plain byte order is the natural order of the name: letters
// folded to upper case, and each run of digits, without its leading zeros,
// written as '0', its length, then its digits, so that a longer number sorts
// after a shorter one. No other byte stands between '0' and '9', so a run
// sorts against any other byte as its digits would.
std::string naturalKey(std::string_view name)
{
    std::string key;
    key.reserve(name.size() + 8);
    for (size_t i = 0; i < name.size();) {
        if (!isDigit(name[i])) {
            key.push_back(folded(name[i++]));
            continue;
        }
        while (i < name.size() && name[i] == '0')
            ++i;
        const size_t start = i;
        while (i < name.size() && isDigit(name[i]))
            ++i;
        // Lengths above 255 digits cannot occur in a file name; they are capped all the same.
        key.push_back('0');
        key.push_back(static_cast<char>(std::min<size_t>(i - start, 255)));
        key.append(name.substr(start, i - start));
    }
    return key;
}

} // namespace

void sortNaturally(std::vector<std::string>& names)
{
    // Each key is made once, not at every comparison; the names move once.
    std::vector<std::string> keys;
    keys.reserve(names.size());
    for (const std::string& name : names)
        keys.push_back(naturalKey(name));
    std::vector<size_t> order(names.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // std::string compares as unsigned bytes: accented letters after the ASCII ones.
    std::sort(order.begin(), order.end(), [&](size_t x, size_t y) {
        if (const int c = keys[x].compare(keys[y]))
            return c < 0;
        return names[x] < names[y];
    });
    std::vector<std::string> sorted;
    sorted.reserve(names.size());
    for (const size_t i : order)
        sorted.push_back(std::move(names[i]));
    names = std::move(sorted);
}

} // namespace cp1252
