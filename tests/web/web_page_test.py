"""The show's web page played in headless Chromium, opened from the disk.

Usage: web_page_test.py <pellicor_web_page_maker> <pellicor>
The maker writes two pages (see MakeWebPage.cpp): "silencieux", five screens
fitted to the window whose seconds last 0.4 s, and "sonore", two screens with a
sound and the buttons.
"""
import html.parser
import os
import pathlib
import socket
import subprocess
import sys
import tempfile
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SECOND = 400  # one second of the show, in the page's milliseconds
MARGIN = 100  # how far a change may be from its due time

MARKUP_TITLE = "<b>x</b><script>window.injected = 1</script>"
TITLES = ["Photo", "Été à Noël \"&'", MARKUP_TITLE, "Icône", ""]


def browser():
    """Headless Chromium through a ChromeDriver of the test's own, reached by
    address: a machine without "localhost" in its hosts file (a fresh chroot)
    must run it too."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless=new", "--window-size=1280,800", "--disable-gpu", "--disable-dev-shm-usage"):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    log = tempfile.TemporaryFile()
    driver_process = subprocess.Popen(["/usr/bin/chromedriver", f"--port={port}"], stdout=log, stderr=log)
    deadline = time.time() + 30
    while True:
        try:
            socket.create_connection(("127.0.0.1", port), timeout=1).close()
            break
        except OSError:
            if driver_process.poll() is not None or time.time() > deadline:
                driver_process.kill()
                log.seek(0)
                raise AssertionError("ChromeDriver did not start: " + log.read().decode(errors="replace"))
            time.sleep(0.1)
    driver = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}", options=options)
    driver.driver_process = driver_process
    return driver


def quit_browser(driver):
    driver.quit()
    driver.driver_process.terminate()
    driver.driver_process.wait(timeout=10)


def state(driver):
    return driver.execute_script("return window.pellicor")


def wait_until(driver, condition, what, timeout=5):
    try:
        WebDriverWait(driver, timeout, poll_frequency=0.02).until(lambda d: condition())
    except Exception:
        raise AssertionError(f"{what}: still not so after {timeout} s; state {state(driver)}")


def screen(driver):
    return state(driver)["screen"]


def title_text(driver):
    title = driver.find_element(By.ID, "title")
    return title.get_attribute("textContent") if title.is_displayed() else ""


def press(driver, key, expected, titles=TITLES):
    driver.find_element(By.TAG_NAME, "body").send_keys(key)
    wait_until(driver, lambda: screen(driver) == expected, f"after {key!r}, screen {expected}")
    assert title_text(driver) == titles[expected], (title_text(driver), titles[expected])


class ScriptsAndStyles(html.parser.HTMLParser):
    """The script files and style sheets a page's markup names."""

    def __init__(self, text):
        super().__init__()
        self.scripts, self.styles = [], []
        self.feed(text)

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag == "script" and attrs.get("src"):
            self.scripts.append(attrs["src"])
        elif tag == "link" and "stylesheet" in (attrs.get("rel") or "").lower().split():
            self.styles.append(attrs.get("href"))


def page_loads_its_script_and_style(driver, page):
    """The page names one script and one style sheet, files beside it; the
    browser loads both: the player runs and the sheet styles the page."""
    named = ScriptsAndStyles(page.read_text("utf-8"))
    assert len(named.scripts) == 1 and len(named.styles) == 1, (named.scripts, named.styles)
    files = [page.parent / urllib.parse.unquote(name) for name in named.scripts + named.styles]
    for file in files:
        assert file.is_file(), f"{file.name}: the page names a file that is not beside it"
    loaded = driver.execute_script("""
        return {player: typeof window.pellicor,
                sheets: Array.from(document.styleSheets, sheet => sheet.href),
                background: getComputedStyle(document.body).backgroundColor};
    """)
    assert loaded["player"] == "object", loaded
    assert loaded["sheets"] == [files[1].as_uri()], loaded
    assert loaded["background"] == "rgb(0, 0, 0)", loaded  # the show on black


def every_picture_loads(driver):
    # Each screen's picture, as the page names it, loaded in the page.
    sizes = driver.execute_async_script("""
        const done = arguments[arguments.length - 1];
        const data = JSON.parse(document.getElementById("pellicor-show").textContent);
        Promise.all(data.screens.map(s => new Promise(resolve => {
            const image = new Image();
            image.onload = () => resolve(image.naturalWidth);
            image.onerror = () => resolve(0);
            image.src = s.picture;
        }))).then(done);
    """)
    assert all(width > 0 for width in sizes), f"pictures that do not load: {sizes}"


def silent_show(driver, page):
    driver.get(page.as_uri())
    page_loads_its_script_and_style(driver, page)
    every_picture_loads(driver)
    # No sound: the show starts at once, then screens 0 and 1 last a second
    # each and screen 2 stays.
    wait_until(driver, lambda: screen(driver) == 2, "the first two screens pass by themselves")
    shown = state(driver)
    assert [c["screen"] for c in shown["changes"]] == [0, 1, 2], shown
    times = [c["time"] for c in shown["changes"]]
    for before, after in zip(times, times[1:]):
        assert abs(after - before - SECOND) <= MARGIN, f"a second lasted {after - before} ms: {times}"
    # Every screen came with its own title, as text.
    assert [c["title"] for c in shown["changes"]] == TITLES[:3], shown
    assert title_text(driver) == MARKUP_TITLE
    # The title holding markup was text: nothing of it ran or became an element.
    assert driver.execute_script("return window.injected") is None
    assert driver.find_elements(By.CSS_SELECTOR, "#title b, #title script") == []

    time.sleep(2 * SECOND / 1000)
    assert screen(driver) == 2, "a screen of delay 0 stays"
    picture = driver.find_element(By.ID, "picture")
    stage = driver.find_element(By.ID, "stage")
    assert picture.get_attribute("naturalWidth") not in (None, "0")
    # Fitted: the picture takes the window less the title band.
    assert picture.size == stage.size, (picture.size, stage.size)

    press(driver, Keys.PAGE_DOWN, 3)
    press(driver, Keys.ARROW_LEFT, 2)
    press(driver, Keys.ARROW_RIGHT, 3)
    press(driver, Keys.PAGE_UP, 2)
    press(driver, Keys.SPACE, 3)
    # The last screen lasts a second, then the first comes again and the show goes on.
    count = len(state(driver)["changes"])
    press(driver, Keys.ENTER, 4)
    wait_until(driver, lambda: screen(driver) == 2, "the show loops round to screen 2")
    changes = state(driver)["changes"][count:]
    assert [c["screen"] for c in changes] == [4, 0, 1, 2], changes
    assert [c["title"] for c in changes] == [TITLES[i] for i in (4, 0, 1, 2)], changes
    for before, after in zip(changes, changes[1:]):
        lasted = after["time"] - before["time"]
        assert abs(lasted - SECOND) <= MARGIN, f"a second lasted {lasted} ms: {changes}"


def sound_show(driver, page):
    driver.get(page.as_uri())
    every_picture_loads(driver)
    # A show with sounds waits for a click before anything plays.
    begin = driver.find_element(By.ID, "begin")
    assert begin.text == "Commencer"
    assert not driver.find_element(By.ID, "show").is_displayed()
    assert state(driver)["started"] is False and state(driver)["screen"] == -1
    begin.click()
    wait_until(driver, lambda: screen(driver) == 0, "the first screen after Commencer")
    assert driver.find_elements(By.ID, "begin") == []
    assert driver.find_element(By.ID, "title").text == "Son"
    # At its own size.
    picture = driver.find_element(By.ID, "picture")
    wait_until(driver, lambda: picture.size["width"] == 40, "the picture at its own size")
    # Its sound plays.
    wait_until(driver, lambda: driver.execute_script(
        "const s = document.getElementById('sound');"
        "return s.src.endsWith('sons/beep.wav') && s.played.length > 0"), "the screen's sound plays")
    assert driver.find_element(By.ID, "fullscreen").text == "Plein écran"
    # Before the first screen comes the last, and after it the first.
    press(driver, Keys.ARROW_LEFT, 1, ["Son", "Fin"])
    press(driver, Keys.ARROW_RIGHT, 0, ["Son", "Fin"])

    driver.find_element(By.ID, "next").click()
    wait_until(driver, lambda: screen(driver) == 1, "Suivant")
    assert driver.find_element(By.ID, "title").text == "Fin"
    driver.find_element(By.ID, "quit").click()
    wait_until(driver, lambda: state(driver)["ended"], "Quitter")
    assert not driver.find_element(By.ID, "show").is_displayed()
    assert driver.find_element(By.ID, "end").text == "Fin du diaporama"
    driver.find_element(By.TAG_NAME, "body").send_keys(Keys.SPACE)
    time.sleep(0.1)
    assert screen(driver) == 1, "no key moves an ended show"


def exported_show(driver, program, folder):
    """A show file exported by the program itself, as a user does: its BMP and
    metafile converted, every picture shown, the screens in order."""
    fixtures = pathlib.Path(__file__).resolve().parent.parent / "fixtures"
    screens = [("Photo", "photo-40x30.jpg"), ("Carte " + MARKUP_TITLE, "wmf-plain-text.wmf"),
               ("Bitmap", "bitmap-40x30.bmp"), ("Icône", "icon-16x16.ico")]
    text = "".join(f"<BLOC{n:04d}>\r\nTITLE {title}\r\nPICTURE {fixtures / picture}\r\nSOUND \r\nDELAY 0\r\n"
                   f"</BLOC{n:04d}>\r\n" for n, (title, picture) in enumerate(screens))
    show = pathlib.Path(folder) / "voyage.shw"
    show.write_bytes(text.encode("cp1252"))
    out = pathlib.Path(folder) / "exporte"
    environment = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    subprocess.run([program, "--exporter-web", str(out), str(show)], check=True, env=environment)
    assert sorted(p.name for p in (out / "images").iterdir()) == \
        ["bitmap-40x30.png", "icon-16x16.png", "photo-40x30.jpg", "wmf-plain-text.png"]
    driver.get((out / "index.html").as_uri())
    page_loads_its_script_and_style(driver, out / "index.html")
    wait_until(driver, lambda: state(driver) is not None and state(driver)["started"], "the exported page starts")
    every_picture_loads(driver)
    titles = [title for title, _ in screens]
    assert title_text(driver) == titles[0]
    for n in range(1, len(screens)):
        driver.find_element(By.TAG_NAME, "body").send_keys(Keys.ARROW_RIGHT)
        wait_until(driver, lambda: screen(driver) == n, f"exported page, screen {n}")
        assert title_text(driver) == titles[n], (title_text(driver), titles[n])
    assert not driver.execute_script("return window.injected"), "a title ran as markup"


def main():
    maker = sys.argv[1]
    program = sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([maker, folder], check=True)
        for page in ("silencieux", "sonore"):
            text = " ".join((pathlib.Path(folder) / page / name).read_text("utf-8")
                            for name in ("index.html", "pellicor.js", "pellicor.css"))
            assert "http" not in text.lower(), f"{page}: a file names another site"
        driver = browser()
        try:
            silent_show(driver, pathlib.Path(folder) / "silencieux" / "index.html")
            sound_show(driver, pathlib.Path(folder) / "sonore" / "index.html")
            exported_show(driver, program, folder)
            errors = [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
            assert errors == [], errors
        finally:
            quit_browser(driver)
    print("web page: ok")


if __name__ == "__main__":
    main()
