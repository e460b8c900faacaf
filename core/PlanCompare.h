// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plans side by side: two to four plans, usually of one class, compared line
// by line by caption (a line a plan's class lacks is absent there). Every
// front end shows this one answer: per plan its level, total, points used and
// points left; per line each plan's values, the difference against the first
// plan, and the abilities a plan holds there that another plan does not,
// item by item of the ability texts.

#include "Planner.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace skillcalc {

inline constexpr std::size_t kFewestCompared = 2;
inline constexpr std::size_t kMostCompared = 4;

struct PlanToCompare {
    std::string name;  // a saved plan's name, or empty
    std::string code;
    PlannerState state;
};

struct ComparedCell {
    bool present = false;  // the plan's class has the line
    int skill = 0;
    int used = 0;
    bool enabled = true;
    std::string skillText;
    std::string usedText;
    std::string percentText;
    bool percentRed = false;
    std::string abilityText;
    // Against the first plan, where both have the line (none for the first).
    std::optional<int> skillDifference;
    std::optional<int> usedDifference;
    std::vector<std::string> onlyHere;  // abilities this plan holds on the line that some other plan does not
    bool differs = false;               // from the first plan: spec level, points, percent, abilities or presence
    bool valuesDiffer = false;          // the same, abilities aside
};

struct ComparedLine {
    std::string caption;
    std::vector<ComparedCell> plans;  // one per plan, in the plans' order
    bool differs = false;             // some plan differs from the first
    bool valuesDiffer = false;        // the same, abilities aside
};

struct ComparedSummary {
    std::string name;
    std::string code;
    const ClassProfile* profile = nullptr;
    int level = 0;
    double total = 0;
    std::string totalText;
    int pointsUsed = 0;
    double pointsLeft = 0;
    std::string pointsLeftText;
    bool pointsLeftRed = false;
};

struct Comparison {
    std::vector<ComparedSummary> plans;
    std::vector<ComparedLine> lines;  // the first plan's lines in its order, then each later plan's new lines
    std::string error;                // not two to four plans
};

Comparison ComparePlans(std::span<const PlanToCompare> plans);

// The plan's column heading: its name, or "A", "B", ... by position.
std::string ComparedPlanTitle(const Comparison& comparison, std::size_t plan);

// One cell as a screen reader says it, with its headers: "Music: 35 against
// 30, 5 more", "Music: 30, the same", "Music: absent in Bard healer".
std::string SpokenComparedCell(const Comparison& comparison, std::size_t line, std::size_t plan);

// "+5", "-3", "0": a difference as the tables show it.
std::string SignedDifference(int difference);

// A line's cell as every comparison table shows it: "35 (+5)", "30" (no
// difference), "absent".
std::string ComparedCellText(const ComparedCell& cell);
// "Concussive Shriek(7), Befuddling Ballad(6)": the abilities held only
// there, or empty.
std::string OnlyHereText(const ComparedCell& cell);

}  // namespace skillcalc
