// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo over planner states: random user actions undone all the way
// back give the fresh state and redone give the end state; a new action after
// undo drops the redo branch; the oldest steps go beyond the capacity.
#include "Catalogue.h"
#include "PlannerChecks.h"
#include "RandomPlans.h"
#include "UndoHistory.h"

#include <gtest/gtest.h>

namespace skillcalc {
namespace {

// Runs random user actions as a window does: records the state before each
// action that changed something.
PlannerState RunRandomActions(UndoHistory& history, PlannerState state, std::mt19937& rng, int actions,
                              std::string& script) {
    for (int i = 0; i < actions; ++i) {
        // The copy has to be taken first, because RandomUserAction changes the state in place and
        // returns only its script line.
        PlannerState before = state;
        script += checks::RandomUserAction(state, rng) + "\n";
        // Actions without a visible effect are skipped, so each recorded step stands for a change
        // the user could see.
        if (!SameShownState(before, state)) RecordAction(history, std::move(before));
    }
    return state;
}

TEST(UndoHistory, UndoingEveryActionGivesTheFreshStateAndRedoingGivesTheEnd) {
    // The fixed seed makes a failure repeatable. One generator serves all classes, so its sequence
    // continues from one class to the next.
    std::mt19937 rng(99);
    for (const ClassEntry& entry : Catalogue()) {
        UndoHistory history;
        const PlannerState fresh = LoadPlanner(*entry.profile);
        std::string script = "open " + std::string(entry.profile->name) + "\n";
        // 150 actions stay below the capacity, which another test requires to be at least 200, so
        // no step is discarded and undo can get back to the fresh state.
        const PlannerState end = RunRandomActions(history, fresh, rng, 150, script);
        SCOPED_TRACE(script);
        // The count is taken before undoing because it drives both loops: as many redos as undos
        // must lead back to the end state.
        const std::size_t steps = history.undo.size();
        ASSERT_GT(steps, 0u);
        PlannerState current = end;
        for (std::size_t i = 0; i < steps; ++i) ASSERT_TRUE(Undo(history, current));
        EXPECT_FALSE(CanUndo(history));
        // With nothing left, Undo must return false and leave the state alone, which the
        // comparison with the fresh state then confirms.
        EXPECT_FALSE(Undo(history, current));
        EXPECT_TRUE(SameShownState(current, fresh));
        for (std::size_t i = 0; i < steps; ++i) ASSERT_TRUE(Redo(history, current));
        EXPECT_FALSE(CanRedo(history));
        EXPECT_FALSE(Redo(history, current));
        EXPECT_TRUE(SameShownState(current, end));
    }
}

TEST(UndoHistory, NewActionAfterUndoDropsTheRedoBranch) {
    UndoHistory history;
    PlannerState state = LoadPlanner(BardProfile);
    const PlannerState atSix = state;
    // The state is recorded before it is changed, since a step holds what undo has to bring back.
    RecordAction(history, state);
    ChangeLevel(state, 4);  // level 10
    const PlannerState atTen = state;
    RecordAction(history, state);
    MoveSlider(state, 0, 8);

    ASSERT_TRUE(Undo(history, state));
    EXPECT_TRUE(SameShownState(state, atTen));
    EXPECT_TRUE(CanRedo(history));
    // This call is what discards the redo branch; MoveSlider receives only the state and cannot
    // touch the history.
    RecordAction(history, state);
    MoveSlider(state, 2, 5);
    EXPECT_FALSE(CanRedo(history));
    EXPECT_FALSE(Redo(history, state));
    ASSERT_TRUE(Undo(history, state));
    EXPECT_TRUE(SameShownState(state, atTen));
    ASSERT_TRUE(Undo(history, state));
    EXPECT_TRUE(SameShownState(state, atSix));
}

TEST(UndoHistory, KeepsTheNewestStepsUpToItsCapacity) {
    UndoHistory history;
    ASSERT_GE(history.capacity, 200u);
    PlannerState state = LoadPlanner(BardProfile);
    for (std::size_t i = 0; i < history.capacity + 50; ++i) {
        RecordAction(history, state);
        // Action i selects index i % kLevelCount, so the selection tells which action produced a
        // state. Of capacity + 50 records the first 50 are dropped, and the oldest one left is the
        // state that action 49 produced.
        ChangeLevel(state, static_cast<int>(i % kLevelCount));
    }
    EXPECT_EQ(history.undo.size(), history.capacity);
    std::size_t undone = 0;
    while (Undo(history, state)) ++undone;
    EXPECT_EQ(undone, history.capacity);
    EXPECT_EQ(state.selectedIndex, static_cast<int>(49 % kLevelCount));  // the state before action 50
}

TEST(UndoHistory, ClearForgetsBothDirections) {
    UndoHistory history;
    PlannerState state = LoadPlanner(BardProfile);
    RecordAction(history, state);
    RecordAction(history, state);
    // One undo after two records leaves a step in each direction, so clearing has something to
    // remove from both.
    Undo(history, state);
    ClearHistory(history);
    EXPECT_FALSE(CanUndo(history));
    EXPECT_FALSE(CanRedo(history));
}

TEST(UndoHistory, SameShownStateSeesEveryShownField) {
    const PlannerState base = LoadPlanner(BardProfile);
    EXPECT_TRUE(SameShownState(base, base));
    // Each call alters a fresh copy of the base, so a difference can come only from the field
    // changed in that lambda.
    auto differs = [&](auto change) {
        PlannerState other = base;
        change(other);
        return !SameShownState(base, other);
    };
    EXPECT_TRUE(differs([](PlannerState& s) { s.selectedIndex = -1; }));
    EXPECT_TRUE(differs([](PlannerState& s) { s.pointsLeftRed = true; }));
    EXPECT_TRUE(differs([](PlannerState& s) { s.lines[4].maximum = 3; }));
    EXPECT_TRUE(differs([](PlannerState& s) { s.lines[2].abilityText = ""; }));
    EXPECT_TRUE(differs([](PlannerState& s) { s.lines[1].percentRed = true; }));
    EXPECT_TRUE(differs([](PlannerState& s) { s.profile = &WardenProfile; }));
    // The recalculation counter is not displayed, so a difference in it alone must not count as a
    // change.
    EXPECT_FALSE(differs([](PlannerState& s) { s.recalculations += 5; }));
}

}  // namespace
}  // namespace skillcalc
