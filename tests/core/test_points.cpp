// SPDX-License-Identifier: GPL-3.0-or-later
// The point formulas against their reference tables.
#include "Points.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skillcalc {
namespace {

// Checks the arithmetic behind a skill planner: points granted by level, the share of them spent,
// the cost of a skill, the reach of a slider, and the text and warnings shown for the results. Two
// parameterised suites pass small structs through one assertion each, while the other tests loop
// over local tables or compare with a second calculation written out in the test. The tests share
// constants but no mutable state, so their order does not matter. Many rows sit on a boundary
// where rounding, a strict comparison or a cap shifts the answer by one.
struct TotalCase {
    int level;
    double perLevel;
    double total;
};

class TotalPointsTable : public ::testing::TestWithParam<TotalCase> {};

TEST_P(TotalPointsTable, RoundsDownAfterEveryLevel) {
    const TotalCase& c = GetParam();
    // Exact comparison of doubles works here because the expected totals are whole numbers, which
    // a double holds exactly at this size.
    EXPECT_EQ(TotalPoints(c.level, c.perLevel), c.total) << "level " << c.level << " at " << c.perLevel;
}

// The four arrays are parallel: index i is the same level in each. At 1.5 per level, level 7 adds
// 10.5 to 23, and the resulting 33.5 is kept as 33.
constexpr std::array<int, 9> kLevels{6, 7, 8, 10, 15, 20, 30, 40, 50};
constexpr std::array<double, 9> kOne{20, 27, 35, 54, 119, 209, 464, 819, 1274};
constexpr std::array<double, 9> kOneAndHalf{23, 33, 45, 73, 169, 303, 683, 1213, 1893};
constexpr std::array<double, 9> kTwo{26, 40, 56, 94, 224, 404, 914, 1624, 2534};

std::vector<TotalCase> TotalCases() {
    std::vector<TotalCase> cases;
    for (std::size_t i = 0; i < kLevels.size(); ++i) {
        cases.push_back({kLevels[i], 1.0, kOne[i]});
        cases.push_back({kLevels[i], 1.5, kOneAndHalf[i]});
        cases.push_back({kLevels[i], 2.0, kTwo[i]});
    }
    return cases;
}

// "Level50At1_5PerLevel"
std::string TotalCaseName(const ::testing::TestParamInfo<TotalCase>& info) {
    // GoogleTest allows no point in a test name, so 1.5 becomes 15 tenths and is written as "1_5".
    // The cast truncates, which is exact for the three rates used.
    const int tenths = static_cast<int>(info.param.perLevel * 10);
    return "Level" + std::to_string(info.param.level) + "At" + std::to_string(tenths / 10) + "_" +
           std::to_string(tenths % 10) + "PerLevel";
}

INSTANTIATE_TEST_SUITE_P(ReferenceTable, TotalPointsTable, ::testing::ValuesIn(TotalCases()), TotalCaseName);

// The classes' totals come from tables; every level, and rates no class
// has, must give what rounding level by level gives.
TEST(TotalPoints, EqualsRoundingLevelByLevelAtEveryLevel) {
    for (const double perLevel : {1.0, 1.5, 2.0, 1.25, 0.7, 3.3}) {
        double total = 14;
        for (int level = 0; level <= 60; ++level) {
            // Below kFirstLevel the total stays at 14. Rounding must happen inside the loop: with
            // 1.25 per level, levels 6 and 7 give 21 and then 29, whereas rounding once at the end
            // would give 30.
            if (level >= kFirstLevel) total = std::floor(total + perLevel * level);
            EXPECT_EQ(TotalPoints(level, perLevel), total) << "level " << level << ", " << perLevel << " per level";
        }
    }
}

TEST(TotalPoints, WholeNumberClosedFormHoldsForOneAndTwoPerLevel) {
    for (int level = 6; level <= 50; ++level) {
        for (double m : {1.0, 2.0}) {
            // The 15 removes levels 1 to 5 from the triangular sum, so level 6 at one point gives
            // 14 + 6 = 20. A rate of 1.5 is left out because the formula never drops the halves:
            // level 7 would give 33.5.
            EXPECT_EQ(TotalPoints(level, m), 14 + m * (level * (level + 1) / 2 - 15)) << level;
        }
    }
}

TEST(SharePercent, DividesBeforeMultiplying) {
    EXPECT_EQ(SharePercent(0, 23), 0);
    EXPECT_EQ(SharePercent(20, 23), 86);
    EXPECT_EQ(SharePercent(299, 65), 459);  // 100 * 299 / 65 would give 460
    // The exact share is 945, but 189 / 20 times 100 lands just below it in doubles and is rounded
    // down.
    EXPECT_EQ(SharePercent(189, 20), 944);
}

TEST(SpecCost, ReferenceValuesAndClosedForm) {
    constexpr struct { int skill, cost; } kCases[] = {
        {1, 0}, {2, 2}, {3, 5}, {4, 9}, {5, 14}, {6, 20}, {10, 54}, {20, 209}, {50, 1274},
    };
    for (const auto& c : kCases) EXPECT_EQ(SpecCost(c.skill), c.cost) << "skill " << c.skill;
    // Raising a skill to n costs n points, so the total is 2 + 3 + ... + n, and skill 1 is free.
    for (int skill = 1; skill <= 100; ++skill) EXPECT_EQ(SpecCost(skill), skill * (skill + 1) / 2 - 1) << skill;
}

TEST(SharePercent, RoundsDownTheQuotientTimesHundred) {
    constexpr struct { int used; double total, percent; } kCases[] = {
        {0, 23, 0},       {20, 23, 86},     {1274, 1274, 100}, {1274, 1893, 67},
        {629, 1893, 33},  {189, 209, 90},   {1274, 20, 6370},  {1, 1893, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << c.used << " of " << c.total);
        EXPECT_EQ(SharePercent(c.used, c.total), c.percent);
    }
    // The exact share is 460, but the quotient is not representable and times
    // 100 lands just below: dividing first is what the user sees.
    EXPECT_EQ(SharePercent(299, 65), 459);
    // Here 29900 is divided by 65 with no remainder, so no rounding error arises before the floor.
    EXPECT_EQ(std::floor(100.0 * 299 / 65), 460) << "the other order would show 460";
}

struct StepsCase {
    int skill;
    double pointsLeft;
    int steps;
};

class AffordableStepsTable : public ::testing::TestWithParam<StepsCase> {};

TEST_P(AffordableStepsTable, CountsRunningSumsStrictlyBelowThePointsLeft) {
    const StepsCase& c = GetParam();
    // The running sum adds the current skill, not the next one. From 10 the first sum is 10, so 10
    // points left allow no step and 11 allow one.
    EXPECT_EQ(AffordableSteps(c.skill, c.pointsLeft), c.steps);
}

INSTANTIATE_TEST_SUITE_P(ReferenceCases, AffordableStepsTable, ::testing::Values(
    // Sums 1, 3, 6, 10, 15, 21 are below 23, 28 is not.
    StepsCase{1, 23, 6}, StepsCase{1, 20, 5},
    // The sum starts with the skill itself and the test is strict.
    StepsCase{10, 10, 0}, StepsCase{10, 11, 1}, StepsCase{1, 1, 0}, StepsCase{1, 2, 1},
    StepsCase{1, 21, 5}, StepsCase{1, 22, 6}, StepsCase{6, 3, 0},
    // A jump may overspend: from 1 with 4 left the slider reaches 3, costing 5.
    StepsCase{1, 4, 2},
    StepsCase{1, 0, 0}, StepsCase{1, -5, 0},
    // The run always stops at 100.
    StepsCase{50, 1e9, 51}, StepsCase{1, 1e9, 100}, StepsCase{100, 1e9, 1}, StepsCase{101, 1e9, 0}),
    // "Skill1Left23", "Skill1LeftMinus5"
    [](const ::testing::TestParamInfo<StepsCase>& entry) {
        // A minus sign is not allowed in a test name either, so the sign becomes a word and the
        // digits come from the negated value.
        const long long left = static_cast<long long>(entry.param.pointsLeft);
        return "Skill" + std::to_string(entry.param.skill) + "Left" + (left < 0 ? "Minus" : "") +
               std::to_string(left < 0 ? -left : left);
    });

TEST(LineCap, FollowsTheCapRule) {
    EXPECT_EQ(LineCap(CapRule::CapAtLevel, 6), Cap{6});
    EXPECT_EQ(LineCap(CapRule::CapAtLevel, 50), Cap{50});
    // Half of an odd level is rounded down: 15 gives 7.
    EXPECT_EQ(LineCap(CapRule::CapAtHalfLevel, 15), Cap{7});
    EXPECT_EQ(LineCap(CapRule::CapAtHalfLevel, 6), Cap{3});
    EXPECT_EQ(LineCap(CapRule::CapAtHalfLevel, 50), Cap{25});
    EXPECT_EQ(LineCap(CapRule::NoCap, 6), std::nullopt);
    EXPECT_EQ(LineCap(CapRule::NoCap, 50), std::nullopt);
}

TEST(LineLimit, IsTheReachCutToTheCap) {
    // The reach is the skill plus its affordable steps, then cut to the cap if there is one. From
    // 10 with 50 left the sums 10, 21, 33 and 46 fit, so the reach is 14 and a cap of 6 wins. With
    // ample points the last step starts at 100, which is why the limit can be 101.
    constexpr struct { int skill; double pointsLeft; Cap cap; int limit; } kCases[] = {
        {1, 23, 6, 6},
        {1, 23, std::nullopt, 7},
        {1, 23, 8, 7},          // the reach stays below the cap
        {10, 50, 6, 6},         // a lowered level puts the limit below the skill
        {1, 4, std::nullopt, 3},
        {5, -10, 6, 5},         // over budget: the slider stays where it is
        {19, -169, std::nullopt, 19},
        {50, 1e9, std::nullopt, 101},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "skill " << c.skill << ", left " << c.pointsLeft);
        EXPECT_EQ(LineLimit(c.skill, c.pointsLeft, c.cap), c.limit);
    }
}

TEST(NumberText, PlainDecimalWithoutGroupingOrPoint) {
    // Negative zero must lose its sign, or an empty balance could show as "-0".
    constexpr struct { double value; std::string_view text; } kCases[] = {
        {23, "23"}, {-10, "-10"}, {0, "0"}, {-0.0, "0"}, {1893, "1893"}, {-1254, "-1254"}, {6370, "6370"},
    };
    for (const auto& c : kCases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

// The planner writes each number over the text it showed before.
TEST(NumberText, AssignedOverAnyPreviousText) {
    // The pairs cover longer, shorter and equal old texts, and ones sharing a prefix: "-10"
    // followed by -1 must lose its tail. The twenty nines exceed any 64-bit integer, so the old
    // text cannot be relied on to parse as one.
    constexpr struct { std::string_view before; double value; } kCases[] = {
        {"", 7},        {"7", 7},     {"1234", 7},  {"23", 32},     {"-10", -1},
        {"-1", -10},    {"0", -0.0},  {"5", 1893},  {"1893", 1893}, {"99999999999999999999", 0},
    };
    for (const auto& c : kCases) {
        std::string text(c.before);
        AssignNumberText(text, c.value);
        EXPECT_EQ(text, NumberText(c.value)) << "\"" << c.before << "\" then " << c.value;
    }
}

TEST(AssignText, WritesOnlyWhatDiffers) {
    std::string text = "Parry";
    EXPECT_FALSE(AssignText(text, "Parry"));
    // The same length with a different last character must still count as a change; the result
    // reports whether the text was altered.
    EXPECT_TRUE(AssignText(text, "Parrz"));
    EXPECT_EQ(text, "Parrz");
    EXPECT_TRUE(AssignText(text, ""));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(AssignText(text, ""));
}

TEST(WarningColour, PercentAboveHundredAndPointsLeftBelowZeroAreRed) {
    EXPECT_FALSE(PercentIsRed(0));
    // Both limits are strict: exactly 100 percent and exactly 0 points left are not red.
    EXPECT_FALSE(PercentIsRed(100));
    EXPECT_TRUE(PercentIsRed(101));
    EXPECT_FALSE(PointsLeftIsRed(619));
    EXPECT_FALSE(PointsLeftIsRed(0));
    EXPECT_TRUE(PointsLeftIsRed(-1));
}

}  // namespace
}  // namespace skillcalc
