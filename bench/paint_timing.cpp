// SPDX-License-Identifier: GPL-3.0-or-later
// Times the program itself, as shipped: runs the same start-up as the
// skillcalc executable (skillcalc::Main) with an event filter installed
// when the application object is created, so nothing in the program
// changes.
//   skillcalc_paint_timing                 start-up to the end of the picker's
//                                          first paint ("startup_ms") and that
//                                          paint alone ("first_paint_ms"), then quits
//                                          once idle
//   skillcalc_paint_timing CLASS [N]       then also clicks the class's button and
//                                          times the window to the end of its first
//                                          paint: "open_cold_ms" once, then N times
//                                          (default 5) "open_reshow_ms" (hidden and
//                                          shown again) and "open_warm_ms" (closed
//                                          and created anew), each also split into
//                                          "_click_ms" and "_paint_ms"
#include "FirstPaint.h"
#include "Global.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace skillcalc::bench {
namespace {

// Time for the picker's and the window system's pending work between two
// measurements, so each open starts from an idle event loop.
constexpr int kSettleMs = 60;

QString g_className;
int g_repeats = 5;
FirstPaintWatch* g_watch = nullptr;

QWidget* Picker() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frmMain") return top;
    qFatal("no picker");
}

QWidget* ClassWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == "frm" + g_className) return top;
    return nullptr;
}

void ClickClassButton() {
    auto* button = Picker()->findChild<QPushButton*>("cmd" + g_className);
    if (!button) qFatal("no button for %s", qPrintable(g_className));
    button->click();
}

// Clicks the class button and reports the time to the end of the window's
// first paint as "open_<kind>_ms", split into the click's own handling
// (building and showing the window) "_click_ms" and the paint "_paint_ms";
// then runs `next`.
void TimeOpen(const char* kind, std::function<void()> next) {
    const QByteArray name = QByteArray("open_") + kind;
    const std::int64_t start = NowNs();
    auto clicked = std::make_shared<std::int64_t>(0);
    g_watch->arm("frm" + g_className, [name, start, clicked, next](std::int64_t paintStart, std::int64_t end) {
        Report(name + "_ms", static_cast<double>(end - start) / 1e6);
        Report(name + "_click_ms", static_cast<double>(*clicked - start) / 1e6);
        Report(name + "_paint_ms", static_cast<double>(end - paintStart) / 1e6);
        QTimer::singleShot(kSettleMs, next);
    });
    ClickClassButton();
    *clicked = NowNs();
}

// The picker refuses to close, which would cancel QCoreApplication::quit():
// the measurements leave the event loop directly.
void Repeat(int left) {
    if (left == 0) {
        QCoreApplication::exit(0);
        return;
    }
    ClickClassButton();  // hides the window
    QTimer::singleShot(kSettleMs, [left] {
        TimeOpen("reshow", [left] {
            ClassWindow()->close();  // the window and its plan are discarded
            QTimer::singleShot(kSettleMs, [left] { TimeOpen("warm", [left] { Repeat(left - 1); }); });
        });
    });
}

void InstallWatch() {
    g_watch = new FirstPaintWatch(QCoreApplication::instance());
    g_watch->arm("frmMain", [](std::int64_t paintStart, std::int64_t end) {
        Report("startup_ms", MsSinceLaunch(end));
        Report("first_paint_ms", static_cast<double>(end - paintStart) / 1e6);
        if (g_className.isEmpty()) {
            // Stay until the program is idle, so that its peak RSS includes
            // what it does right after start-up.
            QTimer::singleShot(kSettleMs, [] { QCoreApplication::exit(0); });
            return;
        }
        QTimer::singleShot(kSettleMs, [] { TimeOpen("cold", [] { Repeat(g_repeats); }); });
    });
}

}  // namespace
}  // namespace skillcalc::bench

int main(int argc, char** argv) {
    using namespace skillcalc::bench;
    if (argc > 1) g_className = QString::fromLocal8Bit(argv[1]);
    if (argc > 2) g_repeats = std::atoi(argv[2]);
    qAddPreRoutine(InstallWatch);
    // Main sees no arguments: the program takes none.
    int mainArgc = 1;
    return skillcalc::Main(mainArgc, argv);
}
