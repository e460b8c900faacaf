// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Checks the class tests share.

#include "Catalogue.h"
#include "Planner.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>

namespace skillcalc {

// A fresh planner of one class, driven as a user would drive its window.
template <const ClassProfile& Profile>
class ClassPlannerTest : public ::testing::Test {
protected:
    PlannerState state = LoadPlanner(Profile);

    void Level(int level) { ChangeLevel(state, level - kFirstLevel); }
    void Move(std::size_t line, int value) { ASSERT_TRUE(MoveSlider(state, line, value)) << line << " to " << value; }
    const LineState& Line(std::size_t line) const { return state.lines[line]; }
};

// The box of `line` explains itself with this title and this CR LF joined text.
struct ExplanationCase {
    std::size_t line;
    std::string_view title;
    std::string_view text;
};

inline void ExpectExplanations(const PlannerState& state, std::span<const ExplanationCase> cases) {
    for (const ExplanationCase& c : cases) {
        SCOPED_TRACE(c.title);
        const auto shown = ShowExplanation(state, c.line);
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->title, c.title);
        EXPECT_EQ(shown->text, c.text);
    }
}

}  // namespace skillcalc
