// SPDX-License-Identifier: GPL-3.0-or-later
// The Druid planner: a caster whose three lines only the points bound.
// Lowering the level moves no slider, so a plan can end over budget with a
// share above 100 percent; the tables are checked at every row boundary.
#include "Catalogue.h"
#include "Planner.h"
#include "ClassChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>

namespace skillcalc {
namespace {

// These indices pick a line in the Line and Move calls and also in DruidProfile.lines, so they
// have to follow the order of the profile. If its lines are reordered, these values must change
// too, or Regrowth's expected texts would be compared with another line's box.
constexpr std::size_t kRegrowth = 0, kNurture = 1, kNature = 2;

using DruidPlanner = ClassPlannerTest<DruidProfile>;

// No Level or Move call comes first, so the values are those the fixture starts with. Nature alone
// shows a spell because its table begins at spec level 1, while Nurture's begins at 2 and
// Regrowth's at 5.
TEST_F(DruidPlanner, OpensAtLevelSixWithOnlyNatureShowingASpell) {
    EXPECT_TRUE(state.blockEnabled) << "the first level change enables the block";
    EXPECT_EQ(state.totalText, "20");
    EXPECT_EQ(state.pointsLeftText, "20");
    EXPECT_FALSE(state.pointsLeftRed);
    // Skill 1 costs nothing, so used points and share are 0 on each line and the whole budget of
    // 20 is left. Raising one line from 1 to 6 costs 2+3+4+5+6 = 20, which agrees with the maximum
    // of 6.
    for (const LineState& line : state.lines) {
        EXPECT_EQ(line.maximum, 6);
        EXPECT_TRUE(line.enabled);
        EXPECT_EQ(line.skillText, "1");
        EXPECT_EQ(line.usedText, "0");
        EXPECT_EQ(line.percentText, "0");
    }
    EXPECT_EQ(Line(kRegrowth).abilityText, "");
    EXPECT_EQ(Line(kNurture).abilityText, "");
    EXPECT_EQ(Line(kNature).abilityText, "Call Minor Nature Spirit(1)");
}

// The expected numbers fit one cost rule: the step up to skill n costs n points, so a line at s
// has used s(s+1)/2 - 1. Skill 10 uses 54, exactly the budget of level 10. Level 6 grants 20,
// which leaves 20 - 54 = -34 and a share of 54 / 20 = 270 percent.
TEST_F(DruidPlanner, LoweringTheLevelMovesNoSliderAndKeepsTheBoxText) {
    Level(10);
    Move(kRegrowth, 10);
    EXPECT_EQ(Line(kRegrowth).usedText, "54");
    EXPECT_EQ(Line(kRegrowth).percentText, "100");
    EXPECT_FALSE(Line(kRegrowth).percentRed) << "exactly 100 percent is black";
    EXPECT_EQ(state.pointsLeftText, "0");
    EXPECT_FALSE(state.pointsLeftRed);
    EXPECT_EQ(Line(kRegrowth).abilityText, "Major Revival(2), Cure Poison(1), Cure Disease(1), Greater Revival(1)");
    // With no points left, a line that was never moved has its maximum at its present skill of 1,
    // although level 10 alone would allow more.
    EXPECT_EQ(Line(kNurture).maximum, 1);
    EXPECT_EQ(Line(kNature).maximum, 1);

    // The earlier Level and Move calls have already advanced the counter, so only the difference
    // across Level(6) is meaningful.
    const auto before = state.recalculations;
    Level(6);
    EXPECT_EQ(state.recalculations - before, 3u) << "one recalculation per line, none nested";
    // The maximum stays at 10, above the new level of 6, because it may not drop below the
    // slider's position. The used points and the box text follow the position, so they stay as
    // they were too.
    EXPECT_EQ(Line(kRegrowth).position, 10);
    EXPECT_EQ(Line(kRegrowth).maximum, 10);
    EXPECT_EQ(Line(kRegrowth).usedText, "54");
    EXPECT_EQ(Line(kRegrowth).abilityText, "Major Revival(2), Cure Poison(1), Cure Disease(1), Greater Revival(1)");
    EXPECT_EQ(state.totalText, "20");
    EXPECT_EQ(state.pointsLeftText, "-34");
    EXPECT_TRUE(state.pointsLeftRed);
    EXPECT_EQ(Line(kRegrowth).percentText, "270");
    EXPECT_TRUE(Line(kRegrowth).percentRed);
}

// Recreates the overspent plan of the previous test, then checks both directions: raising any
// slider is refused, while lowering one is accepted and brings the plan back within budget.
TEST_F(DruidPlanner, OverBudgetSlidersMoveDownButNotUp) {
    Level(10);
    Move(kRegrowth, 10);
    Level(6);
    EXPECT_EQ(Line(kNurture).maximum, 1);
    EXPECT_EQ(Line(kNature).maximum, 1);
    // MoveSlider is called directly here because the refusal itself is the expected result. It
    // returns false for a target above the line's maximum: 2 is above 1, and 11 is above 10.
    EXPECT_FALSE(MoveSlider(state, kNurture, 2));
    EXPECT_FALSE(MoveSlider(state, kRegrowth, 11));

    // Skill 5 uses 2+3+4+5 = 14 of the 20 points, so 6 are left and the share is 70 percent. Both
    // red flags must clear again, which shows that they are worked out anew after a move.
    Move(kRegrowth, 5);
    EXPECT_EQ(Line(kRegrowth).percentText, "70");
    EXPECT_FALSE(Line(kRegrowth).percentRed);
    EXPECT_EQ(state.pointsLeftText, "6");
    EXPECT_FALSE(state.pointsLeftRed);
    EXPECT_EQ(Line(kRegrowth).abilityText, "Major Resurgance(1)");
    // Freed points go to the other lines as well: taking Nurture from 1 to 3 costs 5, which fits
    // into 6, while 4 would cost 9.
    EXPECT_EQ(Line(kNurture).maximum, 3);
}

// A line raised to the character level uses the whole budget, here 2+3+...+50 = 1274 points.
// Position 50 also reaches the open-ended last row of the Regrowth table.
TEST_F(DruidPlanner, OneLineAtFiftySpendsEveryPoint) {
    Level(50);
    Move(kRegrowth, 50);
    EXPECT_EQ(state.pointsLeftText, "0");
    EXPECT_EQ(Line(kRegrowth).percentText, "100");
    EXPECT_EQ(Line(kRegrowth).abilityText,
              "Major Apotheosis(7), Cure Poison(1), Cure Disease(1), Greater Apotheosis(6), Nature's Sanction(4), "
              "Greater Reconstitution(3)), Bith's Benediction(3)");
}

TEST_F(DruidPlanner, PointsSpentOnOneLineLowerTheOthersMaximums) {
    Level(30);
    // Skill 20 uses 209 of the 464 points of level 30, which leaves 255. The share is 45.04
    // percent and is shown as 45.
    Move(kNature, 20);
    EXPECT_EQ(Line(kNature).usedText, "209");
    EXPECT_EQ(Line(kNature).percentText, "45");
    EXPECT_EQ(state.pointsLeftText, "255");
    // The maximum is not a strict limit on what can be paid: from skill 1, reaching 22 costs 252
    // and reaching 23 costs 275, yet 23 is expected with 255 left. Don't derive these values from
    // the cost sum alone.
    EXPECT_EQ(Line(kRegrowth).maximum, 23);
    EXPECT_EQ(Line(kNurture).maximum, 23);
    // A line's own maximum counts from its present skill. The steps from 21 to 30 cost 255
    // together, exactly what is left, so Nature can still reach the level.
    EXPECT_EQ(Line(kNature).maximum, 30);

    // A second line at 20 costs another 209, leaving 46. All three maximums shrink, not just that
    // of the moved line: from 20, the steps to 21 and 22 cost 43 and fit, while 23 would bring the
    // cost to 66.
    Move(kNurture, 20);
    EXPECT_EQ(state.pointsLeftText, "46");
    EXPECT_EQ(Line(kRegrowth).maximum, 10);
    EXPECT_EQ(Line(kNurture).maximum, 22);
    EXPECT_EQ(Line(kNature).maximum, 22);
    EXPECT_EQ(Line(kNurture).abilityText, "Hunter's Offense(3), Strength of the Orchard(4), Squall's Dance(3)");
    EXPECT_EQ(Line(kNature).abilityText, "Call Major Nature Spirit(4), Thornsprout(4), Corruption(5)");
}

// A run of spec levels that share one box text, with both ends included. The boundary test visits
// only the two ends, so the rows must be ascending and each must start one above the end of the
// row before, or a level in between would go unnoticed.
struct Row {
    int lowest;
    int highest;
    std::string_view text;
};

// The first row starts at 5, so the box is expected to be empty from 1 to 4; the boundary test
// takes that gap from this row's lowest value. Each text is the complete content of the box and is
// compared as a whole, so separators and punctuation count.
constexpr Row kRegrowthRows[] = {
    {5, 5, "Major Resurgance(1)"},
    {6, 6, "Major Resurgance(1), Cure Poison(1)"},
    {7, 7, "Major Resurgance(1), Cure Poison(1), Cure Disease(1)"},
    {8, 9, "Major Revival(2), Cure Poison(1), Cure Disease(1)"},
    {10, 10, "Major Revival(2), Cure Poison(1), Cure Disease(1), Greater Revival(1)"},
    {11, 11, "Major Regeneration(2), Cure Poison(1), Cure Disease(1), Greater Revival(1)"},
    {12, 13, "Major Regeneration(2), Cure Poison(1), Cure Disease(1), Greater Revival(1), Nature's Appreciation(1)"},
    {14, 14, "Major Regeneration(2), Cure Poison(1), Cure Disease(1), Greater Regeneration(2), Nature's Appreciation(1)"},
    {15, 15, "Major Regrowth(3), Cure Poison(1), Cure Disease(1), Greater Regeneration(2), Nature's Appreciation(1)"},
    {16, 18, "Major Regrowth(3), Cure Poison(1), Cure Disease(1), Greater Regeneration(2), Nature's Appreciation(1), Lesser Reconstitution(1)"},
    {19, 19, "Major Regrowth(3), Cure Poison(1), Cure Disease(1), Greater Regrowth(3), Nature's Appreciation(1), Lesser Reconstitution(1)"},
    {20, 20, "Major Restoration(4), Cure Poison(1), Cure Disease(1), Greater Regrowth(3), Nature's Appreciation(1), Lesser Reconstitution(1)"},
    {21, 22, "Major Restoration(4), Cure Poison(1), Cure Disease(1), Greater Regrowth(3), Nature's Blessing(2), Lesser Reconstitution(1)"},
    {23, 23, "Major Restoration(4), Cure Poison(1), Cure Disease(1), Greater Regrowth(3), Nature's Blessing(2), Lesser Reconstitution(1), Bith's Bension(1)"},
    {24, 24, "Major Restoration(4), Cure Poison(1), Cure Disease(1), Greater Regrowth(3), Nature's Blessing(2), Reconstitution(2), Bith's Bension(1)"},
    {25, 25, "Major Restoration(4), Cure Poison(1), Cure Disease(1), Greater Restoration(4), Nature's Blessing(2), Reconstitution(2), Bith's Bension(1)"},
    {26, 30, "Major Resuscitation(5), Cure Poison(1), Cure Disease(1), Greater Restoration(4), Nature's Blessing(2), Reconstitution(2), Bith's Bension(1)"},
    {31, 31, "Major Resuscitation(5), Cure Poison(1), Cure Disease(1), Greater Restoration(4), Nature's Esteem(3), Reconstitution(2), Bith's Bension(1)"},
    {32, 32, "Major Resuscitation(5), Cure Poison(1), Cure Disease(1), Greater Resuscitation(5), Nature's Esteem(3), Reconstitution(2), Bith's Bension(1)"},
    {33, 34, "Major Renascence(6), Cure Poison(1), Cure Disease(1), Greater Resuscitation(5), Nature's Esteem(3), Reconstitution(2), Bith's Bension(1)"},
    {35, 39, "Major Renascence(6), Cure Poison(1), Cure Disease(1), Greater Resuscitation(5), Nature's Esteem(3), Reconstitution(2), Bith's Acclaimation(2)"},
    {40, 40, "Major Renascence(6), Cure Poison(1), Cure Disease(1), Greater Resuscitation(5), Nature's Esteem(3), Greater Reconstitution(3), Bith's Acclaimation(2)"},
    {41, 41, "Major Renascence(6), Cure Poison(1), Cure Disease(1), Greater Renascence(6), Nature's Esteem(3), Greater Reconstitution(3), Bith's Acclaimation(2)"},
    {42, 42, "Major Apotheosis(7), Cure Poison(1), Cure Disease(1), Greater Renascence(6), Nature's Esteem(3), Greater Reconstitution(3), Bith's Acclaimation(2)"},
    {43, 44, "Major Apotheosis(7), Cure Poison(1), Cure Disease(1), Greater Renascence(6), Nature's Sanction(4), Greater Reconstitution(3), Bith's Acclaimation(2)"},
    {45, 49, "Major Apotheosis(7), Cure Poison(1), Cure Disease(1), Greater Renascence(6), Nature's Sanction(4), Greater Reconstitution(3), Bith's Benediction(3)"},
    {50, kOpenEnd, "Major Apotheosis(7), Cure Poison(1), Cure Disease(1), Greater Apotheosis(6), Nature's Sanction(4), Greater Reconstitution(3)), Bith's Benediction(3)"},
};

// Starting at 2 leaves spec level 1 as the only one with an empty box. Levels 9 and 10 need
// separate rows because different entries change: the Strength entry at 9 and the Hunter's entry
// at 10.
constexpr Row kNurtureRows[] = {
    {2, 4, "Hunter's Attack(1)"},
    {5, 6, "Hunter's Attack(1), Strength of the Tree(1)"},
    {7, 8, "Hunter's Attack(1), Strength of the Tree(1), Breeze's Dance(1)"},
    {9, 9, "Hunter's Attack(1), Strength of the Thicket(2), Breeze's Dance(1)"},
    {10, 12, "Hunter's Blow(2), Strength of the Thicket(2), Breeze's Dance(1)"},
    {13, 13, "Hunter's Blow(2), Strength of the Grove(3), Breeze's Dance(1)"},
    {14, 17, "Hunter's Blow(2), Strength of the Grove(3), Gust's Dance(2)"},
    {18, 18, "Hunter's Blow(2), Strength of the Orchard(4), Gust's Dance(2)"},
    {19, 19, "Hunter's Blow(2), Strength of the Orchard(4), Squall's Dance(3)"},
    {20, 24, "Hunter's Offense(3), Strength of the Orchard(4), Squall's Dance(3)"},
    {25, 28, "Hunter's Offense(3), Strength of the Wood(5), Squall's Dance(3)"},
    {29, 29, "Hunter's Offense(3), Strength of the Wood(5), Storm's Dance(4)"},
    {30, 33, "Hunter's Press(4), Strength of the Wood(5), Storm's Dance(4)"},
    {34, 38, "Hunter's Press(4), Strength of the Forest(6), Storm's Dance(4)"},
    {39, 39, "Hunter's Press(4), Strength of the Forest(6), Tornado's Dance(5)"},
    {40, 43, "Hunter's Strike(5), Strength of the Forest(6), Tornado's Dance(5)"},
    {44, 48, "Hunter's Strike(5), Strength of the Timberland(7), Tornado's Dance(5)"},
    {49, 49, "Hunter's Strike(5), Strength of the Timberland(7), Zephyr's Dance(6)"},
    {50, kOpenEnd, "Hunter's Assault(6), Strength of the Timberland(7), Zephyr's Dance(6)"},
};

// This table starts at 1, so a slider moved back to 1 must show the first row's text and not an
// empty box.
constexpr Row kNatureRows[] = {
    {1, 2, "Call Minor Nature Spirit(1)"},
    {3, 4, "Call Minor Nature Spirit(1), Briarsprout(1)"},
    {5, 5, "Call Minor Nature Spirit(1), Briarsprout(1), Contamination(1)"},
    {6, 6, "Call Minor Nature Spirit(1), Pricklesprout(2), Contamination(1)"},
    {7, 7, "Call Lesser Nature Spirit(2), Pricklesprout(2), Contamination(1)"},
    {8, 10, "Call Lesser Nature Spirit(2), Pricklesprout(2), Pollution(2)"},
    {11, 11, "Call Lesser Nature Spirit(2), Pricklesprout(2), Moldiness(3)"},
    {12, 12, "Call Nature Spirit(3), Pricklesprout(2), Moldiness(3)"},
    {13, 14, "Call Nature Spirit(3), Burrsprout(3), Moldiness(3)"},
    {15, 17, "Call Nature Spirit(3), Burrsprout(3), Wither(4)"},
    {18, 18, "Call Nature Spirit(3), Thornsprout(4), Wither(4)"},
    {19, 19, "Call Nature Spirit(3), Thornsprout(4), Corruption(5)"},
    {20, 23, "Call Major Nature Spirit(4), Thornsprout(4), Corruption(5)"},
    {24, 24, "Call Major Nature Spirit(4), Thornsprout(4), Blight(6)"},
    {25, 29, "Call Major Nature Spirit(4), Spursprout(5), Blight(6)"},
    {30, 31, "Call Major Nature Spirit(4), Spursprout(5), Dry Rot(7)"},
    {32, 33, "Call Greater Nature Spirit(5), Spursprout(5), Dry Rot(7)"},
    {34, 34, "Call Greater Nature Spirit(5), Thistlesprout(6), Dry Rot(7)"},
    {35, 40, "Call Greater Nature Spirit(5), Thistlesprout(6), Dilapidation(8)"},
    {41, 43, "Call Greater Nature Spirit(5), Thistlesprout(6), Degeneration(9)"},
    {44, 47, "Call Greater Nature Spirit(5), Spinesprout(7), Degeneration(9)"},
    {48, kOpenEnd, "Call Greater Nature Spirit(5), Spinesprout(7), Defedation(10)"},
};

// The span lets tables of different lengths share one type. It only views the rows, which is fine
// here because the constexpr arrays at namespace scope live as long as the program.
struct TableCase {
    std::size_t line;
    std::span<const Row> rows;
};

constexpr TableCase kTables[] = {{kRegrowth, kRegrowthRows}, {kNurture, kNurtureRows}, {kNature, kNatureRows}};

// Walks each line upward through its table while the other two stay at 1. The checks don't stop at
// the first mismatch, so the caption in the trace and the skill in the message are what identify a
// failing step.
TEST_F(DruidPlanner, BoxesFollowTheirTablesAtEveryRowBoundary) {
    Level(50);  // with the other lines at 1 every spec level up to 50 is in reach
    for (const TableCase& table : kTables) {
        SCOPED_TRACE(DruidProfile.lines[table.line].caption);
        // Covers the levels below the first row. Only Regrowth has any here, 2 to 4; spec level 1
        // is checked after the rows, when the slider returns.
        for (int skill = 2; skill < table.rows.front().lowest; ++skill) {
            Move(table.line, skill);
            EXPECT_EQ(Line(table.line).abilityText, "") << skill;
        }
        for (const Row& row : table.rows) {
            // Both ends are tested so that a threshold shifted by one level in either direction
            // shows up. The min keeps the open-ended last row within kLastLevel; a row for a
            // single level simply visits the same position twice.
            for (int skill : {row.lowest, std::min(row.highest, kLastLevel)}) {
                Move(table.line, skill);
                EXPECT_EQ(Line(table.line).abilityText, row.text) << skill;
            }
        }
        // No slider position goes as high as 100, so the table is asked directly to show that its
        // last row has no upper end.
        EXPECT_EQ(LookupAbility(*DruidProfile.lines[table.line].abilityTable, 100), table.rows.back().text);
        // The reset is needed for the next table as well: a line left at 50 holds all 1274 points,
        // and the other lines would then be stuck at a maximum of 1.
        Move(table.line, 1);
        EXPECT_EQ(Line(table.line).abilityText, table.rows.front().lowest > 1 ? "" : table.rows.front().text);
    }
}

// Adjacent literals join into one string, so each text has CR LF between its lines and none after
// the last. A new line of text needs the separator added to the one before it.
constexpr ExplanationCase kExplanations[] = {
    {kRegrowth, "Druid - Regrowth",
     "'Major' spells are large heals\r\n"
     "'Cure' spells remove poisons/diseases\r\n"
     "'Nature's' spells are instant free heals once every 15 min\r\n"
     "'Greater' spells are extra-large heals\r\n"
     "'Reconstitution' spells are dead-resurrection spells\r\n"
     "'Bith's' spells are instant free group heal every 20 min"},
    {kNurture, "Druid - Nurture",
     "'Hunter's' spells are attack speed buffs\r\n"
     "'Strength of the' spells are strength/constitution buffs\r\n"
     "'Dance' spells are dexterity/quickness buffs"},
    {kNature, "Druid - Nature",
     "'Call Nature Spirit' spells summon pets\r\n"
     "'sprout' spells are self-only damage shields\r\n"
     "'Contamination/Wither/Dry Rot/etc' spells are damage-over-time"},
};

// Uses a freshly loaded planner without the fixture, since neither level nor sliders matter here.
// The separate suite name is required because gtest doesn't allow TEST and TEST_F in the same
// suite.
TEST(DruidExplanations, EveryBoxShowsItsTitleAndCrLfJoinedText) {
    const PlannerState state = LoadPlanner(DruidProfile);
    ExpectExplanations(state, kExplanations);
}

}  // namespace
}  // namespace skillcalc
