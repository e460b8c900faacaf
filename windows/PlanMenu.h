// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class window's context menu: the Path and Compare windows, saving the
// plan and the Plans window, copying the plan (also for a forum), saving it
// as a picture, and the plan keys, each
// with its shortcut shown, so every one can be found without the manual.

#include <QKeySequence>

class QMenu;
class QPoint;

namespace skillcalc {

class PlannerWindow;

inline const QKeySequence kPathKey{Qt::CTRL | Qt::Key_L};
inline const QKeySequence kSavePlanKey{Qt::CTRL | Qt::Key_S};
inline const QKeySequence kPlansKey{Qt::CTRL | Qt::Key_O};
inline const QKeySequence kCompareKey{Qt::CTRL | Qt::Key_D};
inline const QKeySequence kSavePictureKey{Qt::CTRL | Qt::SHIFT | Qt::Key_S};

// The menu's actions, each running the window's own operation; Undo and
// Redo are enabled while there is something to undo or redo.
QMenu* MakePlanMenu(PlannerWindow& window);

// Opens the menu at `globalPos` and runs the chosen action.
void ShowPlanMenu(PlannerWindow& window, const QPoint& globalPos);

}  // namespace skillcalc
