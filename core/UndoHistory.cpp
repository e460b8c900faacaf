#include "UndoHistory.h"

#include <utility>

namespace skillcalc {

namespace {

bool SameLine(const LineState& a, const LineState& b) {
    return a.position == b.position && a.minimum == b.minimum && a.maximum == b.maximum && a.enabled == b.enabled &&
           a.skill == b.skill && a.used == b.used && a.skillText == b.skillText && a.usedText == b.usedText &&
           a.percentText == b.percentText && a.percentRed == b.percentRed && a.abilityText == b.abilityText;
}

}  // namespace

void RecordAction(UndoHistory& history, PlannerState before) {
    history.redo.clear();
    history.undo.push_back(std::move(before));
    while (history.undo.size() > history.capacity) history.undo.pop_front();
}

bool Undo(UndoHistory& history, PlannerState& current) {
    if (history.undo.empty()) return false;
    history.redo.push_back(std::move(current));
    current = std::move(history.undo.back());
    history.undo.pop_back();
    return true;
}

bool Redo(UndoHistory& history, PlannerState& current) {
    if (history.redo.empty()) return false;
    history.undo.push_back(std::move(current));
    current = std::move(history.redo.back());
    history.redo.pop_back();
    return true;
}

bool CanUndo(const UndoHistory& history) { return !history.undo.empty(); }
bool CanRedo(const UndoHistory& history) { return !history.redo.empty(); }

void ClearHistory(UndoHistory& history) {
    history.undo.clear();
    history.redo.clear();
}

bool SameShownState(const PlannerState& a, const PlannerState& b) {
    if (a.profile != b.profile || a.level != b.level || a.selectedIndex != b.selectedIndex || a.total != b.total ||
        a.pointsLeft != b.pointsLeft || a.totalText != b.totalText || a.pointsLeftText != b.pointsLeftText ||
        a.pointsLeftRed != b.pointsLeftRed || a.blockEnabled != b.blockEnabled || a.lines.size() != b.lines.size())
        return false;
    for (std::size_t i = 0; i < a.lines.size(); ++i)
        if (!SameLine(a.lines[i], b.lines[i])) return false;
    return true;
}

}  // namespace skillcalc
