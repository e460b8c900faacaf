// SPDX-License-Identifier: GPL-3.0-or-later
#include "FirstPaint.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace skillcalc::bench {

// Times a top-level window's first paint by delivering the events that lead to it from inside an
// application-wide filter and reading the clock on both sides. The filter ignores everything until
// arm() sets a name and a callback. A paint seen during the nested delivery marks the window, and
// the callback then gets both times, once per arm().
double MsSinceLaunch(std::int64_t ns) {
    const char* mark = std::getenv("SKILLCALC_T0_NS");
    if (!mark) return -1.0;
    return static_cast<double>(ns - std::strtoll(mark, nullptr, 10)) / 1e6;
}

void Report(const QByteArray& name, double milliseconds) {
    std::printf("%s %.3f\n", name.constData(), milliseconds);
    std::fflush(stdout);
}

FirstPaintWatch::FirstPaintWatch(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

void FirstPaintWatch::arm(const QString& objectName, Done done) {
    m_name = objectName;
    m_done = std::move(done);
    m_armed = true;
    m_painted = nullptr;
}

// Child widgets give null, so their own update events go through the normal delivery untimed.
QWidget* FirstPaintWatch::targetOf(QObject* receiver) const {
    QWidget* widget = nullptr;
    if (receiver->isWidgetType()) {
        widget = static_cast<QWidget*>(receiver);
    } else if (receiver->isWindowType()) {
        // A widget's native window: find the widget it belongs to.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->windowHandle() == receiver) widget = top;
    }
    if (!widget || !widget->isWindow()) return nullptr;
    return m_name.isEmpty() || widget->objectName() == m_name ? widget : nullptr;
}

bool FirstPaintWatch::eventFilter(QObject* receiver, QEvent* event) {
    if (!m_armed) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint && receiver->isWidgetType()) {
        QWidget* window = static_cast<QWidget*>(receiver)->window();
        if (m_name.isEmpty() || window->objectName() == m_name) {
            // A paint outside a re-delivered event would go unmeasured.
            if (!m_inside) qFatal("first paint of %s outside an expose or update request", qPrintable(m_name));
            m_painted = window;
        }
        return false;
    }
    if (m_inside || (type != QEvent::Expose && type != QEvent::UpdateRequest && type != QEvent::UpdateLater) ||
        !targetOf(receiver))
        return false;

    // Deliver the event now, from here, and see whether it painted the window.
    const std::int64_t start = NowNs();
    // sendEvent() passes through this same filter again; the flag lets that inner pass reach the
    // receiver instead of sending the event without end.
    m_inside = true;
    QCoreApplication::sendEvent(receiver, event);
    m_inside = false;
    // A delivery that painted nothing leaves the watch armed for the next event.
    if (m_painted) {
        const std::int64_t end = NowNs();
        // Disarmed and moved out before the call, so the callback can arm() the watch again
        // without replacing the function that is running.
        m_armed = false;
        Done done = std::move(m_done);
        done(start, end);
    }
    return true;  // already delivered
}

}  // namespace skillcalc::bench
