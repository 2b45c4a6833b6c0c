// Writes the web pages that web_page_test.py plays in a browser: a show
// without sound, fitted, without buttons ("silencieux"), and one with sounds
// and buttons ("sonore"), their pictures copied or converted to PNG as the
// export does. Usage: pellicor_web_page_maker <folder>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>
#include <vector>

#include "core/show/WebShow.h"
#include "core/text/Error.h"
#include "platform/pictures/WebPictures.h"

namespace {

// The macro must be a string literal: it is joined to "/" at compile time.
QString fixture(const char* name) { return QStringLiteral(PELLICOR_FIXTURES "/") + QLatin1String(name); }

// Replaces a file already there. A failed open or a short write throws, which main turns into exit
// code 1.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw text::Error("cannot write " + path.toStdString());
}

// QFile::copy does not overwrite: a target already there throws, so the output folder must not
// hold an earlier run's copies.
void copyFile(const QString& from, const QString& to)
{
    if (!QFile::copy(from, to))
        throw text::Error("cannot copy " + from.toStdString());
}

struct Screen {
    const char* title;   // Windows-1252
    const char* picture; // a fixture
    // Empty for none, never null: writePage reads its first character.
    const char* sound;
    int delaySeconds;
};

void writePage(const QString& folder, const std::vector<Screen>& screens, show::WebShowOptions options)
{
    // QFile makes no folders, so both must exist before the first picture or sound is written.
    QDir().mkpath(folder + QStringLiteral("/images"));
    QDir().mkpath(folder + QStringLiteral("/sons"));
    std::vector<show::WebScreen> web;
    for (const Screen& s : screens) {
        // Numbered: the fixtures "photo-40x30.png" and "photo-40x30.tif" both become a PNG.
        const QString name = QLatin1String(s.picture);
        const bool asItIs = plat::browserShowsPicture(name);
        // The screen is added to web only at the end of the loop, so web.size() is its index: a
        // first screen with photo-40x30.png gives images/0-photo-40x30.png.
        const QString picture = QStringLiteral("images/%1-%2")
                                    .arg(web.size())
                                    .arg(asItIs ? name : QFileInfo(name).completeBaseName() + QStringLiteral(".png"));
        if (asItIs)
            copyFile(fixture(s.picture), folder + QLatin1Char('/') + picture);
        else
            writeFile(folder + QLatin1Char('/') + picture, plat::pictureAsPng(fixture(s.picture)));
        std::string sound;
        if (*s.sound) {
            // Sounds get no number, so a page can name each sound file once: a second copy would
            // find its target there and throw.
            sound = std::string("sons/") + s.sound;
            copyFile(fixture(s.sound), folder + QLatin1Char('/') + QString::fromStdString(sound));
        }
        web.push_back({s.title, picture.toStdString(), sound, s.delaySeconds});
    }
    // The 14 characters replaced below are the whole text searched for, and the new text does not
    // contain it, so the loop ends.
    show::WebPage page = show::webShowPage(web, options);
    // The page counts in milliseconds: a second becomes 0.4 s, for a short test.
    for (size_t at; (at = page.html.find("\"delayMs\":1000")) != std::string::npos;)
        page.html.replace(at, 14, "\"delayMs\":400");
    writeFile(folder + QLatin1Char('/') + QLatin1String(show::kWebPageFile), QByteArray::fromStdString(page.html));
    writeFile(folder + QLatin1Char('/') + QLatin1String(show::kWebScriptFile), QByteArray::fromStdString(page.script));
    writeFile(folder + QLatin1Char('/') + QLatin1String(show::kWebStyleFile), QByteArray::fromStdString(page.style));
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before the application object, which chooses its platform as it is built.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    try {
        // Titles with accents, quotes, markup and nothing at all: the script in the third would
        // set window.injected if the page took the title as markup. A hex escape takes in every
        // hex digit after it, so a title where one follows must be split into two literals.
        writePage(out + QStringLiteral("/silencieux"),
                  {
                      {"Photo", "photo-40x30.png", "", 1},
                      {"\xC9t\xE9 \xE0 No\xEBl \"&'", "rectangle.wmf", "", 1},
                      {"<b>x</b><script>window.injected = 1</script>", "bitmap-40x30.bmp", "", 0},
                      {"Ic\xF4ne", "icon-16-then-48.ico", "", 0},
                      {"", "photo-40x30.tif", "", 1},
                  },
                  {true, false});
        writePage(out + QStringLiteral("/sonore"),
                  {
                      {"Son", "photo-40x30.jpg", "beep.wav", 0},
                      {"Fin", "photo-40x30.gif", "", 0},
                  },
                  {false, true});
    } catch (const text::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
