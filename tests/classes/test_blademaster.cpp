// SPDX-License-Identifier: GPL-3.0-or-later
// The Blademaster planner: Celtic Dual locked below level 10, Parry locked
// with an empty box below 17, closed lines that keep their points and go
// over 100 percent, the style tables and the explanations.
#include "Catalogue.h"
#include "Planner.h"
#include "ClassChecks.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace skillcalc {
namespace {

// Drives a Blademaster planner through level changes and slider moves and compares the texts,
// limits, lock flags and colours it then holds with fixed values; plain tests at the end read the
// profile tables and the layout directly. Googletest builds a new fixture for each test, so no
// state leaks between tests, but inside one test the calls add up and their order matters. The
// constants index the planner's lines, the profile's lines and the layout rows alike. In the
// expected numbers position n costs n(n+1)/2 - 1 points, so 10 costs 54, and percentages are cut
// down to whole numbers.
constexpr std::size_t kBlades = 0, kBlunts = 1, kPiercing = 2, kCelticDual = 3, kShields = 4, kParry = 5;
// Lines without a level gate. Celtic Dual and Parry are left out because their maximum stays as it
// was while they are locked, so they need checks of their own.
constexpr std::array kUngatedLines{kBlades, kBlunts, kPiercing, kShields};

class BlademasterPlanner : public ClassPlannerTest<BlademasterProfile> {
protected:
    // Lines still at position 1 have spent nothing, so they share one limit: the current level, or
    // less when few points are left.
    void ExpectUngatedMaximum(int maximum) {
        for (std::size_t i : kUngatedLines) EXPECT_EQ(Line(i).maximum, maximum) << "line " << i;
    }
    // Checks what one line shows for its position. The trace names the line, because a failure
    // inside this helper would otherwise not tell which call it came from.
    void ExpectValues(std::size_t line, int position, std::string_view used, std::string_view percent, bool red) {
        SCOPED_TRACE(testing::Message() << "line " << line);
        EXPECT_EQ(Line(line).position, position);
        EXPECT_EQ(Line(line).skillText, std::to_string(position));
        EXPECT_EQ(Line(line).usedText, used);
        EXPECT_EQ(Line(line).percentText, percent);
        EXPECT_EQ(Line(line).percentRed, red);
    }
};

// At position 1 nothing is spent, so the points left equal the 26 points of level 6.
TEST_F(BlademasterPlanner, OpensAtLevelSixWithBothGatedLinesLocked) {
    EXPECT_TRUE(state.blockEnabled);
    EXPECT_EQ(state.totalText, "26");
    EXPECT_EQ(state.pointsLeftText, "26");
    EXPECT_FALSE(state.pointsLeftRed);
    ExpectUngatedMaximum(6);
    for (std::size_t i : {kCelticDual, kParry}) {
        EXPECT_FALSE(Line(i).enabled) << i;
        EXPECT_EQ(Line(i).position, 1) << i;
        EXPECT_EQ(Line(i).maximum, 2) << i;
        // Position 2 lies within the maximum of 2, so it is the lock that refuses this move and
        // not the range.
        EXPECT_FALSE(MoveSlider(state, i, 2)) << i;
    }
    // Position 1 costs nothing, hence 0 percent. The boxes are empty because the style tables
    // begin at 2 or 3 and the locked Parry shows no word.
    for (const LineState& line : state.lines) {
        EXPECT_EQ(line.abilityText, "");
        EXPECT_EQ(line.percentText, "0");
    }
}

// Going down as well as up shows that a gate follows the current level and does not stay open once
// it has been reached.
TEST_F(BlademasterPlanner, EachGateOpensAtItsLevelInBothDirections) {
    // Step up from 6 to 50 and back down: Celtic Dual is movable from 10 on,
    // Parry from 17 on, and only an open Parry shows its fixed word.
    auto check = [&] {
        SCOPED_TRACE(testing::Message() << "level " << state.level);
        EXPECT_EQ(Line(kCelticDual).enabled, state.level >= 10);
        EXPECT_EQ(Line(kParry).enabled, state.level >= 17);
        EXPECT_EQ(Line(kParry).abilityText, state.level >= 17 ? "Parry" : "");
        for (std::size_t i : kUngatedLines) EXPECT_TRUE(Line(i).enabled);
    };
    // The check runs before the step, so this loop covers 6 to 49 and leaves the planner at 50.
    // The next one covers 50 down to 7, and the last call checks level 6 again.
    for (int level = 6; level < 50; ++level, StepLevel(state, +1)) check();
    for (int level = 50; level > 6; --level, StepLevel(state, -1)) check();
    check();
}

TEST_F(BlademasterPlanner, GatesOpenWithTheirLimitComputed) {
    Level(10);
    EXPECT_EQ(state.totalText, "94");
    // 94 points would pay for position 13, which costs 90, so here it is the level that sets the
    // limit.
    EXPECT_EQ(Line(kCelticDual).maximum, 10);
    EXPECT_EQ(Line(kParry).maximum, 2) << "a locked line's maximum is not recomputed";
    Level(16);
    EXPECT_FALSE(Line(kParry).enabled);
    Level(17);
    EXPECT_EQ(state.totalText, "290");
    // The stale maximum of 2 is replaced as soon as the line opens: 17 costs 152 of the 290
    // points, so the level is the limit again.
    EXPECT_EQ(Line(kParry).maximum, 17);
    EXPECT_EQ(Line(kParry).abilityText, "Parry");
}

// The level has to be raised before the move, since Celtic Dual refuses moves below 10. All later
// numbers build on the 54 points spent here.
TEST_F(BlademasterPlanner, LockedCelticDualKeepsItsPointsAndBoxWhenTheLevelDrops) {
    Level(10);
    Move(kCelticDual, 10);
    ExpectValues(kCelticDual, 10, "54", "57", false);
    EXPECT_EQ(Line(kCelticDual).abilityText, "Celtic Dual styles 1->5");
    EXPECT_EQ(state.pointsLeftText, "40");
    // With 40 points left, 8 would cost 35 and 9 costs 44. The limit is the first position that
    // the points no longer cover, here 9, which is why the next move can bring the points left
    // down to -4.
    ExpectUngatedMaximum(9);

    Move(kBlades, 9);
    ExpectValues(kBlades, 9, "44", "46", false);
    EXPECT_EQ(state.pointsLeftText, "-4");
    EXPECT_TRUE(state.pointsLeftRed);
    for (std::size_t i : {kBlunts, kPiercing, kShields}) EXPECT_EQ(Line(i).maximum, 1) << i;

    Level(8);
    // Blades is cut from 9 to the new level 8 and its cost falls from 44 to 35. Level 8 gives 56
    // points, and 35 of 56 is 62.5, shown as 62.
    ExpectValues(kBlades, 8, "35", "62", false);
    EXPECT_EQ(Line(kBlades).maximum, 8);
    EXPECT_FALSE(Line(kCelticDual).enabled);
    // The locked line is not cut to the level: it stays at 10, costs 54 of the 56 points and shows
    // 96. Its box keeps its text too, because its gate only disables the line.
    ExpectValues(kCelticDual, 10, "54", "96", false);
    EXPECT_EQ(Line(kCelticDual).maximum, 10);
    EXPECT_EQ(Line(kCelticDual).abilityText, "Celtic Dual styles 1->5");
    // Points of a locked line still count as spent: 56 - 54 - 35 = -33.
    EXPECT_EQ(state.pointsLeftText, "-33");
    EXPECT_TRUE(state.pointsLeftRed);
}

// 54 of the 26 points at level 6 is 207.7 percent, shown as 207 in red. With the points left below
// zero, the open lines can go no higher than 1.
TEST_F(BlademasterPlanner, LockedCelticDualGoesAboveHundredPercentInRed) {
    Level(10);
    Move(kCelticDual, 10);
    Level(6);
    EXPECT_FALSE(Line(kCelticDual).enabled);
    ExpectValues(kCelticDual, 10, "54", "207", true);
    EXPECT_EQ(state.pointsLeftText, "-28");
    EXPECT_TRUE(state.pointsLeftRed);
    ExpectUngatedMaximum(1);
}

TEST_F(BlademasterPlanner, ParryIsHeldWhileLockedAndCutToTheLevelWhenItReopens) {
    Level(20);
    Move(kParry, 20);
    ExpectValues(kParry, 20, "209", "51", false);
    EXPECT_EQ(Line(kParry).abilityText, "Parry") << "moving the Parry slider never rewrites its box";

    // Below 17 Parry keeps position 20, above the level itself, and its 209 points. Level 16 gives
    // 256 points, so 81 percent and 47 points left. Unlike Celtic Dual, its box is emptied, as its
    // gate writes the box.
    Level(16);
    EXPECT_FALSE(Line(kParry).enabled);
    ExpectValues(kParry, 20, "209", "81", false);
    EXPECT_EQ(Line(kParry).abilityText, "");
    EXPECT_EQ(state.pointsLeftText, "47");

    StepLevel(state, +1);
    EXPECT_EQ(state.level, 17);
    EXPECT_TRUE(Line(kParry).enabled);
    // Reopening applies the level limit again, so the position falls from 20 to 17 and the cost
    // from 209 to 152, out of 290 points.
    ExpectValues(kParry, 17, "152", "52", false);
    EXPECT_EQ(Line(kParry).maximum, 17);
    EXPECT_EQ(Line(kParry).abilityText, "Parry");
}

// The position and its cost of 14 stay the same while the total grows: 14 of 26 gives 53 and 14 of
// 40 gives 35. The percentage has to be worked out again on a level change, not just on a move.
TEST_F(BlademasterPlanner, PercentFollowsTheNewTotalAfterALevelChange) {
    Move(kPiercing, 5);
    ExpectValues(kPiercing, 5, "14", "53", false);
    EXPECT_EQ(Line(kPiercing).abilityText, "Piercing styles 1->2");
    Level(7);
    EXPECT_EQ(state.totalText, "40");
    ExpectValues(kPiercing, 5, "14", "35", false);
}

TEST_F(BlademasterPlanner, OneLineAtFiftyLeavesTheOthersTheirFullRange) {
    Level(50);
    Move(kBlades, 50);
    ExpectValues(kBlades, 50, "1274", "50", false);
    EXPECT_EQ(state.pointsLeftText, "1260");
    EXPECT_EQ(Line(kBlades).abilityText, "Blades styles 1->15");
    // 1260 points cover position 49, which costs 1224, but not 50, which costs 1274. The first
    // position not covered is therefore 50, so the limit stays at the level.
    for (std::size_t i : {kBlunts, kPiercing, kCelticDual, kShields, kParry}) EXPECT_EQ(Line(i).maximum, 50) << i;
}

TEST_F(BlademasterPlanner, ShieldsBoxStartsAtSpecLevelThree) {
    Move(kShields, 2);
    EXPECT_EQ(Line(kShields).abilityText, "");
    Move(kShields, 3);
    EXPECT_EQ(Line(kShields).abilityText, "Shields styles 1->1");
}

// One lookup in a line's ability table and the text it must give. An empty text means that the
// skill lies below the first style.
struct StyleCase {
    std::size_t line;
    int skill;
    std::string_view text;
};

// The cases sit at the edges where a text changes: the last skill without a style, the first with
// one, and 49 against 50, where the last style arrives. Shields starts at 3 instead of 2 and ends
// at 9 styles.
constexpr StyleCase kStyleCases[] = {
    {kBlades, 1, ""}, {kBlades, 2, "Blades styles 1->1"}, {kBlades, 49, "Blades styles 1->14"},
    {kBlades, 50, "Blades styles 1->15"},
    {kBlunts, 1, ""}, {kBlunts, 3, "Blunts styles 1->1"}, {kBlunts, 50, "Blunts styles 1->15"},
    {kPiercing, 1, ""}, {kPiercing, 4, "Piercing styles 1->2"}, {kPiercing, 50, "Piercing styles 1->15"},
    {kCelticDual, 1, ""}, {kCelticDual, 2, "Celtic Dual styles 1->1"}, {kCelticDual, 15, "Celtic Dual styles 1->7"},
    {kCelticDual, 50, "Celtic Dual styles 1->15"},
    {kShields, 2, ""}, {kShields, 3, "Shields styles 1->1"}, {kShields, 7, "Shields styles 1->1"},
    {kShields, 8, "Shields styles 1->2"}, {kShields, 49, "Shields styles 1->8"}, {kShields, 50, "Shields styles 1->9"},
};

TEST(BlademasterTables, StyleBoxesShowTheirPrefixAndStep) {
    const ClassProfile& profile = BlademasterProfile;
    for (const StyleCase& c : kStyleCases) {
        SCOPED_TRACE(testing::Message() << "line " << c.line << " at " << c.skill);
        // The table is optional and is dereferenced on the next line, so a missing one must end
        // the test here.
        ASSERT_TRUE(profile.lines[c.line].abilityTable);
        EXPECT_EQ(LookupAbility(*profile.lines[c.line].abilityTable, c.skill), c.text);
    }
    EXPECT_FALSE(profile.lines[kParry].abilityTable);
}

// The texts are compared character by character, including the CR LF breaks, the double space and
// the spelling. The title says "Shield" although the style box says "Shields".
constexpr ExplanationCase kExplanations[] = {
    {kBlades, "Blademaster - Blades",
     "Blades is your skill wielding a bladed weapon.\r\n"
     "The styles you recieve with higher Blades skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kBlunts, "Blademaster - Blunts",
     "Blunts is your skill wielding a blunt weapon.\r\n"
     "The styles you recieve with higher Blunts skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kPiercing, "Blademaster - Piercing",
     "Piercing is your skill wielding a piercing weapon.\r\n"
     "The styles you recieve with higher Piercing skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kCelticDual, "Blademaster - Celtic Dual",
     "Celtic Dual is your skill wielding two weapons at the same time.\r\n"
     "The styles you recieve with higher Celtic Dual skill enable you to achieve high bonus damage.\r\n"
     "Some skills require you to be facing a specific side of the target."},
    {kShields, "Blademaster - Shield",
     "These skills stun the target.  The higher the level skill, the longer the stun duration.\r\n"
     "Some skills require you to be behind the target, or after a successful block, etc."},
};

TEST_F(BlademasterPlanner, ExplanationsHaveTheirExactTitlesAndText) {
    ExpectExplanations(state, kExplanations);
    EXPECT_FALSE(ShowExplanation(state, kParry)) << "the Parry box is not clickable";
}

TEST(BlademasterProfileData, CatalogueEntryAndLayoutAgreeWithTheLines) {
    const auto catalogue = Catalogue();
    const ClassEntry* entry = FindClass("Blademaster");
    ASSERT_NE(entry, nullptr);
    // The size is checked first because the next lines index the first two entries.
    ASSERT_GE(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[0].profile->name, "Bard");
    EXPECT_EQ(catalogue[1].profile, entry->profile) << "second in picker order";

    const ClassProfile& profile = *entry->profile;
    const PlannerWindowLayout& layout = *entry->layout;
    EXPECT_EQ(profile.lines.size(), 6u);
    ASSERT_EQ(layout.lines.size(), profile.lines.size());
    for (std::size_t i = 0; i < profile.lines.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        const SpecLine& spec = profile.lines[i];
        const LineLayout& row = layout.lines[i];
        EXPECT_EQ(spec.boxColour, spec.captionColour);
        // A gate text belongs only to a gate that writes the box. Celtic Dual has a gate level but
        // no gate text, because it keeps its style table.
        EXPECT_EQ(spec.gateText.empty(), spec.gateLevel == 0 || spec.gateKind == GateKind::DisableOnly);
        if (!spec.gateText.empty()) {
            EXPECT_FALSE(spec.abilityTable);
        }
        EXPECT_EQ(row.caption.left + row.caption.width, 1215) << "captions are right-aligned on one edge";
        EXPECT_EQ(row.caption.top, row.rowTop);
        // The box is measured against the top of the block, but the row against the block's
        // height: rows are placed relative to the block and boxes relative to the window.
        EXPECT_LE(row.box.top + row.box.height, layout.block.top) << "boxes stand above the line block";
        EXPECT_LE(row.rowTop + kRowHeight, layout.block.height);
        if (i > 0) {
            EXPECT_GT(row.rowTop, layout.lines[i - 1].rowTop);
        }
    }
}

}  // namespace
}  // namespace skillcalc
