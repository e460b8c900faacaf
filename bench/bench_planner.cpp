// SPDX-License-Identifier: GPL-3.0-or-later
// The top-level planner operations behind one user action, on the Bard (six
// lines) and the Nightshade (eight lines, the most of any class): creating a
// state, choosing levels, the - and + buttons, and moving a slider the way a
// user does. Each reports the time per operation.
#include "Catalogue.h"
#include "Planner.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>

namespace skillcalc {
namespace {

constexpr std::size_t kFirstLine = 0;
constexpr int kTopIndex = kLevelCount - 1;

PlannerState AtLevelFifty(const ClassProfile& profile) {
    PlannerState state = LoadPlanner(profile);
    ChangeLevel(state, kTopIndex);
    return state;
}

void BM_LoadPlanner(benchmark::State& bench, const ClassProfile* profile) {
    for (auto _ : bench) {
        PlannerState state = LoadPlanner(*profile);
        benchmark::DoNotOptimize(state);
    }
}

// Every entry from "6" up to "50" and back down, all lines at 1.
void BM_ChangeLevelSweep(benchmark::State& bench, const ClassProfile* profile) {
    PlannerState state = LoadPlanner(*profile);
    for (auto _ : bench) {
        for (int index = 1; index <= kTopIndex; ++index) ChangeLevel(state, index);
        for (int index = kTopIndex - 1; index >= 0; --index) ChangeLevel(state, index);
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations() * 2 * kTopIndex);  // one item per level change
}

// The + button from "6" to "50", then the - button back down.
void BM_StepLevelSweep(benchmark::State& bench, const ClassProfile* profile) {
    PlannerState state = LoadPlanner(*profile);
    for (auto _ : bench) {
        for (int step = 0; step < kTopIndex; ++step) StepLevel(state, +1);
        for (int step = 0; step < kTopIndex; ++step) StepLevel(state, -1);
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations() * 2 * kTopIndex);
}

// At level 50 every line is dragged to its maximum in turn, then the level is
// lowered step by step to 6: the caps and the spent points cut lines on every
// step, each cut a nested recalculation. The state is copied from the
// prepared one first, outside the timing.
void BM_ChangeLevelDropWithCuts(benchmark::State& bench, const ClassProfile* profile) {
    PlannerState spent = AtLevelFifty(*profile);
    for (std::size_t line = 0; line < spent.lines.size(); ++line) MoveSlider(spent, line, spent.lines[line].maximum);
    for (auto _ : bench) {
        bench.PauseTiming();
        PlannerState state = spent;
        bench.ResumeTiming();
        for (int index = kTopIndex - 1; index >= 0; --index) ChangeLevel(state, index);
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations() * kTopIndex);
}

// The first line dragged with the arrow key from 1 to its maximum at level 50
// and back, one MoveSlider per step.
void BM_SliderDragBySteps(benchmark::State& bench, const ClassProfile* profile) {
    PlannerState state = AtLevelFifty(*profile);
    const int top = state.lines[kFirstLine].maximum;
    for (auto _ : bench) {
        for (int value = 2; value <= top; ++value) MoveSlider(state, kFirstLine, value);
        for (int value = top - 1; value >= 1; --value) MoveSlider(state, kFirstLine, value);
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations() * 2 * (top - 1));  // one item per MoveSlider
}

// The first line dragged straight from 1 to its maximum, then straight back.
void BM_SliderJump(benchmark::State& bench, const ClassProfile* profile) {
    PlannerState state = AtLevelFifty(*profile);
    const int top = state.lines[kFirstLine].maximum;
    for (auto _ : bench) {
        MoveSlider(state, kFirstLine, top);
        MoveSlider(state, kFirstLine, 1);
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations() * 2);
}

// Each benchmark once per class, named "BM_Operation/Class".
const bool kRegistered = [] {
    using Benchmark = void (*)(benchmark::State&, const ClassProfile*);
    constexpr std::pair<const char*, Benchmark> kBenchmarks[] = {
        {"BM_LoadPlanner", BM_LoadPlanner},
        {"BM_ChangeLevelSweep", BM_ChangeLevelSweep},
        {"BM_StepLevelSweep", BM_StepLevelSweep},
        {"BM_ChangeLevelDropWithCuts", BM_ChangeLevelDropWithCuts},
        {"BM_SliderDragBySteps", BM_SliderDragBySteps},
        {"BM_SliderJump", BM_SliderJump},
    };
    for (const ClassProfile* profile : {&BardProfile, &NightshadeProfile})
        for (const auto& [name, run] : kBenchmarks)
            benchmark::RegisterBenchmark((std::string(name) + "/" + std::string(profile->name)).c_str(), run, profile);
    return true;
}();

}  // namespace
}  // namespace skillcalc
