// SPDX-License-Identifier: GPL-3.0-or-later
#include "Points.h"

#include <array>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string_view>

namespace skillcalc {

namespace {

// std::floor(x), without a library call for the values every total and
// percent takes: below 2^62 cutting off a positive value's fraction is
// rounding down, and 0 (of either sign) stays as it is.
constexpr double Floor(double x) {
    if (x == 0) return x;
    if (x > 0 && x < 0x1p62) return static_cast<double>(static_cast<long long>(x));
    return std::floor(x);
}

// 14, then level by level from 6 up: floor(total + perLevel * level).
constexpr double LevelByLevelTotal(int level, double pointsPerLevel) {
    double total = 14;
    for (int i = kFirstLevel; i <= level; ++i) total = Floor(total + pointsPerLevel * i);
    return total;
}

// The totals at levels 0..50 for one points-per-level value, worked out at
// compile time by the same double arithmetic (constant evaluation rounds
// every operation on its own, as the core's build does).
struct LevelTotals {
    double pointsPerLevel;
    std::array<double, kLastLevel + 1> totals;
};

constexpr LevelTotals TotalsFor(double pointsPerLevel) {
    LevelTotals table{pointsPerLevel, {}};
    for (int level = 0; level <= kLastLevel; ++level) table.totals[level] = LevelByLevelTotal(level, pointsPerLevel);
    return table;
}

// Every class earns 1.0, 1.5 or 2.0 points per level.
constexpr LevelTotals kClassTotals[] = {TotalsFor(1.0), TotalsFor(1.5), TotalsFor(2.0)};

}  // namespace

// The level-by-level sum is a chain of dependent roundings, up to 45 long;
// the classes' totals are looked up instead.
double TotalPoints(int level, double pointsPerLevel) {
    if (level >= 0 && level <= kLastLevel)
        for (const LevelTotals& table : kClassTotals)
            if (table.pointsPerLevel == pointsPerLevel) return table.totals[level];
    return LevelByLevelTotal(level, pointsPerLevel);
}

// The sum of 2..skill: skill*(skill+1)/2 - 1, and 0 for skill 1 and below.
int SpecCost(int skill) {
    if (skill < 2) return 0;
    return static_cast<int>(static_cast<long long>(skill) * (skill + 1) / 2 - 1);
}

double SharePercent(int used, double total) {
    const double quotient = used / total;
    const double percent = quotient * 100;
    return Floor(percent);
}

namespace {

// The plain count: every running sum from skill up to kTopSkill tested
// against the points left. Only the closed form's fallback for spec levels
// below 1, which no planner line takes.
int CountRunningSums(int skill, double pointsLeft) {
    int count = 0;
    double sum = 0;
    for (int k = skill; k <= kTopSkill; ++k) {
        sum += k;
        if (sum < pointsLeft) ++count;
    }
    return count;
}

}  // namespace

// The running sums skill, 2*skill + 1, ... are whole numbers below 2^53, so
// the loop's double additions are exact, and for skill >= 1 they grow with
// every term: the count is the largest n whose sum after n terms passes the
// strict test against the points left, and the test on one sum says whether
// at least that many steps are affordable. The sum after n terms,
// n*skill + n*(n-1)/2, is below p for n up to about the root of the
// quadratic; the square root only gives a first guess, which the loop's own
// test on exact sums then corrects. NaN passes no test, as in the loop.
int AffordableSteps(int skill, double pointsLeft) {
    if (skill < 1) return CountRunningSums(skill, pointsLeft);
    if (skill > kTopSkill) return 0;
    const int terms = kTopSkill - skill + 1;
    auto affordable = [skill, pointsLeft](long long n) { return static_cast<double>(RunningSum(skill, n)) < pointsLeft; };
    if (!affordable(1)) return 0;
    if (affordable(terms)) return terms;
    // Here skill < pointsLeft <= the sum of all terms, so the root is finite.
    const double b = 2.0 * skill - 1;
    long long n = static_cast<long long>((std::sqrt(b * b + 8.0 * pointsLeft) - b) / 2);
    if (n < 1) n = 1;
    if (n > terms) n = terms;
    while (n < terms && affordable(n + 1)) ++n;
    while (n > 1 && !affordable(n)) --n;
    return static_cast<int>(n);
}

std::string NumberText(double value) {
    std::string text;
    AssignNumberText(text, value);
    return text;
}

void AssignNumberText(std::string& text, double value) {
    char digits[24];  // a long long takes at most 20 characters
    const auto end = std::to_chars(std::begin(digits), std::end(digits), static_cast<long long>(value)).ptr;
    AssignText(text, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace skillcalc
