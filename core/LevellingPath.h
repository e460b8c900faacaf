// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The levelling path: what to train at each character level on the way to a
// plan, and the lowest level at which wanted spec levels can be held at once.
//
// The path, level by level: before level 6 every line stands at spec level 1.
// At each level from 6 to the plan's level, the lines are taken in priority
// order; an open line is raised one spec level at a time while it is below
// its level in the plan, the new spec level is within its cap at that level,
// and the step's cost (the new spec level) is at most the points left there
// (the level's total minus the cost of every line as it stands). Exact
// costs, nothing over budget; no line is ever lowered.

#include "ClassProfile.h"
#include "Planner.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace skillcalc {

// What arrives on a line at a level: one ability, or the line's opening.
// A line's ability text is a comma-separated list of abilities; an ability
// arrives when the line's new text holds it and its text at the level before
// did not (an upgrade such as "Concussive Bellow(2)" is a new item). A gated
// line opens at its gate level. At the first level everything shown arrives.
struct PathArrival {
    std::size_t line = 0;
    std::string ability;  // empty for an opening
    bool opens = false;
};

struct PathRow {
    int level = 0;
    std::vector<int> skills;  // each line's spec level, in line order
    int used = 0;             // the cost of every line
    int pointsLeft = 0;       // the level's total minus `used`, saved for later levels
    std::vector<PathArrival> arrivals;  // in line order; a line's opening before its abilities
};

struct LevellingPathResult {
    std::vector<PathRow> rows;  // levels 6 to the plan's level
    std::string error;          // why there is no path (then no rows)
};

// Every line once: the given lines first (unknown indices and repeats left
// out), then the others in the class's order.
std::vector<std::size_t> CompletePriority(const ClassProfile& profile, std::span<const std::size_t> given);

// The path to the spec levels `target` holds. Refused, with the reason, when
// the plan is over budget at its level or holds a line closed at its level
// above spec level 1. `priority` as for CompletePriority (empty: the class's
// line order).
LevellingPathResult LevellingPath(const ClassProfile& profile, const PlannerState& target,
                                  std::span<const std::size_t> priority = {});

// Whether `line` rises at row `r` of the path, against the row before (the
// first row against spec level 1): the cells the front ends set apart.
bool RisesAt(const LevellingPathResult& path, std::size_t r, std::size_t line);

// The abilities of a comma-separated ability text, in order.
std::vector<std::string_view> AbilityItems(std::string_view text);

// For each line and each row of its ability table, the first level of the
// path at which the line is open and reaches the row's lowest spec level, or
// none. A line without a table whose gate writes its box has one entry, the
// level where the path opens it; any other line has none.
using AbilityArrivals = std::vector<std::vector<std::optional<int>>>;
AbilityArrivals AbilityArrivalLevels(const ClassProfile& profile, const LevellingPathResult& path);

// The path as a text table: level, each line's spec level, points left and
// what arrives ("Music: Concussive Shout(2)"), after a heading line that
// names the class, the level and the priority.
std::string PathTable(const ClassProfile& profile, const LevellingPathResult& path,
                      std::span<const std::size_t> priority);

// A spec level wanted for one line.
struct WantedLevel {
    std::size_t line = 0;
    int skill = 1;
};

struct GoalResult {
    std::vector<WantedLevel> wanted;  // what was wanted (and kept), once per line, in line order
    std::optional<int> level;  // the lowest level that holds every wanted spec level, or none
    std::vector<int> skills;   // the plan: wanted lines at their spec level, every other line at 1
    int pointsLeft = 0;        // what the plan leaves at that level
    std::string reason;        // when no level can: what is missing at level 50
};

// The lowest level from 6 to 50 at which every wanted line is open, within
// its cap, and all of them together cost at most the level's total. A line
// wanted twice takes the higher spec level.
GoalResult AbilityGoal(const ClassProfile& profile, std::span<const WantedLevel> wanted);

// The goal keeping a plan: each line at the higher of its spec level in
// `plan` and its wanted level (1 where neither); the lowest level from 6 to
// 50 at which every line above 1 and every wanted line is open, each line
// within its cap, and all of them within the level's total.
GoalResult AbilityGoal(const ClassProfile& profile, std::span<const WantedLevel> wanted, const PlannerState& plan);

// Whether applying a reached goal would change the plan (its level or any
// line's spec level).
bool GoalChangesPlan(const GoalResult& goal, const PlannerState& plan);

// The goal's plan as a planner state, built as a user would build it: its
// level chosen, then each wanted line's slider moved. Only for a reached goal.
PlannerState GoalPlan(const ClassProfile& profile, const GoalResult& goal);
// The plan code of GoalPlan. That plan is made at one level by steps within
// the caps and the points, so the plain form of a code always says it.
std::string GoalPlanCode(const ClassProfile& profile, const GoalResult& goal);

// One line: "Reachable at level 37: Regrowth 30, Music 25; 12 points to
// spare", or "Not reachable: " and the reason.
std::string GoalAnswerText(const ClassProfile& profile, const GoalResult& goal);

}  // namespace skillcalc
