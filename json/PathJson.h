// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The levelling path and a reached goal as JSON, shared by the plan tool and
// the page so both answer in the same shape, key for key.

#include "LevellingPath.h"
#include "StateJson.h"

namespace skillcalc {

// [{"level", "skills": [...], "used", "pointsLeft", "opens": [...]}, ...], one
// entry of "opens" per arrival: {"line", "ability"} for an ability that
// arrives, {"line", "opens": true} for a line whose gate opens.
Json PathJson(const ClassProfile& profile, const LevellingPathResult& path);

// {"level", "code", "pointsLeft"} of a reached goal.
Json GoalJson(const ClassProfile& profile, const GoalResult& goal);

}  // namespace skillcalc
