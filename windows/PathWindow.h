// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class window's Path window ("Bard Path"): the levelling path to the
// class window's plan as a table, one row per level, in a priority order the
// user sets; and the Goals part, which finds the lowest level holding the
// abilities wanted and applies that plan to the class window. It follows
// every change of the class window's plan; every value comes from the core.

#include "LevellingPath.h"
#include "PathTexts.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace skillcalc {

class BesidePlacement;
class PathTableWidget;
class PlannerWindow;

// Where the Path window's frame goes beside its class window's frame, on
// the screen's available area: right of the class window where at least
// the narrowest frame fits there, else left of it (tops aligned), as wide as
// the room allows up to `preferred`; where neither side has room, against
// the class window on the picker's side, over the picker. As high as the
// room below the top allows, moved up where even the narrowest would not fit.
QRect PathWindowPlace(const QRect& classFrame, const QRect& pickerFrame, QSize preferred, QSize narrowest,
                      const QRect& screen);

class PathWindow : public QWidget {
    Q_OBJECT
public:
    // A hidden Path window of the class window's plan; `planner` owns it.
    explicit PathWindow(PlannerWindow& planner);

    // Shows the window beside the class window (PathWindowPlace) the first
    // time, raises it later. It moves with its class window afterwards.
    void showBeside();

    const std::vector<std::size_t>& priority() const { return m_priority; }
    const LevellingPathResult& path() const { return m_path; }
    const GoalResult& goal() const { return m_answers.goal; }
    const GoalAnswers& answers() const { return m_answers; }

    // Moves the line at `position` of the priority one place up (-1) or down (+1).
    void moveLine(int position, int direction);
    // Applies the goal's plan to the class window as one undoable step
    // (none when it changes nothing); the second keeps the plan's other lines.
    void applyGoal();
    void applyKeeping();
    // The path as the plan tool's table, on the clipboard.
    void copyTable();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildPriority();
    void buildGoals();
    void moveSelected(int direction);
    // Recomputes the path and the goal from the class window's plan.
    void follow();
    void showPath();
    // Gives the level, line and points-left columns the width their header
    // and cells need, as the table's ResizeToContents would.
    void fitColumns();
    // Gives each row the height its cells need, as the header's
    // ResizeToContents would, but only when the cells or the columns'
    // widths have changed since the last time and the table is shown.
    void fitRows();
    void describeGoal(std::size_t line);
    void showGoal();
    void apply(const GoalResult& goal);
    QSize preferredSize() const;

    PlannerWindow& m_planner;
    const ClassProfile& m_profile;
    std::vector<std::size_t> m_priority;
    LevellingPathResult m_path;
    GoalAnswers m_answers;
    BesidePlacement* m_beside = nullptr;

    QListWidget* m_priorityList = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QLabel* m_message = nullptr;
    PathTableWidget* m_table = nullptr;
    bool m_rowsFitted = false;  // the rows' heights fit the cells as they are
    std::vector<int> m_fittedWidths;  // the viewport's and columns' widths they fit
    int m_arrivesUnstretched = 0;  // the Arrives column's width before it was stretched
    std::vector<QComboBox*> m_wants;  // one per line, in line order
    std::vector<std::vector<GoalChoice>> m_choices;  // what each list offers
    QLabel* m_announcer = nullptr;  // speaks a goal list's new choice
    QLabel* m_answer = nullptr;
    QPushButton* m_apply = nullptr;
    QLabel* m_keepingAnswer = nullptr;
    QPushButton* m_applyKeeping = nullptr;
};

}  // namespace skillcalc
