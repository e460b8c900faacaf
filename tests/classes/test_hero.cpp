// SPDX-License-Identifier: GPL-3.0-or-later
// The Hero planner: Lg Weapons and Parry locked below level 10 (locking only
// disables; the line keeps its spec level and points), the Parry box text,
// the shield style schedule and the Hero explanations.
#include "Catalogue.h"
#include "Planner.h"
#include "ClassChecks.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace skillcalc {
namespace {

// Fixture tests take a newly loaded planner through level and slider changes and compare the
// strings, maxima and flags in state after each step. A step builds on what the one before it
// left, so the order of Level and Move calls is part of what is expected. The plain tests read the
// profile, its ability tables and its layout directly, or load a planner just for the explanation
// texts. The constants are indexes into HeroProfile.lines, and the layout rows use the same index,
// so a reordered profile needs new constants.
constexpr std::size_t kBlades = 0, kBlunts = 1, kPiercing = 2, kSpears = 3, kLarge = 4, kShields = 5, kParry = 6;
constexpr std::array kUngatedLines{kBlades, kBlunts, kPiercing, kSpears, kShields};

using HeroPlanner = ClassPlannerTest<HeroProfile>;

TEST_F(HeroPlanner, OpensAtLevelSixWithTwoLinesLocked) {
    EXPECT_TRUE(state.blockEnabled);
    EXPECT_EQ(state.totalText, "26");
    for (std::size_t i : kUngatedLines) {
        EXPECT_EQ(Line(i).maximum, 6) << i;
        EXPECT_TRUE(Line(i).enabled) << i;
    }
    EXPECT_FALSE(Line(kLarge).enabled);
    EXPECT_FALSE(Line(kParry).enabled);
    // Spec level 2 costs only 2 of the 26 points, so the budget is not what stops this move.
    EXPECT_FALSE(MoveSlider(state, kLarge, 2));
    for (const LineState& line : state.lines) EXPECT_EQ(line.abilityText, "");
}

// Crossing the gate in both directions matters: opening recomputes both maxima to 10 and writes
// the Parry box, and the step back has to clear that box again.
TEST_F(HeroPlanner, LevelTenUnlocksBothLinesAndShowsParry) {
    Level(9);
    EXPECT_EQ(state.totalText, "74");
    EXPECT_FALSE(Line(kLarge).enabled);
    EXPECT_EQ(Line(kParry).abilityText, "");
    StepLevel(state, +1);
    EXPECT_EQ(state.totalText, "94");
    for (const LineState& line : state.lines) {
        EXPECT_TRUE(line.enabled);
        EXPECT_EQ(line.maximum, 10);
    }
    EXPECT_EQ(Line(kParry).abilityText, "Parry");
    StepLevel(state, -1);
    EXPECT_FALSE(Line(kParry).enabled);
    EXPECT_EQ(Line(kParry).abilityText, "");
}

// Spec level s costs 2 + 3 + ... + s points, which is s(s+1)/2 - 1, so 10 costs 54. Those 54 stay
// spent while the total shrinks from 94 to 74 to 26, and the points left go 40, 20, -28.
TEST_F(HeroPlanner, LockedLargeWeaponsKeepsItsPointsAndGoesOverBudget) {
    Level(10);
    Move(kLarge, 10);
    EXPECT_EQ(Line(kLarge).usedText, "54");
    // The share is cut to a whole number, not rounded: 54/94 is 57.4 and shows 57, 54/74 is 72.97
    // and shows 72, and 54/26 is 207.7 and shows 207.
    EXPECT_EQ(Line(kLarge).percentText, "57");
    EXPECT_EQ(state.pointsLeftText, "40");
    EXPECT_EQ(Line(kLarge).abilityText, "Large Weapons styles 1->5");
    // A maximum can lie one step past what the points pay for: spec level 9 costs 44 while 40 are
    // left. A move to the maximum may therefore leave the points negative.
    for (std::size_t i : {kBlades, kBlunts, kPiercing, kSpears, kShields, kParry}) EXPECT_EQ(Line(i).maximum, 9) << i;

    Level(9);
    EXPECT_EQ(state.totalText, "74");
    EXPECT_FALSE(Line(kLarge).enabled);
    EXPECT_EQ(Line(kLarge).skillText, "10");
    EXPECT_EQ(Line(kLarge).usedText, "54");
    EXPECT_EQ(Line(kLarge).percentText, "72");
    EXPECT_EQ(Line(kLarge).abilityText, "Large Weapons styles 1->5");
    EXPECT_EQ(state.pointsLeftText, "20");
    EXPECT_FALSE(Line(kParry).enabled);
    EXPECT_EQ(Line(kParry).abilityText, "");

    Level(6);
    EXPECT_EQ(state.totalText, "26");
    EXPECT_EQ(state.pointsLeftText, "-28");
    EXPECT_TRUE(state.pointsLeftRed);
    EXPECT_EQ(Line(kLarge).percentText, "207");
    EXPECT_TRUE(Line(kLarge).percentRed);
    EXPECT_EQ(Line(kLarge).position, 10) << "a locked line may stand above the character level";
    EXPECT_EQ(Line(kLarge).maximum, 10) << "a locked line's maximum is not recomputed";
    // With the points below zero an open line at 1 gets maximum 1, the spec level that costs
    // nothing, so no more points can be spent.
    for (std::size_t i : kUngatedLines) EXPECT_EQ(Line(i).maximum, 1) << i;
}

// Parry's box follows the gate, while the Large Weapons box follows its ability table. At level 9
// both locked lines keep spec level 10 and 54 points, but only Parry loses its text.
TEST_F(HeroPlanner, LockedParryKeepsItsPointsWithAnEmptyBox) {
    Level(10);
    Move(kParry, 10);
    EXPECT_EQ(Line(kParry).usedText, "54");
    EXPECT_EQ(Line(kParry).abilityText, "Parry");
    Level(9);
    EXPECT_FALSE(Line(kParry).enabled);
    EXPECT_EQ(Line(kParry).skillText, "10");
    EXPECT_EQ(Line(kParry).usedText, "54");
    EXPECT_EQ(Line(kParry).percentText, "72");
    EXPECT_EQ(Line(kParry).abilityText, "");
}

TEST_F(HeroPlanner, UnlockingCutsALineAboveTheCharacterLevel) {
    Level(12);
    Move(kLarge, 12);  // 77 of 140
    // The stop at level 9 locks the line and leaves it at 12. Reopening at 10 then computes its
    // maximum again, pulls the slider from 12 to 10 and gives back 77 - 54 = 23 points.
    Level(9);
    EXPECT_EQ(Line(kLarge).skill, 12);
    Level(10);
    EXPECT_TRUE(Line(kLarge).enabled);
    EXPECT_EQ(Line(kLarge).maximum, 10);
    EXPECT_EQ(Line(kLarge).position, 10);
    EXPECT_EQ(Line(kLarge).usedText, "54");
    EXPECT_EQ(Line(kLarge).percentText, "57");
    EXPECT_EQ(state.pointsLeftText, "40");
}

TEST_F(HeroPlanner, PercentFollowsTheNewTotal) {
    Level(10);
    Move(kPiercing, 10);
    EXPECT_EQ(Line(kPiercing).percentText, "57");
    // No slider moves here, so the 54 points stay the same and only the divisor grows: 54/2534 is
    // 2.1 percent, shown as 2.
    Level(50);
    EXPECT_EQ(state.totalText, "2534");
    EXPECT_EQ(Line(kPiercing).percentText, "2");
}

TEST_F(HeroPlanner, ShieldsShowNothingBelowThreeAndNineStepsAtFifty) {
    Level(50);
    // The pairs sit on both sides of a step, such as 41 and 42 for styles 7 and 8. The last entry
    // goes back down to 1 to show that text already written is cleared again.
    const std::pair<int, std::string_view> cases[] = {
        {2, ""}, {3, "Shields styles 1->1"}, {41, "Shields styles 1->7"}, {42, "Shields styles 1->8"},
        {49, "Shields styles 1->8"}, {50, "Shields styles 1->9"}, {1, ""},
    };
    for (const auto& [skill, text] : cases) {
        Move(kShields, skill);
        EXPECT_EQ(Line(kShields).abilityText, text) << skill;
    }
}

TEST_F(HeroPlanner, ParryBoxIsNotClickable) {
    // Level 10 opens Parry first, so the missing explanation cannot be put down to the lock.
    Level(10);
    EXPECT_FALSE(ShowExplanation(state, kParry).has_value());
}

struct StyleCase {
    std::size_t line;
    std::string_view prefix;
};

constexpr StyleCase kStyleLines[] = {
    {kBlades, "Blades styles 1->"},         {kBlunts, "Blunts styles 1->"},
    {kPiercing, "Piercing styles 1->"},     {kSpears, "Celtic Spear styles 1->"},
    {kLarge, "Large Weapons styles 1->"},
};

TEST(HeroTables, WeaponLinesFollowTheWeaponScheduleWithTheirPrefixes) {
    for (const StyleCase& c : kStyleLines) {
        SCOPED_TRACE(c.prefix);
        // The dereference needs a table on every line listed in kStyleLines. Parry has none, which
        // is checked after the loop, so it must not be added to that list.
        const AbilityTable& table = *HeroProfile.lines[c.line].abilityTable;
        EXPECT_EQ(LookupAbility(table, 1), "");
        EXPECT_EQ(LookupAbility(table, 2), std::string(c.prefix) + "1");
        EXPECT_EQ(LookupAbility(table, 15), std::string(c.prefix) + "7");
        EXPECT_EQ(LookupAbility(table, 49), std::string(c.prefix) + "14");
        EXPECT_EQ(LookupAbility(table, 50), std::string(c.prefix) + "15");
    }
    EXPECT_FALSE(HeroProfile.lines[kParry].abilityTable.has_value());
}

constexpr ExplanationCase kExplanations[] = {
    {kBlades, "Hero - Blades",
     "Blades is your skill wielding a bladed weapon.\r\n"
     "The styles you recieve with higher Blades skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kBlunts, "Hero - Blunts",
     "Blunts is your skill wielding a blunt weapon.\r\n"
     "The styles you recieve with higher Blunts skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kPiercing, "Hero - Piercing",
     "Piercing is your skill wielding a piercing weapon.\r\n"
     "The styles you recieve with higher Piercing skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kSpears, "Hero - Celtic Spears",
     "Celtic Spears is your skill wielding a Celtic Spear.\r\n"
     "The styles you recieve with higher Celtic Spear skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful, or behind the target, etc."},
    {kLarge, "Hero - Large Weapons",
     "Large Weapons is your skill wielding Large Weapons.\r\n"
     "The styles you recieve with higher Large Weapons skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful, or behind the target, etc."},
    {kShields, "Hero - Shield",
     "These skills stun the target.  The higher the level skill, the longer the stun duration.\r\n"
     "Some skills require you to be behind the target, or after a successful block, etc."},
};

TEST(HeroExplanations, CarryTheirTitlesAndCrLfJoinedTextEvenWhileLocked) {
    const PlannerState state = LoadPlanner(HeroProfile);  // level 6: Lg Weapons locked
    ExpectExplanations(state, kExplanations);
}

TEST(HeroProfileData, KeepsTheLineInvariantsAndOneLayoutRowPerLine) {
    EXPECT_EQ(HeroLayout.lines.size(), HeroProfile.lines.size());
    for (std::size_t i = 0; i < HeroProfile.lines.size(); ++i) {
        const SpecLine& line = HeroProfile.lines[i];
        SCOPED_TRACE(line.caption);
        // A gate that writes the box must have a text to write and no ability table, so that two
        // sources never compete for one box. Lg Weapons is gated and has a table, so its gate has
        // to be DisableOnly.
        const bool writesBox = line.gateLevel > 0 && line.gateKind != GateKind::DisableOnly;
        EXPECT_EQ(!line.gateText.empty(), writesBox);
        if (writesBox) {
            EXPECT_FALSE(line.abilityTable.has_value());
        }
        const TwipRect& caption = HeroLayout.lines[i].caption;
        // Left and width must change together: a caption 800 wide has to start at 415.
        EXPECT_EQ(caption.left + caption.width, 1215) << "captions share one right edge";
    }
    // The assertion ends the test on a null result, because the next line dereferences it. That
    // line compares addresses, so an equal copy of the layout would not pass.
    ASSERT_NE(FindClass("Hero"), nullptr);
    EXPECT_EQ(FindClass("Hero")->layout, &HeroLayout);
}

}  // namespace
}  // namespace skillcalc
