// SPDX-License-Identifier: GPL-3.0-or-later
// The Ranger planner: the half-level caps of Blades, Piercing and Celtic
// Dual, Celtic Dual locked below level 10 while it keeps its points and box,
// the 34-row Pathfinding table, the three lines whose boxes stay empty, and
// the explanations.
#include "Catalogue.h"
#include "Planner.h"
#include "ClassChecks.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string_view>

namespace skillcalc {
namespace {

// Checks how the Ranger planner turns level changes and slider moves into limits, costs,
// percentages and box texts. Tests on the RangerPlanner fixture drive one shared planner state
// through Level, StepLevel and Move, then read it back through Line and the two Expect helpers, so
// later expectations depend on the order of the earlier steps. The RangerTables tests leave the
// planner out and look texts up straight in the profile's ability tables, and a last test ties the
// profile to its catalogue entry and window layout. The constants are positions in the profile's
// lines and must follow its order.
constexpr std::size_t kPathfinding = 0, kBlades = 1, kPiercing = 2, kRecurveBows = 3, kStealth = 4, kClimb = 5,
                      kCelticDual = 6;
// With enough points left, these lines can be raised to the character level itself.
constexpr std::array kLevelCapped{kPathfinding, kRecurveBows, kStealth, kClimb};
// These lines stop at half the level, rounded down: 8 at level 17. Celtic Dual follows this only
// while it is open, so the whole group can be checked at once from level 10 on, but not at level
// 6, where its maximum reads 2 and not 3.
constexpr std::array kHalfCapped{kBlades, kPiercing, kCelticDual};
// These lines have no ability table in the profile, so their box text stays empty and a click on
// the box gives no explanation.
constexpr std::array kBoxless{kRecurveBows, kStealth, kClimb};

// GoogleTest builds a new fixture object for each test, so no slider setting carries over from one
// test to the next. Within a test the state accumulates.
class RangerPlanner : public ClassPlannerTest<RangerProfile> {
protected:
    void ExpectMaximum(std::span<const std::size_t> lines, int maximum) {
        for (std::size_t i : lines) EXPECT_EQ(Line(i).maximum, maximum) << "line " << i;
    }
    // Compares the thumb position and the shown number with the same value. That fits the Ranger
    // lines even when locked, because a locked Celtic Dual goes on showing its setting. The used
    // and percent texts are passed as literals, so the expected results do not come from the
    // arithmetic under test.
    void ExpectValues(std::size_t line, int position, std::string_view used, std::string_view percent, bool red) {
        SCOPED_TRACE(testing::Message() << "line " << line);
        EXPECT_EQ(Line(line).position, position);
        EXPECT_EQ(Line(line).skillText, std::to_string(position));
        EXPECT_EQ(Line(line).usedText, used);
        EXPECT_EQ(Line(line).percentText, percent);
        EXPECT_EQ(Line(line).percentRed, red);
    }
};

TEST_F(RangerPlanner, OpensAtLevelSixWithHalfCapsAndCelticDualLocked) {
    EXPECT_TRUE(state.blockEnabled);
    EXPECT_EQ(state.totalText, "26");
    EXPECT_EQ(state.pointsLeftText, "26");
    ExpectMaximum(kLevelCapped, 6);
    EXPECT_EQ(Line(kBlades).maximum, 3);
    EXPECT_EQ(Line(kPiercing).maximum, 3);
    EXPECT_FALSE(Line(kCelticDual).enabled);
    EXPECT_EQ(Line(kCelticDual).position, 1);
    EXPECT_EQ(Line(kCelticDual).maximum, 2);
    // The target 2 lies within the maximum of 2 checked above, so the refusal can only come from
    // the lock and not from the range.
    EXPECT_FALSE(MoveSlider(state, kCelticDual, 2));
    for (const LineState& line : state.lines) {
        EXPECT_EQ(line.abilityText, "");
        // Skill 1 costs nothing, so the share is 0 on the locked line as well.
        EXPECT_EQ(line.percentText, "0");
    }
}

// Walks the levels up and down again, because a lock that is set correctly on the way up could
// still fail to return on the way down.
TEST_F(RangerPlanner, OnlyCelticDualIsEverLockedAndOnlyBelowTen) {
    auto check = [&] {
        SCOPED_TRACE(testing::Message() << "level " << state.level);
        EXPECT_EQ(Line(kCelticDual).enabled, state.level >= 10);
        // Covers the other six lines only because kCelticDual is the highest index.
        for (std::size_t i = kPathfinding; i < kCelticDual; ++i) EXPECT_TRUE(Line(i).enabled) << i;
    };
    // The check runs before the step, so this loop covers 6 to 49 and leaves the state at 50. The
    // next loop starts its checks at 50 and ends at 7, and the single call after it covers 6.
    for (int level = 6; level < 50; ++level, StepLevel(state, +1)) check();
    for (int level = 50; level > 6; --level, StepLevel(state, -1)) check();
    check();
}

TEST_F(RangerPlanner, AtLevelTenCelticDualOpensWithTheHalfLevelCap) {
    Level(10);
    EXPECT_EQ(state.totalText, "94");
    EXPECT_TRUE(Line(kCelticDual).enabled);
    // With 94 points free the budget does not bind: skill 5 costs 14 and skill 10 costs 54, so
    // these limits come from the level alone.
    ExpectMaximum(kHalfCapped, 5);
    ExpectMaximum(kLevelCapped, 10);
}

TEST_F(RangerPlanner, LockedCelticDualKeepsItsPointsAndBox) {
    Level(10);
    Move(kCelticDual, 5);
    ExpectValues(kCelticDual, 5, "14", "14", false);
    EXPECT_EQ(Line(kCelticDual).abilityText, "Celtic Dual styles 1->2");

    // Locking changes neither the setting nor its cost. The total falls from 94 to 74, so the same
    // 14 points now make 18 percent and leave 60. The maximum is not worked out again for the
    // locked line: it stays 5, although half of 9 would give 4.
    StepLevel(state, -1);
    EXPECT_FALSE(Line(kCelticDual).enabled);
    ExpectValues(kCelticDual, 5, "14", "18", false);
    EXPECT_EQ(Line(kCelticDual).maximum, 5);
    EXPECT_EQ(Line(kCelticDual).abilityText, "Celtic Dual styles 1->2");
    EXPECT_EQ(state.pointsLeftText, "60");

    // The cap is now 12 / 2 = 6, above the kept 5, so reopening leaves the setting uncut.
    Level(12);
    EXPECT_TRUE(Line(kCelticDual).enabled);
    EXPECT_EQ(Line(kCelticDual).maximum, 6);
    ExpectValues(kCelticDual, 5, "14", "10", false);
}

TEST_F(RangerPlanner, CelticDualIsCutToTheHalfLevelAndAgainWhenItReopens) {
    Level(20);
    Move(kCelticDual, 10);
    ExpectValues(kCelticDual, 10, "54", "13", false);
    EXPECT_EQ(Line(kCelticDual).abilityText, "Celtic Dual styles 1->5");

    // The cap is 19 / 2 = 9, so one skill step is lost and the cost drops from 54 to 44. The box
    // text has to be looked up again after the cut, since 9 and 10 fall in different style rows.
    Level(19);
    ExpectValues(kCelticDual, 9, "44", "12", false);
    EXPECT_EQ(Line(kCelticDual).abilityText, "Celtic Dual styles 1->4");

    // Level has to land on 9 directly. A stop at 10 on the way would apply the cap of 5, and the 9
    // expected below would be gone. The cost stays at 44 while the total shrinks to 74, which
    // gives 59 percent.
    Level(9);
    EXPECT_FALSE(Line(kCelticDual).enabled);
    ExpectValues(kCelticDual, 9, "44", "59", false);
    EXPECT_EQ(Line(kCelticDual).abilityText, "Celtic Dual styles 1->4");

    // Reopening applies the cap again: the 9 kept through the lock is cut to 10 / 2 = 5, and its
    // cost falls from 44 to 14.
    Level(10);
    EXPECT_TRUE(Line(kCelticDual).enabled);
    ExpectValues(kCelticDual, 5, "14", "14", false);
    EXPECT_EQ(Line(kCelticDual).maximum, 5);
    EXPECT_EQ(Line(kCelticDual).abilityText, "Celtic Dual styles 1->2");
}

TEST_F(RangerPlanner, LockedCelticDualGoesAboveHundredPercentInRed) {
    Level(20);
    Move(kCelticDual, 10);
    // A direct jump from 20 to 6 keeps all 10 skill levels, as the line is locked on arrival.
    // Their 54 points against a total of 26 give 54 * 100 / 26 = 207 percent with the fraction
    // dropped, and 26 - 54 = -28 points left.
    Level(6);
    EXPECT_FALSE(Line(kCelticDual).enabled);
    ExpectValues(kCelticDual, 10, "54", "207", true);
    EXPECT_EQ(Line(kCelticDual).abilityText, "Celtic Dual styles 1->5");
    EXPECT_EQ(state.pointsLeftText, "-28");
    EXPECT_TRUE(state.pointsLeftRed);
    // The locked line's points still count, so the overdrawn budget holds the six open lines at 1
    // although the level would allow more.
    for (std::size_t i = kPathfinding; i < kCelticDual; ++i) EXPECT_EQ(Line(i).maximum, 1) << i;
}

TEST_F(RangerPlanner, HalfCapDropsFromAnEvenLevelToTheOddOneBelowOnly) {
    // A half-capped line at its cap is cut by one when an even level steps
    // down to the odd one below, and keeps its value on the next step down.
    for (std::size_t line : kHalfCapped) {
        // Starting at 12 keeps both steps down at level 10 or above. From 10 the first step would
        // lock Celtic Dual, which then keeps its setting instead of being cut. For 12 the values
        // run 6, then 5 at level 11, then 5 again at level 10.
        for (int even = 12; even <= 50; even += 2) {
            SCOPED_TRACE(testing::Message() << "line " << line << " from level " << even);
            // A fresh planner gives each case the full budget and drops the setting left by the
            // case before it.
            state = LoadPlanner(RangerProfile);
            Level(even);
            Move(line, even / 2);
            StepLevel(state, -1);
            EXPECT_EQ(Line(line).position, even / 2 - 1);
            EXPECT_EQ(Line(line).maximum, even / 2 - 1);
            // The cost has to follow the cut value: from level 12, SpecCost(5) = 14 and no longer
            // the 20 of skill 6.
            EXPECT_EQ(Line(line).usedText, std::to_string(SpecCost(even / 2 - 1)));
            StepLevel(state, -1);
            EXPECT_EQ(Line(line).position, even / 2 - 1);
        }
    }
}

TEST_F(RangerPlanner, PathfindingAtTheLevelLeavesTheHalfCapsInPlace) {
    Level(17);
    Move(kPathfinding, 17);
    ExpectValues(kPathfinding, 17, "152", "52", false);
    EXPECT_EQ(state.pointsLeftText, "138");
    EXPECT_EQ(Line(kPathfinding).abilityText,
              "Resolution(5), Fortification of Will(3), Cutting Strike(3), Keen Sight(2), Greater Forest Shadow(2)");
    // Half of 17 is rounded down to 8. The 138 points left would pay for more, as skill 8 costs
    // 35, so the cap comes from the level and not from the budget.
    ExpectMaximum(kHalfCapped, 8);

    Level(50);
    Move(kPathfinding, 50);
    ExpectValues(kPathfinding, 50, "1274", "50", false);
    EXPECT_EQ(state.pointsLeftText, "1260");
    EXPECT_EQ(Line(kPathfinding).abilityText,
              "Invincibility(9), Sovereign Will(7), Perfect Strike(7), Perfect Acuity(6), Forest Phantom(5)");
    ExpectMaximum(kBoxless, 50);
    ExpectMaximum(kHalfCapped, 25);
}

TEST_F(RangerPlanner, PercentFollowsTheNewTotalAfterALevelChange) {
    Move(kPiercing, 3);
    ExpectValues(kPiercing, 3, "5", "19", false);
    EXPECT_EQ(Line(kPiercing).abilityText, "Piercing styles 1->1");
    Level(7);
    EXPECT_EQ(state.totalText, "40");
    // The setting and its 5 points are unchanged, as 7 / 2 still allows 3. Only the divisor moves
    // from 26 to 40, and 12.5 percent is shown as 12 because the fraction is dropped.
    ExpectValues(kPiercing, 3, "5", "12", false);
}

TEST_F(RangerPlanner, LinesWithoutATableKeepAnEmptyBoxAndAreNotClickable) {
    Level(50);
    for (std::size_t line : kBoxless) {
        SCOPED_TRACE(testing::Message() << "line " << line);
        for (int skill : {2, 10, 50}) {
            Move(line, skill);
            EXPECT_EQ(Line(line).abilityText, "") << skill;
        }
        // Gives the points back before the next line is tried. Two lines at 50 would cost 2548 of
        // the 2534 points, and an overdrawn budget would keep the third from being raised.
        Move(line, 1);
        EXPECT_FALSE(ShowExplanation(state, line));
        EXPECT_FALSE(RangerProfile.lines[line].abilityTable);
    }
}

// Every row of the Pathfinding table, as the box must show it.
constexpr AbilityRange kPathfindingRows[] = {
    {2, 2, "Determination(1)"},
    {3, 3, "Determination(1), Vigorous Will(1)"},
    {4, 4, "Perserverance(2), Vigorous Will(1)"},
    {5, 5, "Perserverance(2), Vigorous Will(1), Piercing Strike(1)"},
    {6, 6, "Perserverance(2), Vigorous Will(1), Piercing Strike(1), Sharpened Senses(1)"},
    {7, 7, "Perserverance(2), Strength of Will(2), Piercing Strike(1), Sharpened Senses(1)"},
    {8, 8, "Self Control(3), Strength of Will(2), Piercing Strike(1), Sharpened Senses(1)"},
    {9, 9, "Self Control(3), Strength of Will(2), Piercing Strike(1), Sharpened Senses(1), Forest Shadow(1)"},
    {10, 10, "Self Control(3), Strength of Will(2), Incisive Strike(2), Sharpened Senses(1), Forest Shadow(1)"},
    {11, 11, "Iron Will(4), Strength of Will(2), Incisive Strike(2), Sharpened Senses(1), Forest Shadow(1)"},
    {12, 12, "Iron Will(4), Strength of Will(2), Incisive Strike(2), Keen Sight(2), Forest Shadow(1)"},
    {13, 13, "Iron Will(4), Fortification of Will(3), Incisive Strike(2), Keen Sight(2), Forest Shadow(1)"},
    {14, 14, "Resolution(5), Fortification of Will(3), Incisive Strike(2), Keen Sight(2), Forest Shadow(1)"},
    {15, 15, "Resolution(5), Fortification of Will(3), Cutting Strike(3), Keen Sight(2), Forest Shadow(1)"},
    {16, 17, "Resolution(5), Fortification of Will(3), Cutting Strike(3), Keen Sight(2), Greater Forest Shadow(2)"},
    {18, 18, "Devotion(6), Fortification of Will(3), Cutting Strike(3), Keen Sight(2), Greater Forest Shadow(2)"},
    {19, 19, "Devotion(6), Fortification of Will(3), Cutting Strike(3), Enhanced Senses(3), Greater Forest Shadow(2)"},
    {20, 20, "Devotion(6), Focus of Will(4), Cutting Strike(3), Enhanced Senses(3), Greater Forest Shadow(2)"},
    {21, 22, "Devotion(6), Focus of Will(4), Sharpened Strike(4), Enhanced Senses(3), Greater Forest Shadow(2)"},
    {23, 24, "Steel Mind(7), Focus of Will(4), Sharpened Strike(4), Enhanced Senses(3), Greater Forest Shadow(2)"},
    {25, 26, "Steel Mind(7), Focus of Will(4), Sharpened Strike(4), Enhanced Senses(3), Forest Spirit(3)"},
    {27, 28, "Steel Mind(7), Focus of Will(4), Precision Strike(5), Enhanced Senses(3), Forest Spirit(3)"},
    {29, 29, "Steel Mind(7), Focus of Will(4), Precision Strike(5), Honed Reflexes(4), Forest Spirit(3)"},
    {30, 30, "Steel Mind(7), Power of Will(5), Precision Strike(5), Honed Reflexes(4), Forest Spirit(3)"},
    {31, 33, "Inner Strength(8), Power of Will(5), Precision Strike(5), Honed Reflexes(4), Forest Spirit(3)"},
    {34, 35, "Inner Strength(8), Power of Will(5), Precision Strike(5), Honed Reflexes(4), Greater Forest Spirit(4)"},
    {36, 38, "Inner Strength(8), Power of Will(5), Unerring Strike(6), Honed Reflexes(4), Greater Forest Spirit(4)"},
    {39, 39, "Inner Strength(8), Force of Will(6), Unerring Strike(6), Honed Reflexes(4), Greater Forest Spirit(4)"},
    {40, 41, "Inner Strength(8), Force of Will(6), Unerring Strike(6), Superior Coordination(5), Greater Forest Spirit(4)"},
    {42, 42, "Invincibility(9), Force of Will(6), Unerring Strike(6), Superior Coordination(5), Greater Forest Spirit(4)"},
    {43, 45, "Invincibility(9), Force of Will(6), Unerring Strike(6), Superior Coordination(5), Forest Phantom(5)"},
    {46, 47, "Invincibility(9), Force of Will(6), Perfect Strike(7), Superior Coordination(5), Forest Phantom(5)"},
    {48, 49, "Invincibility(9), Force of Will(6), Perfect Strike(7), Perfect Acuity(6), Forest Phantom(5)"},
    {50, kOpenEnd, "Invincibility(9), Sovereign Will(7), Perfect Strike(7), Perfect Acuity(6), Forest Phantom(5)"},
};

// Looks up both ends of each row, so a boundary that is off by one shows up as the neighbouring
// row's text. The row count is compared as well, because the lookups alone would not notice an
// extra row in the table.
TEST(RangerTables, PathfindingShowsEachRowFromItsLowestToItsHighestLevel) {
    const AbilityTable& table = *RangerProfile.lines[kPathfinding].abilityTable;
    EXPECT_EQ(table.rows.size(), 34u);
    EXPECT_EQ(table.rows.size(), std::size(kPathfindingRows));
    EXPECT_EQ(LookupAbility(table, 1), "");
    for (const AbilityRange& row : kPathfindingRows) {
        SCOPED_TRACE(testing::Message() << "row from " << row.lowest);
        EXPECT_EQ(LookupAbility(table, row.lowest), row.text);
        // An open-ended row has no real upper end to look up, so 100, far above the highest level
        // of 50, stands in for it.
        EXPECT_EQ(LookupAbility(table, row.highest == kOpenEnd ? 100 : row.highest), row.text);
    }
    EXPECT_EQ(LookupAbility(table, 16), LookupAbility(table, 17));
    EXPECT_NE(LookupAbility(table, 15), LookupAbility(table, 16));
    EXPECT_NE(LookupAbility(table, 18), LookupAbility(table, 17));
}

struct StyleCase {
    std::size_t line;
    int skill;
    std::string_view text;
};

// The skills are looked up directly in the tables, so they may exceed what a slider allows: Blades
// at 50 is listed although its cap at level 50 is 25. Celtic Dual at 9 and 10 marks the step from
// 4 to 5 that the cutting tests above rely on.
constexpr StyleCase kStyleCases[] = {
    {kBlades, 1, ""}, {kBlades, 2, "Blades styles 1->1"}, {kBlades, 25, "Blades styles 1->10"},
    {kBlades, 50, "Blades styles 1->15"},
    {kPiercing, 1, ""}, {kPiercing, 3, "Piercing styles 1->1"}, {kPiercing, 24, "Piercing styles 1->9"},
    {kCelticDual, 1, ""}, {kCelticDual, 9, "Celtic Dual styles 1->4"}, {kCelticDual, 10, "Celtic Dual styles 1->5"},
    {kCelticDual, 50, "Celtic Dual styles 1->15"},
};

TEST(RangerTables, StyleBoxesShowTheirPrefixAndStep) {
    for (const StyleCase& c : kStyleCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " at " << c.skill);
        // A missing table has to stop the test here, because the next line dereferences the
        // optional.
        ASSERT_TRUE(RangerProfile.lines[c.line].abilityTable);
        EXPECT_EQ(LookupAbility(*RangerProfile.lines[c.line].abilityTable, c.skill), c.text);
    }
}

// Lines within a text are joined by CR LF, with none after the last. The three lines without a
// table have no entry, as they give no explanation.
constexpr ExplanationCase kExplanations[] = {
    {kPathfinding, "Ranger - Pathfinding",
     "'Determination/Iron Will/Steel Mind/etc' spells are self-only armor factor buffs\r\n"
     "'Will' spells are self-only strength buffs\r\n"
     "'Strike' spells are self-only damage adding buffs\r\n"
     "'Senses/Sight/Reflexes/etc' spells are self-only dexterity/quickness buffs\r\n"
     "'Forest' spells are self-only short-duration running speed buffs on a 10 min timer"},
    {kBlades, "Ranger - Blades",
     "Blades is your skill wielding a bladed weapon.\r\n"
     "The styles you recieve with higher Blades skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kPiercing, "Ranger - Piercing",
     "Piercing is your skill wielding a piercing weapon.\r\n"
     "The styles you recieve with higher Piercing skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kCelticDual, "Ranger - Celtic Dual",
     "Celtic Dual is your skill wielding two weapons at the same time.\r\n"
     "The styles you recieve with higher Celtic Dual skill enable you to achieve high bonus damage.\r\n"
     "Some skills require you to be facing a specific side of the target."},
};

TEST_F(RangerPlanner, ExplanationsHaveTheirExactTitlesAndText) {
    ExpectExplanations(state, kExplanations);
}

TEST(RangerProfileData, CatalogueEntryAndLayoutAgreeWithTheLines) {
    const auto catalogue = Catalogue();
    const ClassEntry* entry = FindClass("Ranger");
    ASSERT_NE(entry, nullptr);
    // The size is unsigned, so with fewer than two entries the index size() - 2 below would wrap
    // around to a huge value.
    ASSERT_GE(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[catalogue.size() - 2].profile, entry->profile) << "just before Warden in picker order";
    EXPECT_EQ(catalogue.back().profile->name, "Warden");

    const ClassProfile& profile = *entry->profile;
    const PlannerWindowLayout& layout = *entry->layout;
    EXPECT_EQ(profile.lines.size(), 7u);
    // Has to be an ASSERT: the loop uses one index for both lists and would read past the end of a
    // shorter layout.
    ASSERT_EQ(layout.lines.size(), profile.lines.size());
    for (std::size_t i = 0; i < profile.lines.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        const SpecLine& spec = profile.lines[i];
        const LineLayout& row = layout.lines[i];
        EXPECT_EQ(spec.boxColour, spec.captionColour);
        EXPECT_EQ(spec.gateText, "") << "no Ranger gate writes its box";
        EXPECT_EQ(spec.abilityTable.has_value(), spec.explanation.has_value()) << "only boxes with a table are clickable";
        if (spec.abilityTable) {
            const auto rows = spec.abilityTable->rows;
            for (std::size_t r = 0; r < rows.size(); ++r) {
                EXPECT_LE(rows[r].lowest, rows[r].highest) << "row " << r;
                if (r > 0) {
                    // Rows must join exactly, so a skill between the first and last row always
                    // finds a text. Pathfinding's row 16 to 17, for instance, must be followed by
                    // one starting at 18. Only the previous row's highest value is increased,
                    // never that of the last row.
                    EXPECT_EQ(rows[r].lowest, rows[r - 1].highest + 1) << "row " << r << " follows without a gap";
                }
            }
        }
        EXPECT_EQ(row.caption.left + row.caption.width, 1215) << "captions are right-aligned on one edge";
        EXPECT_EQ(row.caption.top, row.rowTop);
        EXPECT_LE(row.box.top + row.box.height, layout.block.top) << "boxes stand above the line block";
        // Rows are measured against the block's height and not its top, so rowTop counts from the
        // block's upper edge, while the boxes above are compared with block.top itself.
        EXPECT_LE(row.rowTop + kRowHeight, layout.block.height);
        if (i > 0) {
            EXPECT_GT(row.rowTop, layout.lines[i - 1].rowTop);
        }
    }
}

}  // namespace
}  // namespace skillcalc
