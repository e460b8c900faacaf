// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathJson.h"

#include "PlanCode.h"

#include <string>

namespace skillcalc {

// Turns a levelling path and a reached goal into ordered JSON. Each row's arrivals are looked up
// by index in `profile.lines`, so the path must come from the same class profile; a row without
// arrivals still gets an empty "opens" array.
Json PathJson(const ClassProfile& profile, const LevellingPathResult& path) {
    Json rows = Json::array();
    for (const PathRow& row : path.rows) {
        Json opens = Json::array();
        for (const PathArrival& arrival : row.arrivals) {
            const std::string line(profile.lines[arrival.line].caption);
            if (arrival.opens)
                opens.push_back({{"line", line}, {"opens", true}});
            else
                opens.push_back({{"line", line}, {"ability", arrival.ability}});
        }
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
    // A goal without a level is written as level 0, so the key stays a number.
    return {
        {"level", goal.level.value_or(0)},
        {"code", GoalPlanCode(profile, goal)},
        {"pointsLeft", goal.pointsLeft},
    };
}

}  // namespace skillcalc
