// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathTexts.h"

namespace skillcalc {

// Builds the wording for a levelling path from the class profile and the path's results: titles,
// the failure message, the abilities arriving at a row and the goals a line offers. Each function
// returns new text or choices and keeps no state.
std::string PathWindowTitle(const ClassProfile& profile) { return std::string(profile.name) + " Path"; }

std::string NoPathText(const LevellingPathResult& path) { return "No path: " + path.error; }

std::string ArrivesText(const ClassProfile& profile, const PathRow& row) {
    std::string arrives;
    for (const PathChange& change : row.opens) {
        const std::string text = PathChangeText(profile, change);
        if (text.empty()) continue;
        // The separator depends on the text so far, not on the position in the list, so a skipped
        // change leaves no stray "; ".
        arrives += (arrives.empty() ? "" : "; ") + std::string(profile.lines[change.line].caption) + ": " + text;
    }
    return arrives;
}

std::vector<GoalChoice> GoalChoices(const ClassProfile& profile, std::size_t line, const AbilityArrivals& arrivals) {
    std::vector<GoalChoice> choices{{std::string(kAnyAbility), 0}};
    const SpecLine& spec = profile.lines[line];
    if (!spec.abilityTable) {
        if (!spec.gateText.empty()) choices.push_back({"spec 1: " + std::string(spec.gateText), 1});
        return choices;
    }
    const auto& rows = spec.abilityTable->rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The numbers first: a narrow list still shows them.
        std::string text = "spec " + std::to_string(rows[r].lowest);
        // Arrivals may be shorter than the profile or hold no level for a row; such a row is still
        // offered, just without a path level.
        if (line < arrivals.size() && r < arrivals[line].size() && arrivals[line][r])
            text += " (path level " + std::to_string(*arrivals[line][r]) + ")";
        choices.push_back({text + ": " + LookupAbility(*spec.abilityTable, rows[r].lowest), rows[r].lowest});
    }
    return choices;
}

std::string GoalListName(std::string_view caption) { return std::string(caption) + " goal"; }

}  // namespace skillcalc
