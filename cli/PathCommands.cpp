// SPDX-License-Identifier: GPL-3.0-or-later
// The levelling path and ability goals in the plan tool: reading a priority
// (LINE,LINE,...), wanted spec levels (LINE=N ...) and the plan a goal
// keeps, and printing what the core's LevellingPath and AbilityGoal answer,
// as text or as JSON.

#include "CliTool.h"

#include "PathJson.h"
#include "PlanCodes.h"

#include <ostream>

namespace skillcalc::cli {

namespace {

// Turns the words of a path or goal request into line indices, levels and plans, and prints what
// the core makes of them. The readers stop at the first fault and return an empty value with its
// error text, so a caller checks the error before it uses the rest. The printers write an answer
// to `out`, or a refusal to `err` with nothing on `out`, and return the exit code that goes with
// it.
std::string_view TrimmedName(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

// Blank text is no priority and no error. Otherwise the text is used up entry by entry: "a,,b"
// fails at entry 2, and so does "a,", since a comma promises another entry.
PriorityRead ReadPriority(const ClassProfile& profile, std::string_view text) {
    PriorityRead read;
    if (TrimmedName(text).empty()) return read;
    // `text` shrinks as entries are read; the message about an empty entry quotes the whole of
    // what was typed.
    const std::string_view typed = text;
    for (std::size_t entry = 1;; ++entry) {
        const std::size_t comma = text.find(',');
        // Without a comma the count is npos, and substr then takes all that is left, which is the
        // last entry.
        const std::string_view name = TrimmedName(text.substr(0, comma));
        if (name.empty())
            return {{}, "entry " + std::to_string(entry) + " of the priority " + Quoted(typed) + " is empty"};
        const LineMatch match = FindLine(profile, name);
        if (!match.line) return {{}, match.error};
        for (std::size_t line : read.lines)
            if (line == *match.line)
                return {{}, std::string(profile.lines[line].caption) + " is named twice in the priority"};
        read.lines.push_back(*match.line);
        // Must come before the removal: npos + 1 wraps to 0, so nothing would be removed and the
        // last entry would be refused as named twice.
        if (comma == std::string_view::npos) return read;
        text.remove_prefix(comma + 1);
    }
}

GoalRead ReadGoalWords(const ClassProfile& profile, std::span<const std::string> words) {
    GoalRead read;
    if (words.empty()) return {{}, "name the spec levels wanted: LINE=N ..."};
    for (const std::string& word : words) {
        // The last '=' splits the word, so a name may hold one itself: "a=b=3" asks for level 3 of
        // "a=b".
        const std::size_t equals = word.rfind('=');
        if (equals == std::string::npos) return {{}, Quoted(word) + " is not LINE=N"};
        const LineMatch match = FindLine(profile, std::string_view(word).substr(0, equals));
        if (!match.line) return {{}, match.error};
        const std::string_view valueText = std::string_view(word).substr(equals + 1);
        const ParsedNumber value = ParseInteger(valueText);
        // Only the lower bound is checked here, besides numbers ParseInteger cannot hold, which
        // get their own note in brackets.
        if (!value.IsValid() || value.value < 1)
            return {{}, "the spec level in " + Quoted(word) + " must be a whole number from 1 up" +
                            (value.kind == ParsedNumber::Kind::OutOfRange
                                 ? " (" + std::string(OutOfRangeText(valueText)) + ")"
                                 : std::string())};
        // Compares the lines found, not the words typed, so two spellings that FindLine takes for
        // one line still clash.
        for (const WantedLevel& wanted : read.wanted)
            if (wanted.line == *match.line)
                return {{}, std::string(profile.lines[wanted.line].caption) + " is wanted twice"};
        read.wanted.push_back({*match.line, value.value});
    }
    return read;
}

int PrintPath(const PlannerState& state, std::span<const std::size_t> priority, bool json, std::ostream& out,
              std::ostream& err) {
    const LevellingPathResult path = LevellingPath(*state.profile, state, priority);
    if (!path.error.empty()) {
        err << "skillcalc-cli: no path: " << path.error << "\n";
        return kExitRefused;
    }
    // The line break is added for JSON alone; the table is written just as PathTable returns it.
    out << (json ? JsonText(PathJson(*state.profile, path), 2) + "\n" : PathTable(*state.profile, path, priority));
    return kExitSuccess;
}

KeptPlanRead ReadKeptPlan(const ClassProfile& profile, std::string_view code) {
    PlanFromCode read = ReadPlanCode(code, CatalogueProfiles());
    if (!read.state) return {{}, "the plan code " + Quoted(code) + ": " + read.error};
    // Compares addresses, so `profile` must be the catalogue's own object; an equal copy would be
    // refused as another class.
    if (read.state->profile != &profile)
        return {{}, "the plan code " + Quoted(code) + " is a " + std::string(read.state->profile->name) +
                        " plan, not a " + std::string(profile.name) + " plan"};
    return {std::move(read.state), {}};
}

// A null `keeping` asks for the goal with no plan to keep. GoalAnswerText words both outcomes, so
// the same call serves the refusal and the answer.
int PrintGoal(const ClassProfile& profile, std::span<const WantedLevel> wanted, const PlannerState* keeping,
              bool json, std::ostream& out, std::ostream& err) {
    const GoalResult goal = keeping ? AbilityGoal(profile, wanted, *keeping) : AbilityGoal(profile, wanted);
    if (!goal.level) {
        err << "skillcalc-cli: " << GoalAnswerText(profile, goal) << "\n";
        return kExitRefused;
    }
    if (json)
        out << JsonText(GoalJson(profile, goal), 2) << "\n";
    else
        out << GoalAnswerText(profile, goal) << "\n" << GoalPlanCode(profile, goal) << "\n";
    return kExitSuccess;
}

// One line with no line break at its end. A row of level 7 with skills 3, 0 and 1 and 2 points
// left, coming after the first level, adds " | 7: 3 0 1 (2 left)".
std::string PathSummary(const ClassProfile& profile, const LevellingPathResult& path) {
    std::string out = std::string(profile.name) + " path:";
    for (const PathRow& row : path.rows) {
        // The bar is left out by level, not by position, so rows that began above kFirstLevel
        // would open with a bar.
        out += row.level == kFirstLevel ? " " : " | ";
        out += std::to_string(row.level) + ":";
        for (int skill : row.skills) out += " " + std::to_string(skill);
        out += " (" + std::to_string(row.pointsLeft) + " left)";
    }
    return out;
}

}  // namespace skillcalc::cli
