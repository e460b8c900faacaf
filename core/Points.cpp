#include "Points.h"

#include <cmath>

namespace skillcalc {

double TotalPoints(int level, double pointsPerLevel) {
    double total = 14;
    for (int i = kFirstLevel; i <= level; ++i) total = std::floor(total + pointsPerLevel * i);
    return total;
}

int SpecCost(int skill) {
    int cost = 0;
    for (int i = 2; i <= skill; ++i) cost += i;
    return cost;
}

double SharePercent(int used, double total) {
    const double quotient = used / total;
    const double percent = quotient * 100;
    return std::floor(percent);
}

namespace {

constexpr int kTopSkill = 100;  // the running sum of AffordableSteps ends here

// skill + (skill + 1) + ... : the running sum after n terms.
constexpr long long RunningSum(int skill, long long n) { return n * skill + n * (n - 1) / 2; }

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
// every term: the count is the largest n whose sum after n terms is below
// the points left. For a whole-number sum, "sum < pointsLeft" is
// "sum <= ceil(pointsLeft) - 1" for every double, fractional ones included;
// NaN passes no test. The largest n with n*skill + n*(n-1)/2 <= bound solves
// a quadratic; the square root only gives a first guess, which integer
// arithmetic then corrects.
int AffordableSteps(int skill, double pointsLeft) {
    if (skill < 1) return CountRunningSums(skill, pointsLeft);
    if (skill > kTopSkill) return 0;
    const int terms = kTopSkill - skill + 1;
    if (!(pointsLeft > skill)) return 0;  // the first sum fails already (or NaN)
    if (pointsLeft > static_cast<double>(RunningSum(skill, terms))) return terms;
    const long long bound = static_cast<long long>(std::ceil(pointsLeft)) - 1;
    // n^2 + (2*skill - 1)*n - 2*bound <= 0
    const double b = 2.0 * skill - 1;
    long long n = static_cast<long long>((std::sqrt(b * b + 8.0 * static_cast<double>(bound)) - b) / 2);
    while (n < terms && RunningSum(skill, n + 1) <= bound) ++n;
    while (n > 0 && RunningSum(skill, n) > bound) --n;
    return static_cast<int>(n);
}

Cap LineCap(CapRule capRule, int level) {
    switch (capRule) {
    case CapRule::CapAtLevel: return level;
    case CapRule::CapAtHalfLevel: return level / 2;
    case CapRule::NoCap: break;
    }
    return std::nullopt;
}

int LineLimit(int skill, double pointsLeft, Cap cap) {
    const int reach = skill + AffordableSteps(skill, pointsLeft);
    if (cap && reach > *cap) return *cap;
    return reach;
}

std::string NumberText(double value) {
    return std::to_string(static_cast<long long>(value));
}

}  // namespace skillcalc
