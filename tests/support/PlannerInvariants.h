// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test support shared by the property test, the fuzz targets and the planner
// tests: every rule a planner state must satisfy after a top-level operation,
// checked field by field. Each violation comes back as one message naming
// the line (by number and caption) and the field; an empty list means the
// state is sound. Plain C++, no test framework.

#include "Planner.h"

#include <string>
#include <vector>

namespace skillcalc::testing {

// Every broken invariant of `state` after a top-level operation: slider
// ranges and caps, each line's points and texts worked out from its skill,
// gates applied, points left and the colours, and every open line's maximum
// equal to its limit in the final state.
std::vector<std::string> InvariantViolations(const PlannerState& state);

// Choosing the selected level again must change nothing: every field of a
// copy that runs ChangeLevel(selectedIndex) that differs from `state`, the
// recalculation counter aside. Nothing to compare while no level is selected.
std::vector<std::string> ReselectViolations(const PlannerState& state);

// Every field of `b` that differs from `a`, the recalculation counter aside.
std::vector<std::string> StateDifferences(const PlannerState& a, const PlannerState& b);

// ChangeLevel written out step by step from the public operations: the total
// rounded level by level, one limit pass, then RecalculateLine (each with its
// own pass) for every line in order. The reference for the core's shortcuts.
void PlainChangeLevel(PlannerState& state, int index);

// Every difference, the recalculation counter included, between ChangeLevel
// and PlainChangeLevel run from `state` for list entry `index`.
std::vector<std::string> LevelChangeViolations(const PlannerState& state, int index);

// The messages one to a line, indented, for a failure's report.
std::string IndentedLines(const std::vector<std::string>& messages);

}  // namespace skillcalc::testing
