// SPDX-License-Identifier: GPL-3.0-or-later
// The Bard planner: 1.5 points per level, five lines capped at the level, no
// gates. Its tables are checked at every row boundary, and a sweep over all
// levels shows that the cap keeps every single line within the total.
#include "Catalogue.h"
#include "PlannerChecks.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>

namespace skillcalc {
namespace {

using checks::PlannerTest;

// Drives the Bard profile through the shared planner fixture and compares shown texts, maxima and
// points with worked figures. Tests that move sliders set the level first, because the level caps
// how far a slider goes, and the fixture checks the invariants after each operation. The plain
// tests read the profile itself: its values, its spell tables against lists of row starts, and its
// explanations. These numbers index BardProfile.lines, so they must keep the order of the captions
// in ClassValuesAndLines.
constexpr std::size_t kRegrowth = 0, kNurture = 1, kMusic = 2, kBlades = 3, kBlunts = 4;

// GoogleTest builds a new fixture object for each test, so no level or slider position carries
// over from one test to the next.
class BardPlanner : public PlannerTest {
protected:
    // Load also checks the invariants, so the opening state is verified before a test body begins.
    void SetUp() override { Load(BardProfile); }
};

TEST_F(BardPlanner, OpensAtLevelSixWithOnlyMusicShowingASpell) {
    EXPECT_EQ(state.totalText, "23");
    // Points left equal the total because the sliders have cost nothing yet, which is also why
    // each percentage below is 0.
    EXPECT_EQ(state.pointsLeftText, "23");
    EXPECT_FALSE(state.pointsLeftRed);
    EXPECT_TRUE(state.blockEnabled);
    for (const LineState& line : state.lines) {
        EXPECT_EQ(line.maximum, 6);
        EXPECT_EQ(line.percentText, "0");
    }
    // Music's first row starts at spec level 1, while the other lines have no text until level 2
    // or later.
    EXPECT_EQ(Line(kMusic).abilityText, "Concussive Shout(1)");
    for (std::size_t line : {kRegrowth, kNurture, kBlades, kBlunts}) EXPECT_EQ(Line(line).abilityText, "") << line;
}

TEST_F(BardPlanner, LevelFiftyLetsEveryLineReachFifty) {
    Level(50);
    EXPECT_EQ(state.totalText, "1893");
    // Each line can reach 50 only as long as the others are not raised; the next test shows the
    // maxima fall once points are spent.
    for (const LineState& line : state.lines) EXPECT_EQ(line.maximum, 50);
}

TEST_F(BardPlanner, RegrowthAtFiftyThenMusicDraggedStraightToItsMaximumOverspends) {
    Level(50);
    Move(kRegrowth, 50);
    // Reaching spec level n costs n points per step: 2 + 3 + ... + 50 = 1274. That is 67.3 percent
    // of 1893, shown as 67, and leaves 619.
    EXPECT_EQ(Line(kRegrowth).usedText, "1274");
    EXPECT_EQ(Line(kRegrowth).percentText, "67");
    EXPECT_EQ(state.pointsLeftText, "619");
    EXPECT_EQ(Line(kRegrowth).abilityText,
              "Major Apotheosis(8), Euphony of Healing(5), Lesser Reconstitution(1), Chimes of Health(4)");
    // With 619 points left the other maxima fall to 35, although level 35 costs 629 and level 34
    // only 594. The maximum may thus lie one step above what the points pay for, which the next
    // move uses.
    for (std::size_t line : {kNurture, kMusic, kBlades, kBlunts}) EXPECT_EQ(Line(line).maximum, 35) << line;

    Move(kMusic, 35);
    EXPECT_EQ(Line(kMusic).usedText, "629");
    EXPECT_EQ(Line(kMusic).percentText, "33");
    // 619 - 629 = -10. The move is still taken, and the negative remainder is shown in red.
    EXPECT_EQ(state.pointsLeftText, "-10");
    EXPECT_TRUE(state.pointsLeftRed);
    // With nothing left to spend, the untouched lines can no longer leave spec level 1.
    for (std::size_t line : {kNurture, kBlades, kBlunts}) EXPECT_EQ(Line(line).maximum, 1) << line;
    // The overspend does not pull back the lines that caused it: both keep the maximum they were
    // moved to.
    EXPECT_EQ(Line(kRegrowth).maximum, 50);
    EXPECT_EQ(Line(kMusic).maximum, 35);
}

TEST_F(BardPlanner, DroppingFromLevelTenToSixCutsRegrowthAtOnce) {
    Level(10);
    // Regrowth has to stand above 6 before the drop, or the lower cap would have nothing to cut
    // and no nested recalculation would run.
    Move(kRegrowth, 10);
    // The count covers the level change alone. The invariant check inside Level reads the state
    // through a const reference and adds nothing to it.
    EXPECT_EQ(RecalculationsDuring([&] { Level(6); }), 6u) << "five lines and one nested cut";
    EXPECT_EQ(Line(kRegrowth).maximum, 6);
    EXPECT_EQ(Line(kRegrowth).position, 6);
    // The cut refunds the points above level 6: 2 + 3 + 4 + 5 + 6 = 20 remain used out of 23.
    EXPECT_EQ(Line(kRegrowth).usedText, "20");
    // 20 / 23 is 86.96 percent, so the expected 86 pins down that the fraction is dropped, not
    // rounded.
    EXPECT_EQ(Line(kRegrowth).percentText, "86");
    EXPECT_EQ(Line(kRegrowth).abilityText, "Major Resurgance(1), Chant of Healing(1)");
    EXPECT_EQ(state.pointsLeftText, "3");
    // Three points are left. Level 2 costs 2 and level 3 would cost 5, so the others stop at 2 and
    // not at the level cap of 6.
    for (std::size_t line : {kNurture, kMusic, kBlades, kBlunts}) EXPECT_EQ(Line(line).maximum, 2) << line;
}

TEST_F(BardPlanner, WeaponBoxesShowTheLastTwoStylesAtFortyNineAndFifty) {
    Level(50);
    constexpr struct { std::size_t line; std::string_view at49, at50; } kCases[] = {
        {kBlades, "Blades styles 1->14", "Blades styles 1->15"},
        {kBlunts, "Blunts styles 1->14", "Blunts styles 1->15"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "line " << c.line);
        // Step 14 runs from 44 to 49 and step 15 starts at 50, so these two moves stand on either
        // side of the last boundary.
        Move(c.line, 49);
        EXPECT_EQ(Line(c.line).abilityText, c.at49);
        Move(c.line, 50);
        EXPECT_EQ(Line(c.line).abilityText, c.at50);
        // Going back to 1 checks that the box is emptied, and it also returns the points. With
        // Blades left at 50 the maximum of Blunts would be 35, and its move to 49 would not be
        // taken.
        Move(c.line, 1);
        EXPECT_EQ(Line(c.line).abilityText, "");
    }
}

TEST_F(BardPlanner, RegrowthShowsNothingBelowFive) {
    Level(10);
    // Each level below the first row start is visited in turn, so a row beginning too early shows
    // up at its exact level.
    for (int skill = 1; skill <= 4; ++skill) {
        Move(kRegrowth, skill);
        EXPECT_EQ(Line(kRegrowth).abilityText, "") << skill;
    }
    Move(kRegrowth, 5);
    EXPECT_EQ(Line(kRegrowth).abilityText, "Major Resurgance(1)");
}

TEST_F(BardPlanner, NoLineExceedsHundredPercentAtAnyLevel) {
    for (int level = kFirstLevel; level <= kLastLevel; ++level) {
        Level(level);
        for (std::size_t line = 0; line < state.lines.size(); ++line) {
            SCOPED_TRACE(::testing::Message() << "level " << level << ", line " << line);
            EXPECT_TRUE(Line(line).enabled);
            // Reading the maximum before the move matters, since it is then set by the level alone
            // and not by points spent on this pass.
            EXPECT_EQ(Line(line).maximum, level) << "all others at 1: only the cap binds";
            Move(line, Line(line).maximum);
            EXPECT_FALSE(Line(line).percentRed) << Line(line).percentText;
            // The line goes back to 1 so the next one meets the same conditions; points left in it
            // would lower the next maximum below the level.
            Move(line, 1);
        }
    }
    // One line at the top while the level falls step by step: each cut keeps it within the total.
    Move(kRegrowth, 50);
    while (state.level > kFirstLevel) {
        // Going down one level at a time forces a cut at every step, from 50 to 49 and so on,
        // where a single jump would test only the final level.
        Step(-1);
        SCOPED_TRACE(::testing::Message() << "level " << state.level);
        // The slider must follow the level exactly: a higher position would break the cap, and a
        // lower one would take away more than the cap asks for.
        EXPECT_EQ(Line(kRegrowth).position, state.level);
        EXPECT_FALSE(Line(kRegrowth).percentRed) << Line(kRegrowth).percentText;
    }
}

TEST(BardProfileData, ClassValuesAndLines) {
    EXPECT_EQ(BardProfile.name, "Bard");
    EXPECT_EQ(BardProfile.windowCaption, "Bard Skills Calculator");
    EXPECT_EQ(BardProfile.titleText, "Bard");
    // 1.5 has an exact binary form, so comparing for equality is sound here.
    EXPECT_EQ(BardProfile.pointsPerLevel, 1.5);
    EXPECT_EQ(BardProfile.pointsPerLevelText, "1.5");
    EXPECT_EQ(BardProfile.pointsPerLevelLabel, "Points/Level:");
    EXPECT_TRUE(BardProfile.blockStartsDisabled);
    // Comparing addresses shows that the catalogue refers to this very profile object and not to
    // an equal copy.
    EXPECT_EQ(FindClass("Bard")->profile, &BardProfile);

    constexpr struct {
        std::string_view caption;
        Colour colour;
        std::string_view slider, skill, used, percent, box;
    } kLines[] = {
        {"Regrowth", kBlue, "sldRegrowth", "lblRegSkill", "lblRegPts", "lblRegPct", "lblRegSpells"},
        {"Nurture", kGreen, "sldNurture", "lblNurSkill", "lblNurPts", "lblNurPct", "lblNurSpells"},
        {"Music", kPurple, "sldMusic", "lblMusSkill", "lblMusPts", "lblMusPct", "lblMusicSpells"},
        {"Blades", kDarkRed, "sldBlades", "lblBlaSkill", "lblBlaPts", "lblBlaPct", "lblBladesStyles"},
        {"Blunts", kDarkerRed, "sldBlunts", "lblBluSkill", "lblBluPts", "lblBluPct", "lblBluntsStyles"},
    };
    // The loop indexes the profile by the size of the expected list, so a differing count has to
    // stop the test before an index runs past the end.
    ASSERT_EQ(BardProfile.lines.size(), std::size(kLines));
    for (std::size_t i = 0; i < std::size(kLines); ++i) {
        const SpecLine& line = BardProfile.lines[i];
        const auto& want = kLines[i];
        SCOPED_TRACE(want.caption);
        EXPECT_EQ(line.caption, want.caption);
        // Caption and box share one expected colour, so a line that differs between the two fails
        // one of these checks.
        EXPECT_EQ(line.captionColour, want.colour);
        EXPECT_EQ(line.boxColour, want.colour);
        EXPECT_EQ(line.sliderName, want.slider);
        EXPECT_EQ(line.skillLabelName, want.skill);
        EXPECT_EQ(line.usedLabelName, want.used);
        EXPECT_EQ(line.percentLabelName, want.percent);
        EXPECT_EQ(line.boxName, want.box);
        EXPECT_EQ(line.capRule, CapRule::CapAtLevel);
        // A gate level of 0 means no gate: IsClosed needs a value above 0, so these lines stay
        // open at every level.
        EXPECT_EQ(line.gateLevel, 0);
        EXPECT_TRUE(line.abilityTable.has_value());
        EXPECT_TRUE(line.explanation.has_value());
    }
}

// The text shown from each spec level up to the next row's start.
struct RowStart {
    int from;
    std::string_view text;
};

// Each row differs from the one before in a single spell, either added or raised: at 14 only Chant
// of Healing(1) gives way to Song of Healing(2). Levels 1 to 4 have no row and so no text.
constexpr RowStart kRegrowthRows[] = {
    {5, "Major Resurgance(1)"},
    {6, "Major Resurgance(1), Chant of Healing(1)"},
    {8, "Major Revival(2), Chant of Healing(1)"},
    {11, "Major Regeneration(3), Chant of Healing(1)"},
    {14, "Major Regeneration(3), Song of Healing(2)"},
    {15, "Major Regrowth(4), Song of Healing(2)"},
    {16, "Major Regrowth(4), Song of Healing(2), Lesser Reconstitution(1)"},
    {17, "Major Regrowth(4), Song of Healing(2), Lesser Reconstitution(1), Tones of Health(1)"},
    {20, "Major Restoration(5), Song of Healing(2), Lesser Reconstitution(1), Tones of Health(1)"},
    {25, "Major Restoration(5), Psalm of Healing(3), Lesser Reconstitution(1), Tones of Health(1)"},
    {26, "Major Resuscitation(6), Psalm of Healing(3), Lesser Reconstitution(1), Tones of Health(1)"},
    {27, "Major Resuscitation(6), Psalm of Healing(3), Lesser Reconstitution(1), Notes of Health(2)"},
    {33, "Major Renascence(7), Psalm of Healing(3), Lesser Reconstitution(1), Notes of Health(2)"},
    {35, "Major Renascence(7), Hymn of Healing(4), Lesser Reconstitution(1), Notes of Health(2)"},
    {37, "Major Renascence(7), Hymn of Healing(4), Lesser Reconstitution(1), Tunes of Health(3)"},
    {42, "Major Apotheosis(8), Hymn of Healing(4), Lesser Reconstitution(1), Tunes of Health(3)"},
    {45, "Major Apotheosis(8), Euphony of Healing(5), Lesser Reconstitution(1), Tunes of Health(3)"},
    {47, "Major Apotheosis(8), Euphony of Healing(5), Lesser Reconstitution(1), Chimes of Health(4)"},
};

// The first row starts at 2, so only spec level 1 is empty. The last row starts at 50, the highest
// level a slider reaches in these tests.
constexpr RowStart kNurtureRows[] = {
    {2, "Rhythm of Hibernia(1)"},
    {3, "Rhythm of Hibernia(1), Clear Path(1)"},
    {10, "Rhythm of Hibernia(1), Clear Path(1), Rhyme of Earth(1)"},
    {12, "Rhythm of Earth(2), Clear Path(1), Rhyme of Earth(1)"},
    {13, "Rhythm of Earth(2), Clear Trail(2), Rhyme of Earth(1)"},
    {21, "Rhythm of Earth(2), Clear Trail(2), Rhyme of Nature(2)"},
    {22, "Rhythm of Nature(3), Clear Trail(2), Rhyme of Nature(2)"},
    {23, "Rhythm of Nature(3), Clear Road(3), Rhyme of Nature(2)"},
    {30, "Rhythm of Nature(3), Clear Road(3), Rhyme of the World(3)"},
    {32, "Rhythm of the World(4), Clear Road(3), Rhyme of the World(3)"},
    {33, "Rhythm of the World(4), Clear Field(4), Rhyme of the World(3)"},
    {39, "Rhythm of the World(4), Clear Field(4), Rhyme of the Cosmos(4)"},
    {42, "Rhythm of the Cosmos(5), Clear Field(4), Rhyme of the Cosmos(4)"},
    {43, "Rhythm of the Cosmos(5), Clear Horizon(5), Rhyme of the Cosmos(4)"},
    {50, "Rhythm of the Cosmos(5), Clear Horizon(5), Rhyme of Creation(5)"},
};

// A row at 1 means this box is not empty at any spec level. At 26 the second spell turns from
// Cadence to Ballad while its number runs on from 4 to 5.
constexpr RowStart kMusicRows[] = {
    {1, "Concussive Shout(1)"},
    {3, "Concussive Shout(1), Confounding Cadence(1)"},
    {4, "Concussive Bellow(2), Confounding Cadence(1)"},
    {7, "Concussive Yell(3), Confounding Cadence(1)"},
    {8, "Concussive Yell(3), Befuddling Cadence(2)"},
    {10, "Concussive Yell(3), Befuddling Cadence(2), Captivate Audience(1)"},
    {12, "Concussive Holler(4), Befuddling Cadence(2), Captivate Audience(1)"},
    {14, "Concussive Holler(4), Confusing Cadence(3), Captivate Audience(1)"},
    {16, "Concussive Holler(4), Confusing Cadence(3), Captivate Crowd(2)"},
    {18, "Concussive Scream(5), Confusing Cadence(3), Captivate Crowd(2)"},
    {20, "Concussive Scream(5), Mystifying Cadence(4), Captivate Crowd(2)"},
    {21, "Concussive Scream(5), Mystifying Cadence(4), Captivate Swarms(3)"},
    {25, "Concussive Whoop(6), Mystifying Cadence(4), Captivate Swarms(3)"},
    {26, "Concussive Whoop(6), Confounding Ballad(5), Captivate Swarms(3)"},
    {28, "Concussive Whoop(6), Confounding Ballad(5), Captivate Multitude(4)"},
    {32, "Concussive Whoop(6), Befuddling Ballad(6), Captivate Multitude(4)"},
    {34, "Concussive Shriek(7), Befuddling Ballad(6), Captivate Multitude(4)"},
    {36, "Concussive Shriek(7), Befuddling Ballad(6), Captivate Army(5)"},
    {38, "Concussive Shriek(7), Confusing Ballad(7), Captivate Army(5)"},
    {43, "Concussive Shriek(7), Confusing Ballad(7), Captivate Legions(6)"},
    {44, "Concussive Roar(8), Confusing Ballad(7), Captivate Legions(6)"},
    {48, "Concussive Roar(8), Mystifying Ballad(8), Captivate Legions(6)"},
};

std::string_view ExpectedText(std::span<const RowStart> rows, int skill) {
    std::string_view text;
    // The last matching row wins, so the rows must be in ascending order. For Regrowth at 12 the
    // rows from 5, 6, 8 and 11 match in turn, and the one from 11 remains. If none matches, the
    // view stays empty.
    for (const RowStart& row : rows)
        if (row.from <= skill) text = row.text;
    return text;
}

TEST(BardTables, EverySpellRowHoldsExactlyItsSpecLevels) {
    constexpr struct { std::size_t line; std::span<const RowStart> rows; } kTables[] = {
        {kRegrowth, kRegrowthRows}, {kNurture, kNurtureRows}, {kMusic, kMusicRows},
    };
    for (const auto& t : kTables) {
        // Dereferencing relies on each line having a table, which ClassValuesAndLines checks.
        const AbilityTable& table = *BardProfile.lines[t.line].abilityTable;
        // The sweep compares only texts, so it would not notice one row split into two with the
        // same text; the row count does.
        EXPECT_EQ(table.rows.size(), t.rows.size()) << "line " << t.line;
        // Checking every level catches a gap, an overlap or a boundary that is off by one, and the
        // levels above 50 show that the last row stays open.
        for (int skill = 1; skill <= 100; ++skill)
            EXPECT_EQ(LookupAbility(table, skill), ExpectedText(t.rows, skill)) << "line " << t.line << " at " << skill;
    }
}

TEST(BardTables, WeaponLinesFollowTheWeaponScheduleWithTheirPrefix) {
    // The levels lie at step boundaries: 43 is the last level of step 13 and 44 the first of step
    // 14. The literals carry each line's own prefix, so swapped tables would fail.
    constexpr struct { std::size_t line; int skill; std::string_view text; } kCases[] = {
        {kBlades, 1, ""},  {kBlades, 2, "Blades styles 1->1"},  {kBlades, 15, "Blades styles 1->7"},
        {kBlades, 44, "Blades styles 1->14"}, {kBlades, 50, "Blades styles 1->15"},
        {kBlunts, 1, ""},  {kBlunts, 3, "Blunts styles 1->1"},  {kBlunts, 4, "Blunts styles 1->2"},
        {kBlunts, 43, "Blunts styles 1->13"}, {kBlunts, 50, "Blunts styles 1->15"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(LookupAbility(*BardProfile.lines[c.line].abilityTable, c.skill), c.text) << c.line << " at " << c.skill;
}

TEST(BardExplanations, EveryBoxShowsItsTitleAndBody) {
    constexpr struct { std::size_t line; std::string_view title, text; } kCases[] = {
        {kRegrowth, "Bard - Regrowth",
         "'Major' spells are heals\r\n'of Healing' songs are group regeneration\r\n"
         "'Reconsitution' spells are death-resurrecting spells\r\n'of Health' spells are group heals"},
        {kNurture, "Bard - Nurture",
         "'Rhythm' songs are fatigue regeneration\r\n'Clear' songs are running speed songs\r\n"
         "'Rhyme' songs are power regeneration"},
        {kMusic, "Bard - Music",
         "'Concussive' spells are direct damage\r\n'Cadence/Ballad' spells are confusion inducers\r\n"
         "'Captivate' spells are area effect mesmerization"},
        {kBlades, "Bard - Blades",
         "Blades is your skill wielding a bladed weapon.\r\n"
         "The styles you recieve with higher Blades skill enable you to achieve high bonus damage.\r\n"
         "Some skills need to be executed after another specific style is successful."},
        {kBlunts, "Bard - Blunts",
         "Blunts is your skill wielding a blunt weapon.\r\n"
         "The styles you recieve with higher Blunts skill enable you to achieve high bonus damage.\r\n"
         "Some skills need to be executed after another specific style is successful."},
    };
    // One plan serves all the cases, because asking for an explanation takes the state as const
    // and leaves nothing behind for the next case.
    const PlannerState state = LoadPlanner(BardProfile);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.title);
        const auto shown = ShowExplanation(state, c.line);
        // The result is optional, so it must hold a value before the two reads below; a missing
        // one ends the test here.
        ASSERT_TRUE(shown.has_value());
        EXPECT_EQ(shown->title, c.title);
        EXPECT_EQ(shown->text, c.text);
    }
}

}  // namespace
}  // namespace skillcalc
