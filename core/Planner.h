// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The live state of one planner window and the operations on it. The window
// (or the plan tool) turns each user action into exactly one top-level
// operation here and then redraws every value from the state; a lowered
// maximum that moves a slider recalculates that line at once, nested, inside
// the same operation.

#include "ClassProfile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace skillcalc {

struct LineState {
    int position = 1;
    int minimum = 1;
    int maximum = 2;
    bool enabled = true;
    int skill = 1;  // the position at the last recalculation; 1 while a reset gate holds the line
    int used = 0;
    std::string skillText = "1";
    std::string usedText = "0";
    std::string percentText = "0";
    bool percentRed = false;
    std::string abilityText;
};

struct PlannerState {
    const ClassProfile* profile = nullptr;
    int level = 0;
    int selectedIndex = -1;  // entry of the level list, -1 while none is selected
    double total = 0;
    double pointsLeft = 14;
    std::string totalText;
    std::string pointsLeftText;
    bool pointsLeftRed = false;
    bool blockEnabled = true;
    std::vector<LineState> lines;
    // Number of line recalculations run so far, nested ones included. Lets
    // front ends and tests see that one user action recalculated exactly once.
    std::uint64_t recalculations = 0;
};

// Text of level-list entry `index` (0 for "6" ... 44 for "50").
std::string LevelEntryText(int index);

// A fresh state for the class with level 6 selected and everything computed.
PlannerState LoadPlanner(const ClassProfile& profile);

// The user picked level-list entry `index` (0..44).
void ChangeLevel(PlannerState& state, int index);

// The - (direction -1) and + (direction +1) buttons.
void StepLevel(PlannerState& state, int direction);

// Text typed into the level field: no entry is selected any more, nothing else changes.
void ClearLevelSelection(PlannerState& state);

// The user moved the line's slider to `value`: store it and recalculate the
// line. A value equal to the position is no change and recalculates nothing.
// Returns false, changing nothing, when the slider is disabled or `value`
// lies outside its range.
bool MoveSlider(PlannerState& state, std::size_t line, int value);

void RecalculateLine(PlannerState& state, std::size_t line);
void UpdateSpecLimits(PlannerState& state);
void SetLineMaximum(PlannerState& state, std::size_t line, int max);
void SetLineEnabled(PlannerState& state, std::size_t line, bool enabled);
void SetLineAbilityText(PlannerState& state, std::size_t line, std::string text);

struct Explanation {
    std::string title;
    std::string text;  // body lines joined by CR LF
};

// What a click on the line's ability box shows, or nothing.
std::optional<Explanation> ShowExplanation(const PlannerState& state, std::size_t line);

}  // namespace skillcalc
