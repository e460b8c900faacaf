// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The browser edition's window onto the core: a planner that the page drives
// with the same operations the windows use, answering with the plan tool's
// JSON state object, and the catalogue with every class's window values.
// Each user action that changes the plan is one step of its undo history.
// The page parses the JSON texts and draws them; it computes nothing.

#include "Catalogue.h"
#include "Planner.h"
#include "UndoHistory.h"

#include <optional>
#include <string>

namespace skillcalc::web {

// The names of the classes in picker order, the level list's entries and the
// colours of the warning texts.
std::string CatalogueJson();

// One class's profile texts and colours and its window layout in twips, or
// "null" when no class has that name. Asked for when its panel is first built,
// so the page need not build every class's before the picker is ready.
std::string ClassWindowJson(const std::string& className);

// Beside a dragged thumb: the spec level under it and its cost.
std::string DragPreview(int skill);

// A message for the page's one message line: without the lists in
// parentheses (of classes or lines) that the page's controls already show.
std::string BriefMessage(const std::string& message);

// Whether a pasted text starts with a class name, so is meant as a plan code.
bool StartsWithClass(const std::string& text);

class WebPlanner {
public:
    // Starts a fresh plan of the named class (LoadPlanner) with an empty
    // history; false, keeping the current plan, when no class has that name.
    bool open(const std::string& className);
    bool isOpen() const { return m_state.has_value(); }

    // The user picked level-list entry `index`; other indices change nothing.
    void chooseLevel(int index);
    // - (direction -1) and + (direction +1).
    void stepLevel(int direction);
    // Text was typed into the level field.
    void typeLevelText();
    // The user let go of line `line`'s slider at `value`; false when refused.
    bool moveSlider(int line, int value);

    // Replaces the plan with a fresh one built from a plan code, of whatever
    // class it names, as one step; answers what was wrong and where, changing
    // nothing, or an empty text when the plan was built. The user's text in
    // the answer is quoted as the characters it is, escapes for the rest.
    std::string loadCode(const std::string& code);

    // One step back or forward through the history; false when there is none.
    bool undo();
    bool redo();
    // Forgets every step: the plan shown now is where the history starts.
    void startHistory();
    // Whether the last operation changed the plan, so became a step.
    bool recorded() const { return m_recorded; }
    // How many steps can be undone.
    int undoCount() const { return static_cast<int>(m_history.undo.size()); }
    // The plan's code, or an empty text while no class is open or when the
    // plan has no code (codeError then says why).
    std::string code() const;
    std::string codeError() const;
    // The plan as the plan tool's readable table.
    std::string table() const;
    // What limits each slider now and what points left is made of:
    // {"sliders": [text per line], "pointsLeft": text}.
    std::string limitTexts() const;

    // What a screen reader says for each control, values and warnings
    // included: {"levelField", "levelDown", "levelUp", "pointsPerLevel",
    // "pointsLeft", "total", "lines": [{"skill", "used", "percent",
    // "abilities"}]}, or "null" while no class is open.
    std::string spokenNames() const;

    // The plan itself, for the Path panel (WebPath.h).
    const std::optional<PlannerState>& plan() const { return m_state; }

    // The state object, or "null" while no class is open.
    std::string state() const;
    // The explanation object of line `line`'s ability box (title and text null when it has none).
    std::string explanation(int line) const;

private:
    // Runs a user action on the plan, keeping the state from before it as a
    // step when the action changed what the page shows.
    template <typename Action>
    void act(Action action);

    std::optional<PlannerState> m_state;
    UndoHistory m_history;
    bool m_recorded = false;
};

}  // namespace skillcalc::web
