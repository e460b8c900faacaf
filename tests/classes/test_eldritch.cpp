// SPDX-License-Identifier: GPL-3.0-or-later
// The Eldritch planner: a caster whose three lines only the points bound.
// Lowering the level moves no slider, so a plan can end far over budget with
// shares far above 100 percent; the tables are checked at every row boundary.
#include "Catalogue.h"
#include "Planner.h"
#include "ClassChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string_view>

namespace skillcalc {
namespace {

// The values are positions in EldritchProfile.lines and are passed to Line, Move and MoveSlider as
// well. They tie each expected table and explanation below to its line, so they must keep the
// profile's order.
constexpr std::size_t kShadow = 0, kVacuum = 1, kVoid = 2;

using EldritchPlanner = ClassPlannerTest<EldritchProfile>;

// Vacuumancy's table is the only one of the three that begins at spec level 1. The other two begin
// at 2, so their boxes are empty until their sliders move.
TEST_F(EldritchPlanner, OpensAtLevelSixWithOnlyVacuumancyShowingASpell) {
    EXPECT_TRUE(state.blockEnabled) << "the first level change enables the block";
    EXPECT_EQ(state.totalText, "20");
    EXPECT_EQ(state.pointsLeftText, "20");
    EXPECT_FALSE(state.pointsLeftRed);
    // The loop holds for all lines alike because at the start none has spent anything: each could
    // take the full 20 points, which is the price of going from 1 to 6.
    for (const LineState& line : state.lines) {
        EXPECT_EQ(line.maximum, 6);
        EXPECT_TRUE(line.enabled);
        EXPECT_EQ(line.skillText, "1");
        EXPECT_EQ(line.usedText, "0");
        EXPECT_EQ(line.percentText, "0");
    }
    EXPECT_EQ(Line(kShadow).abilityText, "");
    EXPECT_EQ(Line(kVacuum).abilityText, "Lesser Ensnaring Blast(1)");
    EXPECT_EQ(Line(kVoid).abilityText, "");
}

// The budget of level 50 is 2+3+...+50 = 1274, the exact price of one line at 50. Each maximum
// therefore reaches 50 as long as the other lines stay at 1; the three can't all be there
// together.
TEST_F(EldritchPlanner, LevelFiftyLetsEveryLineReachFifty) {
    Level(50);
    EXPECT_EQ(state.totalText, "1274");
    for (const LineState& line : state.lines) EXPECT_EQ(line.maximum, 50);
}

// Sits exactly on the edge between black and red: 1274 of 1274 points used gives 100 percent and 0
// left, and neither may count as overspent.
TEST_F(EldritchPlanner, OneLineAtTheLevelTakesEveryPointAndStaysBlack) {
    Level(50);
    Move(kShadow, 50);
    EXPECT_EQ(Line(kShadow).usedText, "1274");
    EXPECT_EQ(Line(kShadow).percentText, "100");
    EXPECT_FALSE(Line(kShadow).percentRed) << "exactly 100 percent is black";
    EXPECT_EQ(state.pointsLeftText, "0");
    EXPECT_FALSE(state.pointsLeftRed);
    EXPECT_EQ(Line(kShadow).abilityText, "Shadowdoom(9), Extinguish Sight(8), Paralyzing Cloud(5)");
    // The full line keeps its maximum at its own position, while the untouched lines drop from 50
    // to 1 because no point is left for their first step.
    EXPECT_EQ(Line(kShadow).maximum, 50);
    EXPECT_EQ(Line(kVacuum).maximum, 1);
    EXPECT_EQ(Line(kVoid).maximum, 1);
}

// Takes the widest gap, from level 50 down to 6. The budget falls to 20 while 1274 points stay
// used, which gives 20 - 1274 = -1254 left and a share of 63.7 times 100 = 6370 percent.
TEST_F(EldritchPlanner, LoweringTheLevelMovesNoSliderAndShowsTheOverspendInRed) {
    Level(50);
    Move(kShadow, 50);
    // Read just before the level change, so that the recalculations caused by the setup above
    // don't count.
    const auto before = state.recalculations;
    Level(6);
    EXPECT_EQ(state.recalculations - before, 3u) << "one recalculation per line, none nested";
    // Position, maximum, skill and box all stay at 50 even though the level is 6; only the budget
    // and the values derived from it change.
    EXPECT_EQ(Line(kShadow).position, 50);
    EXPECT_EQ(Line(kShadow).maximum, 50);
    EXPECT_EQ(Line(kShadow).skillText, "50");
    EXPECT_EQ(Line(kShadow).usedText, "1274");
    EXPECT_EQ(Line(kShadow).percentText, "6370");
    EXPECT_TRUE(Line(kShadow).percentRed);
    EXPECT_EQ(Line(kShadow).abilityText, "Shadowdoom(9), Extinguish Sight(8), Paralyzing Cloud(5)");
    EXPECT_EQ(state.totalText, "20");
    EXPECT_EQ(state.pointsLeftText, "-1254");
    EXPECT_TRUE(state.pointsLeftRed);
    EXPECT_EQ(Line(kVacuum).maximum, 1);
    EXPECT_EQ(Line(kVoid).maximum, 1);
}

// The order of the arithmetic is visible in the result. 189 / 20 is 9.45, which has no exact
// binary form, so multiplying by 100 lands just under 945 and dropping the fraction gives 944.
// Multiplying first would give 18900 / 20 = 945, so rearranging the formula breaks this test.
TEST_F(EldritchPlanner, PercentDividesBeforeItMultiplies) {
    Level(19);
    Move(kShadow, 19);
    EXPECT_EQ(Line(kShadow).usedText, "189");
    EXPECT_EQ(Line(kShadow).percentText, "100");
    Level(6);
    EXPECT_EQ(Line(kShadow).percentText, "944") << "189 / 20 * 100 lies just below 945";
    EXPECT_TRUE(Line(kShadow).percentRed);
    EXPECT_EQ(state.pointsLeftText, "-169");
    EXPECT_TRUE(state.pointsLeftRed);
}

// Overspends by moving a slider, where the tests above do it by lowering the level. Skill 35 uses
// 629 of 1274 points, so 645 are left and the share of 49.4 percent is shown as 49.
TEST_F(EldritchPlanner, OverBudgetHoldsEveryMaximumAtItsSkillUntilPointsAreFreed) {
    Level(50);
    Move(kVacuum, 35);
    EXPECT_EQ(Line(kVacuum).usedText, "629");
    EXPECT_EQ(Line(kVacuum).percentText, "49");
    EXPECT_EQ(state.pointsLeftText, "645");
    // Reaching 36 from 1 costs 665, which is 20 more than the 645 left, and still 36 is the
    // expected maximum. The next move relies on this to go over budget.
    EXPECT_EQ(Line(kShadow).maximum, 36);
    EXPECT_EQ(Line(kVoid).maximum, 36);

    Move(kShadow, 36);  // a jump may cost more than is left
    EXPECT_EQ(Line(kShadow).usedText, "665");
    EXPECT_EQ(Line(kShadow).percentText, "52");
    // 645 - 665 = -20. The level hasn't changed, so the red state here comes from the move alone.
    EXPECT_EQ(state.pointsLeftText, "-20");
    EXPECT_TRUE(state.pointsLeftRed);
    // Once the points are negative, each maximum equals the line's present skill: 36, 35 and 1.
    // That is why both raises below are refused, even the one by a single step.
    EXPECT_EQ(Line(kShadow).maximum, 36);
    EXPECT_EQ(Line(kVacuum).maximum, 35);
    EXPECT_EQ(Line(kVoid).maximum, 1);
    EXPECT_FALSE(MoveSlider(state, kVoid, 2));
    EXPECT_FALSE(MoveSlider(state, kShadow, 37));

    // Going down from 35 to 34 gives back the 35 points of that step, so -20 becomes 15 and the
    // red clears.
    Move(kVacuum, 34);
    EXPECT_EQ(state.pointsLeftText, "15");
    EXPECT_FALSE(state.pointsLeftRed);
    // With 15 points left, Void can go from 1 to 5 for 14, while 6 would cost 20. Vacuumancy can't
    // return to 35, since that step costs 35, so its maximum follows it down to 34.
    EXPECT_EQ(Line(kVoid).maximum, 5);
    EXPECT_EQ(Line(kVacuum).maximum, 34);
}

// One box text and the inclusive range of spec levels that show it. The unnamed namespace keeps
// this type and the tables local to this source file, so equal names elsewhere don't clash.
struct Row {
    int lowest;
    int highest;
    std::string_view text;
};

// Spec level 1 has no row and must show an empty box. Single-level rows such as 2, 3 and 4 are
// needed where each level adds an entry; 6 and 7 share a row because nothing changes between them.
constexpr Row kShadowControl[] = {
    {2, 2, "Shadowburst(1)"},
    {3, 3, "Shadowburst(1), Negate Sight(1)"},
    {4, 4, "Shadowburst(1), Negate Sight(1), Paralyzing Wind(1)"},
    {5, 5, "Shadowblast(2), Negate Sight(1), Paralyzing Wind(1)"},
    {6, 7, "Shadowblast(2), Nullify Sight(2), Paralyzing Wind(1)"},
    {8, 8, "Shadowcharge(3), Nullify Sight(2), Paralyzing Wind(1)"},
    {9, 11, "Shadowcharge(3), Obliviate Sight(3), Paralyzing Wind(1)"},
    {12, 12, "Shadowshock(4), Obliviate Sight(3), Paralyzing Wind(1)"},
    {13, 14, "Shadowshock(4), Destroy Sight(4), Paralyzing Wind(1)"},
    {15, 15, "Shadowshock(4), Destroy Sight(4), Paralyzing Veil(2)"},
    {16, 17, "Shadowsmash(5), Destroy Sight(4), Paralyzing Veil(2)"},
    {18, 21, "Shadowsmash(5), Abrogate Sight(5), Paralyzing Veil(2)"},
    {22, 24, "Shadowcrash(6), Abrogate Sight(5), Paralyzing Veil(2)"},
    {25, 25, "Shadowcrash(6), Blank Sight(6), Paralyzing Veil(2)"},
    {26, 27, "Shadowcrash(6), Blank Sight(6), Paralyzing Cloak(3)"},
    {28, 34, "Shadowforce(7), Blank Sight(6), Paralyzing Cloak(3)"},
    {35, 35, "Shadowcrush(8), Blank Sight(6), Paralyzing Cloak(3)"},
    {36, 36, "Shadowcrush(8), Obliterate Sight(7), Paralyzing Cloak(3)"},
    {37, 44, "Shadowcrush(8), Obliterate Sight(7), Paralyzing Sphere(4)"},
    {45, 45, "Shadowdoom(9), Obliterate Sight(7), Paralyzing Sphere(4)"},
    {46, 46, "Shadowdoom(9), Extinguish Sight(8), Paralyzing Sphere(4)"},
    {47, kOpenEnd, "Shadowdoom(9), Extinguish Sight(8), Paralyzing Cloud(5)"},
};

// Begins at 1 and gains its fourth entry at 6. Between 8 and 9 the first entry changes its name
// but keeps the number 2, so a comparison of the numbers alone would miss that step.
constexpr Row kVacuumancy[] = {
    {1, 1, "Lesser Ensnaring Blast(1)"},
    {2, 2, "Lesser Ensnaring Blast(1), Lesser Mana Ripple(1)"},
    {3, 4, "Lesser Ensnaring Blast(1), Lesser Mana Ripple(1), Lesser Strength Dispersal(1)"},
    {5, 5, "Ensnaring Blast(2), Lesser Mana Ripple(1), Lesser Strength Dispersal(1)"},
    {6, 6, "Ensnaring Blast(2), Lesser Mana Ripple(1), Lesser Strength Dispersal(1), Entropic Affliction(1)"},
    {7, 7, "Ensnaring Blast(2), Mana Ripple(2), Lesser Strength Dispersal(1), Entropic Affliction(1)"},
    {8, 8, "Ensnaring Blast(2), Mana Ripple(2), Disperse Strength(2), Entropic Affliction(1)"},
    {9, 10, "Greater Ensnaring Blast(2), Mana Ripple(2), Disperse Strength(2), Entropic Affliction(1)"},
    {11, 11, "Greater Ensnaring Blast(2), Mana Eddy(3), Disperse Strength(2), Entropic Affliction(1)"},
    {12, 12, "Greater Ensnaring Blast(2), Mana Eddy(3), Lesser Vigor Dispersal(3), Entropic Affliction(1)"},
    {13, 14, "Entangling Blast(3), Mana Eddy(3), Lesser Vigor Dispersal(3), Entropic Affliction(1)"},
    {15, 15, "Entangling Blast(3), Mana Splash(4), Lesser Vigor Dispersal(3), Entropic Affliction(1)"},
    {16, 16, "Entangling Blast(3), Mana Splash(4), Lesser Vigor Dispersal(3), Entropic Sickness(2)"},
    {17, 17, "Greater Entangling Blast(4), Mana Splash(4), Lesser Vigor Dispersal(3), Entropic Sickness(2)"},
    {18, 19, "Greater Entangling Blast(4), Mana Splash(4), Disperse Vigor(4), Entropic Sickness(2)"},
    {20, 22, "Greater Entangling Blast(4), Mana Burst(5), Disperse Vigor(4), Entropic Sickness(2)"},
    {23, 25, "Webbing Blast(5), Mana Burst(5), Disperse Vigor(4), Entropic Sickness(2)"},
    {26, 26, "Webbing Blast(5), Mana Flux(6), Disperse Vigor(4), Entropic Sickness(2)"},
    {27, 27, "Webbing Blast(5), Mana Flux(6), Disperse Vigor(4), Entropic Illness(3)"},
    {28, 31, "Webbing Blast(5), Mana Flux(6), Lesser Health Dispersal(5), Entropic Illness(3)"},
    {32, 32, "Webbing Blast(5), Mana Billow(7), Lesser Health Dispersal(5), Entropic Illness(3)"},
    {33, 36, "Greater Webbing Blast(6), Mana Billow(7), Lesser Health Dispersal(5), Entropic Illness(3)"},
    {37, 37, "Greater Webbing Blast(6), Mana Billow(7), Lesser Health Dispersal(5), Entropic Disease(4)"},
    {38, 38, "Greater Webbing Blast(6), Mana Billow(7), Disperse Health(6), Entropic Disease(4)"},
    {39, 40, "Greater Webbing Blast(6), Mana Surge(8), Disperse Health(6), Entropic Disease(4)"},
    {41, 46, "Demobilizing Blast(7), Mana Surge(8), Disperse Health(6), Entropic Disease(4)"},
    {47, 47, "Demobilizing Blast(7), Mana Surge(8), Disperse Health(6), Entropic Pestilence(5)"},
    {48, 48, "Demobilizing Blast(7), Mana Flood(9), Disperse Health(6), Entropic Pestilence(5)"},
    {49, 49, "Demobilizing Blast(7), Mana Flood(9), Greater Vitality Dispersal(7), Entropic Pestilence(5)"},
    {50, kOpenEnd, "Greater Demobilizing Blast(7), Mana Flood(9), Greater Vitality Dispersal(7), Entropic Pestilence(5)"},
};

// The last row begins at 46, so its two checked ends are 46 and the last level, which shows that
// the text holds over that whole stretch.
constexpr Row kVoidMastery[] = {
    {2, 2, "Nil Bolt(1)"},
    {3, 3, "Nil Bolt(1), Lesser Null Squall(1)"},
    {4, 4, "Void Bolt(2), Lesser Null Squall(1)"},
    {5, 6, "Void Bolt(2), Null Squall(2)"},
    {7, 7, "Negative Bolt(3), Null Squall(2)"},
    {8, 11, "Negative Bolt(3), Lesser Null Storm(3)"},
    {12, 12, "Abrogation Bolt(4), Lesser Null Storm(3)"},
    {13, 16, "Abrogation Bolt(4), Null Storm(4)"},
    {17, 17, "Null Bolt(5), Null Storm(4)"},
    {18, 23, "Null Bolt(5), Lesser Null Ebullition(5)"},
    {24, 24, "Oblivion Bolt(6), Lesser Null Ebullition(5)"},
    {25, 30, "Oblivion Bolt(6), Null Ebullition(6)"},
    {31, 31, "Annihilation Bolt(7), Null Ebullition(6)"},
    {32, 37, "Annihilation Bolt(7), Lesser Null Tempest(7)"},
    {38, 43, "Obliteration Bolt(8), Lesser Null Tempest(7)"},
    {44, 45, "Obliteration Bolt(8), Null Tempest(8)"},
    {46, kOpenEnd, "Bolt of Uncreation(9), Null Tempest(8)"},
};

// Pairs a line index with a view of its rows. The array behind the view must outlive it, so point
// it only at static tables like those above.
struct TableCase {
    std::size_t line;
    std::span<const Row> rows;
};

constexpr TableCase kTables[] = {{kShadow, kShadowControl}, {kVacuum, kVacuumancy}, {kVoid, kVoidMastery}};

// Moves one slider at a time through its rows in ascending order. No loop for levels below the
// first row is needed, as the tables start at 1 or 2 and level 1 is checked at the end.
TEST_F(EldritchPlanner, BoxesFollowTheirTablesAtEveryRowBoundary) {
    Level(50);  // with the other lines at 1 every spec level up to 50 is in reach
    for (const TableCase& table : kTables) {
        SCOPED_TRACE(EldritchProfile.lines[table.line].caption);
        for (const Row& row : table.rows) {
            // For the row from 28 to 34 this visits 28 and 34, and the next row then checks 35, so
            // each change of text is tested on both sides.
            for (int skill : {row.lowest, std::min(row.highest, kLastLevel)}) {
                Move(table.line, skill);
                EXPECT_EQ(Line(table.line).abilityText, row.text) << skill;
            }
        }
        EXPECT_EQ(LookupAbility(*EldritchProfile.lines[table.line].abilityTable, 100), table.rows.back().text);
        // Has to come last in the loop: it frees the points spent on this line, without which the
        // next table's line could not leave 1. The expected text is empty unless the table has a
        // row for spec level 1.
        Move(table.line, 1);
        EXPECT_EQ(Line(table.line).abilityText, table.rows.front().lowest > 1 ? "" : table.rows.front().text)
            << "back at 1 the box shows the spec level 1 text again";
    }
}

// Each entry names the line, the title and the full text. The CR LF pairs are part of the expected
// value, so a bare line feed would not match.
constexpr ExplanationCase kExplanations[] = {
    {kShadow, "Eldritch - Shadow Control",
     "'Shadow' spells are direct damage\r\n"
     "'Sight' spells are dexterity/quickness debuffs\r\n"
     "'Paralyzing' spells are area effect stuns"},
    {kVacuum, "Eldritch - Vacuumancy",
     "'Blast' spells are direct damage with speed reduction\r\n"
     "'Mana' spells are point blank area effect\r\n"
     "'Dispersal' spells are strength/constitution debuffs\r\n"
     "'Entropic' spells are disease spells"},
    {kVoid, "Eldritch - Void Mastery",
     "'Bolt' spells are bolt-style damage\r\n"
     "'Null' spells are area-effect direct damage"},
};

TEST(EldritchExplanations, EveryBoxShowsItsTitleAndCrLfJoinedText) {
    const PlannerState state = LoadPlanner(EldritchProfile);
    ExpectExplanations(state, kExplanations);
}

}  // namespace
}  // namespace skillcalc
