// The editor's operations on a show of 10,000 screens (the most four-digit
// tags can number), each against the plain work it cannot avoid:
//  - opening (Charge, with Verif) against reading the file and splitting it;
//  - saving (Sauve) against joining the lines and writing them with QSaveFile;
//  - a page move and the structure commands against one pass over the show.
// The blocks are stored out of numeric order, as the editor leaves them (each
// stored screen moves to the end), and their pictures and sounds do not
// exist, so that no decoding is timed. Where an operation changes the show,
// the show is put back while the clock is paused.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <random>

#include "show/ShowOps.h"
#include "show/Unit1.h"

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
                          {"Vacances en Bretagne, \xE9" "cran " + num, "C:\\Mes images\\Bretagne 2001\\photo" + num + ".bmp",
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
    static void write(const QString& path, const Lines& lines)
    {
        const std::string bytes = show::joinLines(lines);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
            qFatal("cannot write the benchmark show");
    }
};

const ShowFiles& files()
{
    static const ShowFiles f;
    return f;
}

// An editor with the show opened, as a user would have it.
struct Editor {
    std::unique_ptr<TPlanche> planche = std::make_unique<TPlanche>();
    Lines opened; // the show as opened, to put it back

    explicit Editor(const QString& path)
    {
        planche->Charge(path);
        opened = planche->document().lines();
    }
    // Back to the show as opened, screen `screen` shown.
    void restore(int screen = 0)
    {
        planche->document().replaceLines(opened);
        planche->document().countScreens();
        planche->document().setCurrentScreen(screen);
        planche->LitFiche();
    }
};

bool checkScreens(benchmark::State& state, const TPlanche& editor, int expected)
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
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())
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

void BM_Charge(benchmark::State& state)
{
    TPlanche planche;
    for (auto _ : state)
        planche.Charge(files().full);
    checkScreens(state, planche, kScreens);
}
BENCHMARK(BM_Charge)->Unit(benchmark::kMillisecond);

// Saving again and again: after the first save the shown screen's block is
// the last one, which the store still has to look up through the whole show.
void BM_Sauve(benchmark::State& state)
{
    Editor editor(files().full);
    const QString path = files().dir.filePath(QStringLiteral("sauve.shw"));
    for (auto _ : state)
        editor.planche->Sauve(path);
    checkScreens(state, *editor.planche, kScreens);
}
BENCHMARK(BM_Sauve)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- moves and structure

// PgDn through the show from its first screen, as a user pages through it:
// each press stores the screen (its block moves to the end) and shows the
// next. At the last screen the walk starts again from the first, untimed.
void BM_Suivant(benchmark::State& state)
{
    Editor editor(files().full);
    for (auto _ : state) {
        if (editor.planche->document().currentScreen() == editor.planche->document().screenCount() - 1) {
            state.PauseTiming();
            editor.planche->Premier();
            state.ResumeTiming();
        }
        editor.planche->Suivant();
    }
    checkScreens(state, *editor.planche, kScreens);
}
BENCHMARK(BM_Suivant)->Unit(benchmark::kMicrosecond);

// Going to the last screen from the first, after having gone back to the
// first (untimed): both blocks are then near the end of the show, so the
// store and the look-up each go through nearly all of it.
void BM_Dernier(benchmark::State& state)
{
    Editor editor(files().full);
    for (auto _ : state) {
        state.PauseTiming();
        editor.planche->Premier();
        state.ResumeTiming();
        editor.planche->Dernier();
    }
    checkScreens(state, *editor.planche, kScreens);
}
BENCHMARK(BM_Dernier)->Unit(benchmark::kMicrosecond);

// Adding a screen to a show of 9,999 (at 10,000 the editor refuses), from
// its first screen: the first screen is stored and the new, empty one is
// looked up in vain through the whole show.
void BM_Ajout(benchmark::State& state)
{
    Editor editor(files().lessOne);
    for (auto _ : state) {
        state.PauseTiming();
        editor.restore();
        state.ResumeTiming();
        editor.planche->Ajout();
    }
    checkScreens(state, *editor.planche, kScreens);
}
BENCHMARK(BM_Ajout)->Unit(benchmark::kMicrosecond);

// Deleting the first screen: every tag above it is renumbered.
void BM_SupprimePremier(benchmark::State& state)
{
    Editor editor(files().full);
    for (auto _ : state) {
        state.PauseTiming();
        editor.restore();
        state.ResumeTiming();
        editor.planche->Supprime();
    }
    checkScreens(state, *editor.planche, kScreens - 1);
}
BENCHMARK(BM_SupprimePremier)->Unit(benchmark::kMicrosecond);

} // namespace
