// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the planner core with user actions: the first input byte chooses the
// class, the rest is decoded into level choices, - and +, typed text, slider
// moves and explanations. After every action every planner invariant must
// hold, a refused action must change nothing, and choosing the selected level
// again must change nothing. A failure prints the broken rules and the
// plan-tool script (skillcalc-cli --script) that replays the sequence.

#include "Catalogue.h"
#include "FuzzCheck.h"
#include "PlannerActions.h"
#include "PlannerInvariants.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace {

using namespace skillcalc;
using testing::PlannerAction;

void RequireNone(const std::vector<std::string>& violations, const char* what,
                 std::span<const PlannerAction> actions, const ClassProfile& profile) {
    if (violations.empty()) return;
    std::string detail;
    for (const std::string& violation : violations) detail += "  " + violation + "\n";
    detail += "replay with skillcalc-cli --script:\n" + testing::Script(actions, profile);
    fuzz::Require(false, what, detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const auto classes = Catalogue();
    const ClassProfile& profile = *classes[data[0] % classes.size()].profile;
    const auto actions = testing::DecodeActions({data + 1, size - 1}, profile);

    PlannerState state = LoadPlanner(profile);
    RequireNone(testing::InvariantViolations(state), "a fresh plan breaks an invariant", {}, profile);
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const std::span<const PlannerAction> done(actions.data(), i + 1);
        const PlannerState before = state;
        if (!testing::ApplyAction(state, actions[i])) {
            RequireNone(testing::StateDifferences(before, state), "a refused action changed the state", done, profile);
            continue;
        }
        RequireNone(testing::InvariantViolations(state), "an action broke an invariant", done, profile);
        const auto kind = actions[i].kind;
        if (kind == PlannerAction::Kind::Level || kind == PlannerAction::Kind::Step)
            RequireNone(testing::ReselectViolations(state), "choosing the level again changed the state", done,
                        profile);
    }
    return 0;
}
