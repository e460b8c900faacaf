// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers shared by the window tests: finding controls by name and acting on
// them as a user would (clicks, keys, a thumb drag), class windows opened on
// a plan, and a fresh data folder for the plans file.

#include "Planner.h"
#include "PlannerWindow.h"

#include <QLabel>
#include <QSlider>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <string_view>

namespace skillcalc::testing {

template <typename T>
T* Control(const QWidget& window, const QString& name) {
    T* control = window.findChild<T*>(name);
    if (!control) qFatal("no control %s", qPrintable(name));
    return control;
}

inline QString Text(const QWidget& window, const QString& label) { return Control<QLabel>(window, label)->text(); }

inline QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The text colour of a label as 0xBBGGRR.
unsigned TextColour(const QWidget& window, const QString& label);

// Presses the thumb, drags it to the slider's right end, and calls
// `whileDragging` before releasing it.
void DragThumbToEnd(QSlider& slider, const std::function<void()>& whileDragging = {});

// Runs `action` once the next modal dialog is open, hands it to `inspect`
// and closes it. Returns false when no modal dialog opened.
bool WithNextModal(const std::function<void()>& action, const std::function<void(QWidget&)>& inspect);

// Makes `window` the active window, whose keys then work. (A class window
// shares the activation of the picker that owns it, so asking the window
// whether it is active says nothing.)
void Activate(QWidget& window);

// The plan of `code`, which must be a valid plan code.
PlannerState PlanOf(const QString& code);

// A class window with the plan of `code`, shown and active.
std::unique_ptr<PlannerWindow> OpenPlan(const QString& code);

// Makes the numbered folder below `base` anew, empty, and the data folder
// the windows keep the plans file in (XDG_DATA_HOME, default plans file).
// Returns the folder.
QString FreshDataFolder(const QString& base, int number);

}  // namespace skillcalc::testing
