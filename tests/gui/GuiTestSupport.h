// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers shared by the window tests: finding controls by name and acting on
// them as a user would (clicks, keys, a thumb drag).

#include <QLabel>
#include <QSlider>
#include <QString>
#include <QWidget>

#include <functional>

namespace skillcalc::testing {

template <typename T>
T* Control(const QWidget& window, const QString& name) {
    T* control = window.findChild<T*>(name);
    if (!control) qFatal("no control %s", qPrintable(name));
    return control;
}

inline QString Text(const QWidget& window, const QString& label) { return Control<QLabel>(window, label)->text(); }

// The text colour of a label as 0xBBGGRR.
unsigned TextColour(const QWidget& window, const QString& label);

// Presses the thumb, drags it to the slider's right end, and calls
// `whileDragging` before releasing it.
void DragThumbToEnd(QSlider& slider, const std::function<void()>& whileDragging = {});

// Runs `action` once the next modal dialog is open, hands it to `inspect`
// and closes it. Returns false when no modal dialog opened.
bool WithNextModal(const std::function<void()>& action, const std::function<void(QWidget&)>& inspect);

}  // namespace skillcalc::testing
