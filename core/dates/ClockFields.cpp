/*
 * Steps one number inside a fixed-column clock text: layoutOf gives the field's place and stops,
 * then stepClockField cuts the characters out, parses them, clamps the stepped value and writes it
 * back at the same position.
 */
#include "core/dates/ClockFields.h"

#include <algorithm>

#include "core/text/NumberText.h"

namespace dates {

namespace {

struct FieldLayout {
    size_t position; // from 0
    size_t width;
    int upperStop;
    int lowerStop;
};

// Hours may reach 24 and day and month may reach 0: the clock only shows
// these values, it never turns them into a date or a time.
FieldLayout layoutOf(ClockField field)
{
    switch (field) {
    case ClockField::Hours: return {0, 2, 24, 0};
    case ClockField::Minutes: return {3, 2, 59, 0};
    case ClockField::Day: return {0, 2, 31, 0};
    case ClockField::Month: return {3, 2, 12, 0};
    case ClockField::Year: return {6, 4, 2099, 1900};
    }
    return {0, 2, 0, 0};
}

} // namespace

bool isDateField(ClockField field)
{
    return field == ClockField::Day || field == ClockField::Month || field == ClockField::Year;
}

std::string stepClockField(const std::string& text, ClockField field, bool up)
{
    const FieldLayout f = layoutOf(field);
    const std::string chars = f.position < text.size() ? text.substr(f.position, f.width) : std::string();
    int value = text::strToInt(chars);
    if (field == ClockField::Year && value < 100)
        value += 1900;
    // Clamping after the step also pulls in a value read beyond a stop: 75 minutes stepped up
    // gives 59.
    value = up ? std::min(value + 1, f.upperStop) : std::max(value - 1, f.lowerStop);

    std::string digits = text::intToStr(value);
    if (digits.size() < f.width)
        digits.insert(0, f.width - digits.size(), ' ');
    if (digits[0] == ' ')
        digits[0] = '0';

    // In "20/10/98" only two characters follow position 6, so two are erased and the text grows by
    // two to hold "1999".
    std::string out = text;
    out.erase(f.position, std::min(f.width, out.size() - f.position));
    out.insert(f.position, digits);
    return out;
}

} // namespace dates
