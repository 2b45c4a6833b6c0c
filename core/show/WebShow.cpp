#include "core/show/WebShow.h"

#include <climits>
#include <cstdint>

#include "core/show/ExportPlan.h"
#include "core/show/PresentedScreen.h"
#include "core/show/ShowLines.h"
#include "core/text/Cp1252.h"
#include "resources/web/WebPageFiles.h"

namespace show {

namespace {

void appendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else { // Windows-1252 reaches no further than U+2122
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

void appendHex4(std::string& out, unsigned value)
{
    static constexpr char digits[] = "0123456789abcdef";
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += digits[(value >> shift) & 0xF];
}

// The page's three files are kept as files in resources/web/ and built into
// the program (cmake/EmbedFiles.cmake). The page holds two marks: the show's
// name goes in place of the first, escaped for HTML; the show's data, as
// JSON in a script element the browser never runs, in place of the second.
// The tab takes the screens' titles from the script, so that no show text
// goes through HTML markup.
constexpr std::string_view kTitleMark = "@TITLE@";
constexpr std::string_view kShowMark = "@SHOW@";
constexpr size_t kTitleAt = webpage::kPage.find(kTitleMark);
constexpr size_t kShowAt = webpage::kPage.find(kShowMark);
static_assert(kTitleAt != std::string_view::npos && kShowAt != std::string_view::npos && kTitleAt < kShowAt,
              "index.html holds the title's mark, then the show's");
constexpr std::string_view kPageBefore = webpage::kPage.substr(0, kTitleAt);
constexpr std::string_view kPageHead =
    webpage::kPage.substr(kTitleAt + kTitleMark.size(), kShowAt - kTitleAt - kTitleMark.size());
constexpr std::string_view kPageAfter = webpage::kPage.substr(kShowAt + kShowMark.size());

} // namespace

namespace detail {

std::string jsonString(std::string_view cp1252Text)
{
    std::string out = "\"";
    for (const char byte : cp1252Text) {
        const char32_t cp = cp1252::toUnicode(static_cast<unsigned char>(byte));
        if (cp == '"' || cp == '\\') {
            out += '\\';
            out += static_cast<char>(cp);
        } else if (cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0) || cp == '<' || cp == '>' || cp == '&'
                   || cp == 0x2028 || cp == 0x2029) {
            appendHex4(out, static_cast<unsigned>(cp));
        } else {
            appendUtf8(out, cp);
        }
    }
    return out + '"';
}

std::string relativeUrl(std::string_view cp1252Path)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string utf8;
    for (const char byte : cp1252Path)
        appendUtf8(utf8, cp1252::toUnicode(static_cast<unsigned char>(byte)));
    std::string out;
    for (const char c : utf8) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') || b == '-' || b == '.'
            || b == '_' || b == '~' || b == '/') {
            out += c;
        } else {
            out += '%';
            out += digits[b >> 4];
            out += digits[b & 0xF];
        }
    }
    return out;
}

long long webDelayMs(int delaySeconds)
{
    // The player's timer takes an unsigned count of milliseconds, wrapping as
    // it does, and never fires for one beyond its signed range.
    const uint32_t ms = static_cast<uint32_t>(delaySeconds) * 1000u;
    return ms > static_cast<uint32_t>(INT_MAX) ? 0 : static_cast<long long>(ms);
}

} // namespace detail

WebPage webShowPage(const std::vector<WebScreen>& screens, const WebShowOptions& options)
{
    std::string data = "{\"fit\":";
    data += options.fitPictures ? "true" : "false";
    data += ",\"buttons\":";
    data += options.showButtons ? "true" : "false";
    data += ",\"screens\":[";
    for (size_t i = 0; i < screens.size(); ++i) {
        const WebScreen& s = screens[i];
        if (i > 0)
            data += ',';
        data += "\n{\"title\":" + detail::jsonString(s.title);
        data += ",\"picture\":" + detail::jsonString(detail::relativeUrl(s.picture));
        data += ",\"sound\":" + detail::jsonString(detail::relativeUrl(s.sound));
        data += ",\"delayMs\":" + std::to_string(detail::webDelayMs(s.delaySeconds)) + '}';
    }
    data += "]}";

    std::string title;
    for (const char c : options.name.empty() ? std::string("Diaporama") : options.name) {
        switch (c) {
        case '&': title += "&amp;"; break;
        case '<': title += "&lt;"; break;
        case '>': title += "&gt;"; break;
        case '"': title += "&quot;"; break;
        default: title += c;
        }
    }
    WebPage page;
    page.html.reserve(kPageBefore.size() + title.size() + kPageHead.size() + data.size() + kPageAfter.size());
    page.html.append(kPageBefore).append(title).append(kPageHead).append(data).append(kPageAfter);
    page.script = webpage::kScript;
    page.style = webpage::kStyle;
    return page;
}

namespace {
// Whether a path of the copied show names a file of the export's folder `folder`.
bool inExportFolder(const std::string& path, const char* folder)
{
    const std::string prefix = std::string(folder) + "/";
    return path.compare(0, prefix.size(), prefix) == 0;
}
} // namespace

std::vector<WebScreen> webScreensOf(const Lines& exportedShow)
{
    const TagIndex tags(exportedShow);
    const int count = countOpenTags(exportedShow);
    std::vector<WebScreen> screens;
    int delay = 0;
    for (int n = 0; n < count && n < kMaxScreens; ++n) {
        WebScreen screen;
        if (const auto tag = tags.find(n)) {
            const PresentedScreen presented = presentedBlock(exportedShow, *tag);
            screen.title = presented.values.title;
            delay = presented.delaySeconds;
            if (inExportFolder(presented.values.picture, kExportPictures)) {
                screen.picture = presented.values.picture;
                if (inExportFolder(presented.values.sound, kExportSounds))
                    screen.sound = presented.values.sound;
            }
        }
        screen.delaySeconds = delay;
        screens.push_back(std::move(screen));
    }
    return screens;
}

} // namespace show
