// SPDX-License-Identifier: GPL-3.0-or-later
// Ability tables, the two shared style schedules and explanation texts.
#include "ClassProfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <span>
#include <string_view>

namespace skillcalc {
namespace {

// Looks up texts by spec level in small hand-made tables and in the weapon and shield schedules,
// and compares them with expected texts. LookupAbility is also the yardstick for AssignAbility,
// which writes the same text into an existing box. For the schedules, StepAt counts the starts
// reached and ExpectScheduleShows turns that count into the expected text, so a whole range is
// checked without listing it. The last test covers how explanation lines are joined.
constexpr AbilityRange kRows[] = {
    {5, 5, "Five"},
    {6, 7, "Six to seven"},
    {8, 46, "Middle"},
    {47, kOpenEnd, "Open"},
};
constexpr AbilityTable kTable{kRows};

TEST(LookupAbility, FindsTheRowHoldingTheSpecLevel) {
    constexpr struct { int skill; std::string_view text; } kCases[] = {
        {1, ""}, {4, ""},                     // below the first row
        {5, "Five"},                          // a single-level row holds only its level
        {6, "Six to seven"}, {7, "Six to seven"},
        {8, "Middle"}, {46, "Middle"},
        {47, "Open"}, {50, "Open"}, {100, "Open"},  // the open last row
    };
    for (const auto& c : kCases) EXPECT_EQ(LookupAbility(kTable, c.skill), c.text) << "spec level " << c.skill;
}

// The planner writes the box over its previous text: whatever was there, the
// box ends up with the looked-up text, and says whether it changed.
TEST(AssignAbility, OverwritesAnyPreviousTextAndTellsWhetherItChanged) {
    const AbilityTable styles = WeaponStyles("Blades styles 1->");
    // The flag follows from the text before and the text due. At spec level 4 two steps have
    // started, so 1->1 becomes 1->2 at equal length; at 25 ten have started, so 1->9 grows to
    // 1->10. Comparing only lengths or only step numbers would get some of these rows wrong.
    constexpr struct { std::string_view before; int skill; bool changed; } kCases[] = {
        {"", 2, true},
        {"Blades styles 1->1", 2, false},
        {"Blades styles 1->1", 4, true},                  // same length, other step
        {"Blades styles 1->9", 25, true},                 // one digit more
        {"Blades styles 1->15", 50, false},
        {"Blades styles 1->15", 1, true},                 // no row: the box is emptied
        {"Piercing styles 1->3", 6, true},                // other prefix, same step
        {"Xlades styles 1->3", 6, true},
        {"Blades styles 1->3x", 6, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.before << "\" at spec level " << c.skill);
        std::string box(c.before);
        EXPECT_EQ(AssignAbility(box, styles, c.skill), c.changed);
        // Comparing with LookupAbility instead of a literal ties both functions to one result for
        // the same table and level.
        EXPECT_EQ(box, LookupAbility(styles, c.skill));
    }
    std::string box = "Five";
    EXPECT_FALSE(AssignAbility(box, kTable, 5));
    EXPECT_TRUE(AssignAbility(box, kTable, 6));
    EXPECT_EQ(box, "Six to seven");
    std::string empty;
    EXPECT_FALSE(AssignAbility(empty, kTable, 1)) << "an empty box stays empty";
}

TEST(LookupAbility, GapsAndEmptyTablesGiveTheEmptyText) {
    constexpr AbilityRange kGapped[] = {{1, 2, "Low"}, {5, 6, "High"}};
    // Level 3 falls between the two rows, and 7 lies past the last one, which ends at 6 because it
    // has no open end.
    EXPECT_EQ(LookupAbility(AbilityTable{kGapped}, 3), "");
    EXPECT_EQ(LookupAbility(AbilityTable{kGapped}, 7), "");
    EXPECT_EQ(LookupAbility(AbilityTable{}, 1), "");
}

TEST(LookupAbility, TakesTheFirstRowWhenRowsOverlap) {
    constexpr AbilityRange kOverlapping[] = {{1, 10, "First"}, {5, 20, "Second"}};
    // Level 7 lies in both rows and the earlier one wins; 11 is past the end of the first, so the
    // second must still be found.
    EXPECT_EQ(LookupAbility(AbilityTable{kOverlapping}, 7), "First");
    EXPECT_EQ(LookupAbility(AbilityTable{kOverlapping}, 11), "Second");
}

// The step number at a spec level is how many steps have started by then.
int StepAt(std::span<const int> stepStarts, int skill) {
    // At 14 the weapon starts 2, 4, 6, 8, 10 and 12 are reached, which gives step 6. A start equal
    // to the level counts, so a step shows from its own start on.
    return static_cast<int>(std::count_if(stepStarts.begin(), stepStarts.end(), [&](int start) { return start <= skill; }));
}

void ExpectScheduleShows(const AbilityTable& table, std::string_view prefix, std::span<const int> stepStarts) {
    // Going on to 100, well past the last start at 50, shows that the last step has no upper end.
    for (int skill = 1; skill <= 100; ++skill) {
        const int step = StepAt(stepStarts, skill);
        // Before the first start the whole text is empty, prefix included.
        const std::string expected = step == 0 ? "" : std::string(prefix) + std::to_string(step);
        EXPECT_EQ(LookupAbility(table, skill), expected) << "spec level " << skill;
    }
}

TEST(StyleSchedules, WeaponStylesShowThePrefixAndStepAtEverySpecLevel) {
    constexpr std::array kStarts{2, 4, 6, 8, 10, 12, 15, 18, 21, 25, 29, 34, 39, 44, 50};
    const AbilityTable blades = WeaponStyles("Blades styles 1->");
    ExpectScheduleShows(blades, "Blades styles 1->", kStarts);
    EXPECT_EQ(LookupAbility(blades, 1), "");
    EXPECT_EQ(LookupAbility(blades, 2), "Blades styles 1->1");
    EXPECT_EQ(LookupAbility(blades, 3), "Blades styles 1->1");
    EXPECT_EQ(LookupAbility(blades, 12), "Blades styles 1->6");
    EXPECT_EQ(LookupAbility(blades, 14), "Blades styles 1->6");
    EXPECT_EQ(LookupAbility(blades, 44), "Blades styles 1->14");
    EXPECT_EQ(LookupAbility(blades, 49), "Blades styles 1->14");
    EXPECT_EQ(LookupAbility(blades, 50), "Blades styles 1->15");
    EXPECT_EQ(LookupAbility(blades, 100), "Blades styles 1->15");
}

TEST(StyleSchedules, ShieldStylesShowThePrefixAndStepAtEverySpecLevel) {
    constexpr std::array kStarts{3, 8, 13, 18, 23, 29, 35, 42, 50};
    const AbilityTable shields = ShieldStyles("Shields styles 1->");
    ExpectScheduleShows(shields, "Shields styles 1->", kStarts);
    EXPECT_EQ(LookupAbility(shields, 2), "");
    EXPECT_EQ(LookupAbility(shields, 3), "Shields styles 1->1");
    EXPECT_EQ(LookupAbility(shields, 7), "Shields styles 1->1");
    EXPECT_EQ(LookupAbility(shields, 50), "Shields styles 1->9");
}

TEST(ExplanationText, JoinsBodyLinesWithCarriageReturnLineFeed) {
    constexpr std::string_view kThree[] = {"One", "Two", "Three"};
    const std::string text = ExplanationText({"Title", kThree});
    EXPECT_EQ(text, "One\r\nTwo\r\nThree");

    std::size_t breaks = 0;
    // Resuming two characters on skips the pair just found; resuming at the same place would find
    // it again without end.
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++breaks;
    EXPECT_EQ(breaks, 2u);
    EXPECT_NE(text.back(), '\n');

    constexpr std::string_view kOne[] = {"Only"};
    EXPECT_EQ(ExplanationText({"Title", kOne}), "Only");
    // A body without lines gives an empty text, so the title is not used as a fallback.
    EXPECT_EQ(ExplanationText({"Title", {}}), "");
}

}  // namespace
}  // namespace skillcalc
