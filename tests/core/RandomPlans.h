// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Random plans built the way a user builds them: levels chosen from the list,
// - and +, text typed into the level field, and slider moves to any value an
// enabled slider takes (often straight to its maximum). Seeded, so a failing
// case can be replayed.

#include "Planner.h"

#include <cstddef>
#include <random>
#include <string>

namespace skillcalc::checks {

// Applies one random user action and describes it as a plan-tool script line.
inline std::string RandomUserAction(PlannerState& state, std::mt19937& rng) {
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
    const int kind = pick(0, 9);
    if (kind <= 1) {
        const int index = pick(0, kLevelCount - 1);
        ChangeLevel(state, index);
        return "level " + std::to_string(kFirstLevel + index);
    }
    if (kind == 2) {
        const int direction = pick(0, 1) == 0 ? -1 : 1;
        StepLevel(state, direction);
        return direction < 0 ? "step -1" : "step +1";
    }
    if (kind == 3 && pick(0, 3) == 0) {
        ClearLevelSelection(state);
        return "type x";
    }
    const std::size_t line = static_cast<std::size_t>(pick(0, static_cast<int>(state.lines.size()) - 1));
    const LineState& slider = state.lines[line];
    if (!slider.enabled) return "print";
    const int value = pick(0, 2) == 0 ? slider.maximum : pick(slider.minimum, slider.maximum);
    MoveSlider(state, line, value);
    return "set " + std::to_string(line + 1) + " " + std::to_string(value);
}

// A fresh plan of the class after `actions` random user actions; `script`
// collects them as plan-tool script lines.
inline PlannerState RandomUserPlan(const ClassProfile& profile, std::mt19937& rng, int actions, std::string& script) {
    PlannerState state = LoadPlanner(profile);
    script = "open " + std::string(profile.name) + "\n";
    for (int i = 0; i < actions; ++i) script += RandomUserAction(state, rng) + "\n";
    return state;
}

}  // namespace skillcalc::checks
