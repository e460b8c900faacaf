// SPDX-License-Identifier: GPL-3.0-or-later
// AffordableSteps and LineLimit compute the running sums in closed form.
// Here they are held against the plain loop they are defined by, for every
// spec level, cap and points-left value a planner can reach.
#include "Points.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace skillcalc {
namespace {

// The definition: every running sum skill, skill + (skill + 1), ... up to
// 100 is tested strictly against the points left, in double precision.
int ReferenceSteps(int skill, double pointsLeft) {
    int count = 0;
    double sum = 0;
    for (int k = skill; k <= 100; ++k) {
        sum += k;
        if (sum < pointsLeft) ++count;
    }
    return count;
}

int ReferenceLimit(int referenceSteps, int skill, Cap cap) {
    const int reach = skill + referenceSteps;
    return cap && reach > *cap ? *cap : reach;
}

// The lines' spec levels run from 1 to 101 (a line at 100 may take one step
// more); a few more on each side cover the edges of the closed form.
constexpr int kLowestSkill = -2;
constexpr int kHighestSkill = 110;

// Points left is lowest when every line of the largest class (eight lines)
// stands at 101 and the level drops to 6; it is highest at the largest total,
// 2534. The sweep goes on past 5050, the sum from 1 to 100, where every step
// is affordable.
constexpr int kLineCountOfLargestClass = 8;
const int kLowestLeft = -kLineCountOfLargestClass * SpecCost(101);
constexpr int kHighestLeft = 5060;

// No cap, and every cap from 0 to beyond the largest (50 at level 50).
std::vector<Cap> EveryCap() {
    std::vector<Cap> caps{std::nullopt};
    for (int cap = 0; cap <= 60; ++cap) caps.push_back(cap);
    return caps;
}

// Counts the inputs where the closed forms differ from the loop and keeps the first.
struct Mismatches {
    long long count = 0;
    std::string first;

    void Check(int skill, double pointsLeft, const std::vector<Cap>& caps) {
        const int steps = ReferenceSteps(skill, pointsLeft);
        if (AffordableSteps(skill, pointsLeft) != steps) Note(skill, pointsLeft, "steps", steps);
        for (const Cap& cap : caps)
            if (LineLimit(skill, pointsLeft, cap) != ReferenceLimit(steps, skill, cap))
                Note(skill, pointsLeft, cap ? "limit at cap " + std::to_string(*cap) : "limit without cap",
                     ReferenceLimit(steps, skill, cap));
    }
    void Note(int skill, double pointsLeft, const std::string& what, int expected) {
        if (count++ > 0) return;
        std::ostringstream text;
        text << what << " at skill " << skill << ", points left " << std::setprecision(17) << pointsLeft
             << ": the loop gives " << expected;
        first = text.str();
    }
};

TEST(LimitClosedForm, MatchesTheLoopForEveryWholePointsLeft) {
    const std::vector<Cap> noCap{std::nullopt};
    Mismatches mismatches;
    for (int skill = kLowestSkill; skill <= kHighestSkill; ++skill)
        for (int left = kLowestLeft; left <= kHighestLeft; ++left) mismatches.Check(skill, left, noCap);
    EXPECT_EQ(mismatches.count, 0) << mismatches.first;
}

// Every cap, over the points left a plan reaches in practice: a caster at
// level 50 with 1274 points spent (and at most 99 more by a jump) that drops
// to level 6 leaves about -1350; below that no step is affordable anyway.
TEST(LimitClosedForm, MatchesTheLoopForEveryCap) {
    const std::vector<Cap> caps = EveryCap();
    Mismatches mismatches;
    for (int skill = kLowestSkill; skill <= kHighestSkill; ++skill)
        for (int left = -2000; left <= kHighestLeft; ++left) mismatches.Check(skill, left, caps);
    EXPECT_EQ(mismatches.count, 0) << mismatches.first;
}

// Points left is always whole in a planner, but the strict test must hold
// for any double: just above and below every whole number, halves, the
// infinities and NaN.
TEST(LimitClosedForm, MatchesTheLoopForFractionalAndSpecialPointsLeft) {
    const std::vector<Cap> caps{std::nullopt};
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    const double kSpecial[] = {-kInfinity, kInfinity, std::numeric_limits<double>::quiet_NaN(), -0.0,
                               1e9,        -1e9,      std::numeric_limits<double>::max(),     std::numeric_limits<double>::denorm_min()};
    Mismatches mismatches;
    for (int skill = kLowestSkill; skill <= kHighestSkill; ++skill) {
        for (int left = -200; left <= kHighestLeft; ++left) {
            const double whole = left;
            mismatches.Check(skill, std::nextafter(whole, -kInfinity), caps);
            mismatches.Check(skill, std::nextafter(whole, kInfinity), caps);
            mismatches.Check(skill, whole + 0.5, caps);
        }
        for (const double left : kSpecial) mismatches.Check(skill, left, caps);
    }
    EXPECT_EQ(mismatches.count, 0) << mismatches.first;
}

}  // namespace
}  // namespace skillcalc
