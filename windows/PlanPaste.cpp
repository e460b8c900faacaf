// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanPaste.h"

#include "Catalogue.h"
#include "PlanCodes.h"
#include "PlannerWindow.h"
#include "QtText.h"

#include <QMessageBox>

namespace skillcalc {

// Turns pasted text into a plan, finds the window to take it, and only then replaces that window's
// plan. Each refusal passes through the one message box, which blocks until closed;
// PlanPicture.cpp uses it too for pictures without a code.
void RefusePlanCode(QWidget& from, const QString& why) {
    QMessageBox box(QMessageBox::Warning, "Plan code not applied", why, QMessageBox::Ok, &from);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText("Nothing was changed.");
    box.exec();
}

bool PastePlanCode(QWidget& from, ClassWindowHost* host, const QString& text) {
    PlanFromCode plan = ReadPlanCode(text.toStdString());
    if (!plan.state) {
        RefusePlanCode(from, QString::fromStdString(plan.error));
        return false;
    }
    const ClassEntry* entry = FindClass(plan.state->profile->name);
    PlannerWindow* target = nullptr;
    // The host comes first, even when the paste was made in a window of the same class. Without a
    // host or a catalogue entry, only a planner window with the very same profile object
    // qualifies.
    if (host && entry) {
        target = host->showClassWindow(*entry);
    } else if (auto* self = qobject_cast<PlannerWindow*>(&from); self && self->state().profile == plan.state->profile) {
        target = self;
    }
    if (!target) {
        RefusePlanCode(from, QString("This is a plan of the %1: paste it in the picker.")
                         .arg(ToQString(plan.state->profile->name)));
        return false;
    }
    // replacePlan records the undo step. The state is moved from here, so the profile name must be
    // read before.
    target->replacePlan(std::move(*plan.state));
    target->activateWindow();
    return true;
}

}  // namespace skillcalc
