#pragma once
// Checks shared by the planner state tests: the invariants that hold after
// every top-level operation, a comparison of everything a window shows, and
// a fixture whose operations check the invariants after each step.

#include "Planner.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace skillcalc::checks {

// Test names of a parameter table whose rows carry a readable `name`.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

inline bool IsClosed(const SpecLine& spec, int level) { return spec.gateLevel > 0 && level < spec.gateLevel; }

// A line that a reset gate holds at spec level 1 with 0 points, whatever its position.
inline bool IsHeldReset(const PlannerState& state, std::size_t index) {
    const SpecLine& spec = state.profile->lines[index];
    return spec.gateKind == GateKind::DisableAndReset && IsClosed(spec, state.level);
}

// After a top-level operation: every slider within 1..maximum, every shown
// value worked out from the line's skill against the current total, the
// points-left text and colour matching the value, and gates applied.
inline ::testing::AssertionResult HoldsInvariants(const PlannerState& state) {
    auto fail = [](std::size_t i) { return ::testing::AssertionFailure() << "line " << i << ": "; };
    if (state.lines.size() != state.profile->lines.size()) return ::testing::AssertionFailure() << "line count";
    if (state.pointsLeftText != NumberText(state.pointsLeft)) return ::testing::AssertionFailure() << "points-left text";
    if (state.pointsLeftRed != PointsLeftIsRed(state.pointsLeft)) return ::testing::AssertionFailure() << "points-left colour";
    if (state.totalText != NumberText(state.total)) return ::testing::AssertionFailure() << "total text";
    // A held line recalculated last counts its position's points until the
    // next recalculation; in every other case points left sums the lines.
    double expectedLeft = state.total;
    for (const LineState& line : state.lines) expectedLeft -= line.used;
    if (!IsHeldReset(state, state.lines.size() - 1) && state.pointsLeft != expectedLeft)
        return ::testing::AssertionFailure() << "points left " << state.pointsLeft << ", lines leave " << expectedLeft;
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        const LineState& line = state.lines[i];
        const SpecLine& spec = state.profile->lines[i];
        if (line.minimum != 1) return fail(i) << "minimum " << line.minimum;
        if (line.maximum < 1) return fail(i) << "maximum " << line.maximum;
        if (line.position < line.minimum || line.position > line.maximum)
            return fail(i) << "position " << line.position << " outside 1.." << line.maximum;
        if (line.enabled == IsClosed(spec, state.level)) return fail(i) << "enabled " << line.enabled;
        const Cap cap = LineCap(spec.capRule, state.level);
        if (line.enabled && cap && line.position > *cap) return fail(i) << "position " << line.position << " above cap " << *cap;
        if (IsHeldReset(state, i)) {
            if (line.skill != 1 || line.used != 0) return fail(i) << "held line at skill " << line.skill << ", used " << line.used;
            if (line.skillText != "1" || line.usedText != "0" || line.percentText != "0" || line.percentRed)
                return fail(i) << "held line shows " << line.skillText << "/" << line.usedText << "/" << line.percentText;
            continue;
        }
        if (line.skill != line.position) return fail(i) << "skill " << line.skill << " at position " << line.position;
        if (line.used != SpecCost(line.skill)) return fail(i) << "used " << line.used << " at skill " << line.skill;
        if (line.skillText != NumberText(line.skill) || line.usedText != NumberText(line.used))
            return fail(i) << "texts " << line.skillText << "/" << line.usedText;
        const double percent = SharePercent(line.used, state.total);
        if (line.percentText != NumberText(percent) || line.percentRed != PercentIsRed(percent))
            return fail(i) << "percent " << line.percentText << " for " << line.used << " of " << state.total;
    }
    return ::testing::AssertionSuccess();
}

// Everything a window draws, compared field by field (the recalculation counter aside).
inline void ExpectSameShownState(const PlannerState& a, const PlannerState& b) {
    EXPECT_EQ(a.level, b.level);
    EXPECT_EQ(a.selectedIndex, b.selectedIndex);
    EXPECT_EQ(a.total, b.total);
    EXPECT_EQ(a.pointsLeft, b.pointsLeft);
    EXPECT_EQ(a.totalText, b.totalText);
    EXPECT_EQ(a.pointsLeftText, b.pointsLeftText);
    EXPECT_EQ(a.pointsLeftRed, b.pointsLeftRed);
    EXPECT_EQ(a.blockEnabled, b.blockEnabled);
    ASSERT_EQ(a.lines.size(), b.lines.size());
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        SCOPED_TRACE(::testing::Message() << "line " << i);
        const LineState& x = a.lines[i];
        const LineState& y = b.lines[i];
        EXPECT_EQ(x.position, y.position);
        EXPECT_EQ(x.minimum, y.minimum);
        EXPECT_EQ(x.maximum, y.maximum);
        EXPECT_EQ(x.enabled, y.enabled);
        EXPECT_EQ(x.skill, y.skill);
        EXPECT_EQ(x.used, y.used);
        EXPECT_EQ(x.skillText, y.skillText);
        EXPECT_EQ(x.usedText, y.usedText);
        EXPECT_EQ(x.percentText, y.percentText);
        EXPECT_EQ(x.percentRed, y.percentRed);
        EXPECT_EQ(x.abilityText, y.abilityText);
    }
}

// Runs top-level operations the way a window does and checks the invariants after each.
class PlannerTest : public ::testing::Test {
protected:
    PlannerState state;

    void Load(const ClassProfile& profile) {
        state = LoadPlanner(profile);
        Check();
    }
    void Level(int level) {
        ChangeLevel(state, level - kFirstLevel);
        Check();
    }
    void Step(int direction) {
        StepLevel(state, direction);
        Check();
    }
    void Move(std::size_t line, int value) {
        ASSERT_TRUE(MoveSlider(state, line, value)) << "line " << line << " to " << value;
        Check();
    }
    void Check() const { EXPECT_TRUE(HoldsInvariants(state)); }

    const LineState& Line(std::size_t line) const { return state.lines[line]; }

    // How many line recalculations, nested ones included, `operation` ran.
    template <typename Operation>
    std::uint64_t RecalculationsDuring(Operation&& operation) {
        const std::uint64_t before = state.recalculations;
        operation();
        return state.recalculations - before;
    }
};

}  // namespace skillcalc::checks
