// SPDX-License-Identifier: GPL-3.0-or-later
#include "LimitTexts.h"

#include <cstdint>

namespace skillcalc {

namespace {

// The highest spec level points can ever reach: AffordableSteps counts up to 100.
constexpr int kHighestReach = 101;

// Turns the limits on the planner's sliders into sentences. LimitOf works out a line's maximum,
// the rule that sets it and how far a full jump overspends; the tooltip, range and refusal texts
// all start from its result, so they name the same cause. MoveRefusal builds on RangeText and adds
// what a value above the maximum would need. The state is only read here, and MoveRefusal alone
// checks the line index, so the other functions need a valid one.
bool IsClosed(const SpecLine& spec, int level) { return spec.gateLevel > 0 && level < spec.gateLevel; }

std::string Caption(const PlannerState& state, std::size_t line) {
    return std::string(state.profile->lines[line].caption);
}

std::string Why(const SliderLimit& limit) {
    switch (limit.kind) {
    case LimitKind::Level: return "the level";
    case LimitKind::HalfLevel: return "half the level";
    // With an overshoot the points allow a jump they do not fully pay for, so "can buy" would be
    // untrue.
    case LimitKind::Points: return limit.overshoot > 0 ? "what the points left allow" : "what the points left can buy";
    case LimitKind::OverBudget: return "the plan is over budget";
    case LimitKind::Closed: break;
    }
    return "closed";
}

std::string PointsText(long long points) { return points == 1 ? "1 point" : std::to_string(points) + " points"; }

// What a jump from `skill` straight to `to` costs.
long long JumpCost(int skill, int to) { return static_cast<long long>(SpecCost(to)) - SpecCost(skill); }

// The rule lets a long jump end over budget: say so where it does.
std::string OvershootText(const SliderLimit& limit) {
    return limit.overshoot > 0 ? ", and a jump this far may end " + PointsText(limit.overshoot) + " over" : "";
}

std::string OpensText(const PlannerState& state, std::size_t line) {
    return Caption(state, line) + " opens at level " + std::to_string(state.profile->lines[line].gateLevel);
}

// What would let a line reach `value` above its maximum.
std::string NeedText(const PlannerState& state, std::size_t index, const SliderLimit& limit, int value) {
    const std::string wanted = std::to_string(value);
    if (limit.kind == LimitKind::Level || limit.kind == LimitKind::HalfLevel) {
        // The half-level cap rises by one for every two levels: 23 needs level 46, and with a last
        // level of 50 nothing above 25 is possible.
        const int perLevel = limit.kind == LimitKind::Level ? 1 : 2;
        const int highest = kLastLevel / perLevel;
        if (value > highest) return "no level allows more than " + std::to_string(highest);
        return wanted + " needs level " + std::to_string(value * perLevel);
    }
    // This also bounds the loop below, since the wanted value can be any int.
    if (value > kHighestReach) return "no plan reaches more than " + std::to_string(kHighestReach);
    // A jump from skill s to v is taken while s + (s+1) + ... + (v-1) stays below the points left.
    const LineState& line = state.lines[index];
    std::int64_t sum = 0;
    for (int k = line.skill; k < value; ++k) sum += k;
    // The 1 is there because the sum must stay strictly below the points left. From skill 1 to 4
    // the sum is 1+2+3 = 6, so with 4 points left 3 more are needed. Dropping a fraction is
    // harmless: with 4.5 left, 2.5 becomes 2, and 6.5 still exceeds 6.
    const auto more = static_cast<std::int64_t>(static_cast<double>(sum) + 1 - state.pointsLeft);
    return wanted + " needs " + std::to_string(more) + " more points left";
}

}  // namespace

SliderLimit LimitOf(const PlannerState& state, std::size_t index) {
    const SpecLine& spec = state.profile->lines[index];
    const LineState& line = state.lines[index];
    // A closed line keeps its stored maximum, and no cap or points rule is applied to it.
    if (IsClosed(spec, state.level)) return {LimitKind::Closed, line.maximum};
    const Cap cap = LineCap(spec.capRule, state.level);
    SliderLimit limit{LimitKind::Points, LineLimit(line.skill, state.pointsLeft, cap)};
    const long long jump = JumpCost(line.skill, limit.maximum);
    // Without the test for a positive jump, a plan 10 points over budget whose maximum is its own
    // level would get an overshoot of 10, as 0 > -10. A real case: skill 1 with 4 points left may
    // go to 3 (1+2 < 4), which costs 2+3 = 5, so the overshoot is 1.
    if (jump > 0 && static_cast<double>(jump) > state.pointsLeft)
        limit.overshoot = static_cast<long long>(static_cast<double>(jump) - state.pointsLeft);
    // On a tie the cap is named: with a cap of 20, skill 18 and two affordable steps, more points
    // would not raise the maximum.
    const bool capBinds = cap && line.skill + AffordableSteps(line.skill, state.pointsLeft) >= *cap;
    // Over budget no step is affordable, so the maximum is the line's own
    // level, unless a lowered cap is about to move the line down.
    if (state.pointsLeft < 0 && limit.maximum >= line.skill)
        limit.kind = LimitKind::OverBudget;
    else if (capBinds)
        limit.kind = spec.capRule == CapRule::CapAtHalfLevel ? LimitKind::HalfLevel : LimitKind::Level;
    return limit;
}

std::string SliderLimitText(const PlannerState& state, std::size_t index) {
    const SliderLimit limit = LimitOf(state, index);
    const std::string maximum = std::to_string(limit.maximum);
    switch (limit.kind) {
    case LimitKind::Closed: {
        const SpecLine& spec = state.profile->lines[index];
        return "Opens at character level " + std::to_string(spec.gateLevel) +
               (spec.gateKind == GateKind::DisableAndReset ? "; its points are not counted while it is closed"
                                                           : "; its points still count while it is closed");
    }
    case LimitKind::Level: return "At most the character level (" + maximum + ")" + OvershootText(limit);
    case LimitKind::HalfLevel: return "At most half the character level (" + maximum + ")" + OvershootText(limit);
    case LimitKind::OverBudget:
        return "At most " + maximum + ", its level now: the plan is " +
               PointsText(static_cast<long long>(-state.pointsLeft)) + " over budget, so nothing more can be bought";
    case LimitKind::Points: break;
    }
    const int skill = state.lines[index].skill;
    // No step is affordable here, so the text gives the price of the next one. At the highest
    // reach there is no next step to price, and the last return answers instead.
    if (limit.maximum == skill && skill < kHighestReach)
        return "At most " + maximum + ", its level now: the step to " + std::to_string(skill + 1) + " costs " +
               PointsText(skill + 1) + ", with " + NumberText(state.pointsLeft) + " left";
    if (limit.overshoot > 0) return "At most " + maximum + ": the points left allow up to here" + OvershootText(limit);
    return "At most " + maximum + ": what the points left can buy";
}

// The cost is that of the whole level, not the difference from the line's present one, so no state
// is needed.
std::string DragPreviewText(int skill) {
    return NumberText(skill) + ": " + NumberText(SpecCost(skill)) + " points";
}

// Spent is derived from the total and the points left, so it exceeds the total when the plan is
// over budget: 100 earned with -10 left gives 110.
std::string PointsLeftTooltip(const PlannerState& state) {
    return "Earned at level " + std::to_string(state.level) + ": " + state.totalText +
           " points. Spent: " + NumberText(state.total - state.pointsLeft) + ".";
}

std::string RangeText(const PlannerState& state, std::size_t index) {
    const SliderLimit limit = LimitOf(state, index);
    if (limit.kind == LimitKind::Closed) return OpensText(state, index);
    const LineState& line = state.lines[index];
    return Caption(state, index) + " allows " + std::to_string(line.minimum) + " to " + std::to_string(line.maximum) +
           " at level " + std::to_string(state.level) + " (" + Why(limit) + ")";
}

std::string MoveRefusal(const PlannerState& state, std::size_t index, int value) {
    // This must come before LimitOf, which indexes the lines unchecked. Users count lines from 1,
    // hence the added 1.
    if (index >= state.lines.size()) return "there is no line " + std::to_string(index + 1);
    const LineState& line = state.lines[index];
    const SliderLimit limit = LimitOf(state, index);
    // Tested before the disabled flag, so that a line held by its gate names the level that opens
    // it.
    if (limit.kind == LimitKind::Closed) return OpensText(state, index);
    if (!line.enabled) return Caption(state, index) + " is disabled";
    if (value >= line.minimum && value <= line.maximum) return {};
    std::string text = RangeText(state, index);
    // A value below the minimum gets the range alone, because NeedText only explains how to go
    // higher.
    if (value > line.maximum) text += "; " + NeedText(state, index, limit, value);
    return text;
}

}  // namespace skillcalc
