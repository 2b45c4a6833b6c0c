/*
 * Splits a path by scanning from its end, without touching a disk: the start of the file name is
 * found first, and a dot counts as the extension's only from there on.
 */
#include "core/show/FileNames.h"

#include "core/text/Cp1252.h"

namespace show {

size_t fileNameStart(std::string_view path)
{
    for (size_t i = path.size(); i > 0; --i) {
        const char c = path[i - 1];
        if (c == '\\' || c == '/' || c == ':')
            return i;
    }
    return 0;
}

std::string fileNamePart(std::string_view path) { return std::string(path.substr(fileNameStart(path))); }

namespace {
// Where the extension's dot stands in the file-name part; npos: none.
size_t extensionDot(std::string_view path)
{
    const auto dot = path.rfind('.');
    // In "a.b/show" the dot at 1 lies before the name's start at 4, so there is no extension.
    return dot != std::string_view::npos && dot >= fileNameStart(path) ? dot : std::string_view::npos;
}
} // namespace

std::string extensionOf(std::string_view path)
{
    const size_t dot = extensionDot(path);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot + 1));
}

namespace {
constexpr std::string_view kShowExtension = "shw";
}

std::string forceShowExtension(std::string_view path)
{
    // Without an extension, substr up to npos keeps the whole path: "a.b/show" gives
    // "a.b/show.shw".
    return std::string(path.substr(0, extensionDot(path))) + "." + std::string(kShowExtension);
}

bool isShowFileName(std::string_view path) { return cp1252::equalsIgnoreCase(extensionOf(path), kShowExtension); }

} // namespace show
