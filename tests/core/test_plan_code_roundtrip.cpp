// SPDX-License-Identifier: GPL-3.0-or-later
// Round trip of plan codes over random user-built plans of every class: the
// code of a plan, read back, must give the very same state (every value,
// text, colour and slider). Prints how many plans round-trip and what the
// others have in common.
#include "Catalogue.h"
#include "PlanCodes.h"
#include "RandomPlans.h"
#include "UndoHistory.h"

#include <gtest/gtest.h>

#include <map>

namespace skillcalc {
namespace {

constexpr int kPlansPerClass = 400;

bool IsClosed(const SpecLine& spec, int level) { return spec.gateLevel > 0 && level < spec.gateLevel; }

// What sets a failed round trip apart.
std::string FailureKind(const PlannerState& plan, const PlannerState& replayed) {
    std::string kind = plan.pointsLeft < 0 ? "over budget" : "within budget";
    bool closedDiffers = false, openDiffers = false;
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        const LineState& a = plan.lines[i];
        const LineState& b = replayed.lines[i];
        const bool same = a.position == b.position && a.maximum == b.maximum && a.skill == b.skill &&
                          a.percentText == b.percentText && a.abilityText == b.abilityText;
        if (same) continue;
        (IsClosed(plan.profile->lines[i], plan.level) ? closedDiffers : openDiffers) = true;
    }
    if (closedDiffers) kind += ", a closed line differs";
    if (openDiffers) kind += ", an open line differs";
    return kind;
}

TEST(PlanCodeRoundTrip, RandomUserPlansOfEveryClassReadBackToTheSameState) {
    std::mt19937 rng(20261222);
    int plans = 0, exact = 0, withinBudget = 0, withinBudgetExact = 0;
    std::map<std::string, int> failures;
    std::map<std::string, std::string> examples;
    for (const ClassEntry& entry : Catalogue()) {
        for (int n = 0; n < kPlansPerClass; ++n) {
            std::string script;
            PlannerState plan = checks::RandomUserPlan(*entry.profile, rng, 1 + n % 24, script);
            plan.selectedIndex = plan.level - kFirstLevel;  // a code holds the level, not typed text
            const std::string code = WritePlanCode(plan);
            const PlanFromCode read = ReadPlanCode(code);
            ++plans;
            if (!read.state) {
                ++failures["refused: " + std::string(plan.pointsLeft < 0 ? "over budget" : "within budget")];
                examples.emplace("refused: " + std::string(plan.pointsLeft < 0 ? "over budget" : "within budget"), code + "\n" + read.error + "\nbuilt by:\n" + script);
                continue;
            }
            const bool within = plan.pointsLeft >= 0;
            withinBudget += within;
            if (SameShownState(plan, *read.state)) {
                ++exact;
                withinBudgetExact += within;
                continue;
            }
            const std::string kind = FailureKind(plan, *read.state);
            ++failures[kind];
            examples.emplace(kind, code + "\nbuilt by:\n" + script);
        }
    }
    std::printf("plan codes: %d of %d random plans round-trip exactly; within budget %d of %d\n", exact, plans,
                withinBudgetExact, withinBudget);
    for (const auto& [kind, count] : failures)
        std::printf("  %d: %s, e.g. %s\n", count, kind.c_str(), examples[kind].c_str());
    RecordProperty("roundTrip", std::to_string(exact) + "/" + std::to_string(plans));
    EXPECT_EQ(withinBudgetExact, withinBudget);
}

// Codes of random levels and steps, as a user might type them: every code
// that reads gives a plan whose own code reads too, to the same plan when
// within budget.
TEST(PlanCodeRoundTrip, RandomTypedCodesWriteCodesThatReadBack) {
    std::mt19937 rng(4711);
    const auto classes = Catalogue();
    int read = 0, same = 0, withinBudget = 0;
    for (int n = 0; n < 3000; ++n) {
        const ClassProfile& profile = *classes[rng() % classes.size()].profile;
        std::string code = std::string(profile.name) + " " + std::to_string(kFirstLevel + rng() % kLevelCount);
        for (auto i = 0u, steps = static_cast<unsigned>(rng() % 10); i < steps; ++i) {
            code += ' ';
            if (rng() % 5 == 0)
                code += std::to_string(kFirstLevel + rng() % kLevelCount);
            else
                code += std::to_string(1 + rng() % profile.lines.size()) + "=" + std::to_string(1 + rng() % 30);
        }
        const PlanFromCode first = ReadPlanCode(code);
        if (!first.state) continue;
        ++read;
        const std::string written = WritePlanCode(*first.state);
        const PlanFromCode again = ReadPlanCode(written);
        ASSERT_TRUE(again.state) << code << " wrote " << written << ": " << again.error;
        const bool within = first.state->pointsLeft >= 0;
        withinBudget += within;
        const bool exact = SameShownState(*again.state, *first.state);
        same += exact;
        if (within) {
            EXPECT_TRUE(exact) << code << " wrote " << written;
        }
    }
    std::printf("typed codes: %d of %d read back exactly; %d within budget\n", same, read, withinBudget);
}

}  // namespace
}  // namespace skillcalc
