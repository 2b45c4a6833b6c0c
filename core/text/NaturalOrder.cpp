#include "core/text/NaturalOrder.h"

#include <algorithm>

#include "core/text/Cp1252.h"

namespace cp1252 {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// -1, 0 or 1 as a comes before, with or after b, leading zeros and letter case aside.
int naturalCompare(std::string_view a, std::string_view b)
{
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            // A run of digits counts as its value: no leading zeros, then
            // the longer run is the larger, else the first differing digit.
            while (i < a.size() && a[i] == '0')
                ++i;
            while (j < b.size() && b[j] == '0')
                ++j;
            size_t endA = i, endB = j;
            while (endA < a.size() && isDigit(a[endA]))
                ++endA;
            while (endB < b.size() && isDigit(b[endB]))
                ++endB;
            if (endA - i != endB - j)
                return endA - i < endB - j ? -1 : 1;
            if (const int c = a.substr(i, endA - i).compare(b.substr(j, endB - j)))
                return c < 0 ? -1 : 1;
            i = endA;
            j = endB;
            continue;
        }
        // A digit against another byte compares as the digit byte: digit
        // runs sort where the digits stand among the bytes.
        const unsigned char x = upper(static_cast<unsigned char>(a[i]));
        const unsigned char y = upper(static_cast<unsigned char>(b[j]));
        if (x != y)
            return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    const bool aLeft = i < a.size(), bLeft = j < b.size();
    return aLeft == bLeft ? 0 : (aLeft ? 1 : -1);
}

} // namespace

bool naturalLess(std::string_view a, std::string_view b)
{
    if (const int c = naturalCompare(a, b))
        return c < 0;
    return a < b;
}

void sortNaturally(std::vector<std::string>& names)
{
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return naturalLess(a, b); });
}

} // namespace cp1252
