// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathJson.h"

#include "PlanCode.h"

#include <string>

namespace skillcalc {

// Converts a levelling path and a reached goal to JSON, looking up captions, ability texts and the
// plan code through the class profile. The line numbers in the path index that profile's lines, so
// both must belong to the same class.
Json PathJson(const ClassProfile& profile, const LevellingPathResult& path) {
    // Starts as an array, since a default Json is null and an empty path must give [].
    Json rows = Json::array();
    for (const PathRow& row : path.rows) {
        Json opens = Json::array();
        for (const PathChange& change : row.opens)
            opens.push_back({{"line", std::string(profile.lines[change.line].caption)},
                             {"ability", PathChangeText(profile, change)}});
        rows.push_back({
            {"level", row.level},
            {"skills", row.skills},
            {"used", row.used},
            {"pointsLeft", row.pointsLeft},
            {"opens", std::move(opens)},
        });
    }
    return rows;
}

Json GoalJson(const ClassProfile& profile, const GoalResult& goal) {
    // A goal without a level is written as level 0, so the key always holds a number.
    return {
        {"level", goal.level.value_or(0)},
        {"code", GoalPlanCode(profile, goal)},
        {"pointsLeft", goal.pointsLeft},
    };
}

}  // namespace skillcalc
