#pragma once
// Checks the class tests share.

#include "Planner.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>

namespace skillcalc {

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
