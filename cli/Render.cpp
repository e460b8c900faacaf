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

std::string RefusalReason(const PlannerState& state, std::size_t index) {
    const LineState& line = state.lines[index];
    const std::string caption(state.profile->lines[index].caption);
    if (!line.enabled)
        return "the " + caption + " slider is disabled at level " + std::to_string(state.level) + " (it stays at " +
               std::to_string(line.position) + ")";
    return caption + " allows " + std::to_string(line.minimum) + " to " + std::to_string(line.maximum);
}

}  // namespace skillcalc::cli
