// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The point arithmetic every planner rests on: points earned by a level, the
// cost of a spec level, a line's share of the total, points left and how far
// a slider may move. Pure functions; their order of operations and rounding
// decide the numbers the user sees, so each computes exactly as documented.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace skillcalc {

// How a line's slider maximum is bounded by the character level.
enum class CapRule { CapAtLevel, CapAtHalfLevel, NoCap };

// A slider cap, or no cap at all (only the points decide).
using Cap = std::optional<int>;

inline constexpr int kFirstLevel = 6;
inline constexpr int kLastLevel = 50;
inline constexpr int kLevelCount = kLastLevel - kFirstLevel + 1;  // 45 list entries

// 14 points, then for each level from 6 up: floor(total + perLevel * level).
double TotalPoints(int level, double pointsPerLevel);

// Sum of 2..skill: spec level 1 is free, each further level costs its number.
int SpecCost(int skill);

// floor(used / total * 100), divided first and multiplied second.
double SharePercent(int used, double total);

// Total minus every line's points, subtracted one after the other in line order.
// `usedOf` picks a line's points from an element of `lines`.
template <typename Lines, typename UsedOf = std::identity>
double PointsLeft(double total, const Lines& lines, UsedOf usedOf = {}) {
    for (const auto& line : lines) total -= static_cast<int>(std::invoke(usedOf, line));
    return total;
}

// How many single steps from `skill` the running sum skill, skill+1, ... up
// to 100 stays strictly below the points left.
int AffordableSteps(int skill, double pointsLeft);

inline Cap LineCap(CapRule capRule, int level) {
    switch (capRule) {
    case CapRule::CapAtLevel: return level;
    case CapRule::CapAtHalfLevel: return level / 2;
    case CapRule::NoCap: break;
    }
    return std::nullopt;
}

// The running sums of AffordableSteps end at this spec level.
inline constexpr int kTopSkill = 100;

// skill + (skill + 1) + ...: the running sum after n terms.
constexpr long long RunningSum(int skill, long long n) { return n * skill + n * (n - 1) / 2; }

// LineLimit with a cap: skill + AffordableSteps, or the cap when that
// exceeds it. The one running sum that takes the reach past the cap decides
// most cases without counting every step.
inline int CappedLineLimit(int skill, double pointsLeft, int cap) {
    if (skill >= 1 && skill <= kTopSkill) {
        const long long pastCap = static_cast<long long>(cap) - skill + 1;  // steps that pass the cap
        if (pastCap <= 0) return cap;
        if (pastCap <= kTopSkill - skill + 1 && static_cast<double>(RunningSum(skill, pastCap)) < pointsLeft) return cap;
    }
    const int reach = skill + AffordableSteps(skill, pointsLeft);
    return reach > cap ? cap : reach;
}

// skill + AffordableSteps, cut to the cap when it exceeds it. Inline, so the
// optional cap is unpacked in registers: passed through memory, its halves
// cost a stalled load on every limit pass.
inline int LineLimit(int skill, double pointsLeft, Cap cap) {
    return cap ? CappedLineLimit(skill, pointsLeft, *cap) : skill + AffordableSteps(skill, pointsLeft);
}

// Plain decimal text of a whole number: "23", "-10", no grouping, no point.
std::string NumberText(double value);

// Writes NumberText(value) into `text`, reusing its storage: the planner
// rewrites every shown number on every recalculation.
void AssignNumberText(std::string& text, double value);

// target = text, written only when it differs: most shown texts stay as they
// were, and comparing a few characters is cheaper than writing them.
// Returns whether the text changed.
inline bool AssignText(std::string& target, std::string_view text) {
    if (target.size() == text.size()) {
        std::size_t i = 0;
        while (i < text.size() && target[i] == text[i]) ++i;
        if (i == text.size()) return false;
    }
    target.assign(text);
    return true;
}

// A shown percent or points-left value is red beyond these bounds.
inline bool PercentIsRed(double percent) { return percent > 100; }
inline bool PointsLeftIsRed(double pointsLeft) { return pointsLeft < 0; }

}  // namespace skillcalc
