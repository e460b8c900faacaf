// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Plain-word explanations of the rules where they bite: what limits each
// slider now (its tooltip), what a spec level under a dragged thumb would
// cost, what points left is made of, and why a slider move is refused with
// what would make it possible. Every text is worked out from the same rule
// that sets the slider's maximum (LineCap and LineLimit over the line's
// skill and the points left), so a text can never disagree with the slider.

#include "Planner.h"

#include <cstddef>
#include <string>

namespace skillcalc {

// What bounds a line's slider maximum at the moment.
enum class LimitKind {
    Closed,      // a gate holds the line closed below its opening level
    Level,       // the character level caps it
    HalfLevel,   // half the character level caps it
    Points,      // only the points left: the running sums of AffordableSteps
    OverBudget,  // points left below 0: nothing can be bought, the maximum is the line's level
};

struct SliderLimit {
    LimitKind kind = LimitKind::Points;
    int maximum = 1;  // the slider maximum the rule gives; the line's own maximum while closed
    // Points a jump straight to the maximum leaves the plan over budget: the
    // rule allows a jump of n steps whose cost exceeds the points left by up
    // to n - 1. 0 when the jump is paid in full.
    long long overshoot = 0;
};

SliderLimit LimitOf(const PlannerState& state, std::size_t line);

// The slider's tooltip: "At most half the character level (20)", "At most 6:
// the points left allow up to here, and a jump this far may end 2 points
// over", "Opens at character level 15; its points are not counted while it
// is closed", ...
std::string SliderLimitText(const PlannerState& state, std::size_t line);

// Beside a dragged thumb: the spec level and its cost, "35: 629 points".
std::string DragPreviewText(int skill);

// The points-left tooltip: points earned at this level and points spent.
std::string PointsLeftTooltip(const PlannerState& state);

// Why MoveSlider(state, line, value) refuses, naming what would make the step
// possible: "Parry opens at level 15", "Parry allows 1 to 20 at level 40 (half
// the level); 23 needs level 46". Empty when the move would be taken.
std::string MoveRefusal(const PlannerState& state, std::size_t line, int value);

// The slider's range and why, without a wanted value: "Parry allows 1 to 20
// at level 40 (half the level)", or that the line is closed.
std::string RangeText(const PlannerState& state, std::size_t line);

}  // namespace skillcalc
