// The show as a web page: the texts of its files, the show's data escaped in them.
#include "core/show/WebShow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "tests/support/ShowBuilder.h"

using namespace show;

namespace {

size_t count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

TEST(WebShow, TitlesBecomeJsonStringsThatMarkupCannotEnd)
{
    const struct {
        std::string cp1252, json;
    } cases[] = {
        {"Le bateau", "\"Le bateau\""},
        {"</script><script>alert(1)</script>",
         "\"\\u003c/script\\u003e\\u003cscript\\u003ealert(1)\\u003c/script\\u003e\""},
        {"<!-- a", "\"\\u003c!-- a\""},
        {"R&D", "\"R\\u0026D\""},
        {"dit \"oui\" l'a", "\"dit \\\"oui\\\" l'a\""},
        {"C:\\images", "\"C:\\\\images\""},
        {"l'\xE9t\xE9 \xE0 No\xEBl", "\"l'\xC3\xA9t\xC3\xA9 \xC3\xA0 No\xC3\xABl\""},
        {"\x80 \x9C\x85 \xFF", "\"\xE2\x82\xAC \xC5\x93\xE2\x80\xA6 \xC3\xBF\""},
        // Bytes Windows-1252 leaves undefined, and control characters.
        {"\x81\t\x7F", "\"\\u0081\\u0009\\u007f\""},
        {"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detail::jsonString(c.cp1252), c.json) << c.cp1252;
}

TEST(WebShow, PathsBecomeRelativeUrls)
{
    const struct {
        std::string cp1252, url;
    } cases[] = {
        {"images/bateau.png", "images/bateau.png"},
        {"images/mon \xE9t\xE9 #1?.png", "images/mon%20%C3%A9t%C3%A9%20%231%3F.png"},
        {"sons/100%.wav", "sons/100%25.wav"},
        // A colon cannot make a scheme: the name stays a file beside the page.
        {"javascript:alert(1)", "javascript%3Aalert%281%29"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detail::relativeUrl(c.cp1252), c.url) << c.cp1252;
}

TEST(WebShow, DelaysAreThePlayersTimerIntervals)
{
    const struct {
        int seconds;
        long long ms;
    } cases[] = {
        {0, 0},
        {3, 3000},
        {2147483, 2147483000},
        // Beyond the timer's range, or negative (weeks for the player): stays.
        {2147484, 0},
        {-1, 0},
        // The player's count of milliseconds wraps at 32 bits.
        {4294968, 704},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detail::webDelayMs(c.seconds), c.ms) << c.seconds;
}

TEST(WebShow, ThePageHoldsTheScreensInOrderAndTheOptions)
{
    // clang-format off
    const std::vector<WebScreen> screens = {
        {"Premier", "images/un.png", "", 2},
        {"</script><b>x</b>", "", "sons/mer.wav", 0},
    };
    // clang-format on
    for (const bool fit : {false, true}) {
        for (const bool buttons : {false, true}) {
            const WebPage page = webShowPage(screens, {fit, buttons, {}});
            SCOPED_TRACE(page.html);
            EXPECT_NE(page.html.find(std::string("\"fit\":") + (fit ? "true" : "false")), std::string::npos);
            EXPECT_NE(page.html.find(std::string("\"buttons\":") + (buttons ? "true" : "false")), std::string::npos);
            const size_t first =
                page.html.find("{\"title\":\"Premier\",\"picture\":\"images/un.png\",\"sound\":\"\",\"delayMs\":2000}");
            const size_t second =
                page.html.find("{\"title\":\"\\u003c/script\\u003e\\u003cb\\u003ex\\u003c/b\\u003e\",\"picture\":\"\","
                               "\"sound\":\"sons/mer.wav\",\"delayMs\":0}");
            ASSERT_NE(first, std::string::npos);
            ASSERT_NE(second, std::string::npos);
            EXPECT_LT(first, second);
            // Only the page's own two script elements end.
            EXPECT_EQ(count(lower(page.html), "</script"), 2u);
            EXPECT_NE(page.html.find("<meta charset=\"utf-8\">"), std::string::npos);
        }
    }
}

// The page's title is the show's name, its markup characters escaped.
TEST(WebShow, ThePageIsTitledByTheShowsName)
{
    const struct {
        std::string name, title;
    } cases[] = {
        {"Vacances \xc3\xa9t\xc3\xa9", "<title>Vacances \xc3\xa9t\xc3\xa9</title>"},
        {"a<b> & \"c\"", "<title>a&lt;b&gt; &amp; &quot;c&quot;</title>"},
        {"", "<title>Diaporama</title>"},
    };
    for (const auto& c : cases) {
        const WebPage page = webShowPage({{"Un", "images/un.png", "", 1}}, {false, false, c.name});
        EXPECT_NE(page.html.find(c.title), std::string::npos) << c.name;
    }
}

TEST(WebShow, NoFileReachesForAnotherSite)
{
    const WebPage page = webShowPage({{"Un", "images/un.png", "sons/un.wav", 1}}, {true, true, {}});
    for (const std::string* file : {&page.html, &page.script, &page.style}) {
        EXPECT_EQ(lower(*file).find("http"), std::string::npos) << *file;
        EXPECT_EQ(file->find("://"), std::string::npos) << *file;
        EXPECT_EQ(lower(*file).find("@import"), std::string::npos) << *file;
    }
}

// An exported show's screens as the player presents them: only the export's
// own files, a sound only with a picture, the delay carried over a screen
// without a block.
TEST(WebShow, ScreensOfAnExportedShow)
{
    const Lines lines = ShowBuilder()
                            .block(0, {"Port", "images/port.jpg", "sons/mer.wav", "4"})
                            .block(2, {"Perdue", "C:\\ailleurs\\x.jpg", "sons/mer.wav", "2"})
                            .block(1, {"", "", "", "0"})
                            .other({"<BLOC0003>"})
                            .lines();
    const auto screens = webScreensOf(lines);
    ASSERT_EQ(screens.size(), 4u);
    EXPECT_EQ(screens[0].picture, "images/port.jpg");
    EXPECT_EQ(screens[0].sound, "sons/mer.wav");
    EXPECT_EQ(screens[0].delaySeconds, 4);
    EXPECT_EQ(screens[1].picture, "");
    EXPECT_EQ(screens[1].delaySeconds, 0);
    EXPECT_EQ(screens[2].title, "Perdue");
    EXPECT_EQ(screens[2].picture, ""); // not one of the export's files
    EXPECT_EQ(screens[2].sound, "");   // no sound without a picture
    EXPECT_EQ(screens[3].title, "");   // a block cut short
}
