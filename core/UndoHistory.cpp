// SPDX-License-Identifier: GPL-3.0-or-later
#include "UndoHistory.h"

#include <utility>

namespace skillcalc {

namespace {

// Keeps undo and redo as two stacks of whole planner states and moves states between them and the
// current one. Recording an action starts a new branch, while undo and redo are the same step with
// the stacks swapped. A separate comparison goes through the shown fields, line by line, to tell
// whether two states differ.
bool SameLine(const LineState& a, const LineState& b) {
    return a.position == b.position && a.minimum == b.minimum && a.maximum == b.maximum && a.enabled == b.enabled &&
           a.skill == b.skill && a.used == b.used && a.skillText == b.skillText && a.usedText == b.usedText &&
           a.percentText == b.percentText && a.percentRed == b.percentRed && a.abilityText == b.abilityText;
}

// The newest state of `from` becomes the current one; the current one goes to `to`.
template <typename From, typename To>
bool StepBetween(From& from, To& to, PlannerState& current) {
    if (from.empty()) return false;
    // The current state must be stored before the next line overwrites it. A step moves one state
    // across, so undo and redo together keep their count and need no trimming here.
    to.push_back(std::move(current));
    current = std::move(from.back());
    from.pop_back();
    return true;
}

}  // namespace

void RecordAction(UndoHistory& history, PlannerState before) {
    // The undone states followed from a plan that this action has now replaced.
    history.redo.clear();
    // Added at the back, so the trimming below takes the oldest from the front: with 256 kept, the
    // 257th pushes out the first.
    history.undo.push_back(std::move(before));
    while (history.undo.size() > history.capacity) history.undo.pop_front();
}

bool Undo(UndoHistory& history, PlannerState& current) { return StepBetween(history.undo, history.redo, current); }

bool Redo(UndoHistory& history, PlannerState& current) { return StepBetween(history.redo, history.undo, current); }

bool CanUndo(const UndoHistory& history) { return !history.undo.empty(); }
bool CanRedo(const UndoHistory& history) { return !history.redo.empty(); }

void ClearHistory(UndoHistory& history) {
    history.undo.clear();
    history.redo.clear();
}

bool SameShownState(const PlannerState& a, const PlannerState& b) {
    // The line counts are compared here too, which keeps the index into b.lines within bounds in
    // the loop below.
    if (a.profile != b.profile || a.level != b.level || a.selectedIndex != b.selectedIndex || a.total != b.total ||
        a.pointsLeft != b.pointsLeft || a.totalText != b.totalText || a.pointsLeftText != b.pointsLeftText ||
        a.pointsLeftRed != b.pointsLeftRed || a.blockEnabled != b.blockEnabled || a.lines.size() != b.lines.size())
        return false;
    for (std::size_t i = 0; i < a.lines.size(); ++i)
        if (!SameLine(a.lines[i], b.lines[i])) return false;
    return true;
}

}  // namespace skillcalc
