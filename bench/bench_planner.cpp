// The top-level planner operations a Bard window runs: creating its state,
// sweeping the level list, and moving a slider the way a user does.
#include "Catalogue.h"
#include "Planner.h"

#include <benchmark/benchmark.h>

namespace skillcalc {
namespace {

constexpr std::size_t kRegrowth = 0, kMusic = 2;
constexpr int kTopIndex = kLevelCount - 1;

PlannerState BardAtLevelFifty() {
    PlannerState state = LoadPlanner(BardProfile);
    ChangeLevel(state, kTopIndex);
    return state;
}

void BM_LoadPlannerBard(benchmark::State& bench) {
    for (auto _ : bench) {
        PlannerState state = LoadPlanner(BardProfile);
        benchmark::DoNotOptimize(state);
    }
}
BENCHMARK(BM_LoadPlannerBard);

// Every entry from "6" up to "50" and back down, all lines at 1.
void BM_ChangeLevelSweepBard(benchmark::State& bench) {
    PlannerState state = LoadPlanner(BardProfile);
    for (auto _ : bench) {
        for (int index = 1; index <= kTopIndex; ++index) ChangeLevel(state, index);
        for (int index = kTopIndex - 1; index >= 0; --index) ChangeLevel(state, index);
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations() * 2 * kTopIndex);  // one item per level change
}
BENCHMARK(BM_ChangeLevelSweepBard);

// Regrowth at 50 and Music at 35, then the level lowered step by step to 6:
// every step cuts Regrowth (and Music below 35) with a nested recalculation.
// The state is copied from the prepared one first, outside the timing.
void BM_ChangeLevelDropWithCutsBard(benchmark::State& bench) {
    PlannerState spent = BardAtLevelFifty();
    MoveSlider(spent, kRegrowth, 50);
    MoveSlider(spent, kMusic, spent.lines[kMusic].maximum);
    for (auto _ : bench) {
        bench.PauseTiming();
        PlannerState state = spent;
        bench.ResumeTiming();
        for (int index = kTopIndex - 1; index >= 0; --index) ChangeLevel(state, index);
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations() * kTopIndex);
}
BENCHMARK(BM_ChangeLevelDropWithCutsBard);

// Regrowth dragged with the arrow key from 1 to its maximum of 50 and back,
// one MoveSlider per step.
void BM_SliderDragByStepsBard(benchmark::State& bench) {
    PlannerState state = BardAtLevelFifty();
    for (auto _ : bench) {
        for (int value = 2; value <= state.lines[kRegrowth].maximum; ++value) MoveSlider(state, kRegrowth, value);
        for (int value = state.lines[kRegrowth].position - 1; value >= 1; --value) MoveSlider(state, kRegrowth, value);
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations() * 2 * 49);  // one item per MoveSlider
}
BENCHMARK(BM_SliderDragByStepsBard);

// Regrowth dragged straight from 1 to its maximum, then straight back.
void BM_SliderJumpBard(benchmark::State& bench) {
    PlannerState state = BardAtLevelFifty();
    for (auto _ : bench) {
        MoveSlider(state, kRegrowth, state.lines[kRegrowth].maximum);
        MoveSlider(state, kRegrowth, 1);
        benchmark::DoNotOptimize(state);
    }
    bench.SetItemsProcessed(bench.iterations() * 2);
}
BENCHMARK(BM_SliderJumpBard);

}  // namespace
}  // namespace skillcalc
