// SPDX-License-Identifier: GPL-3.0-or-later
// The Nightshade planner: four lines capped at half the character level, a
// Parry line locked with an empty box below level 10, four boxes without a
// table or an explanation, and the Nightshade explanations.
#include "Catalogue.h"
#include "Planner.h"
#include "ClassChecks.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace skillcalc {
namespace {

// Each fixture test runs one planner through levels and slider moves and checks how three limits
// combine: a cap from the level, the points left, and the gate on Parry. A level change can cut an
// open line and refund points, while a locked line is left as it stands until the gate opens
// again. The results therefore depend on the order of the steps. The remaining tests check the
// ability tables, explanations, gate rules and layout; the constants index
// NightshadeProfile.lines.
constexpr std::size_t kStealth = 0, kBlades = 1, kPiercing = 2, kCritical = 3, kEnvenom = 4, kCelticDual = 5,
                      kParry = 6, kClimb = 7;
constexpr std::array kLevelCapped{kStealth, kCritical, kEnvenom, kClimb};
// Parry has the half cap too, but it is kept out of this group because its maximum does not follow
// the level while it is locked.
constexpr std::array kHalfCappedOpen{kBlades, kPiercing, kCelticDual};
constexpr std::array kWithoutTable{kStealth, kEnvenom, kParry, kClimb};

using NightshadePlanner = ClassPlannerTest<NightshadeProfile>;

TEST_F(NightshadePlanner, OpensAtLevelSixWithHalfCapsAndParryLocked) {
    EXPECT_TRUE(state.blockEnabled);
    EXPECT_EQ(state.totalText, "26");
    EXPECT_EQ(state.pointsLeftText, "26");
    for (std::size_t i : kLevelCapped) EXPECT_EQ(Line(i).maximum, 6) << i;
    for (std::size_t i : kHalfCappedOpen) EXPECT_EQ(Line(i).maximum, 3) << i;
    EXPECT_FALSE(Line(kParry).enabled);
    EXPECT_EQ(Line(kParry).position, 1);
    // The open half-capped lines have maximum 3 at this level. Parry still shows 2 because a
    // locked line's maximum is not recomputed.
    EXPECT_EQ(Line(kParry).maximum, 2);
    for (const LineState& line : state.lines) {
        EXPECT_EQ(line.abilityText, "");
        EXPECT_EQ(line.percentText, "0");
    }
}

TEST_F(NightshadePlanner, HalfLevelCapRisesAtEveryEvenLevel) {
    // The cap is the level divided by two without the remainder, so 8 and 9 both give 4 and 49
    // gives 24. The budget is wide enough at these levels that the cap alone sets the maximum.
    const std::pair<int, int> cases[] = {{7, 3}, {8, 4}, {9, 4}, {10, 5}, {11, 5}, {49, 24}, {50, 25}};
    for (const auto& [level, cap] : cases) {
        Level(level);
        for (std::size_t i : kHalfCappedOpen) EXPECT_EQ(Line(i).maximum, cap) << "level " << level << " line " << i;
        // Below 10 Parry is locked and its maximum is not kept up to date, so it joins the
        // comparison only once it is open.
        if (level >= 10) {
            EXPECT_EQ(Line(kParry).maximum, cap) << "level " << level;
        }
    }
}

TEST_F(NightshadePlanner, GoingFromAnEvenToAnOddLevelCutsAHalfCappedLine) {
    Level(8);
    Move(kBlades, 4);
    EXPECT_EQ(Line(kBlades).usedText, "9");
    EXPECT_EQ(Line(kBlades).percentText, "16");
    EXPECT_EQ(Line(kBlades).abilityText, "Blades styles 1->2");
    // At level 7 the cap falls from 4 to 3 and takes the slider with it. The cost drops from 9 to
    // 5, the style text is looked up again, and the share becomes 5/40 = 12.5, shown as 12.
    StepLevel(state, -1);
    EXPECT_EQ(Line(kBlades).position, 3);
    EXPECT_EQ(Line(kBlades).maximum, 3);
    EXPECT_EQ(Line(kBlades).usedText, "5");
    EXPECT_EQ(Line(kBlades).percentText, "12");
    EXPECT_EQ(Line(kBlades).abilityText, "Blades styles 1->1");
}

TEST_F(NightshadePlanner, ParryOpensAtTenWithItsBoxText) {
    Level(9);
    EXPECT_FALSE(Line(kParry).enabled);
    EXPECT_EQ(Line(kParry).abilityText, "");
    // Opening does two things to the line: its maximum is computed from the half cap, 10 / 2 = 5,
    // and its box gets the gate text.
    StepLevel(state, +1);
    EXPECT_EQ(state.totalText, "94");
    EXPECT_TRUE(Line(kParry).enabled);
    EXPECT_EQ(Line(kParry).maximum, 5);
    EXPECT_EQ(Line(kParry).abilityText, "Parry");
}

TEST_F(NightshadePlanner, LockedParryKeepsItsSpecLevelAndPoints) {
    Level(10);
    Move(kParry, 5);
    EXPECT_EQ(Line(kParry).usedText, "14");
    EXPECT_EQ(Line(kParry).percentText, "14");
    EXPECT_EQ(Line(kParry).abilityText, "Parry") << "moving Parry never writes its box";
    // Locking refunds nothing: the 14 points now count against 74, so 60 are left and the share
    // goes from 14.9 to 18.9 percent, shown as 14 and 18. The box is the only content that is
    // cleared.
    Level(9);
    EXPECT_FALSE(Line(kParry).enabled);
    EXPECT_EQ(Line(kParry).skillText, "5");
    EXPECT_EQ(Line(kParry).usedText, "14");
    EXPECT_EQ(Line(kParry).percentText, "18");
    EXPECT_EQ(Line(kParry).abilityText, "");
    EXPECT_EQ(state.pointsLeftText, "60");
}

TEST_F(NightshadePlanner, LockedParryOverBudgetShowsRedAndIsCutToTheHalfCapOnReopening) {
    // Level 20 is needed to bring Parry to 10, since that is half of 20. The fall to 6 then leaves
    // 54 points spent against a total of 26.
    Level(20);
    Move(kParry, 10);
    EXPECT_EQ(Line(kParry).usedText, "54");
    Level(6);
    EXPECT_EQ(Line(kParry).position, 10);
    EXPECT_EQ(Line(kParry).abilityText, "");
    EXPECT_EQ(Line(kParry).percentText, "207");
    EXPECT_TRUE(Line(kParry).percentRed);
    EXPECT_EQ(state.pointsLeftText, "-28");
    EXPECT_TRUE(state.pointsLeftRed);
    // Parry is skipped because it keeps its old maximum. The other lines stand at 1 and cannot
    // rise while 28 points are missing.
    for (std::size_t i = 0; i < state.lines.size(); ++i)
        if (i != kParry) {
            EXPECT_EQ(Line(i).maximum, 1) << i;
        }

    // Reopening applies the half cap of 5 to the slider at 10. The cost falls from 54 to 14, which
    // puts the plan back under the total of 94 and clears the red.
    Level(10);
    EXPECT_TRUE(Line(kParry).enabled);
    EXPECT_EQ(Line(kParry).position, 5);
    EXPECT_EQ(Line(kParry).usedText, "14");
    EXPECT_FALSE(Line(kParry).percentRed);
    EXPECT_EQ(Line(kParry).abilityText, "Parry");
}

TEST_F(NightshadePlanner, LevelFiftyCapsAndTheBoxesWithoutTables) {
    Level(50);
    EXPECT_EQ(state.totalText, "2534");
    for (std::size_t i : kLevelCapped) EXPECT_EQ(Line(i).maximum, 50) << i;
    for (std::size_t i : {kBlades, kPiercing, kCelticDual, kParry}) EXPECT_EQ(Line(i).maximum, 25) << i;
    EXPECT_EQ(Line(kParry).abilityText, "Parry");

    Move(kStealth, 50);
    Move(kBlades, 25);
    // Spec level 50 costs 1274 and 25 costs 324, which leaves 2534 - 1598 = 936.
    EXPECT_EQ(state.pointsLeftText, "936");
    EXPECT_EQ(Line(kStealth).abilityText, "");
    EXPECT_EQ(Line(kBlades).abilityText, "Blades styles 1->10");
    // The points limit these level-capped lines to 43, well below 50. The same points would carry
    // the half-capped lines past 25, so there the cap decides.
    for (std::size_t i : {kCritical, kEnvenom, kClimb}) EXPECT_EQ(Line(i).maximum, 43) << i;
    for (std::size_t i : {kPiercing, kCelticDual}) EXPECT_EQ(Line(i).maximum, 25) << i;

    // The order matters: Envenom at 43 costs 945, 9 more than is left, and this would hold Climb
    // at 1. Lowering Stealth to 20 frees 1065 points, enough for the 464 that Climb at 30 costs.
    Move(kEnvenom, 43);
    Move(kStealth, 20);
    Move(kClimb, 30);
    for (std::size_t i : {kStealth, kEnvenom, kClimb}) EXPECT_EQ(Line(i).abilityText, "") << i;
}

TEST_F(NightshadePlanner, CriticalStrikeReachesTheLastWeaponStep) {
    // Critical Strike is capped by the full level, so its slider can reach the last step at 50.
    // The half-capped weapon lines end at 25, which is step 10.
    Level(50);
    Move(kCritical, 49);
    EXPECT_EQ(Line(kCritical).abilityText, "Critical Strike styles 1->14");
    Move(kCritical, 50);
    EXPECT_EQ(Line(kCritical).abilityText, "Critical Strike styles 1->15");
}

TEST_F(NightshadePlanner, PercentFollowsTheNewTotal) {
    // The test stays at the opening level, where 3 is the half cap: 5 of 26 points is 19.2
    // percent. Level 7 raises the total to 40 and keeps the cap at 3, so only the share changes.
    Move(kPiercing, 3);
    EXPECT_EQ(Line(kPiercing).usedText, "5");
    EXPECT_EQ(Line(kPiercing).percentText, "19");
    EXPECT_EQ(Line(kPiercing).abilityText, "Piercing styles 1->1");
    StepLevel(state, +1);
    EXPECT_EQ(state.totalText, "40");
    EXPECT_EQ(Line(kPiercing).percentText, "12");
}

TEST_F(NightshadePlanner, OnlyParryIsEverDisabled) {
    // The fixture is reused for the whole climb, so each level is reached from the one before it,
    // and Parry has to open at 10 and then stay open.
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        Level(level);
        for (std::size_t i = 0; i < state.lines.size(); ++i)
            EXPECT_EQ(Line(i).enabled, i != kParry || level >= 10) << "level " << level << " line " << i;
    }
}

TEST_F(NightshadePlanner, BoxesWithoutTablesAreNotClickable) {
    // Parry is open at level 10, so none of the four lines is locked and the lack of an
    // explanation goes with the lack of a table.
    Level(10);
    for (std::size_t i : kWithoutTable) {
        EXPECT_FALSE(NightshadeProfile.lines[i].abilityTable.has_value()) << i;
        EXPECT_FALSE(ShowExplanation(state, i).has_value()) << i;
    }
}

struct StyleCase {
    std::size_t line;
    std::string_view prefix;
};

constexpr StyleCase kStyleLines[] = {
    {kBlades, "Blades styles 1->"},
    {kPiercing, "Piercing styles 1->"},
    {kCritical, "Critical Strike styles 1->"},
    {kCelticDual, "Celtic Dual styles 1->"},
};

TEST(NightshadeTables, WeaponLinesFollowTheWeaponScheduleWithTheirPrefixes) {
    for (const StyleCase& c : kStyleLines) {
        SCOPED_TRACE(c.prefix);
        // The lookup bypasses the sliders. That is how step 15 at spec level 50 can be checked for
        // lines whose slider stops at 25. Every line listed must have a table, or this dereference
        // is invalid.
        const AbilityTable& table = *NightshadeProfile.lines[c.line].abilityTable;
        EXPECT_EQ(LookupAbility(table, 1), "");
        EXPECT_EQ(LookupAbility(table, 2), std::string(c.prefix) + "1");
        EXPECT_EQ(LookupAbility(table, 25), std::string(c.prefix) + "10");
        EXPECT_EQ(LookupAbility(table, 50), std::string(c.prefix) + "15");
    }
}

constexpr ExplanationCase kExplanations[] = {
    {kBlades, "Nightshade - Blades",
     "Blades is your skill wielding a bladed weapon.\r\n"
     "The styles you recieve with higher Blades skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kPiercing, "Nightshade - Piercing",
     "Piercing is your skill wielding a piercing weapon.\r\n"
     "The styles you recieve with higher Piercing skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kCritical, "Nightshade - Critical Strikes",
     "Critical Strike is your skill performing a special combat maneuver.\r\n"
     "The styles you recieve with higher Critical Strike skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful, or while hidden, or from "
     "behind the enemy."},
    {kCelticDual, "Nightshade - Celtic Dual",
     "Celtic Dual is your skill wielding two weapons at the same time.\r\n"
     "The styles you recieve with higher Celtic Dual skill enable you to achieve high bonus damage.\r\n"
     "Some skills require you to be facing a specific side of the target."},
};

TEST(NightshadeExplanations, CarryTheirTitlesAndCrLfJoinedText) {
    const PlannerState state = LoadPlanner(NightshadeProfile);
    ExpectExplanations(state, kExplanations);
}

TEST(NightshadeProfileData, KeepsTheLineInvariantsAndOneLayoutRowPerLine) {
    EXPECT_EQ(NightshadeProfile.lines.size(), 8u);
    EXPECT_EQ(NightshadeLayout.lines.size(), NightshadeProfile.lines.size());
    for (std::size_t i = 0; i < NightshadeProfile.lines.size(); ++i) {
        const SpecLine& line = NightshadeProfile.lines[i];
        SCOPED_TRACE(line.caption);
        const bool writesBox = line.gateLevel > 0 && line.gateKind != GateKind::DisableOnly;
        // The check works both ways: a gate that writes the box needs a text, and a line whose
        // gate does not write must have none. Parry is the writing kind here, as its box changes
        // when level 10 is crossed.
        EXPECT_EQ(!line.gateText.empty(), writesBox);
        if (writesBox) {
            EXPECT_FALSE(line.abilityTable.has_value());
        }
        // The layout row is found by the line's own index, so both lists must keep the same order.
        // A wider caption needs a smaller left value to keep the sum at 1215.
        const TwipRect& caption = NightshadeLayout.lines[i].caption;
        EXPECT_EQ(caption.left + caption.width, 1215) << "captions share one right edge";
    }
    // A failed lookup has to stop the test here, since the result is dereferenced next. The
    // catalogue entry must point to this very layout object, not to an equal one.
    ASSERT_NE(FindClass("Nightshade"), nullptr);
    EXPECT_EQ(FindClass("Nightshade")->layout, &NightshadeLayout);
}

}  // namespace
}  // namespace skillcalc
