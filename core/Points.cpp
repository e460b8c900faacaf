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

int AffordableSteps(int skill, double pointsLeft) {
    int count = 0;
    double sum = 0;
    for (int k = skill; k <= 100; ++k) {
        sum += k;
        if (sum < pointsLeft) ++count;
    }
    return count;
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
