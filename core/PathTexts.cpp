// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathTexts.h"

#include <algorithm>

namespace skillcalc {

// Puts path rows and goal results into words: arrival lists, goal choices, cell names and the
// answers about applying a goal. It keeps no state; ability names come from table lookups and the
// answers from AbilityGoal, solved once for the wishes alone and once with the current plan kept.
// Goal choices follow the ability table's row order after a leading entry of spec level 0, the
// value that AnswerGoals drops as not wanted. Several functions use a profile line index to read
// parallel lists, so all arguments must belong to the same profile.
std::string PathWindowTitle(const ClassProfile& profile) { return std::string(profile.name) + " Path"; }

std::string NoPathText(const LevellingPathResult& path) { return "No path: " + path.error; }

// Relies on each line's arrivals being adjacent with the opening first, as LevellingPath writes
// them. An opening, two abilities and another line's ability read "Parry opens: Block, Guard;
// Music: Shout(2)".
std::string ArrivesText(const ClassProfile& profile, const PathRow& row) {
    std::string arrives;
    // One past the last line matches no arrival, so the first one always writes its caption.
    std::size_t line = profile.lines.size();  // the line whose arrivals are being written
    bool named = false;                       // whether its abilities have begun
    for (const PathArrival& arrival : row.arrivals) {
        const std::string_view caption = profile.lines[arrival.line].caption;
        if (arrival.line != line) {
            line = arrival.line;
            named = false;
            if (!arrives.empty()) arrives += "; ";
            arrives += caption;
            if (arrival.opens) {
                arrives += " opens";
                // An opening has no ability text, and named stays false so that a following
                // ability is introduced by a colon.
                continue;
            }
        }
        arrives += named ? ", " : ": ";
        named = true;
        arrives += arrival.ability;
    }
    return arrives;
}

// Measures single arrivals in chars, not whole rows, which can join several and be longer.
std::string LongestArrivalText(const ClassProfile& profile) {
    // The first of the longest; a text is built only when it is longer.
    std::string longest;
    const auto consider = [&](std::string_view caption, std::string_view joint, std::string_view item) {
        if (caption.size() + joint.size() + item.size() > longest.size())
            longest = std::string(caption).append(joint).append(item);
    };
    for (const SpecLine& spec : profile.lines) {
        // This is the same limit LevellingPath uses to report an opening, so a gate at the first
        // level adds no "opens" here either.
        const bool gated = spec.gateLevel > kFirstLevel;
        if (gated) consider(spec.caption, " opens", {});
        if (!spec.abilityTable) continue;
        for (const AbilityRange& range : spec.abilityTable->rows) {
            // The text is kept in a variable because the items below are views into it.
            const std::string text = LookupAbility(*spec.abilityTable, range.lowest);
            // On a gated line every item is measured with the longer joint, since it could arrive
            // together with the opening.
            for (std::string_view item : AbilityItems(text)) consider(spec.caption, gated ? " opens: " : ": ", item);
        }
    }
    return longest;
}

// The first choice stands for no wish. A line without a table offers one more choice at spec level
// 1 if its gate writes the box, and otherwise none.
std::vector<GoalChoice> GoalChoices(const ClassProfile& profile, std::size_t line, const AbilityArrivals& arrivals) {
    std::vector<GoalChoice> choices{{std::string(kAnyAbility), 0, std::string(kAnyAbility)}};
    const SpecLine& spec = profile.lines[line];
    if (!spec.abilityTable) {
        if (!spec.gateText.empty()) {
            std::string text = "spec 1";
            std::string spoken = "spec 1, " + std::string(spec.gateText);
            // The arrivals may be short or hold no level for this line; the path level is then
            // left out of both texts.
            if (line < arrivals.size() && !arrivals[line].empty() && arrivals[line][0]) {
                text += " (path level " + std::to_string(*arrivals[line][0]) + ")";
                spoken += ", path level " + std::to_string(*arrivals[line][0]);
            }
            choices.push_back({text + ": " + std::string(spec.gateText), 1, std::move(spoken)});
        }
        return choices;
    }
    const auto& rows = spec.abilityTable->rows;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The numbers first: a narrow list still shows them.
        const std::string specText = "spec " + std::to_string(rows[r].lowest);
        const std::string ability = LookupAbility(*spec.abilityTable, rows[r].lowest);
        std::string reached;
        if (line < arrivals.size() && r < arrivals[line].size() && arrivals[line][r])
            reached = "path level " + std::to_string(*arrivals[line][r]);
        // The shown text puts the numbers first, the spoken one puts the ability before the path
        // level: "spec 12 (path level 14): Shout" against "spec 12, Shout, path level 14".
        choices.push_back({specText + (reached.empty() ? "" : " (" + reached + ")") + ": " + ability, rows[r].lowest,
                           specText + ", " + ability + (reached.empty() ? "" : ", " + reached)});
    }
    return choices;
}

std::string GoalListName(std::string_view caption) { return std::string(caption) + " goal"; }

std::string GoalListDescription(std::string_view caption, const std::vector<GoalChoice>& choices, std::size_t chosen) {
    const std::string name = GoalListName(caption) + ": ";
    // A single choice is just the leading entry, so the line has nothing to aim for.
    if (choices.size() <= 1) return name + std::string(kNoAbilitiesText);
    return name + (chosen < choices.size() ? choices[chosen].spoken : std::string(kAnyAbility));
}

// With three lines, column 0 is the level, 1 to 3 are the lines, 4 is the points left and 5 the
// arrivals; line columns are therefore read at column - 1.
std::string PathCellName(const ClassProfile& profile, const PathRow& row, std::size_t column) {
    std::string name = "level " + std::to_string(row.level);
    const std::size_t lines = profile.lines.size();
    if (column == 0) return name;
    if (column <= lines && column - 1 < row.skills.size())
        return name + ", " + std::string(profile.lines[column - 1].caption) + " " + std::to_string(row.skills[column - 1]);
    if (column == lines + 1) return name + ", " + std::string(kPointsLeftColumn) + " " + std::to_string(row.pointsLeft);
    const std::string arrives = ArrivesText(profile, row);
    return name + ", " + std::string(kArrivesColumn) + ": " + (arrives.empty() ? std::string("none") : arrives);
}

namespace {

constexpr std::string_view kNoChange = "; the plan is already this: Apply changes nothing";

// The goal must have a level, because the optional is read without a test.
std::string LevelAndLines(const ClassProfile& profile, const GoalResult& goal) {
    std::string text = "level " + std::to_string(*goal.level);
    for (const WantedLevel& w : goal.wanted)
        text += ", " + std::string(profile.lines[w.line].caption) + " " + std::to_string(w.skill);
    return text;
}

}  // namespace

GoalAnswers AnswerGoals(const ClassProfile& profile, std::span<const WantedLevel> wanted, const PlannerState& plan) {
    GoalAnswers answers;
    std::vector<WantedLevel> chosen;
    for (const WantedLevel& w : wanted)
        if (w.skill > 0) chosen.push_back(w);
    answers.anyWanted = !chosen.empty();
    if (!answers.anyWanted) {
        answers.applyText = kChooseAbilitiesText;
        return answers;
    }
    answers.goal = AbilityGoal(profile, chosen);
    // Keeping the plan can only raise the cost and add gates, so this goal may need a higher level
    // than the first, or have none.
    answers.keeping = AbilityGoal(profile, chosen, plan);
    answers.canApply = answers.goal.level.has_value();
    answers.canApplyKeeping = answers.keeping.level.has_value();
    answers.applyChanges = GoalChangesPlan(answers.goal, plan);
    answers.keepingChanges = GoalChangesPlan(answers.keeping, plan);

    if (!answers.canApply) {
        answers.applyText = GoalAnswerText(profile, answers.goal);
    } else {
        answers.applyText = "Apply: " + LevelAndLines(profile, answers.goal);
        // Every line the goal does not want falls to 1.
        std::string falls;
        for (std::size_t line = 0; line < plan.lines.size() && line < answers.goal.skills.size(); ++line) {
            const int from = plan.lines[line].skill;
            // A wanted line is already listed with its new spec level, so only the others are
            // reported as falling.
            const bool named = std::any_of(answers.goal.wanted.begin(), answers.goal.wanted.end(),
                                           [&](const WantedLevel& w) { return w.line == line; });
            if (named || from <= 1) continue;
            // The first fall opens with a semicolon and the rest follow after commas: "; Parry
            // falls from 12 to 1, Music falls from 8 to 1".
            falls += (falls.empty() ? "; " : ", ") + std::string(profile.lines[line].caption) + " falls from " +
                     std::to_string(from) + " to 1";
        }
        // A falling line makes the plan differ from the goal, so falls is empty whenever
        // applyChanges is false and nothing is lost by choosing one text.
        answers.applyText += answers.applyChanges ? falls : std::string(kNoChange);
    }
    // No falls are listed here because each line takes the higher of its two spec levels: 12 in
    // the plan and 8 wanted stays 12.
    answers.keepingText = std::string(kApplyKeepingText) + ": ";
    if (!answers.canApplyKeeping)
        answers.keepingText += "not reachable: " + answers.keeping.reason;
    else
        answers.keepingText += LevelAndLines(profile, answers.keeping) +
                               (answers.keepingChanges ? std::string() : std::string(kNoChange));
    return answers;
}

}  // namespace skillcalc
