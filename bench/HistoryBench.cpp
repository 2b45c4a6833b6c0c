// Undo and redo on a show of 10,000 screens, each against the change it takes
// back or brings again: deleting the first screen (every later tag is
// renumbered), storing a screen with a new title, rewriting every picture
// path ("Chemins relatifs"), and deleting 7,500 screens at once (the
// overview's deletion of a selection). A step must cost at most twice the
// change itself to undo or redo. Also the memory a hundred deletions hold.
// The show is put back while the clock is paused.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "core/show/ShowDocument.h"
#include "core/show/ShowLines.h"

namespace {

show::ShowDocument tenThousandScreens()
{
    show::Lines lines;
    for (int n = 0; n < show::kMaxScreens; ++n) {
        const std::string num = std::to_string(n);
        show::appendBlock(lines, n,
                          {"Vacances en Bretagne, \xE9"
                           "cran "
                               + num,
                           "C:\\Mes images\\Bretagne 2001\\photo" + num + ".jpg",
                           n % 3 == 0 ? "C:\\Sons\\mer" + num + ".wav" : "", "5"});
    }
    show::ShowDocument doc;
    doc.replaceLines(std::move(lines));
    doc.countScreens();
    return doc;
}

using Change = std::function<void(show::ShowDocument&)>;

const Change kChanges[] = {
    [](show::ShowDocument& doc) {
        doc.setCurrentScreen(0);
        doc.deleteCurrentScreen();
    },
    [](show::ShowDocument& doc) {
        doc.setCurrentScreen(0);
        doc.storeCurrentScreen({"Un autre titre", "C:\\Mes images\\Bretagne 2001\\photo0.jpg", "", 5});
    },
    [](show::ShowDocument& doc) { doc.makePathsRelative(); },
    [](show::ShowDocument& doc) {
        // The overview's deletion of a selection: three screens of every four.
        std::vector<int> screens;
        for (int n = 0; n < show::kMaxScreens; ++n)
            if (n % 4 != 0)
                screens.push_back(n);
        doc.deleteScreens(std::move(screens));
    },
};

// What is timed: 0 the change, 1 its undo, 2 its redo.
void BM_History(benchmark::State& state)
{
    static show::ShowDocument doc = tenThousandScreens();
    const Change& change = kChanges[state.range(0)];
    const int timed = static_cast<int>(state.range(1));
    for (auto _ : state) {
        if (timed != 0)
            state.PauseTiming();
        change(doc);
        if (timed == 0)
            state.PauseTiming();
        if (timed == 1)
            state.ResumeTiming();
        doc.undo();
        if (timed == 1)
            state.PauseTiming();
        if (timed == 2) {
            state.ResumeTiming();
            doc.redo();
            state.PauseTiming();
            doc.undo();
        }
        state.ResumeTiming();
    }
    static const char* const kNames[] = {"delete first screen", "store a screen", "relative paths",
                                         "delete 7,500 screens"};
    static const char* const kTimed[] = {"change", "undo", "redo"};
    state.SetLabel(std::string(kNames[state.range(0)]) + ": " + kTimed[timed]);
}
BENCHMARK(BM_History)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

void BM_HistoryHundredDeletions(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        show::ShowDocument doc = tenThousandScreens();
        state.ResumeTiming();
        for (int i = 0; i < 100; ++i) {
            doc.setCurrentScreen(0);
            doc.deleteCurrentScreen();
        }
        state.counters["history_bytes"] = static_cast<double>(doc.history().bytesHeld());
    }
}
BENCHMARK(BM_HistoryHundredDeletions)->Unit(benchmark::kMillisecond);

} // namespace
