// SPDX-License-Identifier: GPL-3.0-or-later
// The planner state on small test profiles: loading, level changes and steps,
// slider moves, the nested recalculation that a lowered maximum starts, the
// three gate kinds and the explanations.
#include "PlannerChecks.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string_view>

namespace skillcalc {
namespace {

using checks::ExpectSameShownState;
using checks::PlannerTest;

// The test profiles leave out the window texts and control names, which the
// planner never reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

constexpr AbilityRange kRows[] = {{2, 4, "Low"}, {5, kOpenEnd, "High"}};
// Three separate lines, so that the explanation test can see where the line breaks are put when
// they are joined.
constexpr std::string_view kAlphaBody[] = {"First line", "Second line", "Third line"};

// 1.5 points per level, three lines capped at the level; the middle one has
// no table and no explanation.
constexpr SpecLine kCappedLines[] = {
    {.caption = "Alpha", .abilityTable = AbilityTable{kRows}, .explanation = LineExplanation{"Test - Alpha", kAlphaBody}},
    {.caption = "Beta"},
    {.caption = "Gamma", .abilityTable = AbilityTable{kRows}},
};
// With this profile level 6 has 23 points and level 10 has 73. The block starts disabled so that
// the load test can see the first level change enable it.
constexpr ClassProfile kCapped{
    .name = "Capped", .pointsPerLevel = 1.5, .pointsPerLevelText = "1.5", .blockStartsDisabled = true, .lines = kCappedLines};

// 1.0 point per level, only the points bound the sliders.
constexpr SpecLine kCasterLines[] = {
    {.caption = "Spark", .capRule = CapRule::NoCap},
    {.caption = "Flame", .capRule = CapRule::NoCap},
};
// Without a cap a slider isn't pulled down when the level falls, so this profile can show plans
// that are far over budget.
constexpr ClassProfile kCaster{.name = "Caster", .pointsPerLevel = 1.0, .pointsPerLevelText = "1.0", .lines = kCasterLines};

// 1.0 point per level; one open line and one line per gate kind, all opening at level 20.
constexpr int kGate = 20;
// These indices must follow the order of the entries in kGatedLines, as the tests reach the lines
// only through them.
constexpr std::size_t kOpen = 0, kDisabled = 1, kReset = 2, kCleared = 3;
// Each gate kind stands on its own line, so one level change shows all three side by side. Only
// the first two lines have an ability table. The last two have a gate text instead, and with no
// table to overwrite it, that text stays in the box when the line is recalculated.
constexpr SpecLine kGatedLines[] = {
    {.caption = "Open", .abilityTable = AbilityTable{kRows}},
    {.caption = "Guarded", .gateLevel = kGate, .gateKind = GateKind::DisableOnly, .abilityTable = AbilityTable{kRows}},
    {.caption = "Held", .gateLevel = kGate, .gateKind = GateKind::DisableAndReset, .gateText = "Guard"},
    {.caption = "Cleared", .gateLevel = kGate, .gateKind = GateKind::DisableAndClearBox, .gateText = "Parry"},
};
// At this rate level 19 has 189 points and level 20 has 209, which is exactly what one slider at
// 19 or at 20 costs. The gate tests rely on this to reach round results such as 0 points left.
constexpr ClassProfile kGated{.name = "Gated", .pointsPerLevel = 1.0, .pointsPerLevelText = "1.0", .lines = kGatedLines};

#pragma GCC diagnostic pop

// Starts every test with the capped profile at level 6, with all sliders at 1.
class CappedPlanner : public PlannerTest {
protected:
    void SetUp() override { Load(kCapped); }
};

// The maximum of 6 comes from the level and not from the points: with 23 points the running sum
// 1+2+...+6 = 21 would allow 7, and the cap cuts that to 6.
TEST_F(CappedPlanner, LoadSelectsLevelSixAndComputesEveryLineOnce) {
    EXPECT_EQ(state.level, 6);
    EXPECT_EQ(state.selectedIndex, 0);
    EXPECT_EQ(LevelEntryText(0), "6");
    EXPECT_EQ(LevelEntryText(kLevelCount - 1), "50");
    EXPECT_EQ(state.total, 23);
    EXPECT_EQ(state.totalText, "23");
    EXPECT_EQ(state.pointsLeftText, "23");
    EXPECT_FALSE(state.pointsLeftRed);
    EXPECT_TRUE(state.blockEnabled) << "the first level change enables a block that starts disabled";
    EXPECT_EQ(state.recalculations, 3u) << "one recalculation per line, none nested";
    for (const LineState& line : state.lines) {
        EXPECT_EQ(line.position, 1);
        EXPECT_EQ(line.minimum, 1);
        EXPECT_EQ(line.maximum, 6);
        EXPECT_TRUE(line.enabled);
        EXPECT_EQ(line.skillText, "1");
        EXPECT_EQ(line.usedText, "0");
        EXPECT_EQ(line.percentText, "0");
        EXPECT_FALSE(line.percentRed);
        EXPECT_EQ(line.abilityText, "") << "the table starts at spec level 2";
    }
}

// Level 10 is entry 10 - 6 = 4. The three recalculations are one per line; a higher count would
// mean that raising the level had cut a slider.
TEST_F(CappedPlanner, ChangeLevelSetsTotalAndRaisesEveryMaximumToTheCap) {
    EXPECT_EQ(RecalculationsDuring([&] { Level(10); }), 3u);
    EXPECT_EQ(state.selectedIndex, 4);
    EXPECT_EQ(state.totalText, "73");
    EXPECT_EQ(state.pointsLeftText, "73");
    for (const LineState& line : state.lines) EXPECT_EQ(line.maximum, 10);
}

// Spec level 9 costs 2+3+...+9 = 44 of 73 points, which is 60 percent when rounded down, and 29
// are left. The moved line may add 9 + 10 = 19 but not another 11, while the lines still at 1 may
// add 1+2+...+7 = 28. Each limit is a running sum that must stay below the points left.
TEST_F(CappedPlanner, MovingASliderRecalculatesTheLineAndThenEveryLimit) {
    Level(10);
    EXPECT_EQ(RecalculationsDuring([&] { Move(0, 9); }), 1u);
    EXPECT_EQ(Line(0).skillText, "9");
    EXPECT_EQ(Line(0).usedText, "44");
    EXPECT_EQ(Line(0).percentText, "60");
    EXPECT_EQ(Line(0).abilityText, "High");
    EXPECT_EQ(state.pointsLeftText, "29");
    EXPECT_EQ(Line(0).maximum, 10) << "9 + 2 affordable steps, cut to the level";
    EXPECT_EQ(Line(1).maximum, 8) << "running sums 1..28 stay below 29";
    EXPECT_EQ(Line(2).maximum, 8);
}

// The box has to stay empty on each path that recalculates the line: a move, a raised level and a
// lowered level that cuts the slider from 40 to 6.
TEST_F(CappedPlanner, ALineWithoutATableKeepsAnEmptyBox) {
    Move(1, 5);
    EXPECT_EQ(Line(1).abilityText, "");
    Level(50);
    Move(1, 40);
    EXPECT_EQ(Line(1).abilityText, "");
    Level(6);
    EXPECT_EQ(Line(1).position, 6);
    EXPECT_EQ(Line(1).abilityText, "");
}

// At the first and the last entry a step is dropped before any work is done, which the unchanged
// recalculation counter shows. A step that did run would select the same level but count three.
TEST_F(CappedPlanner, StepLevelMovesOneEntryAndDoesNothingAtEitherEnd) {
    PlannerState before = state;
    EXPECT_EQ(RecalculationsDuring([&] { Step(-1); }), 0u);
    ExpectSameShownState(state, before);

    Step(+1);
    EXPECT_EQ(state.level, 7);
    EXPECT_EQ(state.selectedIndex, 1);
    EXPECT_EQ(state.totalText, "33");

    Level(50);
    before = state;
    EXPECT_EQ(RecalculationsDuring([&] { Step(+1); }), 0u);
    ExpectSameShownState(state, before);

    Step(-1);
    EXPECT_EQ(state.level, 49);
    EXPECT_EQ(state.selectedIndex, 43);
}

// While text is being typed no entry is selected and the index is -1, yet the level and all
// results stay. Minus has nowhere to go from there. Plus goes from -1 to entry 0, which is level 6
// and not 31, so the slider at 12 is cut to 6.
TEST_F(CappedPlanner, WithNoEntrySelectedMinusDoesNothingAndPlusSelectsLevelSix) {
    Level(30);
    Move(0, 12);
    PlannerState before = state;
    ClearLevelSelection(state);
    EXPECT_EQ(state.selectedIndex, -1);
    // The index is the one field expected to change, so it is set by hand and everything else is
    // compared as it was.
    before.selectedIndex = -1;
    ExpectSameShownState(state, before);

    EXPECT_EQ(RecalculationsDuring([&] { Step(-1); }), 0u);
    ExpectSameShownState(state, before);

    Step(+1);
    EXPECT_EQ(state.selectedIndex, 0);
    EXPECT_EQ(state.level, 6);
    EXPECT_EQ(state.totalText, "23");
    EXPECT_EQ(Line(0).position, 6);
}

// Spec level 10 costs 54 of 73 points and leaves 19. At level 6 the cap pulls the slider down to
// 6, which costs 20 of 23 and leaves 3. With 3 points the other lines may take one step, as 1 is
// below 3 but 1 + 2 is not.
TEST_F(CappedPlanner, ALevelDropCutsACappedLineAndRecalculatesItAtOnce) {
    Level(10);
    Move(0, 10);
    EXPECT_EQ(state.pointsLeftText, "19");
    EXPECT_EQ(RecalculationsDuring([&] { Level(6); }), 4u) << "three lines and one nested cut";
    EXPECT_EQ(Line(0).maximum, 6);
    EXPECT_EQ(Line(0).position, 6);
    EXPECT_EQ(Line(0).usedText, "20");
    EXPECT_EQ(Line(0).percentText, "86");
    EXPECT_EQ(state.pointsLeftText, "3");
    EXPECT_EQ(Line(1).maximum, 2);
    EXPECT_EQ(Line(2).maximum, 2);
}

// The limits right after a level drop, before the lines are recalculated: a
// cut line is recalculated inside SetLineMaximum, and the lines after it are
// limited with the points left that the cut freed, not the stale value.
TEST_F(CappedPlanner, TheLineAfterACutIsLimitedWithThePointsTheCutFreed) {
    Level(10);
    Move(0, 10);
    state.level = 6;  // what ChangeLevel sets before it recomputes the limits
    state.total = TotalPoints(6, kCapped.pointsPerLevel);
    // Puts the state halfway through a level change: the new total is in place, but the line still
    // carries the 54 points of level 10, so 23 - 54 = -31.
    state.pointsLeft = state.total - Line(0).used;
    ASSERT_EQ(state.pointsLeft, -31);

    EXPECT_EQ(RecalculationsDuring([&] { UpdateSpecLimits(state); }), 1u);
    EXPECT_EQ(Line(0).position, 6);
    EXPECT_EQ(Line(0).used, 20);
    EXPECT_EQ(state.pointsLeft, 3);
    EXPECT_EQ(Line(1).maximum, 2) << "limited with 3 points left; -31 would give 1";
    EXPECT_EQ(Line(2).maximum, 2);
}

// Calls SetLineMaximum directly, without the level cap, to show when it cuts. A maximum above or
// equal to the position leaves the slider alone, and only one below it moves the slider and
// recalculates the line, once.
TEST_F(CappedPlanner, ARisingMaximumLeavesThePositionAndRecalculatesNothing) {
    Move(0, 3);
    EXPECT_EQ(RecalculationsDuring([&] { SetLineMaximum(state, 0, 40); }), 0u);
    EXPECT_EQ(Line(0).maximum, 40);
    EXPECT_EQ(Line(0).position, 3);
    EXPECT_EQ(RecalculationsDuring([&] { SetLineMaximum(state, 0, 3); }), 0u) << "equal to the position";
    EXPECT_EQ(RecalculationsDuring([&] { SetLineMaximum(state, 0, 2); }), 1u);
    EXPECT_EQ(Line(0).position, 2);
    EXPECT_EQ(Line(0).usedText, "2");

    EXPECT_EQ(RecalculationsDuring([&] { Level(7); }), 3u) << "raising the level cuts nothing";
    EXPECT_EQ(Line(0).position, 2);
}

// The result tells whether the value was acceptable, not whether something changed. Out of range
// values and unknown lines give false and leave the state as it was, while the value the slider
// already has gives true without any recalculation.
TEST_F(CappedPlanner, MoveSliderRefusesValuesOutsideTheSliderAndIgnoresTheSameValue) {
    const PlannerState before = state;
    EXPECT_FALSE(MoveSlider(state, 0, 0));
    EXPECT_FALSE(MoveSlider(state, 0, 7)) << "above the maximum of 6";
    EXPECT_FALSE(MoveSlider(state, std::size(kCappedLines), 2)) << "no such line";
    EXPECT_EQ(state.recalculations, before.recalculations);
    ExpectSameShownState(state, before);

    EXPECT_TRUE(MoveSlider(state, 0, 1));
    EXPECT_EQ(state.recalculations, before.recalculations) << "an unchanged value recalculates nothing";
    EXPECT_TRUE(MoveSlider(state, 0, 6));
    EXPECT_EQ(Line(0).position, 6);
}

// Repeating a level must be a no-op for what is shown, both when there is room for the sliders and
// after a drop that has cut them. A difference on the second call would mean that the first one
// had stopped with limits still out of date.
TEST_F(CappedPlanner, ChangingToTheSameLevelAgainChangesNothing) {
    Level(30);
    Move(0, 20);
    Move(2, 10);
    PlannerState once = state;
    Level(30);
    ExpectSameShownState(state, once);

    Level(10);  // cuts both lines
    once = state;
    Level(10);
    ExpectSameShownState(state, once);
}

// The body lines are joined with a carriage return and a line feed between them and none after the
// last. A line without an explanation and an index past the end both give an empty result.
TEST_F(CappedPlanner, ShowExplanationGivesTitleAndJoinedBodyOrNothing) {
    const PlannerState before = state;
    const auto shown = ShowExplanation(state, 0);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->title, "Test - Alpha");
    EXPECT_EQ(shown->text, "First line\r\nSecond line\r\nThird line");
    EXPECT_FALSE(ShowExplanation(state, 1).has_value()) << "a line without an explanation";
    EXPECT_FALSE(ShowExplanation(state, 3).has_value()) << "no such line";
    ExpectSameShownState(state, before);
}

// Starts each test with the profile whose sliders are bound by points alone.
class CasterPlanner : public PlannerTest {
protected:
    void SetUp() override { Load(kCaster); }
};

// Spec level 19 costs 189 of the 209 points at level 20. Level 6 has only 20, and as no cap pulls
// the slider down the whole cost stays, giving 20 - 189 = -169. Two recalculations for two lines
// show that no slider was cut. The other line can't go below its minimum, so its maximum is 1.
TEST_F(CasterPlanner, LoweringTheLevelKeepsTheSliderAndShowsTheOverspendInRed) {
    Level(20);
    EXPECT_EQ(state.totalText, "209");
    Move(0, 19);
    EXPECT_EQ(Line(0).usedText, "189");
    EXPECT_EQ(Line(0).percentText, "90");
    EXPECT_EQ(state.pointsLeftText, "20");
    EXPECT_FALSE(state.pointsLeftRed);

    EXPECT_EQ(RecalculationsDuring([&] { Level(6); }), 2u);
    EXPECT_EQ(state.totalText, "20");
    EXPECT_EQ(Line(0).position, 19);
    EXPECT_EQ(Line(0).maximum, 19);
    EXPECT_EQ(Line(0).percentText, "944");
    EXPECT_TRUE(Line(0).percentRed);
    EXPECT_EQ(state.pointsLeftText, "-169");
    EXPECT_TRUE(state.pointsLeftRed);
    EXPECT_EQ(Line(1).maximum, 1);
}

// Starts each test at level 6, below the gate level, so the three gated lines begin closed.
class GatedPlanner : public PlannerTest {
protected:
    void SetUp() override { Load(kGated); }
};

// The open line reaches 6 because 1+2+3+4+5 = 15 is below the 20 points and one more step would
// make 21. The closed lines keep the maximum of 2 they start with.
TEST_F(GatedPlanner, BelowTheGateLevelEveryGatedSliderIsDisabled) {
    EXPECT_TRUE(Line(kOpen).enabled);
    EXPECT_EQ(Line(kOpen).maximum, 6);
    for (std::size_t line : {kDisabled, kReset, kCleared}) {
        SCOPED_TRACE(::testing::Message() << "line " << line);
        EXPECT_FALSE(Line(line).enabled);
        EXPECT_EQ(Line(line).maximum, 2) << "a closed line's maximum is never computed";
        EXPECT_EQ(Line(line).abilityText, "");
    }
    // The value 2 lies within the slider's range, so it is the closed gate that refuses the move.
    EXPECT_FALSE(MoveSlider(state, kDisabled, 2));
}

// Level 19 is tried first to show that the gate opens at exactly 20 and not one level earlier. The
// opening itself writes the gate text, with no slider moved.
TEST_F(GatedPlanner, AtTheGateLevelTheSlidersOpenAndTheGatesWriteTheirBoxes) {
    Level(kGate - 1);
    EXPECT_FALSE(Line(kDisabled).enabled);
    Level(kGate);
    for (const LineState& line : state.lines) {
        EXPECT_TRUE(line.enabled);
        EXPECT_EQ(line.maximum, 20);
    }
    EXPECT_EQ(Line(kReset).abilityText, "Guard");
    EXPECT_EQ(Line(kCleared).abilityText, "Parry");
    Move(kCleared, 5);
    EXPECT_EQ(Line(kCleared).abilityText, "Parry") << "no table: the recalculation leaves the box";
}

// The slider costs all 209 points of level 20. At level 19 the total falls to 189 but the closed
// line still counts, so 189 - 209 = -20 and 209 of 189 is 110 percent. Reopening brings 100
// percent and 0 points left back, as nothing was thrown away.
TEST_F(GatedPlanner, DisableOnlyKeepsSkillPointsAndMaximumAndStillCountsThePoints) {
    Level(kGate);
    Move(kDisabled, 20);
    EXPECT_EQ(Line(kDisabled).percentText, "100");
    EXPECT_EQ(state.pointsLeftText, "0");
    const int maximum = Line(kDisabled).maximum;

    Level(kGate - 1);
    EXPECT_FALSE(Line(kDisabled).enabled);
    EXPECT_EQ(Line(kDisabled).position, 20) << "a disabled slider may stay above the cap";
    EXPECT_EQ(Line(kDisabled).maximum, maximum);
    EXPECT_EQ(Line(kDisabled).skillText, "20");
    EXPECT_EQ(Line(kDisabled).usedText, "209");
    EXPECT_EQ(Line(kDisabled).percentText, "110") << "worked out against the new total of 189";
    EXPECT_TRUE(Line(kDisabled).percentRed);
    EXPECT_EQ(Line(kDisabled).abilityText, "High");
    EXPECT_EQ(state.pointsLeftText, "-20");
    EXPECT_TRUE(state.pointsLeftRed);
    // The new value would fit the cap of 19 and ease the overspend, but a closed slider takes no
    // moves, so the points stay spent until the gate opens.
    EXPECT_FALSE(MoveSlider(state, kDisabled, 19));

    Level(kGate);
    EXPECT_TRUE(Line(kDisabled).enabled);
    EXPECT_EQ(Line(kDisabled).percentText, "100");
    EXPECT_EQ(state.pointsLeftText, "0");
}

// This gate touches only the text box. Spec level 5 costs 2+3+4+5 = 14 and keeps counting while
// the line is closed, unlike the points of a line that is reset.
TEST_F(GatedPlanner, DisableAndClearBoxEmptiesTheBoxWhileClosedAndKeepsThePoints) {
    Level(kGate);
    Move(kCleared, 5);
    Level(kGate - 1);
    EXPECT_FALSE(Line(kCleared).enabled);
    EXPECT_EQ(Line(kCleared).abilityText, "");
    EXPECT_EQ(Line(kCleared).position, 5);
    EXPECT_EQ(Line(kCleared).usedText, "14");
    EXPECT_EQ(state.pointsLeftText, "175") << "189 less the closed line's 14";
    Level(kGate);
    EXPECT_TRUE(Line(kCleared).enabled);
    EXPECT_EQ(Line(kCleared).abilityText, "Parry");
}

// The slider position and the skill part ways here: the thumb remembers 20 while skill, points and
// percent are those of spec level 1. The position is what brings the 209 points back on reopening,
// so it must not be overwritten while the line is closed.
TEST_F(GatedPlanner, DisableAndResetHoldsTheLineAtOneAndGivesThePositionBackWhenReopened) {
    Level(kGate);
    Move(kReset, 20);
    EXPECT_EQ(Line(kReset).usedText, "209");
    const int maximum = Line(kReset).maximum;

    // One recalculation per line and no nested one, because the held slider isn't cut although it
    // stands above the new cap.
    EXPECT_EQ(RecalculationsDuring([&] { Level(kGate - 1); }), 4u);
    EXPECT_FALSE(Line(kReset).enabled);
    EXPECT_EQ(Line(kReset).position, 20) << "the thumb stays where it was";
    EXPECT_EQ(Line(kReset).maximum, maximum);
    EXPECT_EQ(Line(kReset).skill, 1);
    EXPECT_EQ(Line(kReset).used, 0);
    EXPECT_EQ(Line(kReset).skillText, "1");
    EXPECT_EQ(Line(kReset).usedText, "0");
    EXPECT_EQ(Line(kReset).percentText, "0");
    EXPECT_FALSE(Line(kReset).percentRed) << "its recalculation at 209 of 189 coloured it, but \"0\" is no warning";
    EXPECT_EQ(Line(kReset).abilityText, "");
    // The line after it was recalculated last and left the held line out.
    EXPECT_EQ(state.pointsLeftText, "189");
    // All 189 points are free again, and 1+2+...+18 = 171 stays below that, so the open line may
    // reach 19.
    EXPECT_EQ(Line(kOpen).maximum, 19);

    Level(kGate);
    EXPECT_TRUE(Line(kReset).enabled);
    EXPECT_EQ(Line(kReset).position, 20);
    EXPECT_EQ(Line(kReset).skillText, "20");
    EXPECT_EQ(Line(kReset).usedText, "209");
    EXPECT_EQ(Line(kReset).percentText, "100");
    EXPECT_EQ(Line(kReset).abilityText, "Guard");
    EXPECT_EQ(state.pointsLeftText, "0");
}

// Shows why the order of recalculation matters. Recalculating the held line works from its
// position of 20 and charges 209 points before its limits set it back to 1, so the points left are
// stale at -20. The next line's recalculation adds up the lines again, now with 0 for the held
// one, and gets 189.
TEST_F(GatedPlanner, AHeldLineCountsItsPointsOnlyUntilTheNextLineIsRecalculated) {
    Level(kGate);
    Move(kReset, 20);
    Level(kGate - 1);
    RecalculateLine(state, kReset);
    EXPECT_EQ(Line(kReset).skillText, "1") << "its own limits close it again";
    EXPECT_EQ(state.pointsLeftText, "-20") << "189 less the 209 of its position";
    RecalculateLine(state, kCleared);
    EXPECT_EQ(state.pointsLeftText, "189");
    Check();
}

// Reopening limits the held line from spec level 1 with the points the other
// lines left, before its position comes back: points spent elsewhere while
// it was closed cut it.
TEST_F(GatedPlanner, AReopenedResetLineIsCutToWhatThePointsLeftAllow) {
    // The held line remembers 19, which costs 189. Once it is closed at level 19 its points are
    // free, and the open line spends all 189 of them.
    Level(kGate);
    Move(kReset, 19);
    Level(kGate - 1);
    EXPECT_EQ(Line(kOpen).maximum, 19);
    Move(kOpen, 19);
    EXPECT_EQ(state.pointsLeftText, "0");

    // Level 20 adds 20 points, all that is left for the reopened line. From spec level 1 the steps
    // 1+2+3+4+5 = 15 stay below 20 and a sixth makes 21, so the remembered 19 is cut to 6, which
    // costs exactly 20. The cut is the fifth recalculation.
    EXPECT_EQ(RecalculationsDuring([&] { Level(kGate); }), 5u) << "four lines and one nested cut";
    EXPECT_EQ(Line(kReset).position, 6);
    EXPECT_EQ(Line(kReset).maximum, 6);
    EXPECT_EQ(Line(kReset).usedText, "20");
    EXPECT_EQ(Line(kReset).abilityText, "Guard");
    EXPECT_EQ(Line(kOpen).position, 19);
    EXPECT_EQ(state.pointsLeftText, "0");
}

// Gives every gated line some points and repeats the level once with the gates open and once with
// them closed. The second call must neither charge the held line again nor lose the position it
// remembers.
TEST_F(GatedPlanner, ChangingToTheSameLevelAgainChangesNothing) {
    Level(kGate);
    Move(kDisabled, 10);
    Move(kReset, 8);
    Move(kCleared, 4);
    for (int level : {kGate, kGate - 1}) {
        SCOPED_TRACE(::testing::Message() << "level " << level);
        Level(level);
        const PlannerState once = state;
        Level(level);
        ExpectSameShownState(state, once);
    }
}

}  // namespace
}  // namespace skillcalc
