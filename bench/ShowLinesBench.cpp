// The walks over a whole show, on a show of 10,000 screens (the most four-digit
// tags can number) stored out of order, as the editor leaves them: each stored
// screen moves to the end. One plain pass over the lines is the yardstick.
// Fresh copies of the show are made, and results freed, while the clock is
// paused: only the operation itself is timed.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "core/show/PathRewriting.h"
#include "core/show/ScreenOrder.h"
#include "core/show/Search.h"
#include "core/show/ShowLines.h"
#include "core/text/Cp1252.h"

namespace {

using show::Lines;

constexpr int kScreens = show::kMaxScreens;

const Lines& bigShow()
{
    static const Lines lines = [] {
        std::vector<int> order(kScreens);
        for (int i = 0; i < kScreens; ++i)
            order[i] = i;
        std::shuffle(order.begin(), order.end(), std::mt19937(42));
        Lines out;
        out.reserve(kScreens * 6 + kScreens / 50);
        for (int i = 0; i < kScreens; ++i) {
            const int n = order[i];
            const std::string num = std::to_string(n);
            show::appendBlock(out, n,
                              {"Vacances en Bretagne, \xE9"
                               "cran "
                                   + num,
                               "C:\\Mes images\\Bretagne 2001\\photo" + num + ".bmp",
                               n % 3 == 0 ? "C:\\Sons\\mer" + num + ".wav" : "", std::to_string(n % 10)});
            if (i % 50 == 0)
                out.push_back(" "); // a screen added and never given a picture
        }
        return out;
    }();
    return lines;
}

void BM_ShowLines_Floor_CountOpenTags(benchmark::State& state)
{
    const Lines& lines = bigShow();
    for (auto _ : state)
        benchmark::DoNotOptimize(show::countOpenTags(lines));
}
BENCHMARK(BM_ShowLines_Floor_CountOpenTags)->Unit(benchmark::kMicrosecond);

// Repairs a fresh copy of the damaged show again and again.
void timeRepair(benchmark::State& state, const Lines& damaged)
{
    const int count = show::countOpenTags(damaged);
    Lines work, repaired;
    for (auto _ : state) {
        state.PauseTiming();
        repaired = Lines();
        work = damaged;
        state.ResumeTiming();
        repaired = show::repair(std::move(work), count);
        benchmark::DoNotOptimize(repaired.data());
    }
    state.counters["lines"] = static_cast<double>(repaired.size());
}

void BM_ShowLines_Repair(benchmark::State& state)
{
    Lines damaged = bigShow();
    damaged.insert(damaged.begin(), {"SOUND C:\\Sons\\mer.wav", "DELAY 5", show::closeTag(3)});
    timeRepair(state, damaged);
}
BENCHMARK(BM_ShowLines_Repair)->Unit(benchmark::kMicrosecond);

// A show whose close tags were all written in lower case: no block has its
// exact close tag.
void BM_ShowLines_RepairLowerCaseCloseTags(benchmark::State& state)
{
    Lines damaged = bigShow();
    for (auto& line : damaged)
        if (show::isCloseTagLine(line))
            line = "</bloc" + line.substr(6);
    timeRepair(state, damaged);
}
BENCHMARK(BM_ShowLines_RepairLowerCaseCloseTags)->Unit(benchmark::kMicrosecond);

void BM_ShowLines_RenumberAfterDeleteOfScreen0(benchmark::State& state)
{
    Lines lines = bigShow();
    show::removeBlock(lines, 0);
    Lines work;
    for (auto _ : state) {
        state.PauseTiming();
        work = lines;
        state.ResumeTiming();
        show::renumberAfterDelete(work, 0);
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_ShowLines_RenumberAfterDeleteOfScreen0)->Unit(benchmark::kMicrosecond);

void BM_ShowLines_FindWalkWithoutMatch(benchmark::State& state)
{
    const Lines& lines = bigShow();
    const std::string sought = cp1252::upperAscii("plage du port");
    for (auto _ : state) {
        int searchScreen = 0;
        benchmark::DoNotOptimize(show::findWalk(lines, sought, searchScreen, kScreens));
    }
}
BENCHMARK(BM_ShowLines_FindWalkWithoutMatch)->Unit(benchmark::kMicrosecond);

void BM_ShowLines_MakeRelative(benchmark::State& state)
{
    Lines work;
    for (auto _ : state) {
        state.PauseTiming();
        work = bigShow();
        state.ResumeTiming();
        show::makeRelative(work);
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_ShowLines_MakeRelative)->Unit(benchmark::kMicrosecond);

void BM_ShowLines_ListItems(benchmark::State& state)
{
    const Lines& lines = bigShow();
    std::vector<std::string> items;
    for (auto _ : state) {
        state.PauseTiming();
        items = {};
        state.ResumeTiming();
        items = show::listItems(lines);
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_ShowLines_ListItems)->Unit(benchmark::kMicrosecond);

void BM_ShowLines_ApplyOrderReversed(benchmark::State& state)
{
    auto items = show::listItems(bigShow());
    std::reverse(items.begin(), items.end());
    Lines work;
    for (auto _ : state) {
        state.PauseTiming();
        work = bigShow();
        state.ResumeTiming();
        benchmark::DoNotOptimize(show::applyOrder(work, items));
    }
}
BENCHMARK(BM_ShowLines_ApplyOrderReversed)->Unit(benchmark::kMicrosecond);

} // namespace
