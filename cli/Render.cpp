// Turning a planner state into text: JSON objects, the plan table and the
// one-line summaries. Every value printed is read from the state.

#include "CliTool.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace skillcalc::cli {

namespace {

constexpr std::string_view kRedMark = "!";
constexpr std::string_view kAnsiRed = "\x1b[31m";
constexpr std::string_view kAnsiReset = "\x1b[0m";

std::string Marked(const std::string& text, bool red) { return red ? text + std::string(kRedMark) : text; }

std::string SliderText(const LineState& line) {
    return std::to_string(line.position) + "/" + std::to_string(line.maximum) + (line.enabled ? "" : " off");
}

struct Cell {
    std::string text;
    bool red = false;
};

enum class Align { Left, Right };

// Pads every column to its widest cell; the last column is not padded.
std::string FormatTable(const std::vector<std::vector<Cell>>& rows, const std::vector<Align>& aligns, bool colour) {
    std::vector<std::size_t> widths(aligns.size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].text.size());
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const Cell& cell = row[c];
            const bool last = c + 1 == row.size();
            const std::string padding(last ? 0 : widths[c] - cell.text.size(), ' ');
            const std::string text = colour && cell.red ? std::string(kAnsiRed) + cell.text + std::string(kAnsiReset)
                                                        : cell.text;
            if (c > 0) line += "  ";
            line += aligns[c] == Align::Right ? padding + text : text + (last ? "" : padding);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

}  // namespace

Json ErrorJson(std::string_view message) { return {{"error", std::string(message)}}; }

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
    const std::string pointsLeft = Marked(state.pointsLeftText, state.pointsLeftRed);
    std::string out = std::string(state.profile->name) + ", level " + std::to_string(state.level) + "\n";
    out += "Points left: " +
           (colour && state.pointsLeftRed ? std::string(kAnsiRed) + pointsLeft + std::string(kAnsiReset) : pointsLeft) +
           " / " + state.totalText + "\n";
    if (!state.blockEnabled) out += "(all lines disabled)\n";
    out += "\n";

    std::vector<std::vector<Cell>> rows{{{"Line"}, {"Spec"}, {"Slider"}, {"Points"}, {"Percent"}, {"Abilities"}}};
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        const LineState& line = state.lines[i];
        rows.push_back({{std::string(state.profile->lines[i].caption)},
                        {line.skillText},
                        {SliderText(line)},
                        {line.usedText},
                        {Marked(line.percentText, line.percentRed), line.percentRed},
                        {line.abilityText}});
    }
    return out + FormatTable(rows, {Align::Left, Align::Right, Align::Right, Align::Right, Align::Right, Align::Left},
                             colour);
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

std::string RefusalReason(const PlannerState& state, std::size_t index) {
    const LineState& line = state.lines[index];
    const std::string caption(state.profile->lines[index].caption);
    if (!line.enabled)
        return "the " + caption + " slider is disabled at level " + std::to_string(state.level) + " (it stays at " +
               std::to_string(line.position) + ")";
    return caption + " allows " + std::to_string(line.minimum) + " to " + std::to_string(line.maximum);
}

}  // namespace skillcalc::cli
