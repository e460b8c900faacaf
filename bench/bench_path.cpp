// SPDX-License-Identifier: GPL-3.0-or-later
// The levelling path of the eight-line class to level 50, and the goal
// search behind the Goals part: the time per path and per goal.
#include "Catalogue.h"
#include "LevellingPath.h"

#include <benchmark/benchmark.h>

namespace skillcalc {
namespace {

// Every Nightshade line dragged to its maximum in turn at level 50: a plan
// that spends nearly every point, so the path raises lines on most levels.
PlannerState SpentNightshade() {
    PlannerState state = LoadPlanner(NightshadeProfile);
    ChangeLevel(state, kLevelCount - 1);
    for (std::size_t line = 0; line < state.lines.size(); ++line) {
        const int top = state.lines[line].maximum;
        // A drag straight to the maximum may overspend; keep within budget.
        for (int value = state.lines[line].position + 1; value <= top && state.pointsLeft >= value; ++value)
            MoveSlider(state, line, value);
    }
    return state;
}

void BM_LevellingPathNightshade50(benchmark::State& bench) {
    const PlannerState target = SpentNightshade();
    const std::vector<std::size_t> priority{3, 0, 6};
    for (auto _ : bench) {
        LevellingPathResult path = LevellingPath(NightshadeProfile, target, priority);
        benchmark::DoNotOptimize(path);
    }
    if (!LevellingPath(NightshadeProfile, target).error.empty()) bench.SkipWithError("the plan has no path");
}
BENCHMARK(BM_LevellingPathNightshade50);

void BM_AbilityGoalNightshade(benchmark::State& bench) {
    const std::vector<WantedLevel> wanted{{0, 35}, {1, 20}, {3, 30}};
    for (auto _ : bench) {
        GoalResult goal = AbilityGoal(NightshadeProfile, wanted);
        benchmark::DoNotOptimize(goal);
    }
}
BENCHMARK(BM_AbilityGoalNightshade);

}  // namespace
}  // namespace skillcalc
