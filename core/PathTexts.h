// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of the Path window and the page's Path panel, the same in every
// front end: titles, control names, each line's goal choices and a row's
// arrivals.

#include "LevellingPath.h"

#include <string>
#include <string_view>
#include <vector>

namespace skillcalc {

inline constexpr std::string_view kPriorityName = "Priority order";
inline constexpr std::string_view kMoveUpText = "Move up";
inline constexpr std::string_view kMoveDownText = "Move down";
inline constexpr std::string_view kPathTableName = "Levelling path";
inline constexpr std::string_view kGoalsHeading = "Goals";
inline constexpr std::string_view kApplyGoalText = "Apply";
inline constexpr std::string_view kApplyGoalName = "Apply the goal's plan to the class window";
inline constexpr std::string_view kAnyAbility = "any";
inline constexpr std::string_view kPointsLeftColumn = "Points left";
inline constexpr std::string_view kArrivesColumn = "Arrives";

// "Bard Path".
std::string PathWindowTitle(const ClassProfile& profile);

// "No path: the plan is over budget by 10 points at level 50".
std::string NoPathText(const LevellingPathResult& path);

// "Regrowth: Major Revival(2), Chant of Healing(1); Music: ...": the
// abilities that arrive at a row, in line order.
std::string ArrivesText(const ClassProfile& profile, const PathRow& row);

// One choice of a line's goal list: its text, and the spec level it wants
// (0 for "any", which wants nothing).
struct GoalChoice {
    std::string text;
    int skill = 0;
};

// "any", then each row of the line's ability table ("spec 1 (path level 6):
// Concussive Shout(1)", with the level where the path reaches it, when it
// does); a line whose box only its gate writes offers that text at spec 1.
std::vector<GoalChoice> GoalChoices(const ClassProfile& profile, std::size_t line, const AbilityArrivals& arrivals);

// "Regrowth goal".
std::string GoalListName(std::string_view caption);

}  // namespace skillcalc
