#pragma once
// The desk clock's adjustable fields: two-digit hours and minutes in the time
// text ("14:05:09"), day, month and year in the date text ("20/10/1998").
// A field is stepped one up or down within fixed stops, never wrapping and
// never carrying into its neighbour. Standard library only.
#include <string>

namespace dates {

// In the order of the clock's radio items "Hr", "Mn", "Jo", "Mo", "An".
enum class ClockField { Hours, Minutes, Day, Month, Year };

// True for the fields of the date text, false for those of the time text.
bool isDateField(ClockField field);

// The text with the field stepped up or down by one and put back, zero-padded,
// at its place; the rest of the text is untouched. A year below 100 counts
// from 1900, so "20/10/98" stepped up reads "20/10/1999".
// Throws text::Error "'<chars>' n'est pas une valeur entière correcte" when the
// field's characters are not a number (a one-digit hour as in "9:05:03").
std::string stepClockField(const std::string& text, ClockField field, bool up);

} // namespace dates
