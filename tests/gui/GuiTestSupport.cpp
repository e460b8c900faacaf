// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiTestSupport.h"

#include "SliderThumb.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTimer>

namespace skillcalc::testing {

// Lets window tests read a label's colour, drag a slider and deal with a modal dialog. Input is
// sent straight to the widget as synthetic mouse events, so a drag has finished when its call
// returns.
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
    // Steps of 5 pixels can miss the last pixel, so a final move to the exact end follows.
    for (int x = start.x(); x <= end.x(); x += 5)
        SendMouse(slider, QEvent::MouseMove, QPoint(x, start.y()), Qt::NoButton, Qt::LeftButton);
    SendMouse(slider, QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
    // Called with the button still down; an empty function would throw if invoked.
    if (whileDragging) whileDragging();
    SendMouse(slider, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
}

bool WithNextModal(const std::function<void()>& action, const std::function<void(QWidget&)>& inspect) {
    bool opened = false;
    // Queued before the action because a modal dialog blocks inside it, and the timer then fires
    // in the dialog's own event loop. The lambda refers to locals, so it must run before this
    // function returns.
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

}  // namespace skillcalc::testing
