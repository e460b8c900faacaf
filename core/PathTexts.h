// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The words of the Path window and the page's Path panel, the same in every
// front end: titles, control names, each line's goal choices and a row's
// arrivals.

#include "LevellingPath.h"

#include <span>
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
inline constexpr std::string_view kApplyKeepingText = "Apply, keeping the plan";
inline constexpr std::string_view kApplyKeepingName = "Apply the goal to the class window, keeping the plan's other lines";
// The page's short confirmation beside a class panel brought into view by Apply.
inline constexpr std::string_view kAppliedText = "Plan applied";
inline constexpr std::string_view kChooseAbilitiesText = "Choose the abilities you want";
inline constexpr std::string_view kLevelColumn = "Level";
inline constexpr std::string_view kNoAbilitiesText = "no abilities to choose";
inline constexpr std::string_view kAnyAbility = "any";
inline constexpr std::string_view kPointsLeftColumn = "Points left";
inline constexpr std::string_view kArrivesColumn = "Arrives";

// "Bard Path".
std::string PathWindowTitle(const ClassProfile& profile);

// "No path: the plan is over budget by 10 points at level 50".
std::string NoPathText(const LevellingPathResult& path);

// "Regrowth: Major Revival(2), Chant of Healing(1); Parry opens; Music:
// Concussive Bellow(2)": what arrives at a row, line by line in line order
// ("Celtic Dual opens: Celtic Dual styles 1->1" where both come at once).
std::string ArrivesText(const ClassProfile& profile, const PathRow& row);

// The longest text one line's arrival can have in ArrivesText ("Music:
// Concussive Yell(3)", "Parry opens"): the width the Arrives column needs
// to show any single arrival whole.
std::string LongestArrivalText(const ClassProfile& profile);

// One choice of a line's goal list: its text, and the spec level it wants
// (0 for "any", which wants nothing).
struct GoalChoice {
    std::string text;
    int skill = 0;
    // The same for a screen reader, the ability before the path level:
    // "spec 8, Concussive Yell(3), path level 12", "any".
    std::string spoken;
};

// "any", then each row of the line's ability table ("spec 1 (path level 6):
// Concussive Shout(1)", with the level where the path reaches it, when it
// does); a line whose box only its gate writes offers that text at spec 1.
std::vector<GoalChoice> GoalChoices(const ClassProfile& profile, std::size_t line, const AbilityArrivals& arrivals);

// "Regrowth goal".
std::string GoalListName(std::string_view caption);

// What a goal list says of its choice: "Music goal: spec 8, Concussive
// Yell(3), path level 12", "Music goal: any", or "Nurture goal: no abilities
// to choose" for a line that offers nothing but "any".
std::string GoalListDescription(std::string_view caption, const std::vector<GoalChoice>& choices, std::size_t chosen);

// A cell of the path table as a screen reader reads it, with its row's level
// and its column's header: "level 12" (the level column), "level 12, Music
// 8", "level 12, Points left 3", "level 12, Arrives: Music: Concussive
// Yell(3)" or "level 12, Arrives: none". `column` counts the level column
// as 0, then the lines, points left and Arrives.
std::string PathCellName(const ClassProfile& profile, const PathRow& row, std::size_t column);

// What the two Apply buttons would do to `plan` for the spec levels wanted
// (0 or less: nothing wanted on that line).
struct GoalAnswers {
    bool anyWanted = false;
    GoalResult goal;     // the wanted lines alone; every other line at 1
    GoalResult keeping;  // keeping the plan's other lines
    // "Apply: level 16, Regrowth 16, Music 8; Nurture falls from 22 to 1",
    // "Not reachable: ...", or "Choose the abilities you want".
    std::string applyText;
    // "Apply, keeping the plan: level 24, Regrowth 16, Nurture 22, Music 8",
    // "Apply, keeping the plan: not reachable: ...", or empty when nothing is wanted.
    std::string keepingText;
    bool canApply = false;         // something wanted, and a level holds it
    bool canApplyKeeping = false;
    bool applyChanges = false;     // applying would change the plan
    bool keepingChanges = false;
};
GoalAnswers AnswerGoals(const ClassProfile& profile, std::span<const WantedLevel> wanted, const PlannerState& plan);

}  // namespace skillcalc
