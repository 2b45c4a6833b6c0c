#include "core/show/PathRewriting.h"

#include <algorithm>

#include "core/show/FileNames.h"
#include "core/show/ShowLines.h"

namespace show {

namespace {

// How many characters of the key a line begins with, 0 when it holds no path.
// Checked once per line, before the line is rewritten.
size_t pathKeyLength(std::string_view line)
{
    const auto field = pathFieldOf(line);
    return field ? valueOffset(*field) - 1 : 0;
}

// Cuts the line to its 255-character value and gives where the file name of
// that value begins. The value starts one character after the key.
size_t cutToFileName(std::string& line, size_t keyLength)
{
    const size_t valueStart = keyLength + 1;
    if (line.size() <= valueStart)
        return line.size();
    line.resize(std::min(line.size(), valueStart + kMaxValue));
    return valueStart + fileNameStart(std::string_view(line).substr(valueStart));
}

} // namespace

void makeRelative(Lines& lines)
{
    for (auto& line : lines) {
        const size_t key = pathKeyLength(line);
        if (key == 0)
            continue;
        const size_t name = cutToFileName(line, key);
        line.replace(key, name - key, 1, ' ');
    }
}

void makeAbsolute(Lines& lines, std::string_view dir)
{
    std::string between = " ";
    between += dir;
    for (auto& line : lines) {
        const size_t key = pathKeyLength(line);
        if (key == 0)
            continue;
        const size_t name = cutToFileName(line, key);
        const bool noSound = key == valueOffset(Field::Sound) - 1 && name == line.size();
        line.replace(key, name - key, noSound ? std::string_view(" ") : std::string_view(between));
    }
}

std::string withSeparator(std::string_view folder)
{
    std::string dir(folder);
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

std::string directoryWithSeparator(std::string_view dirFromDialog) { return withSeparator(trimBlanks(dirFromDialog)); }

} // namespace show
