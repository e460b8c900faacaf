// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows of the program. frmMain is the class picker; PlannerWindow is
// the one planner window, built for any class from its profile and layout.
// A window turns each user action into one core operation on its
// PlannerState and then copies every value of the state into its controls;
// it computes nothing itself. It keeps the state from before each action
// for undo, and takes its plan codes, tables and tooltip texts from the core.

#include "Catalogue.h"
#include "Planner.h"
#include "UndoHistory.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <deque>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace skillcalc {

class AbilityBox;
class CompareWindow;
class PathWindow;
class PlansWindow;

class PlannerWindow : public QWidget {
    Q_OBJECT
public:
    // A hidden window for the class, with level 6 chosen. `owner` is the
    // picker: the window stays above it and out of the taskbar.
    PlannerWindow(const ClassEntry& entry, QWidget* owner);

    const PlannerState& state() const { return m_state; }

    // Replaces the plan with one built elsewhere (a pasted code) as one user
    // action, which undo takes back.
    void replacePlan(PlannerState plan);

    // The plan keys, also offered by the window's context menu.
    void openPath();  // Ctrl+L: the class's Path window, beside this one
    // Ctrl+S: asks a name and saves the plan into the plans file; a plan
    // with no code, or a file that cannot be written, is told and nothing is saved.
    void savePlan();
    // Ctrl+O: the Plans window (the picker's; this window's own without a picker).
    void openPlans();
    // Ctrl+D: the Compare window of this plan, beside this one.
    void openCompare();
    void copyCode();
    void copyTable();
    // Copy for a forum: the plan as the core writes it for posting.
    void copyMarkdown();
    void copyBBCode();
    // Ctrl+Shift+S: asks a file name and saves the window as a picture
    // holding the plan's code; savePictureTo without the dialog, returning
    // the failure (empty when saved).
    void savePicture();
    QString savePictureTo(const QString& path);
    // Ctrl+V: a picture's plan or a plan code from the clipboard.
    void paste();
    void undo();
    void redo();
    const UndoHistory& history() const { return m_history; }
    PathWindow* pathWindow() const;  // while it exists
    CompareWindow* compareWindow() const;  // while it exists
    PlansWindow* plansWindow() const;  // this window's own, while it exists

signals:
    // After every redraw: the plan may have changed.
    void planChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct Row {
        QLabel* caption = nullptr;
        QSlider* slider = nullptr;
        QLabel* skill = nullptr;
        QLabel* used = nullptr;
        QLabel* percent = nullptr;
        AbilityBox* box = nullptr;
    };

    void buildLevelAndPoints();
    void buildHeaders();
    void buildRows();
    void applyFocusOrder();
    void buildShortcuts();
    void buildMenuKeys();  // Ctrl+L, and the Menu key and Shift+F10 for the context menu

    void chooseLevel(int index);
    void typeLevelText();
    void stepLevel(int direction);
    void moveSlider(std::size_t line, int value);
    void showExplanation(std::size_t line);
    void previewDrag(std::size_t line, int skill);
    // Runs the window key WindowKeys()[index]: copy, paste, undo or redo.
    void pressPlanKey(std::size_t index);
    // Shift+F1: the tooltip of the focused slider, or elsewhere that of points left.
    void showKeyboardTip(const QObject* focus);

    // Runs one user action on the state, keeps the state from before it for
    // undo when the action changed anything, and redraws.
    template <typename Action>
    void act(Action action);
    bool thumbHeld() const;
    void restoreFieldText(std::deque<QString>& from, std::deque<QString>& to);

    void redraw();

    const ClassProfile& m_profile;
    const PlannerWindowLayout& m_layout;
    PlannerState m_state;
    UndoHistory m_history;
    // The level field's text before each step and after each undone one, in
    // step with m_history: typed text is no step, but a step undone brings
    // back the text the field had.
    struct FieldTexts {
        std::deque<QString> undo, redo;
    } m_fieldTexts;
    QString m_shownFieldText;  // the level field's text after the last redraw
    // Shift+F1 was pressed: its tip shows on release, since any key that goes
    // down or up while a tip is shown takes it away.
    bool m_keyboardTipPending = false;

    QComboBox* m_level = nullptr;
    QPushButton* m_levelDown = nullptr;
    QPushButton* m_levelUp = nullptr;
    QLineEdit* m_pointsPerLevel = nullptr;
    QLabel* m_pointsLeft = nullptr;
    QLabel* m_total = nullptr;
    QFrame* m_block = nullptr;
    std::vector<Row> m_rows;
    QPointer<PathWindow> m_path;
    QPointer<CompareWindow> m_compare;
    QPointer<PlansWindow> m_plans;
};

}  // namespace skillcalc
