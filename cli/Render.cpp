// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a planner state into text: JSON objects, the plan table and the
// one-line summaries. Every value printed is read from the state.

#include "CliTool.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace skillcalc::cli {

namespace {

// Red is shown in two independent ways in this file. These escape codes are handed to the table
// formatters as separate arguments and apply only when colour is asked for, while RedMarked puts
// the mark into the text itself, so the one-line summaries, which take no colour argument, still
// show it.
constexpr std::string_view kAnsiRed = "\x1b[31m";
constexpr std::string_view kAnsiReset = "\x1b[0m";

std::string Marked(const std::string& text, bool red) { return RedMarked(text, red); }

}  // namespace

Json ErrorJson(std::string_view message) { return {{"error", std::string(message)}}; }

Json CodeJson(std::string_view code) { return {{"code", std::string(code)}}; }

// Both arrays start as Json::array() because a default Json is null: a class without lines then
// still prints [] for its captions.
Json ClassListJson() {
    Json classes = Json::array();
    for (const ClassEntry& entry : Catalogue()) {
        Json captions = Json::array();
        for (const SpecLine& line : entry.profile->lines) captions.push_back(std::string(line.caption));
        classes.push_back({{"class", std::string(entry.profile->name)}, {"lines", std::move(captions)}});
    }
    return classes;
}

std::string JsonText(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

std::string PlanTable(const PlannerState& state, bool colour) {
    if (!colour) return skillcalc::PlanTable(state);
    return skillcalc::PlanTable(state, kAnsiRed, kAnsiReset);
}

// With one line the result reads like "NAME level 12: points left 3 of 20 | CAPTION 4 [SLIDER] 7
// pts 35%". The level is printed even when no entry is selected; the note after it tells the two
// cases apart.
std::string StateSummary(const PlannerState& state) {
    // Appended piece by piece into one string: a script answers with this
    // after most commands.
    std::string out(state.profile->name);
    out += " level ";
    out += std::to_string(state.level);
    if (state.selectedIndex < 0) out += " (no entry selected)";
    out += ": points left ";
    out += state.pointsLeftRed ? Marked(state.pointsLeftText, true) : state.pointsLeftText;
    out += " of ";
    out += state.totalText;
    if (!state.blockEnabled) out += ", all lines disabled";
    // state.lines and profile->lines are parallel: index i means the same line in both, the first
    // holding its current values and the second its caption.
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        const LineState& line = state.lines[i];
        out += " | ";
        out += state.profile->lines[i].caption;
        out += ' ';
        out += line.skillText;
        out += " [";
        out += SliderText(line);
        out += "] ";
        out += line.usedText;
        out += " pts ";
        // The percent sign goes inside the mark when red, so that number and sign are marked as
        // one piece.
        if (line.percentRed) {
            out += Marked(line.percentText + "%", true);
        } else {
            out += line.percentText;
            out += '%';
        }
    }
    return out;
}

// `line` must be a valid index into the profile's lines, as it is not checked here. Having no
// explanation is an ordinary answer, not an error.
std::string ExplanationSummary(const PlannerState& state, std::size_t line,
                               const std::optional<Explanation>& explanation) {
    if (!explanation) return std::string(state.profile->lines[line].caption) + " has no explanation";
    std::string out = explanation->title + ": ";
    // The message's lines are joined by CR LF; the summary is one line.
    std::string_view text = explanation->text;
    // Each pass copies the text before the next CR LF and then drops it together with the two
    // bytes of the break, so "a\r\nb\r\nc" becomes "a | b | c". What is left after the last break
    // is added by the return below.
    for (std::size_t cut; (cut = text.find("\r\n")) != std::string_view::npos; text.remove_prefix(cut + 2))
        out += std::string(text.substr(0, cut)) + " | ";
    return out + std::string(text);
}

std::string ClassListText() {
    std::string out;
    for (const ClassEntry& entry : Catalogue())
        out += std::string(entry.profile->name) + ": " + LineNames(*entry.profile) + "\n";
    return out;
}

std::string RefusalReason(const PlannerState& state, std::size_t index, const ParsedNumber& value,
                          std::string_view valueText) {
    const LineState& line = state.lines[index];
    const std::string caption(state.profile->lines[index].caption);
    // A valid number was refused by the planner, so MoveRefusal gives the reason. Otherwise the
    // number did not fit, and the answer adds the allowed range. Malformed text has to be turned
    // away by the caller, as the script's `set` does, because here it would be reported as out of
    // range.
    const std::string reason = value.IsValid() ? MoveRefusal(state, index, value.value)
                                               : std::string(OutOfRangeText(valueText)) + "; " + RangeText(state, index);
    // A disabled slider is named first, with the position it keeps, but the reason for the value
    // still follows.
    if (!line.enabled)
        return "the " + caption + " slider is disabled at level " + std::to_string(state.level) + " (it stays at " +
               std::to_string(line.position) + "): " + reason;
    return reason;
}

namespace {

constexpr std::string_view kDiffers = "*";
constexpr std::string_view kMissing = "-";

// Plans are named by position: 0 is A, 1 is B. The tables, the legend and the summary all use
// this, so a letter means the same plan throughout one comparison.
std::string Letter(std::size_t plan) { return std::string(1, static_cast<char>('A' + plan)); }

// A line the plan's class lacks shows "-", and a disabled one keeps its value, as in "3 off".
std::string SpecView(const ComparedCell& cell) {
    return cell.present ? cell.skillText + (cell.enabled ? "" : " off") : std::string(kMissing);
}
std::string PointsView(const ComparedCell& cell) { return cell.present ? cell.usedText : std::string(kMissing); }
std::string PercentView(const ComparedCell& cell) {
    return cell.present ? RedMarked(cell.percentText, cell.percentRed) : std::string(kMissing);
}
// Unlike the views above, this looks only at the text and not at `present`, so any cell without
// abilities reads "(none)".
std::string AbilitiesText(const ComparedCell& cell) { return cell.abilityText.empty() ? "(none)" : cell.abilityText; }

std::string Mark(bool differs) { return differs ? std::string(kDiffers) : std::string(); }

// A row of the plans table: a mark when some plan's value differs from the first plan's.
std::vector<TableCell> SummaryRow(const Comparison& comparison, std::string title,
                                  std::string (*value)(const ComparedSummary&), bool (*red)(const ComparedSummary&)) {
    // The mark's cell is left blank as a placeholder, because whether the plans differ is known
    // only after the loop.
    std::vector<TableCell> row{{""}, {std::move(title)}};
    bool differs = false;
    for (const ComparedSummary& plan : comparison.plans) {
        const std::string text = value(plan);
        // The printed texts are compared, not the numbers behind them. For "Points left" the text
        // includes the red mark, so a difference in the mark alone also counts.
        differs = differs || text != value(comparison.plans.front());
        row.push_back({text, red(plan)});
    }
    row.front().text = Mark(differs);
    return row;
}

bool NeverRed(const ComparedSummary&) { return false; }

}  // namespace

std::string CompareText(const Comparison& comparison, bool colour) {
    // Without colour both codes are empty views, so the same FormatTable calls serve both cases.
    const std::string_view redStart = colour ? kAnsiRed : std::string_view();
    const std::string_view redEnd = colour ? kAnsiReset : std::string_view();
    const std::size_t count = comparison.plans.size();
    std::string out;
    for (std::size_t p = 0; p < count; ++p) {
        const ComparedSummary& plan = comparison.plans[p];
        out += Letter(p) + (plan.name.empty() ? "" : " (" + plan.name + ")") + ": " + plan.code + "\n";
    }
    out += "\n";

    // The header row begins with two blank cells, above the difference mark and the row title,
    // followed by one letter for each plan.
    std::vector<std::vector<TableCell>> plans{{{""}, {""}}};
    for (std::size_t p = 0; p < count; ++p) plans.front().push_back({Letter(p)});
    plans.push_back(SummaryRow(
        comparison, "Class", [](const ComparedSummary& plan) { return std::string(plan.profile->name); }, NeverRed));
    plans.push_back(SummaryRow(
        comparison, "Level", [](const ComparedSummary& plan) { return std::to_string(plan.level); }, NeverRed));
    plans.push_back(SummaryRow(
        comparison, "Total", [](const ComparedSummary& plan) { return plan.totalText; }, NeverRed));
    plans.push_back(SummaryRow(
        comparison, "Points left",
        [](const ComparedSummary& plan) { return RedMarked(plan.pointsLeftText, plan.pointsLeftRed); },
        [](const ComparedSummary& plan) { return plan.pointsLeftRed; }));
    std::vector<Align> planAligns{Align::Left, Align::Left};
    planAligns.insert(planAligns.end(), count, Align::Right);
    out += FormatTable(plans, planAligns, redStart, redEnd) + "\n";

    std::vector<std::vector<TableCell>> lines{{{""}, {"Line"}}};
    // Columns are grouped by value and not by plan, so two plans give "A spec, B spec, A points, B
    // points, A percent, B percent". The three loops that fill each row below must keep this
    // order.
    for (const char* column : {" spec", " points", " percent"})
        for (std::size_t p = 0; p < count; ++p) lines.front().push_back({Letter(p) + column});
    std::vector<std::vector<TableCell>> abilities;
    for (const ComparedLine& line : comparison.lines) {
        std::vector<TableCell> row{{Mark(line.valuesDiffer)}, {line.caption}};
        for (const ComparedCell& cell : line.plans) row.push_back({SpecView(cell)});
        for (const ComparedCell& cell : line.plans) row.push_back({PointsView(cell)});
        // The red flag also requires `present`, so the "-" of an absent line is never coloured.
        for (const ComparedCell& cell : line.plans) row.push_back({PercentView(cell), cell.present && cell.percentRed});
        lines.push_back(std::move(row));
        // The line's values are already in the main table at this point; `continue` skips only its
        // abilities. A line without cells also counts as none, which keeps the front() calls below
        // from reading an empty vector.
        const bool none = std::all_of(line.plans.begin(), line.plans.end(),
                                      [](const ComparedCell& cell) { return cell.abilityText.empty(); });
        if (none) continue;
        const bool same = std::all_of(line.plans.begin(), line.plans.end(), [&](const ComparedCell& cell) {
            return cell.abilityText == line.plans.front().abilityText;
        });
        // Equal abilities take one unmarked row such as "A, B: TEXT". Otherwise each plan gets its
        // own row, and only the first carries the mark and the caption.
        if (same) {
            std::string letters;
            for (std::size_t p = 0; p < count; ++p) letters += (p ? ", " : "") + Letter(p);
            abilities.push_back({{""}, {line.caption}, {letters + ": " + line.plans.front().abilityText}});
            continue;
        }
        for (std::size_t p = 0; p < count; ++p)
            abilities.push_back({{p == 0 ? std::string(kDiffers) : ""},
                                 {p == 0 ? line.caption : ""},
                                 {Letter(p) + ": " + AbilitiesText(line.plans[p])}});
    }
    std::vector<Align> lineAligns{Align::Left, Align::Left};
    // Three groups of `count` columns follow the mark and the caption: two plans make 8 columns.
    // This must match the header and the rows.
    lineAligns.insert(lineAligns.end(), 3 * count, Align::Right);
    out += FormatTable(lines, lineAligns, redStart, redEnd);
    if (!abilities.empty()) out += "\nAbilities\n" + FormatTable(abilities, {Align::Left, Align::Left, Align::Left});
    return out;
}

std::string CompareSummary(const Comparison& comparison) {
    std::string out;
    for (std::size_t p = 0; p < comparison.plans.size(); ++p) {
        const ComparedSummary& plan = comparison.plans[p];
        out += (p ? " | " : "") + Letter(p) + (plan.name.empty() ? "" : " " + Quoted(plan.name)) + " " +
               std::string(plan.profile->name) + " " + std::to_string(plan.level) + " (" +
               RedMarked(plan.pointsLeftText, plan.pointsLeftRed) + " left)";
    }
    std::string differs;
    for (const ComparedLine& line : comparison.lines) {
        // `differs` decides here, whereas the table's mark uses `valuesDiffer`.
        if (!line.differs) continue;
        std::string values;
        // One value for each plan in letter order, so "3/5 off/-" means A has 3, B has 5 on a
        // disabled line and C lacks the line.
        for (const ComparedCell& cell : line.plans) values += (values.empty() ? "" : "/") + SpecView(cell);
        differs += (differs.empty() ? "" : ", ") + line.caption + " " + values;
    }
    return out + " | differs: " + (differs.empty() ? "nothing" : differs);
}

Json CompareJson(const Comparison& comparison) {
    Json plans = Json::array();
    for (const ComparedSummary& plan : comparison.plans) {
        Json entry = Json::object();
        // The key is left out for a plan without a name, so readers must not expect it in every
        // entry.
        if (!plan.name.empty()) entry["name"] = plan.name;
        entry["class"] = std::string(plan.profile->name);
        entry["code"] = plan.code;
        entry["level"] = plan.level;
        entry["total"] = static_cast<std::int64_t>(plan.total);
        entry["pointsUsed"] = plan.pointsUsed;
        entry["pointsLeft"] = static_cast<std::int64_t>(plan.pointsLeft);
        plans.push_back(std::move(entry));
    }
    Json lines = Json::array();
    for (const ComparedLine& line : comparison.lines) {
        Json skills = Json::array(), used = Json::array(), onlyIn = Json::array();
        for (const ComparedCell& cell : line.plans) {
            // null stands for a line the plan does not have, which keeps it apart from a real 0.
            // Each array gets one element for every plan, so position i refers to plans[i].
            skills.push_back(cell.present ? Json(cell.skill) : Json(nullptr));
            used.push_back(cell.present ? Json(cell.used) : Json(nullptr));
            onlyIn.push_back(cell.onlyHere);
        }
        lines.push_back({{"caption", line.caption}, {"skills", std::move(skills)}, {"used", std::move(used)},
                         {"onlyIn", std::move(onlyIn)}});
    }
    return {{"plans", std::move(plans)}, {"lines", std::move(lines)}};
}

}  // namespace skillcalc::cli
