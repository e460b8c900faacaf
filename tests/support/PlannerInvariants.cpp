// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerInvariants.h"

#include <cmath>
#include <sstream>

namespace skillcalc::testing {

namespace {

// A gate level of 0 or less means the line has no gate. The gate level itself is already open:
// with a gate at 20, level 19 is closed and 20 is not.
bool IsClosed(const SpecLine& spec, int level) { return spec.gateLevel > 0 && level < spec.gateLevel; }

// A line that a reset gate holds at spec level 1 with 0 points, whatever its position.
bool IsHeldReset(const PlannerState& state, std::size_t index) {
    const SpecLine& spec = state.profile->lines[index];
    return spec.gateKind == GateKind::DisableAndReset && IsClosed(spec, state.level);
}

// What the line's box must show: a gate that writes the box decides it,
// otherwise the table at the line's skill, otherwise it was never written.
std::string ExpectedBox(const PlannerState& state, std::size_t index) {
    const SpecLine& spec = state.profile->lines[index];
    // Such a gate wins over an ability table even once it is open, when the box holds the gate's
    // text. A line held by a reset gate therefore always ends here with an empty box.
    if (spec.gateLevel > 0 && spec.gateKind != GateKind::DisableOnly)
        return IsClosed(spec, state.level) ? std::string() : std::string(spec.gateText);
    // Only lines with no gate, or with one that merely disables, get this far. The latter keep
    // showing the table's entry while closed.
    if (spec.abilityTable) return LookupAbility(*spec.abilityTable, state.lines[index].skill);
    return {};
}

// Collects messages; each starts with the field's owner.
class Report {
public:
    // Keeps a reference, so the state must outlive the report. It is read only to find captions.
    explicit Report(const PlannerState& state) : m_state(state) {}

    template <typename... Parts>
    void State(const Parts&... parts) {
        std::ostringstream message;
        message << std::boolalpha;
        (message << ... << parts);
        m_messages.push_back(message.str());
    }

    template <typename... Parts>
    void Line(std::size_t index, const Parts&... parts) {
        std::ostringstream message;
        message << std::boolalpha;
        message << "line " << index + 1;
        // StateDifferences builds a report without checking for a profile, so the caption is left
        // out when there is none or the index lies beyond its lines.
        if (m_state.profile && index < m_state.profile->lines.size())
            message << " (" << m_state.profile->lines[index].caption << ")";
        message << ": ";
        (message << ... << parts);
        m_messages.push_back(message.str());
    }

    // Moves the messages out, so it is meant as the last call on a report.
    std::vector<std::string> Take() { return std::move(m_messages); }

private:
    const PlannerState& m_state;
    std::vector<std::string> m_messages;
};

// Works out each expected value again from the spec, the level and the line's skill, then compares
// it with what is stored. It indexes the state's and the profile's lines with the same i, so
// InvariantViolations calls it only after finding a profile and equal line counts.
void CheckLine(const PlannerState& state, std::size_t i, Report& report) {
    const LineState& line = state.lines[i];
    const SpecLine& spec = state.profile->lines[i];
    const bool closed = IsClosed(spec, state.level);

    if (line.minimum != 1) report.Line(i, "minimum ", line.minimum, ", expected 1");
    if (line.maximum < 1) report.Line(i, "maximum ", line.maximum, " below 1");
    if (line.position < line.minimum || line.position > line.maximum)
        report.Line(i, "position ", line.position, " outside ", line.minimum, "..", line.maximum);
    // Enabled must be the opposite of closed, so it is equality that breaks the rule.
    if (line.enabled == closed) report.Line(i, "enabled ", line.enabled, " while the line is ", closed ? "closed" : "open");

    const Cap cap = LineCap(spec.capRule, state.level);
    // A cap binds open lines only, and a rule may yield no cap at all, so it is tested before it
    // is dereferenced.
    if (!closed && cap && line.position > *cap) report.Line(i, "position ", line.position, " above cap ", *cap);
    if (!closed) {
        // Uses the points left in the final state, so a maximum kept from before a later line
        // changed the points shows up here. A closed line's maximum only has to be at least 1.
        const int limit = LineLimit(line.skill, state.pointsLeft, cap);
        if (line.maximum != limit)
            report.Line(i, "maximum ", line.maximum, ", limit at skill ", line.skill, " with ", state.pointsLeft,
                        " points left is ", limit);
    }

    // While held, the skill is pinned at 1 and the position may be anything within the slider's
    // range, so the two are compared only in the other branch.
    if (IsHeldReset(state, i)) {
        if (line.skill != 1) report.Line(i, "skill ", line.skill, " while a reset gate holds the line at 1");
        if (line.used != 0) report.Line(i, "used ", line.used, " while a reset gate holds the line at 0");
        if (line.skillText != "1") report.Line(i, "skill text \"", line.skillText, "\" while held, expected \"1\"");
        if (line.usedText != "0") report.Line(i, "used text \"", line.usedText, "\" while held, expected \"0\"");
        if (line.percentText != "0") report.Line(i, "percent text \"", line.percentText, "\" while held, expected \"0\"");
        if (line.percentRed) report.Line(i, "percent red while held at 0");
    } else {
        if (line.skill != line.position) report.Line(i, "skill ", line.skill, " at position ", line.position);
        if (line.used != SpecCost(line.skill))
            report.Line(i, "used ", line.used, ", spec cost of skill ", line.skill, " is ", SpecCost(line.skill));
        if (line.skillText != NumberText(line.skill))
            report.Line(i, "skill text \"", line.skillText, "\" for skill ", line.skill);
        if (line.usedText != NumberText(line.used)) report.Line(i, "used text \"", line.usedText, "\" for used ", line.used);
        // The expected percent comes from the stored points and total, which have checks of their
        // own. One wrong value of those can therefore bring messages about the texts as well.
        const double percent = SharePercent(line.used, state.total);
        if (line.percentText != NumberText(percent))
            report.Line(i, "percent text \"", line.percentText, "\" for ", line.used, " of ", state.total, ", expected \"",
                        NumberText(percent), "\"");
        if (line.percentRed != PercentIsRed(percent))
            report.Line(i, "percent red ", line.percentRed, " for percent ", percent);
    }

    const std::string box = ExpectedBox(state, i);
    if (line.abilityText != box) report.Line(i, "box \"", line.abilityText, "\", expected \"", box, "\"");
}

// Total minus every line's points, in line order.
double LeftAfterLines(const PlannerState& state) { return PointsLeft(state.total, state.lines, &LineState::used); }

}  // namespace

std::vector<std::string> InvariantViolations(const PlannerState& state) {
    Report report(state);
    // Without a profile, or with differing line counts, the checks below would read through a null
    // profile or past the end of a list, so both cases return at once with a single message.
    if (!state.profile) {
        report.State("no profile");
        return report.Take();
    }
    if (state.lines.size() != state.profile->lines.size()) {
        report.State("line count ", state.lines.size(), ", the class has ", state.profile->lines.size());
        return report.Take();
    }
    if (state.level < kFirstLevel || state.level > kLastLevel) report.State("level ", state.level, " outside 6..50");
    // An index of -1 means no entry is selected, and the level is then only held to its range.
    // Otherwise the two must agree: with a first level of 6, entry 4 requires level 10.
    if (state.selectedIndex < -1 || state.selectedIndex >= kLevelCount)
        report.State("selected entry ", state.selectedIndex, " outside -1..", kLevelCount - 1);
    else if (state.selectedIndex >= 0 && state.level != kFirstLevel + state.selectedIndex)
        report.State("level ", state.level, " while entry ", state.selectedIndex, " is selected");
    const double total = TotalPoints(state.level, state.profile->pointsPerLevel);
    // The comparison is exact, with no tolerance, so the stored total must be the very double that
    // TotalPoints returns.
    if (state.total != total) report.State("total ", state.total, ", level ", state.level, " gives ", total);
    if (state.totalText != NumberText(state.total))
        report.State("total text \"", state.totalText, "\" for total ", state.total);
    if (state.pointsLeftText != NumberText(state.pointsLeft))
        report.State("points-left text \"", state.pointsLeftText, "\" for ", state.pointsLeft);
    if (state.pointsLeftRed != PointsLeftIsRed(state.pointsLeft))
        report.State("points-left red ", state.pointsLeftRed, " for ", state.pointsLeft);
    if (!state.blockEnabled) report.State("line block disabled");

    // The last recalculation computes points left before its own limit pass
    // closes a reset gate; when the held line is the last one, nothing
    // recalculates after it, so its position's points may still be counted.
    const double left = LeftAfterLines(state);
    // With no lines this wraps to a huge index, which the empty test at the start of the next
    // condition keeps from being used.
    const std::size_t last = state.lines.size() - 1;
    // Suppose the total is 100, the other lines use 30 and the held last line uses 0, so 70 should
    // be left. If its position would cost 4 points, 66 is accepted too, and nothing else is.
    const bool lastCounted = !state.lines.empty() && IsHeldReset(state, last) &&
                             state.pointsLeft == left - SpecCost(state.lines[last].position);
    if (state.pointsLeft != left && !lastCounted)
        report.State("points left ", state.pointsLeft, ", total minus every line's points is ", left);

    for (std::size_t i = 0; i < state.lines.size(); ++i) CheckLine(state, i, report);
    return report.Take();
}

// Messages read "a became b", so the earlier or reference state goes first. Numbers and texts are
// compared exactly.
std::vector<std::string> StateDifferences(const PlannerState& a, const PlannerState& b) {
    Report report(a);
    auto field = [&report](const char* name, const auto& x, const auto& y) {
        if (!(x == y)) report.State(name, " ", x, " became ", y);
    };
    if (a.profile != b.profile) report.State("profile changed");
    field("level", a.level, b.level);
    field("selected entry", a.selectedIndex, b.selectedIndex);
    field("total", a.total, b.total);
    field("points left", a.pointsLeft, b.pointsLeft);
    field("total text", a.totalText, b.totalText);
    field("points-left text", a.pointsLeftText, b.pointsLeftText);
    field("points-left red", a.pointsLeftRed, b.pointsLeftRed);
    field("line block enabled", a.blockEnabled, b.blockEnabled);
    // Lines are paired by index, so differing counts end the comparison before the loop could run
    // past the shorter list.
    if (a.lines.size() != b.lines.size()) {
        report.State("line count ", a.lines.size(), " became ", b.lines.size());
        return report.Take();
    }
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        const LineState& x = a.lines[i];
        const LineState& y = b.lines[i];
        auto lineField = [&report, i](const char* name, const auto& before, const auto& after) {
            if (!(before == after)) report.Line(i, name, " ", before, " became ", after);
        };
        lineField("position", x.position, y.position);
        lineField("minimum", x.minimum, y.minimum);
        lineField("maximum", x.maximum, y.maximum);
        lineField("enabled", x.enabled, y.enabled);
        lineField("skill", x.skill, y.skill);
        lineField("used", x.used, y.used);
        lineField("skill text", x.skillText, y.skillText);
        lineField("used text", x.usedText, y.usedText);
        lineField("percent text", x.percentText, y.percentText);
        lineField("percent red", x.percentRed, y.percentRed);
        lineField("box", x.abilityText, y.abilityText);
    }
    return report.Take();
}

std::vector<std::string> ReselectViolations(const PlannerState& state) {
    if (state.selectedIndex < 0) return {};
    // ChangeLevel runs on a copy, leaving the caller's state as it was.
    PlannerState again = state;
    ChangeLevel(again, state.selectedIndex);
    std::vector<std::string> differences = StateDifferences(state, again);
    for (std::string& difference : differences) difference = "choosing level " + LevelEntryText(state.selectedIndex) + " again: " + difference;
    return differences;
}

// The order matters: the level sets the total, the total sets the points left, and the limit pass
// and the recalculations then work from all three. The index must be a valid list entry, since
// nothing here checks it.
void PlainChangeLevel(PlannerState& state, int index) {
    state.selectedIndex = index;
    state.level = kFirstLevel + index;
    double total = 14;
    // Rounding down at every level can differ from rounding once at the end. At 1.5 points per
    // level, levels 6 to 9 give 23, 33, 45 and 58, while the unrounded sum is 59.
    for (int i = kFirstLevel; i <= state.level; ++i) total = std::floor(total + state.profile->pointsPerLevel * i);
    state.total = total;
    // Subtracts the points the lines held before the change, as none has been recalculated yet.
    state.pointsLeft = LeftAfterLines(state);
    state.pointsLeftText = NumberText(state.pointsLeft);
    state.totalText = NumberText(state.total);
    // InvariantViolations expects the line block enabled, so a class that starts with it disabled
    // has it switched on by the level choice.
    if (state.profile->blockStartsDisabled) state.blockEnabled = true;
    UpdateSpecLimits(state);
    for (std::size_t i = 0; i < state.lines.size(); ++i) RecalculateLine(state, i);
}

std::vector<std::string> LevelChangeViolations(const PlannerState& state, int index) {
    PlannerState core = state;
    PlannerState plain = state;
    ChangeLevel(core, index);
    PlainChangeLevel(plain, index);
    // The step-by-step result goes first, so a message reads "expected value became ChangeLevel's
    // value".
    std::vector<std::string> differences = StateDifferences(plain, core);
    // StateDifferences leaves the counter out, so it is compared here. Both copies start from the
    // same count, and subtracting that count reports only what this one level change added.
    if (core.recalculations != plain.recalculations)
        differences.push_back("recalculations " + std::to_string(plain.recalculations - state.recalculations) +
                              " step by step, " + std::to_string(core.recalculations - state.recalculations) +
                              " in ChangeLevel");
    for (std::string& difference : differences)
        difference = "level " + LevelEntryText(index) + ", step by step against ChangeLevel: " + difference;
    return differences;
}

std::string IndentedLines(const std::vector<std::string>& messages) {
    std::string text;
    // Each message brings its own line break, so an empty list gives an empty string.
    for (const std::string& message : messages) text += "  " + message + "\n";
    return text;
}

}  // namespace skillcalc::testing
