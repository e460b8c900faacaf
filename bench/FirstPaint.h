// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Timing support for the start-up and window-open measurements: the
// launcher's start mark, and an application-wide event filter that notices
// the end of a top-level widget's first paint.
//
// The filter re-delivers the window-system events that make Qt paint a
// top-level window (expose and update requests) from inside itself, so the
// moment that delivery returns is the end of the paint, children included,
// with the backing store flushed. Nothing in the measured program changes.

#include "Clock.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>

namespace skillcalc::bench {

// Milliseconds from the launcher's start mark (SKILLCALC_T0_NS) to `ns`;
// negative when the program was not started by the launcher.
double MsSinceLaunch(std::int64_t ns);

// Prints one "name value" line on stdout and flushes it.
void Report(const QByteArray& name, double milliseconds);

class FirstPaintWatch : public QObject {
    Q_OBJECT
public:
    // Gets the start and the end of the delivery that painted the window.
    using Done = std::function<void(std::int64_t paintStartNs, std::int64_t paintEndNs)>;

    // Watches every top-level widget for the first whose object name is
    // `objectName` (any top-level when empty) to finish its first paint.
    explicit FirstPaintWatch(QObject* parent = nullptr);

    // Arms the watch: `done` runs once, right after that paint.
    void arm(const QString& objectName, Done done);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    QWidget* targetOf(QObject* receiver) const;

    QString m_name;
    Done m_done;
    bool m_armed = false;
    bool m_inside = false;
    QPointer<QWidget> m_painted;
};

}  // namespace skillcalc::bench
