// SPDX-License-Identifier: GPL-3.0-or-later
// The texts that explain the rules: slider tooltips, the drag preview, the
// points-left tooltip and refusal reasons, and that a tooltip's limit is the
// slider's own maximum in any plan a user builds.
#include "Catalogue.h"
#include "LimitTexts.h"
#include "PlannerChecks.h"
#include "RandomPlans.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace skillcalc {
namespace {

using Move = checks::SliderMove;
using checks::BuiltPlan;

// A plan, one of its lines and the whole tooltip expected there. The moves are made in order at
// level, before levelAfter is applied, so a case can end over budget through a level drop.
struct TooltipCase {
    const char* name;
    const ClassProfile* profile;
    int level;
    std::vector<Move> moves;
    std::size_t line;
    std::string text;
    // 0 is free to mean "no change" because character levels start at kFirstLevel.
    int levelAfter = 0;  // a level chosen after the moves, or 0
};

// Test names carry the case name, not the bytes of the parameter.
void PrintTo(const TooltipCase& c, std::ostream* os) { *os << c.name; }

class SliderTooltip : public ::testing::TestWithParam<TooltipCase> {};

// The points cases rest on a running sum that starts at the present level and must stay below the
// points left. With 18 left and a line at 1, the sums 1, 3, 6, 10 and 15 fit but 21 does not: five
// steps, up to 6. Going from 1 to 6 really costs 20, hence "2 points over".
TEST_P(SliderTooltip, SaysWhatLimitsTheSliderNow) {
    const TooltipCase& c = GetParam();
    PlannerState state = BuiltPlan(*c.profile, c.level, c.moves);
    if (c.levelAfter) ChangeLevel(state, c.levelAfter - kFirstLevel);
    EXPECT_EQ(SliderLimitText(state, c.line), c.text);
}

// One row per kind of limit. Warden 2 Parry (reset gate at 15); Blademaster 3
// Celtic Dual (gate at 10); Nightshade 1 Blades (half the level); Bard 0
// Regrowth, 1 Nurture, 2 Music (the level); Druid lines (no cap).
INSTANTIATE_TEST_SUITE_P(
    LimitTexts, SliderTooltip,
    ::testing::Values(
        TooltipCase{"ClosedResetLine", &WardenProfile, 10, {}, 2,
                    "Opens at character level 15; its points are not counted while it is closed"},
        TooltipCase{"ClosedLineStillCounted", &BlademasterProfile, 9, {}, 3,
                    "Opens at character level 10; its points still count while it is closed"},
        TooltipCase{"HalfTheLevel", &NightshadeProfile, 40, {}, 1, "At most half the character level (20)"},
        TooltipCase{"TheLevel", &BardProfile, 40, {}, 0, "At most the character level (40)"},
        // 18 left: the running sums allow 6, which costs 20.
        TooltipCase{"TheLevelWithOvershoot", &BardProfile, 6, {{0, 3}}, 1,
                    "At most the character level (6), and a jump this far may end 2 points over"},
        TooltipCase{"PointsPaidInFull", &DruidProfile, 10, {}, 0, "At most 10: what the points left can buy"},
        TooltipCase{"PointsWithOvershoot", &DruidProfile, 6, {{0, 2}}, 1,
                    "At most 6: the points left allow up to here, and a jump this far may end 2 points over"},
        TooltipCase{"PointsWithOvershootOfOne", &DruidProfile, 6, {{0, 5}, {1, 2}}, 2,
                    "At most 3: the points left allow up to here, and a jump this far may end 1 point over"},
        TooltipCase{"PointsUnderTheCapWithOvershoot", &BardProfile, 50, {{0, 50}}, 2,
                    "At most 35: the points left allow up to here, and a jump this far may end 10 points over"},
        TooltipCase{"NoStepAffordable", &DruidProfile, 10, {{0, 10}}, 0,
                    "At most 10, its level now: the step to 11 costs 11 points, with 0 left"},
        TooltipCase{"OverBudgetAfterALevelDrop", &DruidProfile, 20, {{0, 19}}, 0,
                    "At most 19, its level now: the plan is 169 points over budget, so nothing more can be bought", 6},
        TooltipCase{"OverBudgetByAJump", &BardProfile, 50, {{0, 50}, {2, 35}}, 1,
                    "At most 1, its level now: the plan is 10 points over budget, so nothing more can be bought"}),
    checks::CaseName<TooltipCase>);

// In any plan a user builds, the limit the tooltip names is the slider's own
// maximum, and what it says of a jump to that maximum is what the jump does.
TEST(LimitTexts, TooltipStatementsHoldInRandomPlansOfEveryClass) {
    std::mt19937 rng(7);
    for (const ClassEntry& entry : Catalogue()) {
        // The plan is kept for all 400 actions, so the checks also see states that only a long
        // history of moves and level changes brings about.
        PlannerState state = LoadPlanner(*entry.profile);
        std::string script = "open " + std::string(entry.profile->name) + "\n";
        for (int step = 0; step < 400; ++step) {
            // The script grows with each action and is printed on failure, so it lists the whole
            // way to the failing plan.
            script += checks::RandomUserAction(state, rng) + "\n";
            for (std::size_t i = 0; i < state.lines.size(); ++i) {
                const SliderLimit limit = LimitOf(state, i);
                const LineState& line = state.lines[i];
                // Checked before closed lines are skipped, so their maximum is compared as well.
                ASSERT_EQ(limit.maximum, line.maximum) << "line " << i + 1 << " after\n" << script;
                ASSERT_EQ(limit.kind == LimitKind::Closed, !line.enabled) << script;
                // A closed line refuses every move, even to its present position, so the jump
                // below would fail on it.
                if (limit.kind == LimitKind::Closed) continue;
                // For open lines the two must agree both ways. Exactly 0 points left is not over
                // budget.
                ASSERT_EQ(limit.kind == LimitKind::OverBudget, state.pointsLeft < 0) << script;
                if (limit.kind == LimitKind::OverBudget) {
                    // With the budget overdrawn the slider cannot rise, but it can stay where it
                    // is, so the maximum is the present level.
                    ASSERT_EQ(limit.maximum, line.skill) << script;
                }
                // The jump is made on a copy; otherwise it would change the plan for the remaining
                // lines and for the next action.
                PlannerState jumped = state;
                ASSERT_TRUE(MoveSlider(jumped, i, line.maximum)) << script;
                if (limit.overshoot > 0) {
                    // The overshoot must be the exact debt after the jump, not just a warning that
                    // there will be one.
                    ASSERT_EQ(jumped.pointsLeft, -static_cast<double>(limit.overshoot)) << "line " << i + 1 << "\n" << script;
                } else if (state.pointsLeft >= 0) {
                    // With no overshoot announced, a plan within budget must stay within it. A
                    // plan already over budget is left out, since its points stay negative.
                    ASSERT_GE(jumped.pointsLeft, 0) << "line " << i + 1 << "\n" << script;
                }
            }
        }
    }
}

TEST(LimitTexts, DragPreviewShowsSpecLevelAndCost) {
    // Reaching level n from 1 costs 2 + 3 + ... + n, or n(n + 1) / 2 - 1. For 35 that is 630 - 1 =
    // 629, and for 1 it is 0.
    EXPECT_EQ(DragPreviewText(35), "35: 629 points");
    EXPECT_EQ(DragPreviewText(1), "1: 0 points");
    EXPECT_EQ(DragPreviewText(50), "50: 1274 points");
}

TEST(LimitTexts, PointsLeftTooltipShowsEarnedAndSpent) {
    // Spent may exceed earned: 1274 + 629 = 1903 against 1893 after a jump that ended 10 points
    // over.
    EXPECT_EQ(PointsLeftTooltip(BuiltPlan(BardProfile, 50, {{0, 50}, {2, 35}})), "Earned at level 50: 1893 points. Spent: 1903.");
    EXPECT_EQ(PointsLeftTooltip(BuiltPlan(BardProfile, 6)), "Earned at level 6: 23 points. Spent: 0.");
}

// A slider move and the reason expected for refusing it; an empty text means that the move is
// taken.
struct RefusalCase {
    const char* name;
    const ClassProfile* profile;
    int level;
    std::vector<Move> moves;
    std::size_t line;
    int value;
    std::string text;
};

// Test names carry the case name, not the bytes of the parameter.
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.name; }

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// The points named are those the strict running sum needs. Music from 1 to 36 needs more than 1 +
// ... + 35 = 630, so 631; with 619 left that is 12 more. From 10 points over, a step from 1 to 2
// needs 2 points left, which is also 12 more.
TEST_P(Refusal, NamesWhatWouldMakeTheStepPossible) {
    const RefusalCase& c = GetParam();
    PlannerState state = BuiltPlan(*c.profile, c.level, c.moves);
    // The reason is asked for first, because a successful MoveSlider changes the plan it is judged
    // on.
    EXPECT_EQ(MoveRefusal(state, c.line, c.value), c.text);
    // Ties the text to the behaviour: the slider moves exactly when no reason is given.
    EXPECT_EQ(MoveSlider(state, c.line, c.value), c.text.empty());
}

// Nightshade 6 Parry (half the level, gate at 10).
INSTANTIATE_TEST_SUITE_P(
    LimitTexts, Refusal,
    ::testing::Values(
        RefusalCase{"Taken", &BardProfile, 10, {}, 0, 10, ""},
        RefusalCase{"ClosedLine", &WardenProfile, 10, {}, 2, 2, "Parry opens at level 15"},
        RefusalCase{"ClosedLineEvenAtItsPosition", &WardenProfile, 6, {}, 2, 1, "Parry opens at level 15"},
        RefusalCase{"AboveHalfTheLevel", &NightshadeProfile, 40, {}, 6, 21,
                    "Parry allows 1 to 20 at level 40 (half the level); 21 needs level 42"},
        RefusalCase{"AboveHalfOfFifty", &NightshadeProfile, 40, {}, 6, 26,
                    "Parry allows 1 to 20 at level 40 (half the level); no level allows more than 25"},
        RefusalCase{"AboveTheLevel", &BardProfile, 10, {}, 0, 11,
                    "Regrowth allows 1 to 10 at level 10 (the level); 11 needs level 11"},
        RefusalCase{"AboveFifty", &BardProfile, 50, {}, 0, 51,
                    "Regrowth allows 1 to 50 at level 50 (the level); no level allows more than 50"},
        RefusalCase{"MoreThanThePointsBuy", &BardProfile, 50, {{0, 50}}, 2, 36,
                    "Music allows 1 to 35 at level 50 (what the points left allow); 36 needs 12 more points left"},
        RefusalCase{"BeyondAnyPoints", &DruidProfile, 50, {}, 0, 500,
                    "Regrowth allows 1 to 50 at level 50 (what the points left can buy); no plan reaches more than 101"},
        RefusalCase{"OverBudget", &BardProfile, 50, {{0, 50}, {2, 35}}, 1, 2,
                    "Nurture allows 1 to 1 at level 50 (the plan is over budget); 2 needs 12 more points left"},
        RefusalCase{"BelowOne", &BardProfile, 6, {}, 0, 0, "Regrowth allows 1 to 6 at level 6 (the level)"}),
    checks::CaseName<RefusalCase>);

TEST(LimitTexts, PointsNeededAreExactlyWhatMakesTheMovePossible) {
    // Music from 1 with Regrowth 50 and Nurture 10 spent: 565 points left.
    const PlannerState state = BuiltPlan(BardProfile, 50, {{0, 50}, {1, 10}});
    // 1893 earned less 1274 for Regrowth and 54 for Nurture. The 66 expected below depends on this
    // number.
    ASSERT_EQ(state.pointsLeft, 565);
    const std::string refusal = MoveRefusal(state, 2, 36);
    ASSERT_NE(refusal.find("; 36 needs 66 more points left"), std::string::npos) << refusal;
    // With 631 points the sum 630 is still below, so 35 steps bring the line to 36. One point less
    // makes them equal, which the strict test rejects, and the limit stays at 35. The 50 is
    // Music's cap at level 50 and does not interfere.
    EXPECT_EQ(LineLimit(1, 565 + 66, 50), 36);
    EXPECT_EQ(LineLimit(1, 565 + 65, 50), 35);
}

}  // namespace
}  // namespace skillcalc
