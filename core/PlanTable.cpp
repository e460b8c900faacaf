// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanTable.h"

#include <algorithm>
#include <vector>

namespace skillcalc {

namespace {

// Renders a planner state as plain text without changing it. PlanTable writes the heading lines,
// then turns every spec line into a row of cells for FormatTable, which measures all rows before
// it lays out the first. A red value gets its '!' while the cell is built, so the mark counts
// towards the column width, whereas the colour markers go on only after the padding is worked out.
constexpr std::string_view kRedMark = "!";

std::string Painted(const std::string& text, bool red, std::string_view redStart, std::string_view redEnd) {
    return red ? std::string(redStart) + text + std::string(redEnd) : text;
}

}  // namespace

std::string FormatTable(const std::vector<std::vector<TableCell>>& rows, const std::vector<Align>& aligns,
                        std::string_view redStart, std::string_view redEnd) {
    // The size of `aligns` sets the number of columns; cells beyond it are dropped, and shorter
    // rows are fine.
    std::vector<std::size_t> widths(aligns.size(), 0);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) widths[c] = std::max(widths[c], row[c].text.size());
    std::string out;
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size() && c < widths.size(); ++c) {
            const TableCell& cell = row[c];
            const bool last = c + 1 == row.size();
            const bool padded = !last || aligns[c] == Align::Right;
            // Cannot go below zero, as the width is the maximum over all rows: "12!" under
            // "Percent" gets 7 - 3 = 4 blanks.
            const std::string padding(padded ? widths[c] - cell.text.size() : 0, ' ');
            const std::string text = Painted(cell.text, cell.red, redStart, redEnd);
            if (c > 0) line += "  ";
            line += aligns[c] == Align::Right ? padding + text : text + padding;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

std::string SliderText(const LineState& line) {
    // Shows the position, not the skill: a line held by a reset gate has spec 1 but keeps its old
    // position here.
    return std::to_string(line.position) + "/" + std::to_string(line.maximum) + (line.enabled ? "" : " off");
}

std::string RedMarked(const std::string& text, bool red) { return red ? text + std::string(kRedMark) : text; }

std::string PlanTable(const PlannerState& state, std::string_view redStart, std::string_view redEnd) {
    std::string out = std::string(state.profile->name) + ", level " + std::to_string(state.level) + "\n";
    out += "Points left: " + Painted(RedMarked(state.pointsLeftText, state.pointsLeftRed), state.pointsLeftRed, redStart, redEnd) +
           " / " + state.totalText + "\n";
    if (!state.blockEnabled) out += "(all lines disabled)\n";
    out += "\n";

    std::vector<std::vector<TableCell>> rows{{{"Line"}, {"Spec"}, {"Slider"}, {"Points"}, {"Percent"}, {"Abilities"}}};
    // The same index serves both lists because LoadPlanner sizes `state.lines` from the profile.
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        const LineState& line = state.lines[i];
        rows.push_back({{std::string(state.profile->lines[i].caption)},
                        {line.skillText},
                        {SliderText(line)},
                        {line.usedText},
                        {RedMarked(line.percentText, line.percentRed), line.percentRed},
                        {line.abilityText}});
    }
    return out + FormatTable(rows, {Align::Left, Align::Right, Align::Right, Align::Right, Align::Right, Align::Left},
                             redStart, redEnd);
}

}  // namespace skillcalc
