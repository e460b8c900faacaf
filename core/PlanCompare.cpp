// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanCompare.h"

#include "LevellingPath.h"

#include <algorithm>
#include <string_view>

namespace skillcalc {

namespace {

// Lines up two to four replayed plans by line caption, then words the result for tables and for
// speech. ComparePlans sums up each plan and gathers the captions of all their classes, then has
// CellOf copy each plan's values for a caption; a class without that caption leaves the default
// cell, whose `present` is false. Differences come last, since the search for unshared abilities
// needs the whole row. The first plan is the baseline throughout. The text functions read the
// finished Comparison and do not go back to the plan states.
ComparedCell CellOf(const PlannerState& state, std::string_view caption) {
    ComparedCell cell;
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        if (state.profile->lines[i].caption != caption) continue;
        const LineState& line = state.lines[i];
        cell.present = true;
        cell.skill = line.skill;
        cell.used = line.used;
        cell.enabled = line.enabled;
        cell.skillText = line.skillText;
        cell.usedText = line.usedText;
        cell.percentText = line.percentText;
        cell.percentRed = line.percentRed;
        cell.abilityText = line.abilityText;
        break;
    }
    return cell;
}

bool Holds(const ComparedCell& cell, std::string_view ability) {
    // Items are matched whole and with case, so the same ability with another number, (7) against
    // (6), counts as a different one.
    const std::vector<std::string_view> items = AbilityItems(cell.abilityText);
    return std::find(items.begin(), items.end(), ability) != items.end();
}

// Compares the texts as shown, not `skill` and `used`, and leaves the abilities out so that the
// caller can tell `valuesDiffer` from `differs`.
bool SameValues(const ComparedCell& a, const ComparedCell& b) {
    return a.present == b.present && a.skillText == b.skillText && a.usedText == b.usedText &&
           a.percentText == b.percentText && a.percentRed == b.percentRed && a.enabled == b.enabled;
}

}  // namespace

Comparison ComparePlans(std::span<const PlanToCompare> plans) {
    Comparison comparison;
    // Must come first: the row code below takes front() of a list with one cell per plan. On
    // refusal `plans` and `lines` stay empty.
    if (plans.size() < kFewestCompared || plans.size() > kMostCompared) {
        comparison.error = "Compare two to four plans (" + std::to_string(plans.size()) + " given).";
        return comparison;
    }
    std::vector<std::string_view> captions;
    for (const PlanToCompare& plan : plans) {
        const PlannerState& state = plan.state;
        // Closed lines count too; `enabled` is not looked at.
        int used = 0;
        for (const LineState& line : state.lines) used += line.used;
        comparison.plans.push_back({plan.name, plan.code, state.profile, state.level, state.total, state.totalText, used,
                                    state.pointsLeft, state.pointsLeftText, state.pointsLeftRed});
        // Lines of Regrowth, Music in the first plan and Music, Blades in the second give the rows
        // Regrowth, Music, Blades.
        for (const SpecLine& line : state.profile->lines)
            if (std::find(captions.begin(), captions.end(), line.caption) == captions.end())
                captions.push_back(line.caption);
    }
    for (std::string_view caption : captions) {
        ComparedLine line{std::string(caption), {}, false};
        // The row is complete before `first` is bound to it; a later push_back could leave that
        // reference dangling.
        for (const PlanToCompare& plan : plans) line.plans.push_back(CellOf(plan.state, caption));
        const ComparedCell& first = line.plans.front();
        for (std::size_t p = 0; p < line.plans.size(); ++p) {
            ComparedCell& cell = line.plans[p];
            for (std::string_view ability : AbilityItems(cell.abilityText)) {
                // An ability that A and B hold and C lacks is listed for both A and B, so
                // `onlyHere` does not mean a single holder.
                const bool everywhere = std::all_of(line.plans.begin(), line.plans.end(),
                                                    [&](const ComparedCell& other) { return Holds(other, ability); });
                if (!everywhere) cell.onlyHere.emplace_back(ability);
            }
            // The baseline gets its `onlyHere` but no differences, and its flags stay false.
            if (p == 0) continue;
            if (cell.present && first.present) {
                cell.skillDifference = cell.skill - first.skill;
                cell.usedDifference = cell.used - first.used;
            }
            // Presence is part of the values: a line one plan has and the first lacks differs,
            // while two absent cells are equal.
            cell.valuesDiffer = !SameValues(cell, first);
            cell.differs = cell.valuesDiffer || cell.abilityText != first.abilityText;
            line.differs = line.differs || cell.differs;
            line.valuesDiffer = line.valuesDiffer || cell.valuesDiffer;
        }
        comparison.lines.push_back(std::move(line));
    }
    return comparison;
}

std::string ComparedPlanTitle(const Comparison& comparison, std::size_t plan) {
    const std::string& name = comparison.plans.at(plan).name;
    // The limit of four plans keeps the letters within A to D; at() throws for an index past the
    // end.
    return name.empty() ? std::string(1, static_cast<char>('A' + plan)) : name;
}

std::string SignedDifference(int difference) {
    return difference > 0 ? "+" + std::to_string(difference) : std::to_string(difference);
}

std::string ComparedCellText(const ComparedCell& cell) {
    std::string text = cell.present ? cell.skillText : "absent";
    if (cell.skillDifference && *cell.skillDifference != 0)
        text += " (" + SignedDifference(*cell.skillDifference) + ")";
    return text;
}

std::string OnlyHereText(const ComparedCell& cell) {
    std::string text;
    for (const std::string& ability : cell.onlyHere) text += (text.empty() ? "" : ", ") + ability;
    return text;
}

std::string SpokenComparedCell(const Comparison& comparison, std::size_t line, std::size_t plan) {
    const ComparedLine& row = comparison.lines.at(line);
    const ComparedCell& cell = row.plans.at(plan);
    const std::string head = row.caption + ": ";
    if (!cell.present) return head + "absent in " + ComparedPlanTitle(comparison, plan);
    // Without a difference there is nothing to speak against: this is the first plan, or the first
    // plan lacks the line.
    if (plan == 0 || !cell.skillDifference) return head + cell.skillText;
    const int difference = *cell.skillDifference;
    const std::string against = cell.skillText + " against " + row.plans.front().skillText + ", ";
    if (difference == 0) return head + against + "the same";
    // 30 against 35 is a difference of -5, spoken as "5 fewer"; the sign goes into the word.
    return head + against + std::to_string(difference > 0 ? difference : -difference) +
           (difference > 0 ? " more" : " fewer");
}

}  // namespace skillcalc
