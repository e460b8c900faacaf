// SPDX-License-Identifier: GPL-3.0-or-later
// The Warden planner: the Parry line that is closed and reset below level 15,
// the Warden ability tables and explanations.
#include "Catalogue.h"
#include "Planner.h"
#include "ClassChecks.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace skillcalc {
namespace {

// Checks the Warden planner, above all how Parry behaves on either side of level 15, and then the
// ability tables and the profile data. Fixture tests change one shared state by level and slider
// and read the lines back. While Parry is closed its skill, cost and texts are reset, yet its
// thumb position is kept and takes effect again on reopening, which is why several tests go above
// 15, below it and back. Table tests compare expected rows with the profile through ExpectRows,
// without a planner.
constexpr std::size_t kRegrowth = 0, kNurture = 1, kParry = 2, kBlades = 3, kBlunts = 4;
// Parry is left out because it is closed at the opening level, where the other four lines are
// enabled with a maximum of 6.
constexpr std::array kOpenLines{kRegrowth, kNurture, kBlades, kBlunts};

class WardenPlanner : public ClassPlannerTest<WardenProfile> {
protected:
    // Leaves position and maximum unchecked on purpose: the thumb of a closed line may stand
    // anywhere, for example at 15 while skill reads 1. Tests that care about the thumb check it
    // themselves after this call.
    void ExpectReset(const LineState& parry) {
        EXPECT_FALSE(parry.enabled);
        EXPECT_EQ(parry.skill, 1);
        EXPECT_EQ(parry.used, 0);
        EXPECT_EQ(parry.skillText, "1");
        EXPECT_EQ(parry.usedText, "0");
        EXPECT_EQ(parry.percentText, "0");
        EXPECT_FALSE(parry.percentRed);
        EXPECT_EQ(parry.abilityText, "");
    }
};

TEST_F(WardenPlanner, ClosedParryNeverShowsItsResetPercentInRed) {
    // Re-running Parry during the level change briefly works out 119 of 23
    // points (517 percent); the closed line then shows a black "0".
    Level(15);
    Move(kParry, 15);
    Level(6);
    ExpectReset(Line(kParry));
    // The thumb keeps 15 although the skill is back at 1, so position and skill must not be taken
    // for the same value on a closed line.
    EXPECT_EQ(Line(kParry).position, 15);
}

TEST_F(WardenPlanner, OpensAtLevelSixWithParryClosed) {
    EXPECT_TRUE(state.blockEnabled);
    EXPECT_EQ(state.totalText, "23");
    EXPECT_EQ(state.pointsLeftText, "23");
    for (std::size_t i : kOpenLines) {
        EXPECT_EQ(Line(i).maximum, 6) << i;
        EXPECT_TRUE(Line(i).enabled) << i;
        EXPECT_EQ(Line(i).abilityText, "") << i;
    }
    ExpectReset(Line(kParry));
    EXPECT_EQ(Line(kParry).maximum, 2);
    // 2 is within the maximum checked above, so the move is refused because the line is closed.
    EXPECT_FALSE(MoveSlider(state, kParry, 2));
}

TEST_F(WardenPlanner, ParryOpensAtFifteenAndClosesBelow) {
    Level(14);
    EXPECT_EQ(state.totalText, "147");
    ExpectReset(Line(kParry));
    StepLevel(state, +1);
    EXPECT_EQ(state.totalText, "169");
    EXPECT_TRUE(Line(kParry).enabled);
    EXPECT_EQ(Line(kParry).abilityText, "Parry");
    // Includes Parry, which gets its limit as soon as it opens. Skill 15 costs 119 of the 169 free
    // points, so the level sets the limit here and not the budget.
    for (const LineState& line : state.lines) EXPECT_EQ(line.maximum, 15);
    StepLevel(state, -1);
    ExpectReset(Line(kParry));
}

TEST_F(WardenPlanner, ParrySettingIsHeldBackWhileClosedAndComesBackOnReopening) {
    Level(15);
    Move(kParry, 5);
    EXPECT_EQ(Line(kParry).usedText, "14");
    EXPECT_EQ(Line(kParry).percentText, "8");
    EXPECT_EQ(state.pointsLeftText, "155");

    // Parry's 14 points are released while it is closed, so the full 147 are left instead of 133.
    // The 5 survives only in the thumb position.
    Level(14);
    EXPECT_EQ(state.totalText, "147");
    EXPECT_EQ(state.pointsLeftText, "147");
    ExpectReset(Line(kParry));
    EXPECT_EQ(Line(kParry).position, 5) << "the thumb stays where it was";

    // The skill, cost, percentage and box text are built again from the kept thumb position, with
    // no new slider move: 169 - 14 = 155 points left, and 14 of 169 is 8 percent.
    Level(15);
    EXPECT_TRUE(Line(kParry).enabled);
    EXPECT_EQ(Line(kParry).skillText, "5");
    EXPECT_EQ(Line(kParry).usedText, "14");
    EXPECT_EQ(Line(kParry).percentText, "8");
    EXPECT_EQ(Line(kParry).abilityText, "Parry");
    EXPECT_EQ(state.pointsLeftText, "155");
}

TEST_F(WardenPlanner, ClosedParryStaysResetWhenAnotherLineMoves) {
    Level(15);
    Move(kParry, 10);
    Level(10);
    // Moving another line makes the planner work out the points again, and that must not bring the
    // kept 10 of the closed Parry back in. If its 54 points counted, 5 would be left instead of
    // 59.
    Move(kRegrowth, 5);
    ExpectReset(Line(kParry));
    EXPECT_EQ(Line(kParry).position, 10);
    // 73 total, Regrowth 14 points, Parry counts nothing.
    EXPECT_EQ(state.pointsLeftText, "59");
    EXPECT_FALSE(state.pointsLeftRed);
}

TEST_F(WardenPlanner, ReopenedParryAboveItsNewLimitIsCut) {
    Level(20);
    Move(kParry, 20);  // 209 of 303
    Level(14);
    ExpectReset(Line(kParry));
    // This move depends on the closed Parry counting nothing. Its earlier 209 points would
    // overdraw the 147 available, and Nurture could not be raised to 14.
    Move(kNurture, 14);  // 104 of 147
    Level(15);
    // 169 - 104 leaves 65: from spec level 1 Parry can reach 11.
    EXPECT_EQ(Line(kParry).maximum, 11);
    EXPECT_EQ(Line(kParry).position, 11);
    // The number and the cost follow the cut thumb and not the 20 set earlier. Skill 11 costs
    // exactly the 65 points that are left, so the budget ends at 0.
    EXPECT_EQ(Line(kParry).skillText, "11");
    EXPECT_EQ(Line(kParry).usedText, "65");
    EXPECT_EQ(state.pointsLeftText, "0");
}

TEST_F(WardenPlanner, ParryOverBudgetLowersTheOtherLines) {
    Level(20);
    Move(kNurture, 20);
    EXPECT_EQ(Line(kNurture).usedText, "209");
    EXPECT_EQ(Line(kNurture).percentText, "68");
    EXPECT_EQ(state.pointsLeftText, "94");
    EXPECT_EQ(Line(kNurture).abilityText,
              "Nature's Shield(3), Fury of Nature(3), Benefactor's Encouragment(2), Nature's Retalliation(4)");
    // The limit is 14 although only 94 points are left: 13 costs 90, which leaves 4, and those 4
    // are enough to allow one more step. Nurture is not in the list because it holds the 209
    // points already spent.
    for (std::size_t i : {kRegrowth, kParry, kBlades, kBlunts}) EXPECT_EQ(Line(i).maximum, 14) << i;

    // Taking that last step costs 104 and brings the budget to 94 - 104 = -10. With nothing left
    // to spend, the three lines still at 1 get a maximum of 1.
    Move(kParry, 14);
    EXPECT_EQ(Line(kParry).usedText, "104");
    EXPECT_EQ(Line(kParry).percentText, "34");
    EXPECT_EQ(Line(kParry).abilityText, "Parry");
    EXPECT_EQ(state.pointsLeftText, "-10");
    EXPECT_TRUE(state.pointsLeftRed);
    for (std::size_t i : {kRegrowth, kBlades, kBlunts}) EXPECT_EQ(Line(i).maximum, 1) << i;
}

TEST_F(WardenPlanner, TopRegrowthRowHoldsFromFortyFiveToFifty) {
    Level(50);
    // 44 is the last skill of the row before, 45 the first of the top row and 50 the highest a
    // slider reaches, so both the start and the open end of the top row are covered.
    for (int skill : {44, 45, 50}) {
        Move(kRegrowth, skill);
        EXPECT_EQ(Line(kRegrowth).abilityText,
                  skill == 44 ? "Attack Uninterrupted(5), Major Apotheosis(8), Solar Regrowth(4), Lesser Reconsitution(1)"
                              : "Attack Uninterrupted(5), Major Apotheosis(8), Solar Resuscitation(5), Lesser Reconsitution(1)")
            << skill;
    }
}

TEST_F(WardenPlanner, ParryBoxIsNotClickableAtAnyLevel) {
    // Takes both sides of the gate: 6 and 14 with Parry closed, 15 and 50 with it open. The box
    // shows a word when open, but there is still no explanation behind it.
    for (int level : {6, 14, 15, 50}) {
        Level(level);
        EXPECT_FALSE(ShowExplanation(state, kParry).has_value()) << level;
    }
}

// Parry has no entry, since its box gives no explanation at any of the levels tested above.
constexpr ExplanationCase kExplanations[] = {
    {kRegrowth, "Warden - Regrowth",
     "'Attack' spells are self only fatigue regen\r\n"
     "'Major' spells are large heals\r\n"
     "'Solar' spells are self-only health regeneration"},
    {kNurture, "Warden - Nurture",
     "'Nature's Ward/Shield/Wall/etc' spells fully absorb a single hit\r\n"
     "'of Nature' spells are self-only haste buffs\r\n"
     "'Encouragement' spells are group running speed buffs\r\n"
     "'Nature's Revenge/Vengeance/Feud/etc' spells are group damage-adding songs"},
    {kBlades, "Warden - Blades",
     "Blades is your skill wielding a bladed weapon.\r\n"
     "The styles you recieve with higher Blades skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
    {kBlunts, "Warden - Blunts",
     "Blunts is your skill wielding a blunt weapon.\r\n"
     "The styles you recieve with higher Blunts skill enable you to achieve high bonus damage.\r\n"
     "Some skills need to be executed after another specific style is successful."},
};

TEST_F(WardenPlanner, ExplanationsCarryTheirTitlesAndCrLfJoinedText) {
    ExpectExplanations(state, kExplanations);
}

// Expected rows: {lowest, highest, text}; kOpenEnd for an "and above" row.
struct Row {
    // Both ends are inclusive, so a row that covers a single skill carries the same number twice.
    int lowest;
    int highest;
    // Holds a view only. The rows below point at string literals, which live as long as the
    // program.
    std::string_view text;
};

// Compares a line's table with the expected rows at both ends of each row, and checks that the
// skill just below the first row gives an empty text. The rows must not be empty, because front()
// is called on them, and the line must have a table, because the optional is dereferenced
// unchecked. Parry therefore cannot be passed here.
void ExpectRows(std::size_t line, std::span<const Row> rows) {
    const AbilityTable& table = *WardenProfile.lines[line].abilityTable;
    EXPECT_EQ(LookupAbility(table, rows.front().lowest - 1), "");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(LookupAbility(table, row.lowest), row.text);
        // An open-ended row is looked up at 50, the highest skill a slider reaches.
        EXPECT_EQ(LookupAbility(table, row.highest == kOpenEnd ? 50 : row.highest), row.text);
    }
    // The lookups cannot see a surplus row in the profile's table; the count does.
    EXPECT_EQ(table.rows.size(), rows.size());
}

// Rows adjoin without gaps, and a new one begins wherever part of the text changes. At 42 two
// parts change together, Attack to 5 and Major to 8, so that step is a single row.
constexpr Row kRegrowthRows[] = {
    {2, 4, "Attack Unending(1)"},
    {5, 5, "Attack Unending(1), Major Resurgance(1)"},
    {6, 7, "Attack Unending(1), Major Resurgance(1), Solar Conversion(1)"},
    {8, 10, "Attack Unending(1), Major Revival(2), Solar Conversion(1)"},
    {11, 11, "Attack Unending(1), Major Regeneration(3), Solar Conversion(1)"},
    {12, 13, "Attack Unfading(2), Major Regeneration(3), Solar Conversion(1)"},
    {14, 14, "Attack Unfading(2), Major Regeneration(3), Solar Absorbtion(2)"},
    {15, 15, "Attack Unfading(2), Major Regrowth(4), Solar Absorbtion(2)"},
    {16, 19, "Attack Unfading(2), Major Regrowth(4), Solar Absorbtion(2), Lesser Reconsitution(1)"},
    {20, 21, "Attack Unfading(2), Major Restoration(5), Solar Absorbtion(2), Lesser Reconsitution(1)"},
    {22, 24, "Attack Perpetual(3), Major Restoration(5), Solar Absorbtion(2), Lesser Reconsitution(1)"},
    {25, 25, "Attack Perpetual(3), Major Restoration(5), Solar Regeneration(3), Lesser Reconsitution(1)"},
    {26, 31, "Attack Perpetual(3), Major Resuscitation(6), Solar Regeneration(3), Lesser Reconsitution(1)"},
    {32, 32, "Attack Unceasing(4), Major Resuscitation(6), Solar Regeneration(3), Lesser Reconsitution(1)"},
    {33, 34, "Attack Unceasing(4), Major Renascence(7), Solar Regeneration(3), Lesser Reconsitution(1)"},
    {35, 41, "Attack Unceasing(4), Major Renascence(7), Solar Regrowth(4), Lesser Reconsitution(1)"},
    {42, 44, "Attack Uninterrupted(5), Major Apotheosis(8), Solar Regrowth(4), Lesser Reconsitution(1)"},
    {45, kOpenEnd, "Attack Uninterrupted(5), Major Apotheosis(8), Solar Resuscitation(5), Lesser Reconsitution(1)"},
};

// Each row differs from the one before in one part only, so moving a boundary affects two
// neighbouring rows: ending 19 to 20 at 21 means starting the next at 22.
constexpr Row kNurtureRows[] = {
    {2, 2, "Nature's Ward(1)"},
    {3, 3, "Nature's Ward(1), Ferocity of Nature(1)"},
    {4, 4, "Nature's Ward(1), Ferocity of Nature(1), Guardian's Encouragment(1)"},
    {5, 7, "Nature's Ward(1), Ferocity of Nature(1), Guardian's Encouragment(1), Nature's Revenge(1)"},
    {8, 8, "Nature's Ward(1), Rage of Nature(2), Guardian's Encouragment(1), Nature's Revenge(1)"},
    {9, 9, "Nature's Ward(1), Rage of Nature(2), Guardian's Encouragment(1), Nature's Vendetta(2)"},
    {10, 12, "Nature's Fend(2), Rage of Nature(2), Guardian's Encouragment(1), Nature's Vendetta(2)"},
    {13, 13, "Nature's Fend(2), Fury of Nature(3), Guardian's Encouragment(1), Nature's Vendetta(2)"},
    {14, 14, "Nature's Fend(2), Fury of Nature(3), Guardian's Encouragment(1), Nature's Vengeance(3)"},
    {15, 17, "Nature's Fend(2), Fury of Nature(3), Benefactor's Encouragment(2), Nature's Vengeance(3)"},
    {18, 18, "Nature's Shield(3), Fury of Nature(3), Benefactor's Encouragment(2), Nature's Vengeance(3)"},
    {19, 20, "Nature's Shield(3), Fury of Nature(3), Benefactor's Encouragment(2), Nature's Retalliation(4)"},
    {21, 23, "Nature's Shield(3), Anger of Nature(4), Benefactor's Encouragment(2), Nature's Retalliation(4)"},
    {24, 24, "Nature's Shield(3), Anger of Nature(4), Protector's Encouragment(3), Nature's Retalliation(4)"},
    {25, 25, "Nature's Shield(3), Anger of Nature(4), Protector's Encouragment(3), Nature's Retribution(5)"},
    {26, 29, "Nature's Guard(4), Anger of Nature(4), Protector's Encouragment(3), Nature's Retribution(5)"},
    {30, 33, "Nature's Guard(4), Hostility of Nature(5), Protector's Encouragment(3), Nature's Retribution(5)"},
    {34, 34, "Nature's Guard(4), Hostility of Nature(5), Warden's Encouragment(4), Nature's Retribution(5)"},
    {35, 35, "Nature's Guard(4), Hostility of Nature(5), Warden's Encouragment(4), Nature's Feud(6)"},
    {36, 37, "Nature's Barrier(5), Hostility of Nature(5), Warden's Encouragment(4), Nature's Feud(6)"},
    {38, 43, "Nature's Barrier(5), Aggression of Nature(6), Warden's Encouragment(4), Nature's Feud(6)"},
    {44, 44, "Nature's Barrier(5), Aggression of Nature(6), Paragon's Encouragment(5), Nature's Feud(6)"},
    {45, 45, "Nature's Wall(6), Aggression of Nature(6), Paragon's Encouragment(5), Nature's Feud(6)"},
    {46, 46, "Nature's Wall(6), Aggression of Nature(6), Paragon's Encouragment(5), Nature's Reckoning(7)"},
    {47, kOpenEnd, "Nature's Wall(6), Reckoning of Nature(7), Paragon's Encouragment(5), Nature's Reckoning(7)"},
};

TEST(WardenTables, RegrowthRowsAtTheirBoundaries) { ExpectRows(kRegrowth, kRegrowthRows); }
TEST(WardenTables, NurtureRowsAtTheirBoundaries) { ExpectRows(kNurture, kNurtureRows); }

TEST(WardenTables, WeaponLinesShowTheirStylePrefixes) {
    const AbilityTable& blades = *WardenProfile.lines[kBlades].abilityTable;
    const AbilityTable& blunts = *WardenProfile.lines[kBlunts].abilityTable;
    EXPECT_EQ(LookupAbility(blades, 1), "");
    EXPECT_EQ(LookupAbility(blades, 15), "Blades styles 1->7");
    EXPECT_EQ(LookupAbility(blunts, 1), "");
    EXPECT_EQ(LookupAbility(blunts, 49), "Blunts styles 1->14");
    EXPECT_EQ(LookupAbility(blunts, 50), "Blunts styles 1->15");
    // Parry has no table, so the word in its box comes from the gate text and not from a lookup.
    EXPECT_FALSE(WardenProfile.lines[kParry].abilityTable.has_value());
}

TEST(WardenProfileData, KeepsTheLineInvariantsAndOneLayoutRowPerLine) {
    EXPECT_EQ(WardenLayout.lines.size(), WardenProfile.lines.size());
    for (const SpecLine& line : WardenProfile.lines) {
        SCOPED_TRACE(line.caption);
        // A gate writes the box only if it has a level and is not of the DisableOnly kind. The
        // comparison below works both ways: such a line must have a gate text, and a line without
        // such a gate must have none.
        const bool writesBox = line.gateLevel > 0 && line.gateKind != GateKind::DisableOnly;
        EXPECT_EQ(!line.gateText.empty(), writesBox);
        if (writesBox) {
            // The gate text and a table would both supply the text of the same box, so a line may
            // have only one of them.
            EXPECT_FALSE(line.abilityTable.has_value());
        }
        if (!line.abilityTable) continue;
        const auto rows = line.abilityTable->rows;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_LE(rows[i].lowest, rows[i].highest);
            if (i > 0) {
                // Asks only for rising rows without overlap. Gaps would pass here; for Regrowth
                // and Nurture the boundary tests above pin the exact rows.
                EXPECT_LT(rows[i - 1].highest, rows[i].lowest);
            }
        }
    }
    // Stops the test if the class is not found, since the next line dereferences the result.
    ASSERT_NE(FindClass("Warden"), nullptr);
    // Compares addresses, so the catalogue has to point at WardenLayout itself and not at an equal
    // copy.
    EXPECT_EQ(FindClass("Warden")->layout, &WardenLayout);
}

}  // namespace
}  // namespace skillcalc
