#pragma once
// A show as a web page that plays in any browser, opened from the disk: the
// texts of its three files. The page is the program's own (no framework,
// nothing fetched from elsewhere); the show's screens are data in it, read
// as JSON and shown as text only. Standard library only.
#include <string>
#include <string_view>
#include <vector>

#include "core/show/ShowFormat.h"

namespace show {

// One screen of the page.
struct WebScreen {
    // The title as the show holds it, Windows-1252 bytes.
    std::string title;
    // Paths relative to the page, '/' between folders, Windows-1252 bytes
    // like the show's ("images/bateau.png", "sons/mer.wav"); empty: none.
    std::string picture;
    std::string sound;
    // The delay as the player reads it (show::PresentedScreen::delaySeconds):
    // 0, or one too long for the player's timer, stays until the viewer moves on.
    int delaySeconds = 0;
};

struct WebShowOptions {
    bool fitPictures = false; // "Ajuster les images à l'écran"
    bool showButtons = false; // "Afficher boutons"
    std::string name;         // the show's name, UTF-8: the page's title; empty: "Diaporama"
};

// The page's three files, UTF-8, named by kWebPageFile, kWebScriptFile and
// kWebStyleFile, all three side by side.
struct WebPage {
    std::string html, script, style;
};
inline constexpr const char* kWebPageFile = "index.html";
inline constexpr const char* kWebScriptFile = "pellicor.js";
inline constexpr const char* kWebStyleFile = "pellicor.css";

WebPage webShowPage(const std::vector<WebScreen>& screens, const WebShowOptions& options);

// The screens of a show exported into a folder (show::planExport), as the
// player presents them: a picture or sound only where the copy names one of
// the export's own files ("images/...", "sons/..."), a sound only on a
// screen with a picture (the player plays no other), and a screen without a
// block keeps the delay before it.
std::vector<WebScreen> webScreensOf(const Lines& exportedShow);

namespace detail {
// A Windows-1252 text as a JSON string, quotes included, in UTF-8, safe
// inside an HTML <script> element: "<", ">", "&", the line and paragraph
// separators and control characters are \u escapes.
std::string jsonString(std::string_view cp1252Text);
// A relative path as a URL relative to the page: its UTF-8 bytes other than
// letters, digits, "-._~" and "/" written %XX (a ":" cannot make a scheme,
// a "#" or "?" stays part of the name).
std::string relativeUrl(std::string_view cp1252Path);
// How long a screen stays on the page, in milliseconds, as the player's
// timer counts it; 0: until the viewer moves on.
long long webDelayMs(int delaySeconds);
} // namespace detail

} // namespace show
