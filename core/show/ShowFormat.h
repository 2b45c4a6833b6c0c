#pragma once
// The show file: plain Windows-1252 lines, one screen stored as a block of six
// lines between "<BLOCnnnn>" and "</BLOCnnnn>". The show holds its lines
// exactly as read; nothing here needs anything but the standard library.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/Cp1252.h"

namespace show {

using Lines = std::vector<std::string>;

// The show as the file's bytes split into lines: CR LF, lone CR and lone LF
// end a line, a NUL byte ends the text, a last line without line end counts.
Lines splitLines(std::string_view bytes);
// Whether a file can be a show: one of its lines (as splitLines reads them)
// begins like a tag, or it holds nothing but white space, as a show without
// screens does. A picture, a text or random bytes cannot.
bool looksLikeShowFile(std::string_view bytes);
// Every line followed by CR LF.
std::string joinLines(const Lines& lines);

// Highest screen number a four-digit tag can carry, and so the most screens.
inline constexpr int kMaxScreens = 10000;

std::string tagDigits(int n); // 7 -> "0007"
std::string openTag(int n);   // "<BLOC0007>"
std::string closeTag(int n);  // "</BLOC0007>"
// The close tag that matches an open tag found in a show: "/" after its first character.
std::string closeTagOf(std::string_view openTagLine);

bool isOpenTagLine(std::string_view line);  // begins exactly with "<BLOC"
bool isCloseTagLine(std::string_view line); // begins exactly with "</BLOC"
// The number the four characters of `s` from `at` on write, or nothing when
// they are not four digits; `s` holds at least at + 4 characters.
inline std::optional<int> fourDigits(std::string_view s, size_t at)
{
    int n = 0;
    for (size_t i = at; i < at + 4; ++i) {
        if (!cp1252::isDigit(s[i]))
            return std::nullopt;
        n = n * 10 + (s[i] - '0');
    }
    return n;
}

// A line that begins like a tag, "<BLOC" or "</BLOC" in any letter case.
// No other byte folds to these four letters, so ASCII folding is the whole rule.
inline bool beginsLikeTag(std::string_view line)
{
    const size_t at = line.size() > 1 && line[1] == '/' ? 2 : 1; // after "<" or "</"
    if (line.size() < at + 4 || line[0] != '<')
        return false;
    for (size_t i = 0; i < 4; ++i)
        if ((line[at + i] | 0x20) != "bloc"[i])
            return false;
    return true;
}

// The number n of a line that equals OpenTag(n) or CloseTag(n) as a whole,
// letter case ignored, n from 0 to 9999; nothing for any other line. Inline,
// as walks over a whole show test every line with it.
inline std::optional<int> tagMatch(std::string_view line)
{
    const size_t at = line.size() == 11 ? 2 : 1; // after "<" or "</"
    if ((line.size() != 10 && line.size() != 11) || line.back() != '>' || (at == 2) != (line[1] == '/')
        || !beginsLikeTag(line))
        return std::nullopt;
    return fourDigits(line, at + 4);
}
inline std::optional<int> openTagMatch(std::string_view line)
{
    return line.size() == 10 ? tagMatch(line) : std::nullopt;
}
inline std::optional<int> closeTagMatch(std::string_view line)
{
    return line.size() == 11 ? tagMatch(line) : std::nullopt;
}

// Index of the first line equal to key as a whole, letter case ignored.
std::optional<size_t> findLine(const Lines& lines, std::string_view key, size_t from = 0);
// Index of the first line from `from` on that is exactly key.
std::optional<size_t> findExact(const Lines& lines, std::string_view key, size_t from = 0);

// How far after the open tag each value line stands, and where its value
// starts: one character after the line's key ("TITLE ", "PICTURE ",
// "SOUND ", "DELAY ").
enum class Field { Title = 1, Picture = 2, Sound = 3, Delay = 4 };
constexpr size_t valueOffset(Field f) { return f == Field::Picture ? 8 : 6; }
// The path a line holds, by the key it begins with ("PICTURE" or "SOUND", in
// capitals as the program writes them); nothing for any other line. Every
// tool over the paths (rewriting them, missing files, search) tells a path
// line by this one rule, wherever the line stands in its block.
std::optional<Field> pathFieldOf(std::string_view line);
inline constexpr size_t kMaxValue = 255;
// The value of a line: from the field's start, at most 255 characters, untrimmed.
std::string lineValue(std::string_view line, Field f);
std::string_view lineValueView(std::string_view line, Field f); // the same, within `line`

struct BlockValues {
    std::string title, picture, sound, delay;
};

// Where screen n's block begins: the first line equal to OpenTag(n), case ignored.
std::optional<size_t> locateBlock(const Lines& lines, int n);

// The four values after an open tag, as read. When the show ends before a
// value line, `missingLine` is the index of the first line that does not
// exist and the values up to it are filled.
struct BlockContent {
    BlockValues values;
    std::optional<size_t> missingLine;
    size_t valuesRead = 4; // how many value lines the show still had
};
BlockContent readBlock(const Lines& lines, size_t tagIndex);

} // namespace show
