// SPDX-License-Identifier: GPL-3.0-or-later
// The Champion planner: Parry locked with an empty box below level 10 while
// it keeps its points, the Valor table that starts at spec level 1, the style
// tables and the explanations.
#include "Catalogue.h"
#include "Planner.h"
#include "ClassChecks.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string_view>

namespace skillcalc {
namespace {

// Takes a Champion planner through levels and slider moves and compares what it shows with fixed
// values, then checks the Valor table, the style tables, the explanations and the layout against
// the profile. The fixture gives each test a fresh planner; inside a test, moves and level changes
// build on each other, so their order is part of the test. The indexes serve the planner's lines,
// the profile and the layout together, and some loops rely on Valor being 0 and the others
// following up to Parry. The expected costs fit n(n+1)/2 - 1 for position n, with percentages cut
// down to whole numbers.
constexpr std::size_t kValor = 0, kBlades = 1, kBlunts = 2, kPiercing = 3, kLargeWeapons = 4, kShields = 5,
                      kParry = 6;
// Every line but Parry, the one line here with a level gate.
constexpr std::array kUngatedLines{kValor, kBlades, kBlunts, kPiercing, kLargeWeapons, kShields};

class ChampionPlanner : public ClassPlannerTest<ChampionProfile> {
protected:
    // Takes the lines as a parameter and reports the index of each one that differs. It suits
    // lines that have spent nothing and so share the same limit.
    void ExpectMaximum(std::span<const std::size_t> lines, int maximum) {
        for (std::size_t i : lines) EXPECT_EQ(Line(i).maximum, maximum) << "line " << i;
    }
    // Compares everything a line derives from its position and the total. The skill text is built
    // from the position, so a label that lags behind the slider is caught as well.
    void ExpectValues(std::size_t line, int position, std::string_view used, std::string_view percent, bool red) {
        SCOPED_TRACE(testing::Message() << "line " << line);
        EXPECT_EQ(Line(line).position, position);
        EXPECT_EQ(Line(line).skillText, std::to_string(position));
        EXPECT_EQ(Line(line).usedText, used);
        EXPECT_EQ(Line(line).percentText, percent);
        EXPECT_EQ(Line(line).percentRed, red);
    }
};

TEST_F(ChampionPlanner, OpensAtLevelSixWithParryLockedAndOnlyValorShowing) {
    EXPECT_TRUE(state.blockEnabled);
    EXPECT_EQ(state.totalText, "23");
    EXPECT_EQ(state.pointsLeftText, "23");
    ExpectMaximum(kUngatedLines, 6);
    EXPECT_FALSE(Line(kParry).enabled);
    EXPECT_EQ(Line(kParry).maximum, 2);
    // The maximum is 2, so a move to 2 would be in range. It fails because the line is locked.
    EXPECT_FALSE(MoveSlider(state, kParry, 2));
    // The Valor table has a row for spec level 1, so its box shows a text before any point is
    // spent. The other tables begin at 2 or 3.
    EXPECT_EQ(Line(kValor).abilityText, "Blast of Courage(1)");
    for (std::size_t i = kBlades; i <= kParry; ++i) EXPECT_EQ(Line(i).abilityText, "") << i;
}

// The lock and the word change at the same level: Parry is closed and blank at 9, open and
// labelled at 10, and the same holds on the way down.
TEST_F(ChampionPlanner, ParryOpensAtTenWithItsWordAndClosesBelowInBothDirections) {
    auto check = [&] {
        SCOPED_TRACE(testing::Message() << "level " << state.level);
        EXPECT_EQ(Line(kParry).enabled, state.level >= 10);
        EXPECT_EQ(Line(kParry).abilityText, state.level >= 10 ? "Parry" : "");
        for (std::size_t i : kUngatedLines) EXPECT_TRUE(Line(i).enabled);
    };
    // Each pass checks first and steps afterwards, so the way up ends at 50 without a check there.
    // The way down begins with that check, and the single call after it covers the return to 6.
    for (int level = 6; level < 50; ++level, StepLevel(state, +1)) check();
    for (int level = 50; level > 6; --level, StepLevel(state, -1)) check();
    check();
}

// 73 points would pay for position 11, which costs 65, so the level of 10 is the limit for every
// line, with Parry just opened.
TEST_F(ChampionPlanner, AtLevelTenEveryLineReachesTen) {
    Level(10);
    EXPECT_EQ(state.totalText, "73");
    for (const LineState& line : state.lines) {
        EXPECT_TRUE(line.enabled);
        EXPECT_EQ(line.maximum, 10);
    }
    EXPECT_EQ(Line(kParry).abilityText, "Parry");
}

// Valor is moved as far as the level allows, and the points that remain then limit the other lines
// more than the level does.
TEST_F(ChampionPlanner, ValorAtTheLevelLimitsTheOtherLines) {
    Level(10);
    Move(kValor, 10);
    ExpectValues(kValor, 10, "54", "73", false);
    EXPECT_EQ(state.pointsLeftText, "19");
    EXPECT_EQ(Line(kValor).abilityText,
              "Blast of Boldness(3), Atony(3), Greater Submission(2), Lesser Demoralization(2)");
    // With 19 points left, 5 costs 14 and 6 costs 20. The limit is the first position that the
    // points do not cover, so it is 6 and not 5.
    for (std::size_t i = kBlades; i <= kParry; ++i) EXPECT_EQ(Line(i).maximum, 6) << i;

    // Valor is still at 10 when the level rises, so it has to be moved again. Its 1274 points out
    // of 1893 are 67.3 percent, shown as 67.
    Level(50);
    Move(kValor, 50);
    ExpectValues(kValor, 50, "1274", "67", false);
    EXPECT_EQ(state.pointsLeftText, "619");
    EXPECT_EQ(Line(kValor).abilityText,
              "Blast of Champion(8), Greater Infirmity(8), Greater Resignation(8), Ultimate Demoralization(7), "
              "Crawl(5)");
    // The same rule with larger numbers: 34 costs 594 and 35 costs 629, so 619 points give a limit
    // of 35.
    for (std::size_t i = kBlades; i <= kParry; ++i) EXPECT_EQ(Line(i).maximum, 35) << i;
}

// Follows one parked Parry position through two lower levels and back up. The position never
// changes, so every difference comes from the lock or from the new total.
TEST_F(ChampionPlanner, LockedParryKeepsItsPointsAndGoesAboveHundredPercentInRed) {
    Level(10);
    Move(kParry, 10);
    ExpectValues(kParry, 10, "54", "73", false);
    EXPECT_EQ(Line(kParry).abilityText, "Parry") << "moving the Parry slider never rewrites its box";

    StepLevel(state, -1);
    EXPECT_EQ(state.totalText, "58");
    EXPECT_FALSE(Line(kParry).enabled);
    // Level 9 gives 58 points and Parry keeps its 54, which is 93.1 percent and not yet red. The
    // maximum stays at 10, above the level, because a locked line is not recomputed.
    ExpectValues(kParry, 10, "54", "93", false);
    EXPECT_EQ(Line(kParry).maximum, 10);
    // The box is emptied while the points stay spent, so the cost remains visible only in the
    // numbers.
    EXPECT_EQ(Line(kParry).abilityText, "");
    EXPECT_EQ(state.pointsLeftText, "4");
    EXPECT_FALSE(state.pointsLeftRed);
    // Four points are left: 2 costs 2 and 3 costs 5, so the open lines may go to 3.
    ExpectMaximum(kUngatedLines, 3);

    Level(6);
    EXPECT_EQ(state.totalText, "23");
    // 54 of 23 points is 234.8 percent, shown as 234 and in red. The 31 points overspent leave the
    // open lines at 1.
    ExpectValues(kParry, 10, "54", "234", true);
    EXPECT_EQ(state.pointsLeftText, "-31");
    EXPECT_TRUE(state.pointsLeftRed);
    ExpectMaximum(kUngatedLines, 1);

    // Back at level 10 the kept position is within the level again, so nothing is cut and the
    // numbers from the start of the test return, along with the word in the box.
    Level(10);
    EXPECT_TRUE(Line(kParry).enabled);
    ExpectValues(kParry, 10, "54", "73", false);
    EXPECT_EQ(Line(kParry).abilityText, "Parry");
    EXPECT_EQ(state.pointsLeftText, "19");
}

// The cost of 54 is fixed by the position while the total changes under it: 17 percent at level 20
// and 54 of 1893, or 2.85 cut to 2, at level 50.
TEST_F(ChampionPlanner, PercentFollowsTheNewTotalAfterALevelChange) {
    Level(20);
    Move(kBlunts, 10);
    ExpectValues(kBlunts, 10, "54", "17", false);
    EXPECT_EQ(Line(kBlunts).abilityText, "Blunts styles 1->5");
    Level(50);
    EXPECT_EQ(state.totalText, "1893");
    ExpectValues(kBlunts, 10, "54", "2", false);
}

// Position 2 already costs points but has no style yet, so the box must stay empty for one step.
TEST_F(ChampionPlanner, ShieldsBoxStartsAtSpecLevelThree) {
    Move(kShields, 2);
    EXPECT_EQ(Line(kShields).abilityText, "");
    Move(kShields, 3);
    EXPECT_EQ(Line(kShields).abilityText, "Shields styles 1->1");
}

// Every row of the Valor table, as the box must show it.
constexpr AbilityRange kValorRows[] = {
    {1, 1, "Blast of Courage(1)"},
    {2, 2, "Blast of Courage(1), Debility(1)"},
    {3, 3, "Blast of Courage(1), Debility(1), Submission(1)"},
    {4, 4, "Blast of Courage(1), Debility(1), Submission(1), Minor Demoralization(1)"},
    {5, 5, "Blast of Bravery(2), Debility(1), Submission(1), Minor Demoralization(1)"},
    {6, 6, "Blast of Bravery(2), Greater Debility(2), Submission(1), Minor Demoralization(1)"},
    {7, 7, "Blast of Bravery(2), Greater Debility(2), Greater Submission(2), Minor Demoralization(1)"},
    {8, 8, "Blast of Bravery(2), Greater Debility(2), Greater Submission(2), Lesser Demoralization(2)"},
    {9, 9, "Blast of Boldness(3), Greater Debility(2), Greater Submission(2), Lesser Demoralization(2)"},
    {10, 10, "Blast of Boldness(3), Atony(3), Greater Submission(2), Lesser Demoralization(2)"},
    {11, 11, "Blast of Boldness(3), Atony(3), Surrender(3), Lesser Demoralization(2)"},
    {12, 12, "Blast of Boldness(3), Atony(3), Surrender(3), Lesser Demoralization(2), Slowness(1)"},
    {13, 13, "Blast of Boldness(3), Atony(3), Surrender(3), Demoralization(3), Slowness(1)"},
    {14, 14, "Blast of Galliance(4), Atony(3), Surrender(3), Demoralization(3), Slowness(1)"},
    {15, 15, "Blast of Galliance(4), Atony(3), Greater Surrender(4), Demoralization(3), Slowness(1)"},
    {16, 16, "Blast of Galliance(4), Greater Atony(4), Greater Surrender(4), Demoralization(3), Slowness(1)"},
    {17, 18, "Blast of Galliance(4), Greater Atony(4), Greater Surrender(4), Demoralization(3), Languor(2)"},
    {19, 19, "Blast of Galliance(4), Greater Atony(4), Greater Surrender(4), Major Demoralization(4), Languor(2)"},
    {20, 21, "Blast of Galliance(4), Greater Atony(4), Capitulation(5), Major Demoralization(4), Languor(2)"},
    {22, 22, "Blast of Galliance(4), Greater Atony(4), Capitulation(5), Major Demoralization(4), Lumber(3)"},
    {23, 23, "Blast of Defiance(5), Greater Atony(4), Capitulation(5), Major Demoralization(4), Lumber(3)"},
    {24, 26, "Blast of Defiance(5), Enervation(5), Capitulation(5), Major Demoralization(4), Lumber(3)"},
    {27, 27, "Blast of Defiance(5), Enervation(5), Capitulation(5), Greater Demoralization(5), Lumber(3)"},
    {28, 29, "Blast of Defiance(5), Enervation(5), Greater Capitulation(6), Greater Demoralization(5), Lumber(3)"},
    {30, 30, "Blast of Valiance(6), Enervation(5), Greater Capitulation(6), Greater Demoralization(5), Lumber(3)"},
    {31, 31, "Blast of Valiance(6), Greater Enervation(6), Greater Capitulation(6), Greater Demoralization(5), Lumber(3)"},
    {32, 35, "Blast of Valiance(6), Greater Enervation(6), Greater Capitulation(6), Greater Demoralization(5), Sluggishness(4)"},
    {36, 36, "Blast of Valiance(6), Greater Enervation(6), Greater Capitulation(6), Superior Demoralization(6), Sluggishness(4)"},
    {37, 38, "Blast of Valiance(6), Greater Enervation(6), Resignation(7), Superior Demoralization(6), Sluggishness(4)"},
    {39, 39, "Blast of Valiance(6), Infirmity(7), Resignation(7), Superior Demoralization(6), Sluggishness(4)"},
    {40, 41, "Blast of Heroism(7), Infirmity(7), Resignation(7), Superior Demoralization(6), Sluggishness(4)"},
    {42, 46, "Blast of Heroism(7), Infirmity(7), Resignation(7), Superior Demoralization(6), Crawl(5)"},
    {47, 47, "Blast of Heroism(7), Infirmity(7), Greater Resignation(8), Superior Demoralization(6), Crawl(5)"},
    {48, 48, "Blast of Heroism(7), Infirmity(7), Greater Resignation(8), Ultimate Demoralization(7), Crawl(5)"},
    {49, 49, "Blast of Heroism(7), Greater Infirmity(8), Greater Resignation(8), Ultimate Demoralization(7), Crawl(5)"},
    {50, kOpenEnd, "Blast of Champion(8), Greater Infirmity(8), Greater Resignation(8), Ultimate Demoralization(7), Crawl(5)"},
};

// Tests the lookup without a planner. The row count is compared as well, because the loop walks
// the expected rows and would not notice an extra row in the profile.
TEST(ChampionTables, ValorShowsEachRowFromItsLowestToItsHighestLevel) {
    const AbilityTable& table = *ChampionProfile.lines[kValor].abilityTable;
    EXPECT_EQ(table.rows.size(), std::size(kValorRows));
    // 0 lies below the first row, so the lookup must give an empty text and not the nearest row.
    EXPECT_EQ(LookupAbility(table, 0), "");
    for (const AbilityRange& row : kValorRows) {
        SCOPED_TRACE(testing::Message() << "row from " << row.lowest);
        EXPECT_EQ(LookupAbility(table, row.lowest), row.text);
        // Both ends of each row are tried, so a boundary that is off by one shows up. The last row
        // has no upper end, and 100 is used as a skill well inside it.
        EXPECT_EQ(LookupAbility(table, row.highest == kOpenEnd ? 100 : row.highest), row.text);
    }
}

// The same table seen through the slider: 16 still shows Slowness(1), while 17 and 18 share one
// row with Languor(2). The level is raised first because 18 is out of reach at level 6.
TEST_F(ChampionPlanner, ValorBoxFollowsTheSliderAcrossARowBoundary) {
    Level(20);
    Move(kValor, 16);
    EXPECT_EQ(Line(kValor).abilityText,
              "Blast of Galliance(4), Greater Atony(4), Greater Surrender(4), Demoralization(3), Slowness(1)");
    for (int skill : {17, 18}) {
        Move(kValor, skill);
        EXPECT_EQ(Line(kValor).abilityText,
                  "Blast of Galliance(4), Greater Atony(4), Greater Surrender(4), Demoralization(3), Languor(2)")
            << skill;
    }
}

// One table lookup and its expected text. The Blademaster tests have a type of the same name; the
// unnamed namespaces keep the two apart.
struct StyleCase {
    std::size_t line;
    int skill;
    std::string_view text;
};

// Mostly the first and last steps of each table: one skill below the first style, the skill that
// brings it, and 50 with the full list. Champion Shields runs from 3 and reaches 9 styles at 50.
constexpr StyleCase kStyleCases[] = {
    {kBlades, 1, ""}, {kBlades, 2, "Blades styles 1->1"}, {kBlades, 50, "Blades styles 1->15"},
    {kBlunts, 1, ""}, {kBlunts, 15, "Blunts styles 1->7"}, {kBlunts, 50, "Blunts styles 1->15"},
    {kPiercing, 1, ""}, {kPiercing, 49, "Piercing styles 1->14"}, {kPiercing, 50, "Piercing styles 1->15"},
    {kLargeWeapons, 1, ""}, {kLargeWeapons, 2, "Large Weapons styles 1->1"},
    {kLargeWeapons, 50, "Large Weapons styles 1->15"},
    {kShields, 2, ""}, {kShields, 3, "Shields styles 1->1"}, {kShields, 49, "Shields styles 1->8"},
    {kShields, 50, "Shields styles 1->9"},
};

TEST(ChampionTables, StyleBoxesShowTheirPrefixAndStep) {
    for (const StyleCase& c : kStyleCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " at " << c.skill);
        // Stops before the dereference if a line has no table. An assertion returns from the whole
        // test, so the remaining cases are not tried either.
        ASSERT_TRUE(ChampionProfile.lines[c.line].abilityTable);
        EXPECT_EQ(LookupAbility(*ChampionProfile.lines[c.line].abilityTable, c.skill), c.text);
    }
    // Parry gets its word from its gate, so it must not have a table that writes the same box.
    EXPECT_FALSE(ChampionProfile.lines[kParry].abilityTable);
}

// Compared exactly, with CR LF between the lines and none after the last one. Parry has no entry,
// since its box offers no explanation.
constexpr ExplanationCase kExplanations[] = {
    {kValor, "Champion - Valor",
     "'Blast' spells are direct damage\r\n"
     "'Debility/Atony/Enervation/Infirmity' spells are strength/constitution debuffs\r\n"
     "'Submission/Surrender/Capitulation/Resignation' spells are dexterity/quickness debuffs\r\n"
     "'Demoralization' spells are attack speed debuffs\r\n"
     "'Slowness/Lumber/Crawl/etc' spells are snaring spells"},
    {kBlades, "Champion - Blades",
     "Blades is your skill wielding a bladed weapon.\r\n"
     "The styles you recieve with higher Blades skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kBlunts, "Champion - Blunts",
     "Blunts is your skill wielding a blunt weapon.\r\n"
     "The styles you recieve with higher Blunts skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kPiercing, "Champion - Piercing",
     "Piercing is your skill wielding a piercing weapon.\r\n"
     "The styles you recieve with higher Piercing skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kLargeWeapons, "Champion - Large Weapons",
     "Large Weapons is your skill wielding Large Weapons.\r\n"
     "The styles you recieve with higher Large Weapons skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful, or behind the target, etc."},
    {kShields, "Champion - Shield",
     "These skills stun the target.  The higher the level skill, the longer the stun duration.\r\n"
     "Some skills require you to be behind the target, or after a successful block, etc."},
};

TEST_F(ChampionPlanner, ExplanationsHaveTheirExactTitlesAndText) {
    ExpectExplanations(state, kExplanations);
    EXPECT_FALSE(ShowExplanation(state, kParry)) << "the Parry box is not clickable";
}

TEST(ChampionProfileData, CatalogueEntryAndLayoutAgreeWithTheLines) {
    const auto catalogue = Catalogue();
    const ClassEntry* entry = FindClass("Champion");
    ASSERT_NE(entry, nullptr);
    ASSERT_GE(catalogue.size(), 3u);
    // The same profile object is expected, not merely an equal one, so this also ties the name
    // lookup to the position in the picker.
    EXPECT_EQ(catalogue[2].profile, entry->profile) << "third in picker order";

    const ClassProfile& profile = *entry->profile;
    const PlannerWindowLayout& layout = *entry->layout;
    EXPECT_EQ(profile.lines.size(), 7u);
    ASSERT_EQ(layout.lines.size(), profile.lines.size());
    for (std::size_t i = 0; i < profile.lines.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        const SpecLine& spec = profile.lines[i];
        const LineLayout& row = layout.lines[i];
        EXPECT_EQ(spec.boxColour, spec.captionColour);
        // The text is empty exactly when there is no gate or the gate only disables the line. Any
        // other gate needs a text to write.
        EXPECT_EQ(spec.gateText.empty(), spec.gateLevel == 0 || spec.gateKind == GateKind::DisableOnly);
        if (!spec.gateText.empty()) {
            EXPECT_FALSE(spec.abilityTable);
        }
        if (spec.abilityTable) {
            const auto rows = spec.abilityTable->rows;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                EXPECT_LE(rows[r].lowest, rows[r].highest) << "row " << r;
                if (r > 0) {
                    // Stricter than a mere ban on overlap: the Valor row for 17 to 18 must be
                    // followed by one that starts at 19, or a slider position would find no text.
                    EXPECT_EQ(rows[r].lowest, rows[r - 1].highest + 1) << "row " << r << " follows without a gap";
                }
            }
        }
        // The left edge and the width may differ from row to row as long as their sum is 1215, so
        // a longer caption has to start further left.
        EXPECT_EQ(row.caption.left + row.caption.width, 1215) << "captions are right-aligned on one edge";
        EXPECT_EQ(row.caption.top, row.rowTop);
        EXPECT_LE(row.box.top + row.box.height, layout.block.top) << "boxes stand above the line block";
        EXPECT_LE(row.rowTop + kRowHeight, layout.block.height);
        if (i > 0) {
            // Rows go strictly downwards in line order, so what the user sees from top to bottom
            // matches the indexes used above.
            EXPECT_GT(row.rowTop, layout.lines[i - 1].rowTop);
        }
    }
}

}  // namespace
}  // namespace skillcalc
