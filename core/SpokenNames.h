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
// The block that holds one row per line, and its "%" column header.
inline constexpr std::string_view kLineBlockName = "Specialization lines";
inline constexpr std::string_view kPercentHeaderName = "Percent of total";

// "Regrowth spec level: 50", "Regrowth points used: 1274",
// "Regrowth percent of total: 67", the last with " (over 100 percent)"
// while the percent shows red.
std::string SkillBoxName(std::string_view caption, const LineState& line);
std::string UsedBoxName(std::string_view caption, const LineState& line);
std::string PercentBoxName(std::string_view caption, const LineState& line);
// "Regrowth abilities: " and the box text, or "Regrowth abilities: none".
std::string AbilityBoxName(std::string_view caption, const LineState& line);
// The spec level box's name in a window: a line closed at the plan's level
// adds ", closed: opens at character level 15", so a screen reader that
// reads the boxes of the line block as it is entered names the closed lines
// whose sliders the focus cannot reach.
std::string SkillBoxName(const PlannerState& state, std::size_t line);

// "closed: opens at character level 15" while the plan's level keeps the
// line closed, else empty.
std::string ClosedLineText(const PlannerState& state, std::size_t line);

// What a slider says besides its name (the caption) and its value (the spec
// level): "Regrowth spec level: 50, points used: 1274, points left: -10
// (over budget)", or for a closed line "Parry spec level: 1, closed: opens at
// character level 15". A screen reader speaks it when the slider gets the
// focus and again whenever a move changes it.
std::string SliderDescription(const PlannerState& state, std::size_t line);
// How to open the explanation of a line whose box has one: "Click, or press
// F1 on the Regrowth slider, for an explanation".
std::string AbilityBoxDescription(std::string_view caption);

// "Points left: -10", with " (over budget)" while it shows red.
std::string PointsLeftName(const PlannerState& state);
// "Total points: 1893".
std::string TotalPointsName(const PlannerState& state);

}  // namespace skillcalc
