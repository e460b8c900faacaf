// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What a screen reader says for each control of a planner window, the same
// words in every front end. A value box's name carries its value and its
// warning, since a label with a name set no longer reports its text: the
// wording is fixed here, every value and flag comes from the planner state.

#include "Planner.h"

#include <string>
#include <string_view>

namespace skillcalc {

inline constexpr std::string_view kLevelFieldName = "Character level";
inline constexpr std::string_view kPointsPerLevelName = "Points per level";
inline constexpr std::string_view kLevelDownName = "Level down";
inline constexpr std::string_view kLevelUpName = "Level up";

// "Regrowth spec level: 50", "Regrowth points used: 1274",
// "Regrowth percent of total: 67", the last with " (over 100 percent)"
// while the percent shows red.
std::string SkillBoxName(std::string_view caption, const LineState& line);
std::string UsedBoxName(std::string_view caption, const LineState& line);
std::string PercentBoxName(std::string_view caption, const LineState& line);
// "Regrowth abilities: " and the box text, or "Regrowth abilities: none".
std::string AbilityBoxName(std::string_view caption, const LineState& line);

// "Points left: -10", with " (over budget)" while it shows red.
std::string PointsLeftName(const PlannerState& state);
// "Total points: 1893".
std::string TotalPointsName(const PlannerState& state);

}  // namespace skillcalc
