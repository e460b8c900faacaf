// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenNames.h"

namespace skillcalc {

namespace {

// Builds the phrases a screen reader speaks by joining a caption, a fixed description and a text
// already formatted in the planner state. Nothing is calculated here: the numbers arrive as text,
// and the red flags alone decide whether a warning is appended. The slider description reuses the
// skill box name and the points-left wording, so a focused slider and the separate boxes say the
// same thing.
std::string Named(std::string_view caption, std::string_view what, std::string_view value) {
    std::string name(caption);
    name += ' ';
    name += what;
    name += ": ";
    name += value;
    return name;
}

// "-10 (over budget)" while points left show red, else just the number.
std::string PointsLeftValue(const PlannerState& state) {
    // A copy, so that appending the warning leaves the text shown in the window unchanged.
    std::string value = state.pointsLeftText;
    if (state.pointsLeftRed) value += " (over budget)";
    return value;
}

}  // namespace

std::string SkillBoxName(std::string_view caption, const LineState& line) {
    return Named(caption, "spec level", line.skillText);
}

std::string UsedBoxName(std::string_view caption, const LineState& line) {
    return Named(caption, "points used", line.usedText);
}

std::string PercentBoxName(std::string_view caption, const LineState& line) {
    std::string name = Named(caption, "percent of total", line.percentText);
    if (line.percentRed) name += " (over 100 percent)";
    return name;
}

std::string AbilityBoxName(std::string_view caption, const LineState& line) {
    // An empty ability box would leave the name ending after the colon, so "none" is spoken
    // instead.
    return Named(caption, "abilities", line.abilityText.empty() ? std::string_view("none") : line.abilityText);
}

std::string PointsLeftName(const PlannerState& state) { return "Points left: " + PointsLeftValue(state); }

std::string SliderDescription(std::string_view caption, const PlannerState& state, const LineState& line) {
    std::string description = SkillBoxName(caption, line);
    description += ", points used: " + line.usedText;
    description += ", points left: " + PointsLeftValue(state);
    return description;
}

std::string AbilityBoxDescription(std::string_view caption) {
    // Built with += because the caption is a string_view, which operator+ does not join to a
    // string.
    std::string description = "Click, or press F1 on the ";
    description += caption;
    description += " slider, for an explanation";
    return description;
}

std::string TotalPointsName(const PlannerState& state) { return "Total points: " + state.totalText; }

}  // namespace skillcalc
