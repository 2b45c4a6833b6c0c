"use strict";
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
