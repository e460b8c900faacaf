// SPDX-License-Identifier: GPL-3.0-or-later
// Seeded random sequences of user actions on every class, with every planner
// invariant checked after each action, a level chosen again after each level
// change, and ChangeLevel held against its step-by-step form from every state
// reached. A failure prints the seed and the whole sequence as a
// plan-tool script that replays it.

#include "Catalogue.h"
#include "CliTool.h"
#include "PlannerActions.h"
#include "PlannerInvariants.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace skillcalc {
namespace {

using testing::PlannerAction;

constexpr int kSequencesPerClass = 100;
constexpr int kActionsPerSequence = 250;

// Runs one sequence; on the first broken rule, fails with the seed, the
// violations and the script up to and including the action that broke it.
void RunSequence(const ClassProfile& profile, std::uint32_t seed) {
    std::mt19937 random(seed);
    PlannerState state = LoadPlanner(profile);
    std::vector<PlannerAction> actions;
    auto fail = [&](const char* what, const std::vector<std::string>& violations) {
        ADD_FAILURE() << what << " after " << actions.size() << " actions, seed " << seed << ":\n"
                      << testing::IndentedLines(violations) << "replay with skillcalc-cli --script:\n"
                      << testing::Script(actions, profile);
    };
    if (auto violations = testing::InvariantViolations(state); !violations.empty()) return fail("broken invariant", violations);
    for (int step = 0; step < kActionsPerSequence; ++step) {
        const PlannerAction action = testing::RandomAction(random, state);
        actions.push_back(action);
        const PlannerState before = state;
        const bool applied = testing::ApplyAction(state, action);
        if (!applied) {
            if (auto changes = testing::StateDifferences(before, state); !changes.empty())
                return fail("a refused action changed the state", changes);
            continue;
        }
        if (auto violations = testing::InvariantViolations(state); !violations.empty())
            return fail("broken invariant", violations);
        // Right after a level change, choosing it again must change nothing.
        // (After a slider move it may: a reset gate on the last line lets a
        // level change count that line's points until the next recalculation.)
        const bool levelChanged = action.kind == PlannerAction::Kind::Level ||
                                  (action.kind == PlannerAction::Kind::Step && state.selectedIndex != before.selectedIndex);
        if (levelChanged) {
            if (auto violations = testing::ReselectViolations(state); !violations.empty())
                return fail("choosing the level again changed the state", violations);
        }
        // From here, every level change must match the step-by-step form.
        const int index = std::uniform_int_distribution<int>(0, kLevelCount - 1)(random);
        if (auto violations = testing::LevelChangeViolations(state, index); !violations.empty())
            return fail("ChangeLevel differs from its steps", violations);
    }
}

// A seed per class from its name, the same with every standard library.
std::uint32_t ClassSeed(std::string_view name) {
    std::uint32_t seed = 2166136261u;
    for (const char c : name) seed = (seed ^ static_cast<unsigned char>(c)) * 16777619u;
    return seed;
}

// No class of the catalogue holds a line at spec level 1 with a reset gate,
// nor a gated line with a table: this one has every gate kind over tables,
// reset gates with and without a table, the last line among them, and a
// line with no cap.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
constexpr AbilityRange kRows[] = {{2, 4, "Low"}, {5, kOpenEnd, "High"}};
constexpr SpecLine kEveryGateLines[] = {
    {.caption = "Open", .abilityTable = WeaponStyles("Open styles 1->")},
    {.caption = "Guarded", .capRule = CapRule::CapAtHalfLevel, .gateLevel = 12, .gateKind = GateKind::DisableOnly,
     .abilityTable = AbilityTable{kRows}},
    {.caption = "Held", .gateLevel = 20, .gateKind = GateKind::DisableAndReset, .gateText = "Guard",
     .abilityTable = AbilityTable{kRows}},
    {.caption = "Free", .capRule = CapRule::NoCap},
    {.caption = "Cleared", .gateLevel = 15, .gateKind = GateKind::DisableAndClearBox, .gateText = "Parry",
     .abilityTable = ShieldStyles("Shield styles 1->")},
    {.caption = "Last", .capRule = CapRule::CapAtHalfLevel, .gateLevel = 30, .gateKind = GateKind::DisableAndReset,
     .gateText = "Late"},
};
#pragma GCC diagnostic pop
constexpr ClassProfile kEveryGate{
    .name = "EveryGate", .pointsPerLevel = 1.5, .pointsPerLevelText = "1.5", .lines = kEveryGateLines};

// The catalogue, then the test class (which the plan tool does not know).
std::vector<ClassEntry> ClassesUnderTest() {
    std::vector<ClassEntry> classes(Catalogue().begin(), Catalogue().end());
    classes.push_back({&kEveryGate, nullptr});
    return classes;
}

class RandomSequences : public ::testing::TestWithParam<ClassEntry> {};

TEST_P(RandomSequences, KeepEveryInvariant) {
    const ClassProfile& profile = *GetParam().profile;
    for (int run = 0; run < kSequencesPerClass; ++run) {
        RunSequence(profile, ClassSeed(profile.name) + static_cast<std::uint32_t>(run));
        if (HasFailure()) return;
    }
}

// The printed script replays the sequence: the plan tool refuses exactly the
// actions the core refused and ends in the same state.
// The plan tool knows only the catalogue's classes.
class ScriptReplay : public ::testing::TestWithParam<ClassEntry> {};

TEST_P(ScriptReplay, RefusesWhatTheCoreRefusedAndEndsInTheSameState) {
    const ClassProfile& profile = *GetParam().profile;
    for (std::uint32_t run = 0; run < 5; ++run) {
        std::mt19937 random(ClassSeed(profile.name) ^ run);
        PlannerState state = LoadPlanner(profile);
        std::vector<PlannerAction> actions;
        std::vector<bool> applied;
        for (int step = 0; step < 60; ++step) {
            actions.push_back(testing::RandomAction(random, state));
            applied.push_back(testing::ApplyAction(state, actions.back()));
        }
        const std::string script = testing::Script(actions, profile);
        std::istringstream in(script + "print\n");
        std::ostringstream out;
        cli::RunScript(in, out, true);

        std::istringstream answers(out.str());
        std::string answer;
        std::getline(answers, answer);  // the answer to "open"
        for (std::size_t i = 0; i < actions.size() && std::getline(answers, answer); ++i) {
            const bool refused = answer.rfind("{\"error\"", 0) == 0;
            EXPECT_EQ(refused, !applied[i]) << testing::ScriptLine(actions[i], profile) << " answered " << answer;
        }
        std::getline(answers, answer);
        EXPECT_EQ(answer, cli::JsonText(StateJson(state))) << script;
        if (HasFailure()) return;
    }
}

// Arbitrary bytes, decoded the way the fuzz targets decode them, keep every
// invariant as well.
TEST_P(RandomSequences, DecodedFromBytesKeepEveryInvariant) {
    const ClassProfile& profile = *GetParam().profile;
    std::mt19937 random(ClassSeed(profile.name));
    for (int run = 0; run < 20; ++run) {
        std::vector<std::uint8_t> bytes(300);
        for (std::uint8_t& byte : bytes) byte = static_cast<std::uint8_t>(random());
        const std::vector<PlannerAction> actions = testing::DecodeActions(bytes, profile);
        PlannerState state = LoadPlanner(profile);
        for (std::size_t i = 0; i < actions.size(); ++i) {
            testing::ApplyAction(state, actions[i]);
            const auto violations = testing::InvariantViolations(state);
            ASSERT_TRUE(violations.empty()) << testing::IndentedLines(violations) << testing::Script({actions.data(), i + 1}, profile);
        }
    }
}

std::string ClassName(const ::testing::TestParamInfo<ClassEntry>& entry) { return std::string(entry.param.profile->name); }

INSTANTIATE_TEST_SUITE_P(Classes, RandomSequences, ::testing::ValuesIn(ClassesUnderTest()), ClassName);
INSTANTIATE_TEST_SUITE_P(Catalogue, ScriptReplay, ::testing::ValuesIn(Catalogue().begin(), Catalogue().end()), ClassName);

// The decoding is part of the fuzz corpus format: the same bytes must keep
// giving the same actions.
TEST(DecodeActions, ReadsKindThenArguments) {
    const std::uint8_t bytes[] = {0, 4, 1, 1, 1, 2, 2, 2, 3, 9, 4, 1, 58, 7, 2};
    const std::vector<PlannerAction> actions = testing::DecodeActions(bytes, NightshadeProfile);
    std::string script;
    for (const PlannerAction& action : actions) script += testing::ScriptLine(action, NightshadeProfile) + "\n";
    EXPECT_EQ(script,
              "level 10\n"
              "step +1\n"
              "step -1\n"
              "type x\n"
              "explain 2\n"
              "set 2 50\n"
              "set 3 -8\n");
}

TEST(DecodeActions, EmptyInputGivesNoAction) { EXPECT_TRUE(testing::DecodeActions({}, NightshadeProfile).empty()); }

}  // namespace
}  // namespace skillcalc
