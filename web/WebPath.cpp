// SPDX-License-Identifier: GPL-3.0-or-later
#include "WebPath.h"

#include "Catalogue.h"
#include "PathJson.h"
#include "PathTexts.h"

#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

namespace skillcalc::web {

namespace {

// Answers the page's path and goal questions about the plan a WebPlanner holds, as JSON text or,
// for PathTableOf, a plain table. The page's arrays come in as text, Integers reads them, and
// PathFor or AnswerGoals works on them together with the open plan. The planner is const
// throughout, so a question never changes the plan. JSON answers leave through Dump, which puts a
// replacement character for invalid UTF-8 where the library would otherwise throw.
std::string Dump(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The integers of a JSON array of numbers, as the page writes them
// (JSON.stringify of an array); any other element is left out, and any
// other text reads as none. Read by hand: a JSON parser, with the C
// library's number reading it brings, would be a large share of the core's
// download for these few arrays.
std::vector<int> Integers(std::string_view text) {
    std::vector<int> values;
    const auto trim = [](std::string_view piece) {
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.front()))) piece.remove_prefix(1);
        while (!piece.empty() && std::isspace(static_cast<unsigned char>(piece.back()))) piece.remove_suffix(1);
        return piece;
    };
    // At least two characters are needed so that a lone "[" is not taken for both brackets, and so
    // that size() - 2 below cannot wrap round.
    text = trim(text);
    if (text.size() < 2 || text.front() != '[' || text.back() != ']') return values;
    text = trim(text.substr(1, text.size() - 2));
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = trim(text.substr(0, comma));
        // The last item has no comma after it. Without this test npos + 1 would wrap to 0, give
        // the same text again and loop without end.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // A JSON integer: an optional minus, then 0 or digits without a leading zero.
        const std::string_view digits = item.substr(!item.empty() && item.front() == '-' ? 1 : 0);
        // Skips an empty item, a lone "-" and numbers such as "01", but keeps "0". A skipped item
        // leaves no gap: "[3,x,5]" reads as 3, 5, so later values move up one place.
        if (digits.empty() || (digits.size() > 1 && digits.front() == '0')) continue;
        int value = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), value);
        // The number must fill the whole item: "2.5" and "1e3" stop early at the point and the e,
        // and are left out. A number too large for int comes back as an error and is left out too.
        if (error == std::errc() && end == item.data() + item.size()) values.push_back(value);
    }
    return values;
}

// Negative numbers are dropped before the cast, which would turn -1 into a huge index: "[2,-1,0]"
// gives 2, 0. Duplicates are kept, in the order given.
std::vector<std::size_t> Priority(const std::string& text) {
    std::vector<std::size_t> lines;
    for (int line : Integers(text))
        if (line >= 0) lines.push_back(static_cast<std::size_t>(line));
    return lines;
}

// With no plan open, the result has no rows and an error text, so a caller that finds the error
// empty knows there is a plan to read.
LevellingPathResult PathFor(const WebPlanner& planner, const std::vector<std::size_t>& priority) {
    if (!planner.plan()) return {{}, "no class is open"};
    return LevellingPath(*planner.plan()->profile, *planner.plan(), priority);
}

}  // namespace

std::string PathTextsJson(const std::string& className) {
    const ClassEntry* entry = FindClass(className);
    if (!entry) return "null";
    Json lines = Json::array();
    // An entry's place here is its line index, the number that priority arrays hold and the
    // position that GoalOf reads a wanted level from.
    for (const SpecLine& line : entry->profile->lines)
        lines.push_back({{"caption", std::string(line.caption)}, {"goal", GoalListName(line.caption)}});
    return Dump({
        {"title", PathWindowTitle(*entry->profile)},
        {"priority", std::string(kPriorityName)},
        {"moveUp", std::string(kMoveUpText)},
        {"moveDown", std::string(kMoveDownText)},
        {"table", std::string(kPathTableName)},
        {"goals", std::string(kGoalsHeading)},
        {"apply", std::string(kApplyGoalText)},
        {"applyName", std::string(kApplyGoalName)},
        {"applyKeeping", std::string(kApplyKeepingText)},
        {"applyKeepingName", std::string(kApplyKeepingName)},
        {"applied", std::string(kAppliedText)},
        {"level", std::string(kLevelColumn)},
        {"noAbilities", std::string(kNoAbilitiesText)},
        {"pointsLeft", std::string(kPointsLeftColumn)},
        {"arrives", std::string(kArrivesColumn)},
        {"lines", std::move(lines)},
    });
}

namespace {

// The path answer's fields for a path found.
Json PathAnswer(const ClassProfile& profile, const LevellingPathResult& path) {
    // Beside the rows, as the windows' table shows them: each row's arrivals
    // as one text, and which lines rise there.
    Json arrives = Json::array();
    Json rises = Json::array();
    // Both arrays get one entry for each row, even where nothing arrives or rises, so index r
    // means the same row in "path", "arrives" and "rises".
    for (std::size_t r = 0; r < path.rows.size(); ++r) {
        arrives.push_back(ArrivesText(profile, path.rows[r]));
        Json risen = Json::array();
        for (std::size_t line = 0; line < path.rows[r].skills.size(); ++line) risen.push_back(RisesAt(path, r, line));
        rises.push_back(std::move(risen));
    }
    return {{"path", PathJson(profile, path)}, {"arrives", std::move(arrives)}, {"rises", std::move(rises)}};
}

Json GoalChoiceLists(const ClassProfile& profile, const LevellingPathResult& path) {
    // Worked out once from the path and shared by the lists of all lines.
    const AbilityArrivals arrivals = AbilityArrivalLevels(profile, path);
    Json lists = Json::array();
    for (std::size_t line = 0; line < profile.lines.size(); ++line) {
        Json choices = Json::array();
        for (const GoalChoice& choice : GoalChoices(profile, line, arrivals))
            choices.push_back({{"text", choice.text}, {"skill", choice.skill}});
        lists.push_back(std::move(choices));
    }
    return lists;
}

}  // namespace

std::string PathOf(const WebPlanner& planner, const std::string& priority) {
    const LevellingPathResult path = PathFor(planner, Priority(priority));
    // PathFor gives an error when no plan is open, so past this line the plan can be read without
    // a test of its own.
    if (!path.error.empty()) return Dump({{"error", NoPathText(path)}});
    return Dump(PathAnswer(*planner.plan()->profile, path));
}

// One path serves both answers: finding it is most of the work of each.
std::string PathAndChoicesOf(const WebPlanner& planner, const std::string& priority) {
    const LevellingPathResult path = PathFor(planner, Priority(priority));
    // Without a plan there is no class whose lines could be listed. "choices" is still sent, as an
    // empty array, so the page finds the key in each answer.
    if (!planner.plan()) return Dump({{"error", NoPathText(path)}, {"choices", Json::array()}});
    const ClassProfile& profile = *planner.plan()->profile;
    // A plan without a path still gets its choices: the answer then holds "error" and "choices"
    // side by side.
    Json answer = path.error.empty() ? PathAnswer(profile, path) : Json{{"error", NoPathText(path)}};
    answer["choices"] = GoalChoiceLists(profile, path);
    return Dump(answer);
}

std::string PathTableOf(const WebPlanner& planner, const std::string& priority) {
    if (!planner.plan()) return {};
    // Kept in a variable because both the search for the path and the table need the same order.
    const std::vector<std::size_t> order = Priority(priority);
    return PathTable(*planner.plan()->profile, PathFor(planner, order), order);
}

std::string GoalOf(const WebPlanner& planner, const std::string& wanted) {
    if (!planner.plan()) return "null";
    const ClassProfile& profile = *planner.plan()->profile;
    std::vector<WantedLevel> levels;
    const std::vector<int> skills = Integers(wanted);
    for (std::size_t line = 0; line < skills.size() && line < profile.lines.size(); ++line)
        if (skills[line] > 0) levels.push_back({line, skills[line]});
    const GoalAnswers answers = AnswerGoals(profile, levels, *planner.plan());
    Json answer = {
        {"answer", answers.applyText},
        {"keepingAnswer", answers.keepingText},
        {"canApply", answers.canApply},
        {"canApplyKeeping", answers.canApplyKeeping},
        {"changes", answers.applyChanges},
        {"keepingChanges", answers.keepingChanges},
    };
    // The two goal objects are present only when their flag is true, so the flag must be read
    // first.
    if (answers.canApply) answer["apply"] = GoalJson(profile, answers.goal);
    if (answers.canApplyKeeping) answer["keeping"] = GoalJson(profile, answers.keeping);
    return Dump(answer);
}

}  // namespace skillcalc::web
