// SPDX-License-Identifier: GPL-3.0-or-later
#include "Planner.h"

namespace skillcalc {

namespace {

double CurrentPointsLeft(const PlannerState& state) {
    return PointsLeft(state.total, state.lines, &LineState::used);
}

void ShowPointsLeft(PlannerState& state) {
    AssignNumberText(state.pointsLeftText, state.pointsLeft);
    state.pointsLeftRed = PointsLeftIsRed(state.pointsLeft);
}

// SetLineAbilityText(line, "") without giving up the text's storage, which
// the next text written to the box reuses.
void ClearLineAbilityText(PlannerState& state, std::size_t index) { state.lines[index].abilityText.clear(); }

bool IsClosed(const SpecLine& spec, int level) { return spec.gateLevel > 0 && level < spec.gateLevel; }

void ApplyClosedGate(PlannerState& state, std::size_t index) {
    const SpecLine& spec = state.profile->lines[index];
    switch (spec.gateKind) {
    case GateKind::DisableOnly:
        SetLineEnabled(state, index, false);
        break;
    case GateKind::DisableAndClearBox:
        ClearLineAbilityText(state, index);
        SetLineEnabled(state, index, false);
        break;
    case GateKind::DisableAndReset: {
        SetLineEnabled(state, index, false);
        LineState& line = state.lines[index];
        line.skill = 1;
        line.used = 0;
        AssignNumberText(line.skillText, line.skill);
        AssignNumberText(line.usedText, line.used);
        AssignNumberText(line.percentText, 0);
        // The shown "0" is no warning, whatever the last recalculation coloured.
        line.percentRed = false;
        ClearLineAbilityText(state, index);
        break;
    }
    }
}

void ApplyOpenGate(PlannerState& state, std::size_t index) {
    const SpecLine& spec = state.profile->lines[index];
    SetLineEnabled(state, index, true);
    if (spec.gateKind != GateKind::DisableOnly) AssignText(state.lines[index].abilityText, spec.gateText);
}

// A line recalculation up to its limit pass: the line's values and texts
// from its position, then points left and the box. Returns whether anything
// a limit pass reads or writes changed: the skill, the points, points left
// or the box.
bool RefreshLine(PlannerState& state, std::size_t index) {
    ++state.recalculations;
    const SpecLine& spec = state.profile->lines[index];
    LineState& line = state.lines[index];
    const int oldSkill = line.skill;
    const int oldUsed = line.used;
    const double oldLeft = state.pointsLeft;
    line.skill = line.position;
    line.used = SpecCost(line.skill);
    AssignNumberText(line.skillText, line.skill);
    AssignNumberText(line.usedText, line.used);
    const double percent = SharePercent(line.used, state.total);
    AssignNumberText(line.percentText, percent);
    line.percentRed = PercentIsRed(percent);
    state.pointsLeft = CurrentPointsLeft(state);
    ShowPointsLeft(state);
    bool boxChanged = false;
    // The table's text is written into the box in place (SetLineAbilityText without a temporary).
    if (spec.abilityTable) boxChanged = AssignAbility(line.abilityText, *spec.abilityTable, line.skill);
    return line.skill != oldSkill || line.used != oldUsed || state.pointsLeft != oldLeft || boxChanged;
}

bool CanMoveSlider(const PlannerState& state, std::size_t line, int value) {
    if (line >= state.lines.size()) return false;
    const LineState& slider = state.lines[line];
    return slider.enabled && value >= slider.minimum && value <= slider.maximum;
}

}  // namespace

std::string LevelEntryText(int index) { return std::to_string(kFirstLevel + index); }

PlannerState LoadPlanner(const ClassProfile& profile) {
    PlannerState state;
    state.profile = &profile;
    state.blockEnabled = !profile.blockStartsDisabled;
    state.lines.resize(profile.lines.size());
    state.selectedIndex = 0;
    ChangeLevel(state, 0);
    return state;
}

void ChangeLevel(PlannerState& state, int index) {
    state.selectedIndex = index;
    state.level = kFirstLevel + index;
    state.total = TotalPoints(state.level, state.profile->pointsPerLevel);
    state.pointsLeft = CurrentPointsLeft(state);
    AssignNumberText(state.pointsLeftText, state.pointsLeft);
    AssignNumberText(state.totalText, state.total);
    if (state.profile->blockStartsDisabled) state.blockEnabled = true;
    UpdateSpecLimits(state);
    // Every line is recalculated in turn, each ending in a limit pass. A pass
    // run on the state a completed pass left behind changes nothing, so when
    // a line's recalculation leaves its skill, points and box and the points
    // left as they were, the pass after it is left out: it would find every
    // limit and gate as they are.
    for (std::size_t i = 0; i < state.lines.size(); ++i)
        if (RefreshLine(state, i)) UpdateSpecLimits(state);
}

void StepLevel(PlannerState& state, int direction) {
    if (direction < 0 && state.selectedIndex > 0) {
        ChangeLevel(state, state.selectedIndex - 1);
    } else if (direction > 0 && state.selectedIndex < kLevelCount - 1) {
        ChangeLevel(state, state.selectedIndex + 1);
    }
}

void ClearLevelSelection(PlannerState& state) { state.selectedIndex = -1; }

bool MoveSlider(PlannerState& state, std::size_t line, int value) {
    if (!CanMoveSlider(state, line, value)) return false;
    if (state.lines[line].position == value) return true;
    state.lines[line].position = value;
    RecalculateLine(state, line);
    return true;
}

void RecalculateLine(PlannerState& state, std::size_t index) {
    RefreshLine(state, index);
    UpdateSpecLimits(state);
}

void UpdateSpecLimits(PlannerState& state) {
    const auto& specs = state.profile->lines;
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const SpecLine& spec = specs[i];
        if (IsClosed(spec, state.level)) {
            ApplyClosedGate(state, i);
            continue;
        }
        if (spec.gateLevel > 0) ApplyOpenGate(state, i);
        // Read skill and points left afresh: a nested recalculation of an
        // earlier line may have changed them.
        SetLineMaximum(state, i, LineLimit(state.lines[i].skill, state.pointsLeft, LineCap(spec.capRule, state.level)));
    }
}

void SetLineMaximum(PlannerState& state, std::size_t index, int max) {
    LineState& line = state.lines[index];
    line.maximum = max;
    if (line.position > max) {
        line.position = max;
        RecalculateLine(state, index);
    }
}

void SetLineEnabled(PlannerState& state, std::size_t index, bool enabled) { state.lines[index].enabled = enabled; }

void SetLineAbilityText(PlannerState& state, std::size_t index, std::string text) {
    state.lines[index].abilityText = std::move(text);
}

std::optional<Explanation> ShowExplanation(const PlannerState& state, std::size_t index) {
    if (index >= state.lines.size()) return std::nullopt;
    const auto& explanation = state.profile->lines[index].explanation;
    if (!explanation) return std::nullopt;
    return Explanation{std::string(explanation->title), ExplanationText(*explanation)};
}

}  // namespace skillcalc
