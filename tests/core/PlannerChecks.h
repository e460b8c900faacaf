// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks shared by the planner state tests: the invariants that hold after
// every top-level operation, a comparison of everything a window shows, and
// a fixture whose operations check the invariants after each step.

#include "PlanCode.h"
#include "Planner.h"
#include "PlannerInvariants.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>
#include <vector>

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

// After a top-level operation: every rule of the shared invariant checker,
// each broken one reported on a line of its own.
inline ::testing::AssertionResult HoldsInvariants(const PlannerState& state) {
    const std::vector<std::string> violations = testing::InvariantViolations(state);
    if (violations.empty()) return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (const std::string& violation : violations) failure << violation << "\n";
    return failure;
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

struct SliderMove {
    std::size_t line;
    int value;
};

// A plan built as a user would: the class, a level, then slider moves that must all be taken.
// The plan's code, or the writer's reason for having none (which no code starts with).
inline std::string WrittenCode(const PlannerState& state) {
    const PlanCodeText written = WritePlanCode(state);
    return written.code ? *written.code : written.error;
}

inline PlannerState BuiltPlan(const ClassProfile& profile, int level, const std::vector<SliderMove>& moves = {}) {
    PlannerState state = LoadPlanner(profile);
    ChangeLevel(state, level - kFirstLevel);
    for (const SliderMove& move : moves)
        EXPECT_TRUE(MoveSlider(state, move.line, move.value)) << "line " << move.line << " to " << move.value;
    return state;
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
