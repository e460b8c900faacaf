// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A window's undo and redo history: whole planner states kept as snapshots
// (a state is a plain value, so restoring one restores everything a window
// shows). The window records the state before each user action; undo hands
// back the state before the latest action and keeps the current one for
// redo; a new action after an undo drops what could have been redone. The
// oldest snapshots go once more than `capacity` are kept.

#include "Planner.h"

#include <cstddef>
#include <deque>
#include <vector>

namespace skillcalc {

inline constexpr std::size_t kUndoCapacity = 256;

struct UndoHistory {
    std::deque<PlannerState> undo;   // states before past actions, oldest first
    std::vector<PlannerState> redo;  // states undone, the next to redo last
    std::size_t capacity = kUndoCapacity;
};

// Record the state from before a user action that changed it.
void RecordAction(UndoHistory& history, PlannerState before);

// Steps `current` back (or forward) by one action. Returns false, changing
// nothing, when there is nothing to undo (redo).
bool Undo(UndoHistory& history, PlannerState& current);
bool Redo(UndoHistory& history, PlannerState& current);

bool CanUndo(const UndoHistory& history);
bool CanRedo(const UndoHistory& history);

void ClearHistory(UndoHistory& history);

// Everything a window shows, compared field by field (the recalculation
// counter aside): tells a front end whether an action changed the plan.
bool SameShownState(const PlannerState& a, const PlannerState& b);

}  // namespace skillcalc
