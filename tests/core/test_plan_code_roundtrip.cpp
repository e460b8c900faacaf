// SPDX-License-Identifier: GPL-3.0-or-later
// Round trip of plan codes: the code of every state a user can reach, read
// back as a pasted code, gives the very same state, field by field (every
// position, maximum, enabled flag, skill, points, text and colour, the
// level and points left). Random user walks over every class, with levels
// raised and lowered, gated lines closed with points in them and plans over
// budget; and the plans users reported as coming back different.
#include "Catalogue.h"
#include "PlanCodes.h"
#include "PlannerChecks.h"
#include "RandomPlans.h"
#include "UndoHistory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <set>
#include <random>
#include <string>

namespace skillcalc {
namespace {

constexpr int kWalksPerClass = 300;
constexpr int kActionsPerWalk = 30;

// Empty when the plan's code replays to the plan; else what went wrong.
std::string RoundTripFault(const PlannerState& state, std::string* code = nullptr) {
    const PlanCodeText written = WritePlanCode(state);
    if (!written.code) return "no code: " + written.error;
    if (code) *code = *written.code;
    const PlanFromCode read = ReadPlanCode(*written.code);
    if (!read.state) return *written.code + " is refused: " + read.error;
    PlannerState expected = state;
    expected.selectedIndex = state.level - kFirstLevel;  // a code holds the level, not typed text
    const auto differences = testing::StateDifferences(expected, *read.state);
    if (differences.empty()) return {};
    return *written.code + " replays to another plan:\n" + testing::IndentedLines(differences);
}

// Levels a code chooses: more than one where the plan's own level cannot say it.
int LevelsChosen(const std::string& code) {
    const std::vector<std::string> words = SplitPlanWords(code).words;
    return static_cast<int>(std::count_if(words.begin() + 1, words.end(),
                                          [](const std::string& word) { return word.find('=') == std::string::npos; }));
}

bool HasClosedLineWithPoints(const PlannerState& state) {
    for (std::size_t i = 0; i < state.lines.size(); ++i)
        if (checks::IsClosed(state.profile->lines[i], state.level) && state.lines[i].position > 1) return true;
    return false;
}

bool HasClosedLineFromAnotherLevel(const PlannerState& state) {
    for (std::size_t i = 0; i < state.lines.size(); ++i)
        if (checks::IsClosed(state.profile->lines[i], state.level) && state.lines[i].maximum != LineState{}.maximum)
            return true;
    return false;
}

// Codes of the walks' deepest states (several levels chosen, closed lines
// with ranges from other levels) as seeds for the plan-code fuzz target:
// with SKILLCALC_PLAN_CODE_SEEDS naming a directory (in the build tree),
// the first few of each class and kind are written there, one file each.
class FuzzSeeds {
public:
    void Offer(const PlannerState& state, const std::string& code) {
        if (LevelsChosen(code) < 2 || !codes_.insert(code).second) return;
        const std::string kind = std::string(HasClosedLineFromAnotherLevel(state) ? "closed" : "open") +
                                 (state.pointsLeft < 0 ? "_over_budget" : "_within_budget");
        const std::string name = std::string(state.profile->name) + "_" + kind;
        std::string lower;
        for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (++taken_[lower] <= kPerKind) seeds_.emplace_back(lower + "_" + std::to_string(taken_[lower]), code);
    }

    ~FuzzSeeds() {
        const char* directory = std::getenv("SKILLCALC_PLAN_CODE_SEEDS");
        if (!directory) return;
        for (const auto& [name, code] : seeds_) std::ofstream(std::string(directory) + "/" + name) << code;
    }

private:
    static constexpr int kPerKind = 2;
    std::set<std::string> codes_;
    std::map<std::string, int> taken_;
    std::vector<std::pair<std::string, std::string>> seeds_;
};

TEST(PlanCodeRoundTrip, EveryStateOfRandomUserWalksOfEveryClassReadsBackFieldByField) {
    FuzzSeeds seeds;
    std::mt19937 rng(20261225);
    int states = 0, overBudget = 0, closedWithPoints = 0, closedFromElsewhere = 0, longerCodes = 0;
    for (const ClassEntry& entry : Catalogue()) {
        for (int walk = 0; walk < kWalksPerClass; ++walk) {
            PlannerState state = LoadPlanner(*entry.profile);
            std::string script = "open " + std::string(entry.profile->name) + "\n";
            for (int action = 0; action < kActionsPerWalk; ++action) {
                script += checks::RandomUserAction(state, rng) + "\n";
                ++states;
                overBudget += state.pointsLeft < 0;
                closedWithPoints += HasClosedLineWithPoints(state);
                closedFromElsewhere += HasClosedLineFromAnotherLevel(state);
                std::string code;
                ASSERT_EQ(RoundTripFault(state, &code), "") << "after the script\n" << script;
                longerCodes += LevelsChosen(code) > 1;
                seeds.Offer(state, code);
            }
        }
    }
    std::printf("plan codes: %d states replayed exactly; %d over budget, %d with a closed line holding points, "
                "%d with a closed line's range from another level, %d with a code of several levels\n",
                states, overBudget, closedWithPoints, closedFromElsewhere, longerCodes);
    // The walks reach the states the longer codes exist for.
    EXPECT_GT(overBudget, states / 100);
    EXPECT_GT(closedWithPoints, states / 100);
    EXPECT_GT(closedFromElsewhere, states / 100);
    EXPECT_GT(longerCodes, states / 100);
}

// Codes of random levels and steps, as a user might type them: the code
// written for the plan of every code that reads gives that very plan.
TEST(PlanCodeRoundTrip, RandomTypedCodesWriteCodesThatReadBack) {
    std::mt19937 rng(4711);
    const auto classes = Catalogue();
    int read = 0;
    for (int n = 0; n < 3000; ++n) {
        const ClassProfile& profile = *classes[rng() % classes.size()].profile;
        std::string code = std::string(profile.name) + " " + std::to_string(kFirstLevel + rng() % kLevelCount);
        for (auto i = 0u, steps = static_cast<unsigned>(rng() % 10); i < steps; ++i) {
            code += ' ';
            if (rng() % 5 == 0)
                code += std::to_string(kFirstLevel + rng() % kLevelCount);
            else
                code += std::to_string(1 + rng() % profile.lines.size()) + "=" + std::to_string(1 + rng() % 30);
        }
        const PlanFromCode first = ReadPlanCode(code);
        if (!first.state) continue;
        ++read;
        ASSERT_EQ(RoundTripFault(*first.state), "") << "from " << code;
    }
    EXPECT_GT(read, 1000);
}

// Plans reported as coming back different, each built by the steps a user
// took (a plan-tool script or argument list, replayed as a code).
struct ReportedPlan {
    const char* name;
    const char* steps;       // the user's steps, as a code
    const char* expected;    // the code written for it
};

void PrintTo(const ReportedPlan& c, std::ostream* os) { *os << c.name; }

class ReportedPlanCode : public ::testing::TestWithParam<ReportedPlan> {};

TEST_P(ReportedPlanCode, ReplaysToThePlanFieldByField) {
    const ReportedPlan& c = GetParam();
    const PlanFromCode built = ReadPlanCode(c.steps);
    ASSERT_TRUE(built.state) << built.error;
    EXPECT_EQ(RoundTripFault(*built.state), "");
    EXPECT_EQ(checks::WrittenCode(*built.state), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    PlanCode, ReportedPlanCode,
    ::testing::Values(
        // -217 points left: Celtic Dual, closed at 6, keeps 20 from level 20.
        ReportedPlan{"ClosedCelticDualOverBudget", "Blademaster 20 \"Celtic Dual=20\" Piercing=5 Blunts=19 6",
                     "Blademaster 20 Piercing=5 Blunts=19 \"Celtic Dual=20\" 6"},
        // Parry 50 set at level 50 and closed at 6: -1268 points left.
        ReportedPlan{"ClosedParryFromLevelFifty", "Blademaster 50 Parry=50 Shields=50 6",
                     "Blademaster 50 Shields=50 Parry=50 6"},
        // Parry 3 set at 16 stays when 9 and then 8 close it.
        ReportedPlan{"HeroWalkDownToEight", "Hero 16 \"Celtic Spears=16\" Parry=3 Shields=15 9 8",
                     "Hero 10 Parry=3 Shields=8 \"Celtic Spears=10\" 8"},
        ReportedPlan{"HeroClosedParryOverBudget", "Hero 10 Shields=10 Parry=5 6", "Hero 10 Parry=5 Shields=10 6"},
        // Within budget: Celtic Dual 1/9 and Parry 1/17, both closed at 9.
        ReportedPlan{"BlademasterClosedRangesWithinBudget", "Blademaster 17 Blades=10 10 9",
                     "Blademaster 17 Blades=10 10 9"}),
    checks::CaseName<ReportedPlan>);

}  // namespace
}  // namespace skillcalc
