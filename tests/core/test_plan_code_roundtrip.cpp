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

}  // namespace
}  // namespace skillcalc
