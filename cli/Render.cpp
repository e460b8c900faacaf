// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a planner state into text: JSON objects, the plan table and the
// one-line summaries. Every value printed is read from the state.

#include "CliTool.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace skillcalc::cli {

namespace {

constexpr std::string_view kAnsiRed = "\x1b[31m";
constexpr std::string_view kAnsiReset = "\x1b[0m";

std::string Marked(const std::string& text, bool red) { return RedMarked(text, red); }

}  // namespace

Json ErrorJson(std::string_view message) { return {{"error", std::string(message)}}; }

Json CodeJson(std::string_view code) { return {{"code", std::string(code)}}; }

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

std::string StateSummary(const PlannerState& state) {
    std::string out = std::string(state.profile->name) + " level " + std::to_string(state.level);
    if (state.selectedIndex < 0) out += " (no entry selected)";
    out += ": points left " + Marked(state.pointsLeftText, state.pointsLeftRed) + " of " + state.totalText;
    if (!state.blockEnabled) out += ", all lines disabled";
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        const LineState& line = state.lines[i];
        out += " | " + std::string(state.profile->lines[i].caption) + " " + line.skillText + " [" + SliderText(line) +
               "] " + line.usedText + " pts " + Marked(line.percentText + "%", line.percentRed);
    }
    return out;
}

std::string ExplanationSummary(const PlannerState& state, std::size_t line,
                               const std::optional<Explanation>& explanation) {
    if (!explanation) return std::string(state.profile->lines[line].caption) + " has no explanation";
    std::string out = explanation->title + ": ";
    // The message's lines are joined by CR LF; the summary is one line.
    std::string_view text = explanation->text;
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
    const std::string reason = value.IsValid() ? MoveRefusal(state, index, value.value)
                                               : std::string(OutOfRangeText(valueText)) + "; " + RangeText(state, index);
    if (!line.enabled)
        return "the " + caption + " slider is disabled at level " + std::to_string(state.level) + " (it stays at " +
               std::to_string(line.position) + "): " + reason;
    return reason;
}

namespace {

constexpr std::string_view kDiffers = "*";
constexpr std::string_view kMissing = "-";

struct LineView {
    std::string spec = std::string(kMissing);
    std::string points = std::string(kMissing);
    std::string percent = std::string(kMissing);
    bool percentRed = false;
    std::string abilities;
};

LineView ViewOf(const PlannerState& state, std::string_view caption) {
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        if (state.profile->lines[i].caption != caption) continue;
        const LineState& line = state.lines[i];
        return {line.skillText + (line.enabled ? "" : " off"), line.usedText, RedMarked(line.percentText, line.percentRed),
                line.percentRed, line.abilityText};
    }
    return {};
}

// Captions of the first plan, then those only the second has.
std::vector<std::string_view> Captions(const PlannerState& a, const PlannerState& b) {
    std::vector<std::string_view> captions;
    for (const PlannerState* state : {&a, &b})
        for (const SpecLine& line : state->profile->lines)
            if (std::find(captions.begin(), captions.end(), line.caption) == captions.end())
                captions.push_back(line.caption);
    return captions;
}

std::string AbilitiesText(const LineView& line) { return line.abilities.empty() ? "(none)" : line.abilities; }

std::string Mark(bool differs) { return differs ? std::string(kDiffers) : std::string(); }

}  // namespace

std::string CompareText(const ComparedPlan& first, const ComparedPlan& second, bool colour) {
    const std::string_view redStart = colour ? kAnsiRed : std::string_view();
    const std::string_view redEnd = colour ? kAnsiReset : std::string_view();
    const PlannerState& a = first.state;
    const PlannerState& b = second.state;
    std::string out = "A: " + first.code + "\nB: " + second.code + "\n\n";

    const std::string leftA = RedMarked(a.pointsLeftText, a.pointsLeftRed);
    const std::string leftB = RedMarked(b.pointsLeftText, b.pointsLeftRed);
    std::vector<std::vector<TableCell>> plans{
        {{""}, {""}, {"A"}, {"B"}},
        {{Mark(a.profile != b.profile)}, {"Class"}, {std::string(a.profile->name)}, {std::string(b.profile->name)}},
        {{Mark(a.level != b.level)}, {"Level"}, {std::to_string(a.level)}, {std::to_string(b.level)}},
        {{Mark(a.totalText != b.totalText)}, {"Total"}, {a.totalText}, {b.totalText}},
        {{Mark(leftA != leftB)}, {"Points left"}, {leftA, a.pointsLeftRed}, {leftB, b.pointsLeftRed}},
    };
    out += FormatTable(plans, {Align::Left, Align::Left, Align::Right, Align::Right}, redStart, redEnd) + "\n";

    std::vector<std::vector<TableCell>> lines{
        {{""}, {"Line"}, {"A spec"}, {"B spec"}, {"A points"}, {"B points"}, {"A percent"}, {"B percent"}}};
    std::vector<std::vector<TableCell>> abilities;
    for (std::string_view caption : Captions(a, b)) {
        const LineView x = ViewOf(a, caption);
        const LineView y = ViewOf(b, caption);
        const bool differs = x.spec != y.spec || x.points != y.points || x.percent != y.percent;
        lines.push_back({{Mark(differs)},
                         {std::string(caption)},
                         {x.spec},
                         {y.spec},
                         {x.points},
                         {y.points},
                         {x.percent, x.percentRed},
                         {y.percent, y.percentRed}});
        if (x.abilities.empty() && y.abilities.empty()) continue;
        if (x.abilities == y.abilities) {
            abilities.push_back({{""}, {std::string(caption)}, {"A, B: " + x.abilities}});
        } else {
            abilities.push_back({{std::string(kDiffers)}, {std::string(caption)}, {"A: " + AbilitiesText(x)}});
            abilities.push_back({{""}, {""}, {"B: " + AbilitiesText(y)}});
        }
    }
    out += FormatTable(lines,
                       {Align::Left, Align::Left, Align::Right, Align::Right, Align::Right, Align::Right, Align::Right,
                        Align::Right},
                       redStart, redEnd);
    if (!abilities.empty()) out += "\nAbilities\n" + FormatTable(abilities, {Align::Left, Align::Left, Align::Left});
    return out;
}

Json CompareJson(const ComparedPlan& first, const ComparedPlan& second) {
    const PlannerState& a = first.state;
    const PlannerState& b = second.state;
    Json differences = Json::array();
    if (a.profile != b.profile) differences.push_back("class");
    if (a.level != b.level) differences.push_back("level");
    if (a.pointsLeftText != b.pointsLeftText || a.pointsLeftRed != b.pointsLeftRed) differences.push_back("pointsLeft");
    for (std::string_view caption : Captions(a, b)) {
        const LineView x = ViewOf(a, caption);
        const LineView y = ViewOf(b, caption);
        if (x.spec != y.spec || x.points != y.points || x.percent != y.percent || x.abilities != y.abilities)
            differences.push_back(std::string(caption));
    }
    return {
        {"codes", Json::array({first.code, second.code})},
        {"plans", Json::array({StateJson(a), StateJson(b)})},
        {"differences", std::move(differences)},
    };
}

}  // namespace skillcalc::cli
