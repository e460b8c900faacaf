#include "PlanTable.h"

#include <algorithm>
#include <array>
#include <vector>

namespace skillcalc {

namespace {

constexpr std::string_view kRedMark = "!";

struct Cell {
    std::string text;
    bool red = false;
};

enum class Align { Left, Right };
constexpr std::array kAligns{Align::Left, Align::Right, Align::Right, Align::Right, Align::Right, Align::Left};
using Row = std::array<Cell, kAligns.size()>;

std::string Painted(const std::string& text, bool red, std::string_view redStart, std::string_view redEnd) {
    return red ? std::string(redStart) + text + std::string(redEnd) : text;
}

// Pads every column to its widest cell; the last column is not padded.
std::string FormatTable(const std::vector<Row>& rows, std::string_view redStart, std::string_view redEnd) {
    std::array<std::size_t, kAligns.size()> widths{};
    for (const Row& row : rows)
        for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].text.size());
    std::string out;
    for (const Row& row : rows) {
        std::string line;
        for (std::size_t c = 0; c < row.size(); ++c) {
            const Cell& cell = row[c];
            const bool last = c + 1 == row.size();
            const std::string padding(last ? 0 : widths[c] - cell.text.size(), ' ');
            const std::string text = Painted(cell.text, cell.red, redStart, redEnd);
            if (c > 0) line += "  ";
            line += kAligns[c] == Align::Right ? padding + text : text + (last ? "" : padding);
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        out += line + "\n";
    }
    return out;
}

}  // namespace

std::string SliderText(const LineState& line) {
    return std::to_string(line.position) + "/" + std::to_string(line.maximum) + (line.enabled ? "" : " off");
}

std::string RedMarked(const std::string& text, bool red) { return red ? text + std::string(kRedMark) : text; }

std::string PlanTable(const PlannerState& state, std::string_view redStart, std::string_view redEnd) {
    std::string out = std::string(state.profile->name) + ", level " + std::to_string(state.level) + "\n";
    out += "Points left: " + Painted(RedMarked(state.pointsLeftText, state.pointsLeftRed), state.pointsLeftRed, redStart, redEnd) +
           " / " + state.totalText + "\n";
    if (!state.blockEnabled) out += "(all lines disabled)\n";
    out += "\n";

    std::vector<Row> rows{Row{{{"Line"}, {"Spec"}, {"Slider"}, {"Points"}, {"Percent"}, {"Abilities"}}}};
    for (std::size_t i = 0; i < state.lines.size(); ++i) {
        const LineState& line = state.lines[i];
        rows.push_back(Row{{{std::string(state.profile->lines[i].caption)},
                            {line.skillText},
                            {SliderText(line)},
                            {line.usedText},
                            {RedMarked(line.percentText, line.percentRed), line.percentRed},
                            {line.abilityText}}});
    }
    return out + FormatTable(rows, redStart, redEnd);
}

}  // namespace skillcalc
