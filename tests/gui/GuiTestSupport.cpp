// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiTestSupport.h"

#include "Catalogue.h"
#include "PlanCodes.h"
#include "PlanStore.h"
#include "SliderThumb.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>

namespace skillcalc::testing {

// Acts on real widgets from test code: mouse events go straight to a slider, modal dialogs are
// handled from a timer, and class windows are built from plan codes. OpenPlan goes through PlanOf
// and Activate, so the window it returns already holds the plan and takes keys. A code that cannot
// be read, or a window that never becomes active, ends the whole run through qFatal. TextColour
// puts red in the lowest byte, so pure red gives 0x0000FF.
unsigned TextColour(const QWidget& window, const QString& label) {
    const QColor colour = Control<QLabel>(window, label)->palette().color(QPalette::WindowText);
    return static_cast<unsigned>(colour.red()) | static_cast<unsigned>(colour.green()) << 8 |
           static_cast<unsigned>(colour.blue()) << 16;
}

namespace {

void SendMouse(QSlider& slider, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), QPointF(slider.mapToGlobal(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(&slider, &event);
}

}  // namespace

void DragThumbToEnd(QSlider& slider, const std::function<void()>& whileDragging) {
    const QPoint start = ThumbRect(slider).center();
    const QPoint end(slider.width() - 1, start.y());
    SendMouse(slider, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // Steps of 5 pixels can stop short of the end: from 8 towards 199 the last step is 198. The
    // extra move after the loop reaches the end exactly.
    for (int x = start.x(); x <= end.x(); x += 5)
        SendMouse(slider, QEvent::MouseMove, QPoint(x, start.y()), Qt::NoButton, Qt::LeftButton);
    SendMouse(slider, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    if (whileDragging) whileDragging();
    SendMouse(slider, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

bool WithNextModal(const std::function<void()>& action, const std::function<void(QWidget&)>& inspect) {
    bool opened = false;
    // Armed before the action runs, because a modal dialog blocks inside the action and only its
    // own event loop can fire the timer. The lambda holds references to locals, so it must have
    // run before this function returns.
    QTimer::singleShot(0, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            inspect(*modal);
            modal->close();
        }
    });
    action();
    // A click that opened nothing leaves the timer pending: let it run.
    QApplication::processEvents();
    return opened;
}

void Activate(QWidget& window) {
    window.activateWindow();
    if (!QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }))
        qFatal("%s did not become active", qPrintable(window.objectName()));
}

PlannerState PlanOf(const QString& code) {
    PlanFromCode read = ReadPlanCode(code.toStdString());
    if (!read.state) qFatal("bad code %s: %s", qPrintable(code), read.error.c_str());
    return *read.state;
}

std::unique_ptr<PlannerWindow> OpenPlan(const QString& code) {
    const PlannerState plan = PlanOf(code);
    auto window = std::make_unique<PlannerWindow>(*FindClass(plan.profile->name), nullptr);
    window->replacePlan(plan);
    window->show();
    Activate(*window);
    return window;
}

QString FreshDataFolder(const QString& base, int number) {
    const QString home = QDir(base).filePath(QString::number(number));
    // Clears what an earlier run left under the same number.
    QDir(home).removeRecursively();
    QDir().mkpath(home);
    qputenv("XDG_DATA_HOME", home.toLocal8Bit());
    UsePlanFile({});
    return home;
}

}  // namespace skillcalc::testing
