#include "core/show/WebShow.h"

#include <climits>
#include <cstdint>

#include "core/show/PresentedScreen.h"
#include "core/show/ShowExport.h"
#include "core/show/ShowLines.h"
#include "core/text/Cp1252.h"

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

// The page: the show's data as JSON in a script element the browser never
// runs, then the player's script. The tab takes the screens' titles from
// the script, so that no show text goes through HTML markup; the page's own
// title, the show's name, is written with its markup characters escaped.
constexpr std::string_view kPageBefore = R"(<!DOCTYPE html>
<html lang="fr">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>)";

constexpr std::string_view kPageHead = R"(</title>
<link rel="stylesheet" href="pellicor.css">
</head>
<body>
<script type="application/json" id="pellicor-show">)";

constexpr std::string_view kPageAfter = R"(</script>
<script src="pellicor.js"></script>
</body>
</html>
)";

constexpr std::string_view kStyle = R"(html, body {
  margin: 0;
  height: 100%;
  background: #000;
  color: #fff;
  overflow: hidden;
  font-family: Arial, "Liberation Sans", sans-serif;
}
[hidden] { display: none !important; }
#show {
  position: fixed;
  inset: 0;
  display: flex;
  flex-direction: column;
}
/* The band spans the page; a title longer than it ends in an ellipsis. */
#title {
  flex: none;
  height: 40px;
  line-height: 40px;
  font-size: 20px;
  text-align: center;
  white-space: pre;
  overflow: hidden;
  text-overflow: ellipsis;
}
#stage {
  flex: 1;
  position: relative;
  overflow: hidden;
  min-height: 0;
}
/* At its own size, centred: a picture larger than the page shows its middle. */
#picture {
  position: absolute;
  left: 50%;
  top: 50%;
  transform: translate(-50%, -50%);
  max-width: none;
}
.fit #picture {
  left: 0;
  top: 0;
  width: 100%;
  height: 100%;
  transform: none;
  object-fit: contain;
}
#buttons {
  flex: none;
  position: relative;
  height: 31px;
}
button {
  font: 13px Arial, "Liberation Sans", sans-serif;
  height: 23px;
  padding: 0 6px;
}
#buttons button { position: absolute; top: 4px; width: 70px; }
#quit { right: 10px; }
#next { right: 84px; }
#buttons #fullscreen { left: 10px; width: auto; }
/* Without the button band, discreet in the bottom corner until pointed at. */
#show > #fullscreen {
  position: absolute;
  right: 8px;
  bottom: 8px;
  opacity: 0.35;
}
#show > #fullscreen:hover { opacity: 1; }
.in-fullscreen #fullscreen { display: none; }
#start, #end {
  position: fixed;
  inset: 0;
  display: flex;
  align-items: center;
  justify-content: center;
}
#start button { font-size: 24px; height: auto; padding: 12px 32px; }
#end { font-size: 20px; }
)";

// The player: window.pellicor tells where the show stands (the screen shown,
// and when each screen came, on performance.now()'s clock, with the title
// the band showed).
constexpr std::string_view kScript = R"js("use strict";
(function () {
  var data = JSON.parse(document.getElementById("pellicor-show").textContent);
  var screens = data.screens;
  var state = { screen: -1, changes: [], started: false, ended: false, screenCount: screens.length };
  window.pellicor = state;

  function element(tag, id, text) {
    var e = document.createElement(tag);
    if (id) e.id = id;
    if (text) e.textContent = text;
    return e;
  }
  // Buttons never keep the focus: Space and Enter are the show's keys.
  function button(id, text, action) {
    var b = element("button", id, text);
    b.type = "button";
    b.tabIndex = -1;
    b.addEventListener("mousedown", function (e) { e.preventDefault(); });
    b.addEventListener("click", function () { b.blur(); action(); });
    return b;
  }

  var show = element("div", "show");
  if (data.fit) show.className = "fit";
  var title = element("div", "title");
  var stage = element("div", "stage");
  var picture = element("img", "picture");
  picture.alt = "";
  picture.hidden = true;
  picture.addEventListener("error", function () { picture.hidden = true; });
  stage.appendChild(picture);
  show.appendChild(title);
  show.appendChild(stage);
  var sound = element("audio", "sound");

  var fullscreen = button("fullscreen", "Plein \u00e9cran", function () {
    var page = document.documentElement;
    if (page.requestFullscreen) page.requestFullscreen().catch(function () {});
  });
  fullscreen.hidden = !document.fullscreenEnabled;
  document.addEventListener("fullscreenchange", function () {
    document.body.classList.toggle("in-fullscreen", !!document.fullscreenElement);
  });
  if (data.buttons) {
    var band = element("div", "buttons");
    band.appendChild(fullscreen);
    band.appendChild(button("next", "Suivant", function () { go(shown + 1, false); }));
    band.appendChild(button("quit", "Quitter", quit));
    show.appendChild(band);
  } else {
    show.appendChild(fullscreen);
  }

  var shown = -1;
  var timer = null;
  var deadline = null;
  var ahead = new Image();

  // Screen i (counted round the show) comes; a screen that is due counts
  // its successor's delay from its due time, so that the show never drifts.
  function go(i, fromDue) {
    if (state.ended || screens.length === 0) return;
    var now = performance.now();
    var from = fromDue && deadline !== null ? deadline : now;
    shown = ((i % screens.length) + screens.length) % screens.length;
    var s = screens[shown];
    clearTimeout(timer);
    timer = null;
    deadline = null;
    sound.pause();

    title.textContent = s.title;
    title.hidden = s.title === "";
    if (s.title !== "") document.title = s.title;
    picture.hidden = s.picture === "";
    if (s.picture === "") picture.removeAttribute("src");
    else picture.src = s.picture;
    if (s.sound !== "") {
      sound.src = s.sound;
      sound.play().catch(function () {});
    }

    state.screen = shown;
    state.changes.push({ screen: shown, time: now, title: title.textContent });
    if (s.delayMs > 0) {
      deadline = from + s.delayMs;
      timer = setTimeout(function () { go(shown + 1, true); }, Math.max(0, deadline - performance.now()));
    }
    var next = screens[(shown + 1) % screens.length];
    if (next.picture !== "") ahead.src = next.picture;
  }

  function quit() {
    clearTimeout(timer);
    sound.pause();
    state.ended = true;
    show.hidden = true;
    document.body.appendChild(element("div", "end", "Fin du diaporama"));
    if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
  }

  var keys = {
    " ": 1, "Enter": 1, "ArrowRight": 1, "PageDown": 1, "ArrowDown": 1,
    "ArrowLeft": -1, "PageUp": -1, "ArrowUp": -1
  };
  document.addEventListener("keydown", function (e) {
    if (!state.started || state.ended || e.altKey || e.ctrlKey || e.metaKey) return;
    if (Object.prototype.hasOwnProperty.call(keys, e.key)) go(shown + keys[e.key], false);
    else if (e.key === "Home") go(0, false);
    else if (e.key === "End") go(screens.length - 1, false);
    else return;
    e.preventDefault();
  });

  function start() {
    state.started = true;
    show.hidden = false;
    go(0, false);
  }

  document.body.appendChild(show);
  document.body.appendChild(sound);
  // Browsers play no sound before the page is touched: a show with sounds
  // waits for a click.
  var hasSound = screens.some(function (s) { return s.sound !== ""; });
  if (hasSound) {
    show.hidden = true;
    var waiting = element("div", "start");
    var begin = element("button", "begin", "Commencer");
    begin.type = "button";
    begin.addEventListener("click", function () { waiting.remove(); start(); });
    waiting.appendChild(begin);
    document.body.appendChild(waiting);
    begin.focus();
  } else {
    start();
  }
})();
)js";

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
    page.script = kScript;
    page.style = kStyle;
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
