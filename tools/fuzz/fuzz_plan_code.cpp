// SPDX-License-Identifier: GPL-3.0-or-later
// Fuzzes the plan-code reader with pasted text. A code is either refused with
// a message, leaving no plan, or yields a plan that keeps every planner
// invariant and has a code of its own that replays to the very same state.
// The seeds include codes of several levels from the round-trip test's
// walks (closed lines, lowered levels), so short runs start deep.

#include "FuzzCheck.h"
#include "PlanCodes.h"
#include "PlannerInvariants.h"
#include "UndoHistory.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace skillcalc;
using fuzz::Require;

std::string Joined(const std::vector<std::string>& messages) {
    std::string text;
    for (const std::string& message : messages) text += message + "; ";
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    const PlanFromCode read = ReadPlanCode(code);
    if (!read.state) {
        Require(!read.error.empty(), "a code was refused without a message", code);
        Require(fuzz::IsPrintableLine(read.error), "a refusal holds a control byte", read.error);
        return 0;
    }
    Require(read.error.empty(), "a plan came with an error", read.error);
    const auto violations = testing::InvariantViolations(*read.state);
    Require(violations.empty(), "a plan read from a code breaks an invariant", Joined(violations) + " code: " + std::string(code));

    PlannerState plan = *read.state;
    const PlanCodeText written = WritePlanCode(plan);
    Require(written.code.has_value(), "a plan read from a code has no code", written.error + " from " + std::string(code));
    const PlanFromCode again = ReadPlanCode(*written.code);
    Require(again.state.has_value(), "the code of a plan is refused", *written.code + ": " + again.error);
    Require(SameShownState(*again.state, plan), "the code of a plan replays to another plan",
            *written.code + " from " + std::string(code));
    return 0;
}
