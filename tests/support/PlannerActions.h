// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The user actions a planner window (or a plan-tool script) can take, as
// plain values: applied to a state, written as the script line that replays
// them, drawn at random for the property test and decoded from bytes for the
// fuzz targets. The class itself is chosen by the caller.

#include "ClassProfile.h"
#include "Planner.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <span>
#include <string>
#include <vector>

namespace skillcalc::testing {

struct PlannerAction {
    enum class Kind { Level, Step, Type, Move, Explain };
    Kind kind;
    int value;         // Level: list index 0..44; Step: -1 or +1; Type: which typed text; Move: slider value
    std::size_t line;  // Move and Explain: 0-based line index
};

// Runs the action as the window would. False when the core (or, for a level
// outside the list or a line the class lacks, the front end) refused it and
// nothing changed.
bool ApplyAction(PlannerState& state, const PlannerAction& action);

// The plan tool's script line for the action: "level N", "step -1" or
// "step +1", "type TEXT", "set LINE N", "explain LINE", lines by 1-based number.
std::string ScriptLine(const PlannerAction& action, const ClassProfile& profile);

// The whole sequence as a replayable script: "open CLASS", then one line per action.
std::string Script(std::span<const PlannerAction> actions, const ClassProfile& profile);

// One action a user could take in `state`: a level choice, - or +, typed
// text, a slider move to any value of an enabled slider, a move the core
// refuses (out of range or disabled slider), or an explanation.
PlannerAction RandomAction(std::mt19937& random, const PlannerState& state);

// A stable decoding of arbitrary bytes into actions on `profile`: every
// input gives a sequence, the same bytes always the same one.
std::vector<PlannerAction> DecodeActions(std::span<const std::uint8_t> bytes, const ClassProfile& profile);

}  // namespace skillcalc::testing
