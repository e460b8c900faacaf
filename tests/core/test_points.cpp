// The point formulas against their reference tables.
#include "Points.h"

#include <gtest/gtest.h>

#include <array>

namespace skillcalc {
namespace {

struct TotalCase {
    int level;
    double perLevel;
    double total;
};

class TotalPointsTable : public ::testing::TestWithParam<TotalCase> {};

TEST_P(TotalPointsTable, RoundsDownAfterEveryLevel) {
    const TotalCase& c = GetParam();
    EXPECT_EQ(TotalPoints(c.level, c.perLevel), c.total) << "level " << c.level << " at " << c.perLevel;
}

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

INSTANTIATE_TEST_SUITE_P(ReferenceTable, TotalPointsTable, ::testing::ValuesIn(TotalCases()));

TEST(TotalPoints, WholeNumberClosedFormHoldsForOneAndTwoPerLevel) {
    for (int level = 6; level <= 50; ++level) {
        for (double m : {1.0, 2.0}) {
            EXPECT_EQ(TotalPoints(level, m), 14 + m * (level * (level + 1) / 2 - 15)) << level;
        }
    }
}

TEST(SharePercent, DividesBeforeMultiplying) {
    EXPECT_EQ(SharePercent(0, 23), 0);
    EXPECT_EQ(SharePercent(20, 23), 86);
    EXPECT_EQ(SharePercent(299, 65), 459);  // 100 * 299 / 65 would give 460
    EXPECT_EQ(SharePercent(189, 20), 944);
}

}  // namespace
}  // namespace skillcalc
