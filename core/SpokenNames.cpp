// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpokenNames.h"

namespace skillcalc {

namespace {

// Joins a caption, fixed words and texts already held in the planner state into the sentences a
// screen reader speaks. No points are computed here, so a state must have been recalculated before
// its names are read, or they carry old numbers. Functions given a whole state use one index for
// both the profile's line and the live line, unchecked, and build on the caption versions. Whether
// a line is closed is worked out afresh from the level, not from the slider's enabled flag.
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
    // The explicit string_view gives both branches one type, so the box text is viewed, not
    // copied.
    return Named(caption, "abilities", line.abilityText.empty() ? std::string_view("none") : line.abilityText);
}

std::string ClosedLineText(const PlannerState& state, std::size_t line) {
    const SpecLine& spec = state.profile->lines[line];
    // A gate level of 0 or below means no gate. With a gate at 15, level 14 gives the text and
    // level 15 gives an empty string.
    if (spec.gateLevel <= 0 || state.level >= spec.gateLevel) return {};
    return "closed: opens at character level " + std::to_string(spec.gateLevel);
}

std::string SkillBoxName(const PlannerState& state, std::size_t line) {
    std::string name = SkillBoxName(state.profile->lines[line].caption, state.lines[line]);
    if (const std::string closed = ClosedLineText(state, line); !closed.empty()) name += ", " + closed;
    return name;
}

std::string PointsLeftName(const PlannerState& state) { return "Points left: " + PointsLeftValue(state); }

std::string SliderDescription(const PlannerState& state, std::size_t index) {
    const LineState& line = state.lines[index];
    // Takes the caption overload: the state overload adds the closed text itself, which the next
    // step would then repeat.
    std::string description = SkillBoxName(state.profile->lines[index].caption, line);
    if (const std::string closed = ClosedLineText(state, index); !closed.empty()) return description + ", " + closed;
    description += ", points used: " + line.usedText;
    description += ", points left: " + PointsLeftValue(state);
    return description;
}

std::string AbilityBoxDescription(std::string_view caption) {
    std::string description = "Click, or press F1 on the ";
    description += caption;
    description += " slider, for an explanation";
    return description;
}

std::string TotalPointsName(const PlannerState& state) { return "Total points: " + state.totalText; }

}  // namespace skillcalc
