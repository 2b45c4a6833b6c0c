// The editor's operations on a show of 10,000 screens (the most four-digit
// tags can number), each against the plain work it cannot avoid:
//  - opening (load, with the repair check) against reading the file and splitting it;
//  - saving against joining the lines and writing them with QSaveFile;
//  - a page move and the structure commands against one pass over the show.
// The blocks are stored out of numeric order, as the editor leaves them (each
// stored screen moves to the end), and their pictures and sounds do not
// exist, so that no decoding is timed. Where an operation changes the show,
// the show is put back while the clock is paused.
#include <benchmark/benchmark.h>

#include <QEventLoop>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <random>

#include "BenchFiles.h"
#include "core/show/ShowLines.h"
#include "windows/editor/ScreenEditor.h"
#include "windows/editor/ShowCommands.h"

namespace {

using show::Lines;

constexpr int kScreens = show::kMaxScreens;

Lines makeShow(int screens)
{
    std::vector<int> order(static_cast<size_t>(screens));
    for (int i = 0; i < screens; ++i)
        order[static_cast<size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    Lines out;
    out.reserve(static_cast<size_t>(screens) * 6 + static_cast<size_t>(screens) / 50 + 1);
    for (int i = 0; i < screens; ++i) {
        const int n = order[static_cast<size_t>(i)];
        const std::string num = std::to_string(n);
        show::appendBlock(out, n,
                          {"Vacances en Bretagne, \xE9"
                           "cran "
                               + num,
                           "C:\\Mes images\\Bretagne 2001\\photo" + num + ".bmp",
                           n % 3 == 0 ? "C:\\Sons\\mer" + num + ".wav" : "", std::to_string(n % 10 + 1)});
        if (i % 50 == 49)
            out.push_back(" "); // a screen added and never given a picture
    }
    return out;
}

// The show files, written once into a folder that goes away at the end.
struct ShowFiles {
    QTemporaryDir dir;
    QString full;    // 10,000 screens
    QString lessOne; // the same without its screen 9999, so that one more can be added

    ShowFiles()
    {
        full = dir.filePath(QStringLiteral("grand.shw"));
        lessOne = dir.filePath(QStringLiteral("moins-un.shw"));
        Lines lines = makeShow(kScreens);
        write(full, lines);
        show::removeBlock(lines, kScreens - 1);
        write(lessOne, lines);
    }
    static void write(const QString& path, const Lines& lines) { bench::writeShowFile(path, lines); }
};

const ShowFiles& files()
{
    static const ShowFiles f;
    return f;
}

// An editor with the show opened, as a user would have it.
struct Editor {
    std::unique_ptr<ScreenEditor> editor = std::make_unique<ScreenEditor>();
    ShowCommands commands{*editor}; // the menus' commands on its show
    Lines opened;                   // the show as opened, to put it back

    explicit Editor(const QString& path)
    {
        editor->load(path);
        opened = editor->document().lines();
    }
    // Back to the show as opened, screen `screen` shown.
    void restore(int screen = 0)
    {
        editor->document().replaceLines(opened);
        editor->document().countScreens();
        editor->document().setCurrentScreen(screen);
        editor->showCurrentScreen();
    }
};

bool checkScreens(benchmark::State& state, const ScreenEditor& editor, int expected)
{
    if (editor.document().screenCount() == expected)
        return true;
    state.SkipWithError("the show does not have the expected number of screens");
    return false;
}

// ---------------------------------------------------------------- the yardsticks

// Reading the file and splitting it into lines: what opening cannot do without.
// The lines replace those of the previous run, in a show that lives as long
// as the program, as the editor's does: memory freed at the end of each run
// would have to be mapped again, a cost the editor does not pay.
void BM_Floor_ReadAndSplit(benchmark::State& state)
{
    const QString path = files().full;
    static Lines lines;
    for (auto _ : state) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the show");
            break;
        }
        const QByteArray bytes = f.readAll();
        lines = show::splitLines(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["lines"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_Floor_ReadAndSplit)->Unit(benchmark::kMillisecond);

// Joining the lines and writing them all or nothing, straight through as a
// save writes them: what saving cannot do without.
void BM_Floor_JoinAndWrite(benchmark::State& state)
{
    const Lines lines = makeShow(kScreens);
    const QString path = files().dir.filePath(QStringLiteral("plancher.shw"));
    for (auto _ : state) {
        const std::string bytes = show::joinLines(lines);
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
            || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())
            || !file.commit()) {
            state.SkipWithError("cannot write the show");
            break;
        }
    }
}
BENCHMARK(BM_Floor_JoinAndWrite)->Unit(benchmark::kMillisecond);

// One pass over the show: looking up a line that is not there.
void BM_Floor_OnePass(benchmark::State& state)
{
    const Lines lines = makeShow(kScreens);
    for (auto _ : state)
        benchmark::DoNotOptimize(show::findLine(lines, "<BLOCABCD>"));
}
BENCHMARK(BM_Floor_OnePass)->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- opening and saving

void BM_Load(benchmark::State& state)
{
    ScreenEditor editor;
    for (auto _ : state)
        editor.load(files().full);
    checkScreens(state, editor, kScreens);
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

// Opening the show until the status bar says what is missing: its 10,000
// pictures and 3,334 sounds, none of which is there, looked up on a local
// disk. It must come within a second.
void BM_OpenToMissingFilesNotice(benchmark::State& state)
{
    ScreenEditor editor;
    QEventLoop waiting;
    bool told = false;
    QObject::connect(&editor, &ScreenEditor::notice, &waiting, [&] {
        told = true;
        waiting.quit();
    });
    for (auto _ : state) {
        told = false;
        editor.load(files().full);
        if (!told) {
            QTimer patience;
            QObject::connect(&patience, &QTimer::timeout, &waiting, &QEventLoop::quit);
            patience.start(10000);
            waiting.exec();
        }
        if (!told) {
            state.SkipWithError("no notice of the missing files");
            break;
        }
    }
}
BENCHMARK(BM_OpenToMissingFilesNotice)->Unit(benchmark::kMillisecond)->UseRealTime();

// Saving again and again: after the first save the shown screen's block is
// the last one, which the store still has to look up through the whole show.
void BM_Save(benchmark::State& state)
{
    Editor session(files().full);
    const QString path = files().dir.filePath(QStringLiteral("sauve.shw"));
    for (auto _ : state)
        session.editor->save(path);
    checkScreens(state, *session.editor, kScreens);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- moves and structure

// PgDn through the show from its first screen, as a user pages through it:
// each press stores the screen (its block moves to the end) and shows the
// next. At the last screen the walk starts again from the first, untimed.
void BM_ShowNextScreen(benchmark::State& state)
{
    Editor session(files().full);
    for (auto _ : state) {
        if (session.editor->document().currentScreen() == session.editor->document().screenCount() - 1) {
            state.PauseTiming();
            session.commands.showFirstScreen();
            state.ResumeTiming();
        }
        session.commands.showNextScreen();
    }
    checkScreens(state, *session.editor, kScreens);
}
BENCHMARK(BM_ShowNextScreen)->Unit(benchmark::kMicrosecond);

// Going to the last screen from the first, after having gone back to the
// first (untimed): both blocks are then near the end of the show, so the
// store and the look-up each go through nearly all of it.
void BM_ShowLastScreen(benchmark::State& state)
{
    Editor session(files().full);
    for (auto _ : state) {
        state.PauseTiming();
        session.commands.showFirstScreen();
        state.ResumeTiming();
        session.commands.showLastScreen();
    }
    checkScreens(state, *session.editor, kScreens);
}
BENCHMARK(BM_ShowLastScreen)->Unit(benchmark::kMicrosecond);

// Adding a screen to a show of 9,999 (at 10,000 the editor refuses), from
// its first screen: the first screen is stored and the new, empty one is
// looked up in vain through the whole show.
void BM_AddScreen(benchmark::State& state)
{
    Editor session(files().lessOne);
    for (auto _ : state) {
        state.PauseTiming();
        session.restore();
        state.ResumeTiming();
        session.commands.addScreen();
    }
    checkScreens(state, *session.editor, kScreens);
}
BENCHMARK(BM_AddScreen)->Unit(benchmark::kMicrosecond);

// Deleting the first screen: every tag above it is renumbered.
void BM_DeleteFirstScreen(benchmark::State& state)
{
    Editor session(files().full);
    for (auto _ : state) {
        state.PauseTiming();
        session.restore();
        state.ResumeTiming();
        session.commands.deleteScreen();
    }
    checkScreens(state, *session.editor, kScreens - 1);
}
BENCHMARK(BM_DeleteFirstScreen)->Unit(benchmark::kMicrosecond);

} // namespace
