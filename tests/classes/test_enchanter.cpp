// SPDX-License-Identifier: GPL-3.0-or-later
// The Enchanter planner: a caster whose three lines only the points bound.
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

// The positions must match the order of EnchanterProfile.lines, because the boundary test uses the
// same index for the slider and for the profile's caption and ability table.
constexpr std::size_t kBedazzling = 0, kEmpowering = 1, kMastery = 2;

using EnchanterPlanner = ClassPlannerTest<EnchanterProfile>;

// Relies on the fixture's starting state, so it must not call Level or Move. The text at skill 1
// comes from the Enchantment Mastery table, the only one here with a row for that level.
TEST_F(EnchanterPlanner, OpensAtLevelSixWithOnlyEnchantmentMasteryShowingASpell) {
    EXPECT_TRUE(state.blockEnabled) << "the first level change enables the block";
    EXPECT_EQ(state.totalText, "20");
    EXPECT_EQ(state.pointsLeftText, "20");
    EXPECT_FALSE(state.pointsLeftRed);
    // A line at skill 1 has used no points, so each one sees the full 20 and could go to 6, the
    // level itself.
    for (const LineState& line : state.lines) {
        EXPECT_EQ(line.maximum, 6);
        EXPECT_TRUE(line.enabled);
        EXPECT_EQ(line.skillText, "1");
        EXPECT_EQ(line.usedText, "0");
        EXPECT_EQ(line.percentText, "0");
    }
    EXPECT_EQ(Line(kBedazzling).abilityText, "");
    EXPECT_EQ(Line(kEmpowering).abilityText, "");
    EXPECT_EQ(Line(kMastery).abilityText, "Craftiness(1)");
}

// Levels 44 and 41 are chosen for their quotient: 989 / 860 is 1.15, which binary floating point
// can't hold exactly, so times 100 it falls just short and is cut to 114. Multiplying first would
// give 98900 / 860 = 115, so the order of operations is part of what is tested.
TEST_F(EnchanterPlanner, LoweringTheLevelMovesNoSliderAndDividesBeforeMultiplying) {
    Level(44);
    Move(kMastery, 44);
    EXPECT_EQ(Line(kMastery).usedText, "989");
    EXPECT_EQ(Line(kMastery).percentText, "100");
    EXPECT_FALSE(Line(kMastery).percentRed) << "exactly 100 percent is black";
    EXPECT_EQ(state.pointsLeftText, "0");
    EXPECT_FALSE(state.pointsLeftRed);
    EXPECT_EQ(Line(kMastery).abilityText, "Subdolosity(8), Fury of the Underhill(7), Splendorous Arms(8)");
    // Mastery at 44 uses 2+3+...+44 = 989, the entire budget of level 44, so the other two lines
    // can't leave skill 1.
    EXPECT_EQ(Line(kBedazzling).maximum, 1);
    EXPECT_EQ(Line(kEmpowering).maximum, 1);

    // Taken after the setup, since Level(44) and the move have advanced the counter as well.
    const auto before = state.recalculations;
    Level(41);
    EXPECT_EQ(state.recalculations - before, 3u) << "one recalculation per line, none nested";
    EXPECT_EQ(state.totalText, "860");
    // Level 41 grants 860 points and 989 remain used, hence 860 - 989 = -129. The slider and its
    // maximum stay at 44, above the level, so the plan isn't changed behind the user's back.
    EXPECT_EQ(state.pointsLeftText, "-129");
    EXPECT_TRUE(state.pointsLeftRed);
    EXPECT_EQ(Line(kMastery).position, 44);
    EXPECT_EQ(Line(kMastery).maximum, 44);
    EXPECT_EQ(Line(kMastery).percentText, "114") << "989 / 860 * 100 lies just below 115";
    EXPECT_TRUE(Line(kMastery).percentRed);
}

// Starts from the same overspent plan, 129 points over at level 41, and follows it back under
// budget.
TEST_F(EnchanterPlanner, OverBudgetSlidersMoveDownButNotUp) {
    Level(44);
    Move(kMastery, 44);
    Level(41);
    // Both targets are one step above the line's maximum, 1 and 44, so even the smallest raise
    // must be refused.
    EXPECT_FALSE(MoveSlider(state, kBedazzling, 2));
    EXPECT_FALSE(MoveSlider(state, kMastery, 45));

    // Skill 40 uses 819 of 860 points: 41 are left, and 95.2 percent is shown as 95.
    Move(kMastery, 40);
    EXPECT_EQ(Line(kMastery).percentText, "95");
    EXPECT_FALSE(Line(kMastery).percentRed);
    EXPECT_EQ(state.pointsLeftText, "41");
    EXPECT_FALSE(state.pointsLeftRed);
    // Going from 1 to 9 costs 44, slightly more than the 41 left, so this maximum doesn't promise
    // that the move can be paid. For Mastery the step to 41 costs exactly 41.
    EXPECT_EQ(Line(kBedazzling).maximum, 9);
    EXPECT_EQ(Line(kMastery).maximum, 41);
}

TEST_F(EnchanterPlanner, PointsSpentOnOneLineLowerTheOthersMaximums) {
    Level(20);
    Move(kBedazzling, 12);
    EXPECT_EQ(Line(kBedazzling).usedText, "77");
    EXPECT_EQ(Line(kBedazzling).percentText, "36");
    EXPECT_EQ(state.pointsLeftText, "132");
    EXPECT_EQ(Line(kBedazzling).abilityText, "Duplicitous Rapture(4), Distracting Scintillation(1)");
    // The steps from 13 to 20 cost 132 together, exactly the points left, so this line can still
    // reach the level. The others start from 1, where even 16 already costs 135.
    EXPECT_EQ(Line(kBedazzling).maximum, 20);
    EXPECT_EQ(Line(kEmpowering).maximum, 16);
    EXPECT_EQ(Line(kMastery).maximum, 16);

    // The second 77 points leave 55. Mastery at 10 would cost 54 and fits, while 11 would cost 65.
    Move(kEmpowering, 12);
    EXPECT_EQ(state.pointsLeftText, "55");
    EXPECT_EQ(Line(kBedazzling).maximum, 16);
    EXPECT_EQ(Line(kEmpowering).maximum, 16);
    EXPECT_EQ(Line(kMastery).maximum, 10);
    EXPECT_EQ(Line(kEmpowering).abilityText,
              "Aura of Reflection(3), Lesser Effervescence(1), Disenchanting Emanation(2)");
}

// Both bounds belong to the row. The text is a view of a string literal, so nothing is copied and
// it stays valid for the whole run.
struct Row {
    int lowest;
    int highest;
    std::string_view text;
};

// Entries differ in when they begin: the second one joins at 7, so the rows below that hold a
// single entry without a separator.
constexpr Row kBedazzlingRows[] = {
    {2, 4, "Misleading Rapture(1)"},
    {5, 6, "Delusional Rapture(2)"},
    {7, 7, "Delusional Rapture(2), Distracting Scintillation(1)"},
    {8, 11, "Mystifying Rapture(3), Distracting Scintillation(1)"},
    {12, 13, "Duplicitous Rapture(4), Distracting Scintillation(1)"},
    {14, 15, "Duplicitous Rapture(4), Soporific Scintillation(2)"},
    {16, 19, "Illusory Rapture(5), Soporific Scintillation(2)"},
    {20, 21, "Illusory Rapture(5), Blinding Scintillation(3)"},
    {22, 26, "Deceiving Rapture(6), Blinding Scintillation(3)"},
    {27, 27, "Deceiving Rapture(6), Disturbing Scintillation(5)"},
    {28, 34, "Beguiling Rapture(7), Disturbing Scintillation(5)"},
    {35, 35, "Phantom Rapture(8), Disturbing Scintillation(5)"},
    {36, 44, "Phantom Rapture(8), Perturbing Scintillation(6)"},
    {45, 47, "Insidious Rapture(9), Perturbing Scintillation(6)"},
    {48, kOpenEnd, "Insidious Rapture(9), Agitating Scintillation(7)"},
};

// At 11 only the number behind Disenchanting Emanation changes, from 1 to 2, so that step needs
// its own row although the names stay the same. At 15 two entries change at once and share one
// boundary.
constexpr Row kEmpoweringRows[] = {
    {2, 4, "Aura of Echoing(1)"},
    {5, 5, "Aura of Echoing(1), Lesser Effervescence(1)"},
    {6, 6, "Greater Aura of Echoing(2), Lesser Effervescence(1)"},
    {7, 8, "Greater Aura of Echoing(2), Lesser Effervescence(1), Disenchanting Emanation(1)"},
    {9, 10, "Aura of Reflection(3), Lesser Effervescence(1), Disenchanting Emanation(1)"},
    {11, 13, "Aura of Reflection(3), Lesser Effervescence(1), Disenchanting Emanation(2)"},
    {14, 14, "Greater Aura of Reflection(4), Lesser Effervescence(1), Disenchanting Emanation(2)"},
    {15, 19, "Greater Aura of Reflection(4), Effervescence(2), Disenchanting Discharge(3)"},
    {20, 21, "Greater Aura of Reflection(4), Effervescence(2), Disenchanting Discharge(4)"},
    {22, 24, "Aura of Resonation(5), Effervescence(2), Disenchanting Discharge(4)"},
    {25, 25, "Aura of Resonation(5), Greater Effervescence(3), Disenchanting Discharge(4)"},
    {26, 29, "Aura of Resonation(5), Greater Effervescence(3), Disenchanting Burst(5)"},
    {30, 31, "Greater Aura of Resonation(6), Greater Effervescence(3), Disenchanting Burst(5)"},
    {32, 34, "Greater Aura of Resonation(6), Greater Effervescence(3), Disenchanting Burst(6)"},
    {35, 38, "Greater Aura of Resonation(6), Superior Effervescence(4), Disenchanting Burst(6)"},
    {39, 39, "Greater Aura of Resonation(6), Superior Effervescence(4), Disenchanting Eruption(7)"},
    {40, 44, "Aura of Reverberation(7), Superior Effervescence(4), Disenchanting Eruption(7)"},
    {45, 47, "Aura of Reverberation(7), Maximum Effervescence(5), Disenchanting Eruption(7)"},
    {48, 49, "Aura of Reverberation(7), Maximum Effervescence(5), Disenchanting Eruption(8)"},
    {50, kOpenEnd, "Greater Aura of Reverberation(8), Maximum Effervescence(5), Disenchanting Eruption(8)"},
};

// The last row begins at 44, the skill used in the level tests above, so a change to its text must
// be made there too.
constexpr Row kEnchantmentMasteryRows[] = {
    {1, 2, "Craftiness(1)"},
    {3, 3, "Craftiness(1), Strength of the Underhill(1)"},
    {4, 4, "Craftiness(1), Strength of the Underhill(1), Twinkling Arms(1)"},
    {5, 6, "Subtlety(2), Strength of the Underhill(1), Twinkling Arms(1)"},
    {7, 7, "Subtlety(2), Vigor of the Underhill(2), Twinkling Arms(1)"},
    {8, 8, "Subtlety(2), Vigor of the Underhill(2), Glossed Arms(2)"},
    {9, 10, "Cunning(3), Vigor of the Underhill(2), Glossed Arms(2)"},
    {11, 11, "Cunning(3), Vigor of the Underhill(2), Shining Arms(3)"},
    {12, 12, "Cunning(3), Zest of the Underhill(3), Shining Arms(3)"},
    {13, 14, "Slyness(4), Zest of the Underhill(3), Shining Arms(3)"},
    {15, 17, "Slyness(4), Zest of the Underhill(3), Shimmering Arms(4)"},
    {18, 18, "Slyness(4), Power of the Underhill(4), Shimmering Arms(4)"},
    {19, 19, "Trickiness(5), Power of the Underhill(4), Shimmering Arms(4)"},
    {20, 23, "Trickiness(5), Power of the Underhill(4), Glowing Arms(5)"},
    {24, 24, "Trickiness(5), Vim of the Underhill(5), Glowing Arms(5)"},
    {25, 25, "Wiliness(6), Vim of the Underhill(5), Glowing Arms(5)"},
    {26, 31, "Wiliness(6), Vim of the Underhill(5), Glittering Arms(6)"},
    {32, 32, "Wiliness(6), Force of the Underhill(6), Glittering Arms(6)"},
    {33, 33, "Guile(7), Force of the Underhill(6), Glittering Arms(6)"},
    {34, 41, "Guile(7), Force of the Underhill(6), Brilliant Arms(7)"},
    {42, 42, "Guile(7), Fury of the Underhill(7), Brilliant Arms(7)"},
    {43, 43, "Subdolosity(8), Fury of the Underhill(7), Brilliant Arms(7)"},
    {44, kOpenEnd, "Subdolosity(8), Fury of the Underhill(7), Splendorous Arms(8)"},
};

// A common shape for tables of different lengths, so that one loop can check them all.
struct TableCase {
    std::size_t line;
    std::span<const Row> rows;
};

constexpr TableCase kTables[] = {{kBedazzling, kBedazzlingRows}, {kEmpowering, kEmpoweringRows}, {kMastery, kEnchantmentMasteryRows}};

// Level 50 must be set before any slider moves, since at the starting level of 6 the higher rows
// are out of reach. Each line is then run through its rows alone, with the others at 1.
TEST_F(EnchanterPlanner, BoxesFollowTheirTablesAtEveryRowBoundary) {
    Level(50);  // with the other lines at 1 every spec level up to 50 is in reach
    for (const TableCase& table : kTables) {
        SCOPED_TRACE(EnchanterProfile.lines[table.line].caption);
        for (int skill = 2; skill < table.rows.front().lowest; ++skill) {
            Move(table.line, skill);
            EXPECT_EQ(Line(table.line).abilityText, "") << skill;
        }
        for (const Row& row : table.rows) {
            // Checks the first and last level of the row. For the open-ended row, min replaces its
            // upper end with kLastLevel when that is lower, so the slider is not sent past the
            // last level.
            for (int skill : {row.lowest, std::min(row.highest, kLastLevel)}) {
                Move(table.line, skill);
                EXPECT_EQ(Line(table.line).abilityText, row.text) << skill;
            }
        }
        // Asks the profile's table itself about level 100, beyond the sliders, to confirm that the
        // final text continues without limit.
        EXPECT_EQ(LookupAbility(*EnchanterProfile.lines[table.line].abilityTable, 100), table.rows.back().text);
        // Returns the points before the next line is tested; with this line still at 50, nothing
        // would be left for the others.
        Move(table.line, 1);
        EXPECT_EQ(Line(table.line).abilityText, table.rows.front().lowest > 1 ? "" : table.rows.front().text);
    }
}

// The compiler joins the neighbouring literals, so a missing comma between title and text would
// silently merge them, and a missing CR LF would run two lines together.
constexpr ExplanationCase kExplanations[] = {
    {kBedazzling, "Enchanter - Bedazzling",
     "'Rapture' spells are direct damage\r\n"
     "'Scintillation' spells are attack speed debuffs"},
    {kEmpowering, "Enchanter - Empowering",
     "'Aura' spells are pet-only damage shields\r\n"
     "'Effervescence' spells are running-speed buffs\r\n"
     "'Disenchanting' spells are point blank area effect spells"},
    {kMastery, "Enchanter - Enchantment Mastery",
     "'Craftiness/Slyness/Guile/etc' spells are pet-only dexterity buffs\r\n"
     "'Arms' spells are damage-add buffs\r\n"
     "'of the Underhill' buffs are pet-only strength buffs"},
};

// Checks all boxes on a newly loaded planner, so the result doesn't depend on any level or slider
// change made by the fixture tests.
TEST(EnchanterExplanations, EveryBoxShowsItsTitleAndCrLfJoinedText) {
    const PlannerState state = LoadPlanner(EnchanterProfile);
    ExpectExplanations(state, kExplanations);
}

}  // namespace
}  // namespace skillcalc
