// SPDX-License-Identifier: GPL-3.0-or-later
// Planner states and explanations as JSON: every value is read from the state.

#include "StateJson.h"

#include <cstdint>
#include <string>
#include <utility>

namespace skillcalc {

namespace {

// Totals and points left are whole numbers held in doubles.
std::int64_t WholeNumber(double value) { return static_cast<std::int64_t>(value); }

}  // namespace

// Writes the state as one object with its lines nested in display order. The state must have a
// profile, because the class name and captions are read through it.
Json StateJson(const PlannerState& state) {
    Json lines = Json::array();
    // Walks by index because a line's caption is in the profile and its values are in the state;
    // entry i of both must describe the same line, and the profile needs at least as many lines as
    // the state.
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        const LineState& line = state.lines[i];
        lines.push_back({
            {"caption", std::string(state.profile->lines[i].caption)},
            {"position", line.position},
            {"minimum", line.minimum},
            {"maximum", line.maximum},
            {"enabled", line.enabled},
            {"skill", line.skill},
            {"used", line.used},
            {"skillText", line.skillText},
            {"usedText", line.usedText},
            {"percentText", line.percentText},
            {"percentRed", line.percentRed},
            {"abilityText", line.abilityText},
        });
    }
    // The totals pass through WholeNumber so that they are written as integers, 1893 rather than
    // 1893.0.
    return {
        {"class", std::string(state.profile->name)},
        {"level", state.level},
        {"selectedIndex", state.selectedIndex},
        {"total", WholeNumber(state.total)},
        {"totalText", state.totalText},
        {"pointsLeft", WholeNumber(state.pointsLeft)},
        {"pointsLeftText", state.pointsLeftText},
        {"pointsLeftRed", state.pointsLeftRed},
        {"blockEnabled", state.blockEnabled},
        {"lines", std::move(lines)},
    };
}

Json ExplanationJson(const std::optional<Explanation>& explanation) {
    // Both keys stay present with null values, so a reader finds the same shape whether or not
    // there is an explanation.
    if (!explanation) return {{"title", nullptr}, {"text", nullptr}};
    return {{"title", explanation->title}, {"text", explanation->text}};
}

}  // namespace skillcalc
