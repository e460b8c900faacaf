// SPDX-License-Identifier: GPL-3.0-or-later
// The Mentalist planner: a caster whose three lines only the points bound.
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

// Level and slider changes are run against a budget that equals the cost of one line at the
// character level, and the resulting maxima, shares and box texts are compared. Within a test the
// steps share one planner state, so what one line spends decides how far the others can go. The
// row arrays further down list the expected box text for ranges of spec levels, and one loop
// drives the sliders through them. The constants index MentalistProfile.lines.
constexpr std::size_t kIllusions = 0, kHolism = 1, kMindMastery = 2;

using MentalistPlanner = ClassPlannerTest<MentalistProfile>;

TEST_F(MentalistPlanner, OpensAtLevelSixWithOnlyIllusionsEmpty) {
    EXPECT_TRUE(state.blockEnabled) << "the first level change enables the block";
    EXPECT_EQ(state.totalText, "20");
    EXPECT_EQ(state.pointsLeftText, "20");
    EXPECT_FALSE(state.pointsLeftRed);
    for (const LineState& line : state.lines) {
        EXPECT_EQ(line.maximum, 6);
        EXPECT_TRUE(line.enabled);
        EXPECT_EQ(line.skillText, "1");
        EXPECT_EQ(line.usedText, "0");
        EXPECT_EQ(line.percentText, "0");
    }
    EXPECT_EQ(Line(kIllusions).abilityText, "");
    EXPECT_EQ(Line(kHolism).abilityText, "Lesser Mind Jolt(1)");
    EXPECT_EQ(Line(kMindMastery).abilityText, "Enfeeble Mind(1)");
}

TEST_F(MentalistPlanner, LoweringTheLevelMovesNoSliderAndDividesBeforeMultiplying) {
    // The total at level 24 is 299, exactly the cost of spec level 24 (24 * 25 / 2 - 1). One line
    // can therefore use up the whole budget, which gives the edge case of a 100 percent share with
    // 0 points left.
    Level(24);
    Move(kIllusions, 24);
    EXPECT_EQ(Line(kIllusions).usedText, "299");
    EXPECT_EQ(Line(kIllusions).percentText, "100");
    EXPECT_FALSE(Line(kIllusions).percentRed) << "exactly 100 percent is black";
    EXPECT_EQ(state.pointsLeftText, "0");
    EXPECT_FALSE(state.pointsLeftRed);
    EXPECT_EQ(Line(kIllusions).abilityText, "Glittering Visions(6), Imaginary Enemy(3)");
    // Nothing is left to spend, so the two untouched lines are held at 1, the spec level that
    // costs nothing.
    EXPECT_EQ(Line(kHolism).maximum, 1);
    EXPECT_EQ(Line(kMindMastery).maximum, 1);

    // The counter keeps running from the calls above, so only the difference shows what this one
    // level change did.
    const auto before = state.recalculations;
    Level(11);
    EXPECT_EQ(state.recalculations - before, 3u) << "one recalculation per line, none nested";
    EXPECT_EQ(state.totalText, "65");
    EXPECT_EQ(state.pointsLeftText, "-234");
    EXPECT_TRUE(state.pointsLeftRed);
    // No level cap applies to this line, so it stays at 24 on a level 11 character. The missing
    // points only hold its maximum at the spec level it already has.
    EXPECT_EQ(Line(kIllusions).position, 24);
    EXPECT_EQ(Line(kIllusions).maximum, 24);
    // The order of the arithmetic shows here: 299 / 65 is 4.6, which floating point cannot hold
    // exactly, and times 100 it falls just short of 460 and is cut to 459. Multiplying first would
    // give 29900 / 65 = 460.
    EXPECT_EQ(Line(kIllusions).percentText, "459") << "299 / 65 * 100 lies just below 460";
    EXPECT_TRUE(Line(kIllusions).percentRed);
    EXPECT_EQ(Line(kIllusions).abilityText, "Glittering Visions(6), Imaginary Enemy(3)");
}

TEST_F(MentalistPlanner, AJumpPastTheBudgetHoldsEveryMaximumAtItsSkill) {
    Level(50);
    Move(kMindMastery, 40);
    EXPECT_EQ(Line(kMindMastery).usedText, "819");
    EXPECT_EQ(Line(kMindMastery).percentText, "64");
    EXPECT_EQ(state.pointsLeftText, "455");
    EXPECT_EQ(Line(kMindMastery).abilityText, "Lock Mind(6), Major Somatic Revival(8), Derangment(7)");
    EXPECT_EQ(Line(kIllusions).maximum, 30);
    EXPECT_EQ(Line(kHolism).maximum, 30);

    // Holism may go to 30 because that is its maximum, yet 30 costs 464 and only 455 points are
    // left. This one move puts the plan 9 points over budget.
    Move(kHolism, 30);
    EXPECT_EQ(Line(kHolism).usedText, "464");
    EXPECT_EQ(Line(kHolism).percentText, "36");
    EXPECT_EQ(state.pointsLeftText, "-9");
    EXPECT_TRUE(state.pointsLeftRed);
    EXPECT_EQ(Line(kHolism).abilityText, "Lesser Mind Shriek(7), Restorative Trance(2)");
    // Over budget, each maximum equals the line's own spec level: 1, 30 and 40. Sliders can still
    // go down to free points, but the two attempts to go up are refused.
    EXPECT_EQ(Line(kIllusions).maximum, 1);
    EXPECT_EQ(Line(kHolism).maximum, 30);
    EXPECT_EQ(Line(kMindMastery).maximum, 40);
    EXPECT_FALSE(MoveSlider(state, kIllusions, 2));
    EXPECT_FALSE(MoveSlider(state, kHolism, 31));

    // Giving up spec level 30 returns its 30 points, so -9 becomes 21. That lifts the Illusions
    // maximum from 1 to 6, which costs 20.
    Move(kHolism, 29);
    EXPECT_EQ(state.pointsLeftText, "21");
    EXPECT_FALSE(state.pointsLeftRed);
    EXPECT_EQ(Line(kIllusions).maximum, 6);
}

// Both ends are inclusive. The loop below probes just these two ends, so a range must be split
// wherever the text changes, even if a row then covers a single spec level.
struct Row {
    int lowest;
    int highest;
    std::string_view text;
};

// Two spell chains share the box, and a new row starts when either one advances: from 16 to 17
// only the Enemy part moves from 2 to 3, while Visions stays at 5. There is no row for spec level
// 1, where the box is empty.
constexpr Row kIllusionsRows[] = {
    {2, 3, "Twinkling Visions(1)"},
    {4, 4, "Twinkling Visions(1), Illusory Enemy(1)"},
    {5, 7, "Sparkling Visions(2), Illusory Enemy(1)"},
    {8, 9, "Shimmering Visions(3), Illusory Enemy(1)"},
    {10, 11, "Shimmering Visions(3), Fabricated Enemy(2)"},
    {12, 15, "Glimmering Visions(4), Fabricated Enemy(2)"},
    {16, 16, "Scintillating Visions(5), Fabricated Enemy(2)"},
    {17, 21, "Scintillating Visions(5), Imaginary Enemy(3)"},
    {22, 24, "Glittering Visions(6), Imaginary Enemy(3)"},
    {25, 27, "Glittering Visions(6), Phantom Enemy(4)"},
    {28, 32, "Radiant Visions(7), Phantom Enemy(4)"},
    {33, 34, "Radiant Visions(7), Ghostly Enemy(5)"},
    {35, 41, "Bedazzling Visions(8), Ghostly Enemy(5)"},
    {42, 44, "Bedazzling Visions(8), Dream Enemy(6)"},
    {45, kOpenEnd, "Coruscating Visions(9), Dream Enemy(6)"},
};

constexpr Row kHolismRows[] = {
    {1, 3, "Lesser Mind Jolt(1)"},
    {4, 7, "Mind Jolt(2)"},
    {8, 9, "Lesser Mind Blast(3)"},
    {10, 11, "Lesser Mind Blast(3), Curative Trance(1)"},
    {12, 15, "Mind Blast(4), Curative Trance(1)"},
    {16, 20, "Lesser Mind Scream(5), Curative Trance(1)"},
    {21, 21, "Lesser Mind Scream(5), Restorative Trance(2)"},
    {22, 27, "Mind Scream(6), Restorative Trance(2)"},
    {28, 31, "Lesser Mind Shriek(7), Restorative Trance(2)"},
    {32, 34, "Lesser Mind Shriek(7), Healing Trance(3)"},
    {35, 42, "Mind Shriek(8), Healing Trance(3)"},
    {43, 44, "Mind Shriek(8), Sanative Trance(4)"},
    {45, kOpenEnd, "Mind Flay(9), Sanative Trance(4)"},
};

// Three chains advance independently here, which is why many rows are one level wide: 40 changes
// only the third part and 41 only the first.
constexpr Row kMindMasteryRows[] = {
    {1, 1, "Enfeeble Mind(1)"},
    {2, 2, "Enfeeble Mind(1), Major Somatic Renewal(1)"},
    {3, 3, "Enfeeble Mind(1), Major Somatic Renewal(1), Delusion(1)"},
    {4, 4, "Enfeeble Mind(1), Major Somatic Reparation(2), Delusion(1)"},
    {5, 5, "Cripple Mind(2), Major Somatic Reparation(2), Delusion(1)"},
    {6, 7, "Cripple Mind(2), Major Somatic Revigoration(3), Delusion(1)"},
    {8, 8, "Cripple Mind(2), Major Somatic Revigoration(3), Delirium(2)"},
    {9, 9, "Cripple Mind(2), Major Somatic Relief(4), Delirium(2)"},
    {10, 11, "Incapacitate Mind(3), Major Somatic Relief(4), Delirium(2)"},
    {12, 12, "Incapacitate Mind(3), Major Somatic Relief(4), Dementation(3)"},
    {13, 14, "Incapacitate Mind(3), Major Somatic Rejuvenation(5), Dementation(3)"},
    {15, 16, "Disable Mind(4), Major Somatic Rejuvenation(5), Dementation(3)"},
    {17, 17, "Disable Mind(4), Major Somatic Rejuvenation(5), Paranoia(4)"},
    {18, 22, "Disable Mind(4), Major Somatic Regeneration(6), Paranoia(4)"},
    {23, 23, "Paralyze Mind(5), Major Somatic Regeneration(6), Paranoia(4)"},
    {24, 24, "Paralyze Mind(5), Major Somatic Regeneration(6), Eccentricity(5)"},
    {25, 30, "Paralyze Mind(5), Major Somatic Rehabilitation(7), Eccentricity(5)"},
    {31, 31, "Lock Mind(6), Major Somatic Rehabilitation(7), Eccentricity(5)"},
    {32, 32, "Lock Mind(6), Major Somatic Rehabilitation(7), Madness(6)"},
    {33, 39, "Lock Mind(6), Major Somatic Revival(8), Madness(6)"},
    {40, 40, "Lock Mind(6), Major Somatic Revival(8), Derangment(7)"},
    {41, 41, "Petrify Mind(7), Major Somatic Revival(8), Derangment(7)"},
    {42, 48, "Petrify Mind(7), Major Somatic Resuscitation(9), Derangment(7)"},
    {49, 49, "Petrify Mind(7), Major Somatic Resuscitation(9), Insanity(8)"},
    {50, kOpenEnd, "Unmake Mind(8), Major Somatic Resuscitation(9), Insanity(8)"},
};

// The span lets tables of different lengths share one loop. It only refers to the rows, so the
// arrays must outlive it, which they do at namespace scope.
struct TableCase {
    std::size_t line;
    std::span<const Row> rows;
};

constexpr TableCase kTables[] = {{kIllusions, kIllusionsRows}, {kHolism, kHolismRows}, {kMindMastery, kMindMasteryRows}};

TEST_F(MentalistPlanner, BoxesFollowTheirTablesAtEveryRowBoundary) {
    Level(50);  // with the other lines at 1 every spec level up to 50 is in reach
    for (const TableCase& table : kTables) {
        SCOPED_TRACE(MentalistProfile.lines[table.line].caption);
        for (int skill = 2; skill < table.rows.front().lowest; ++skill) {
            Move(table.line, skill);
            EXPECT_EQ(Line(table.line).abilityText, "") << skill;
        }
        for (const Row& row : table.rows) {
            // The open end of a last row is no slider position, so it is cut to the last level:
            // the row from 45 upwards is probed at 45 and 50.
            for (int skill : {row.lowest, std::min(row.highest, kLastLevel)}) {
                Move(table.line, skill);
                EXPECT_EQ(Line(table.line).abilityText, row.text) << skill;
            }
        }
        // The slider cannot reach 100, so the table is asked directly whether its last row really
        // has no upper end.
        EXPECT_EQ(LookupAbility(*MentalistProfile.lines[table.line].abilityTable, 100), table.rows.back().text);
        // Going back to 1 returns the points before the next table starts. A line left at 50 would
        // hold all 1274, and the other two could not leave 1.
        Move(table.line, 1);
        EXPECT_EQ(Line(table.line).abilityText, table.rows.front().lowest > 1 ? "" : table.rows.front().text);
    }
}

constexpr ExplanationCase kExplanations[] = {
    {kIllusions, "Mentalist - Illusions",
     "'Visions' spells are direct damage\r\n"
     "'Enemy' spells are charm humanoids spells"},
    {kHolism, "Mentalist - Holism",
     "'Mind' spells are direct damage\r\n"
     "'Trance' spells are short duration healing spells"},
    {kMindMastery, "Mentalist - Mind Mastery",
     "'Mind' spells are paralyzing spells\r\n"
     "'Major Somatic' spells are healing spells\r\n"
     "'Delusion/Paranoia/Madness/etc' spells are confusion inducing spells"},
};

TEST(MentalistExplanations, EveryBoxShowsItsTitleAndCrLfJoinedText) {
    // The planner is loaded without any slider move, so Illusions has an empty box here and its
    // explanation is still expected.
    const PlannerState state = LoadPlanner(MentalistProfile);
    ExpectExplanations(state, kExplanations);
}

}  // namespace
}  // namespace skillcalc
