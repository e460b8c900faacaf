#pragma once
// What a screen reader says for each control of a planner window. A label
// with an accessible name no longer reports its text, so the name of a value
// box carries its value: the wording is fixed here, every value and every
// warning flag comes from the planner state as the window shows it.

#include "Planner.h"

#include <QString>

#include <string_view>

namespace skillcalc::accessible {

inline constexpr const char* kLevelField = "Character level";
inline constexpr const char* kPointsPerLevel = "Points per level";
inline constexpr const char* kLevelDown = "Level down";
inline constexpr const char* kLevelUp = "Level up";

// "Regrowth spec level: 50", "Regrowth points used: 1274",
// "Regrowth percent of total: 67", the last with " (over 100 percent)"
// while the percent shows red.
QString SkillBoxName(std::string_view caption, const LineState& line);
QString UsedBoxName(std::string_view caption, const LineState& line);
QString PercentBoxName(std::string_view caption, const LineState& line);
// "Regrowth abilities: " and the box text, or "Regrowth abilities: none".
QString AbilityBoxName(std::string_view caption, const LineState& line);

// "Points left: -10", with " (over budget)" while it shows red.
QString PointsLeftName(const PlannerState& state);
// "Total points: 1893".
QString TotalPointsName(const PlannerState& state);

}  // namespace skillcalc::accessible
