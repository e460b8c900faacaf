// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Applying a pasted plan code, from the picker or from any class window. The
// core builds a fresh plan from the code or says what was wrong and where;
// on success the class's window is shown as its picker button shows it and
// takes the plan as one undoable step, otherwise one message box tells the
// user why and nothing changes.

#include <QString>

class QWidget;

namespace skillcalc {

struct ClassEntry;
class PlannerWindow;

// What shows class windows: the picker.
class ClassWindowHost {
public:
    // The class's window, created if needed and shown where its button shows
    // it; a window already shown stays as it is.
    virtual PlannerWindow* showClassWindow(const ClassEntry& entry) = 0;
    // Shows the Plans window beside the picker, or raises it.
    virtual void showPlans() = 0;

protected:
    ~ClassWindowHost() = default;
};

// Applies `text` as a plan code. `from` is the window the user pasted into:
// it owns the message box, and takes the plan itself when no host is given
// and the code is of its own class. Returns whether a plan was applied.
bool PastePlanCode(QWidget& from, ClassWindowHost* host, const QString& text);

// The message box PastePlanCode shows when it applies nothing, saying `why`.
void RefusePlanCode(QWidget& from, const QString& why);

}  // namespace skillcalc
