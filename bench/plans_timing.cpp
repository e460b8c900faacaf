// SPDX-License-Identifier: GPL-3.0-or-later
// Times the Plans window over a large plans file, on the first-paint clock
// of the other window timings:
//   skillcalc_plans_timing [PLANS] [N]   writes a file of PLANS plans
//                                        (default 10000) into a folder of
//                                        its own, then N times (default 5):
//   "plans_read_ms"        reading the file into plans (PlanStore::read),
//   "plans_shown_ms"       from the file read to the end of the window's
//                          first paint: the window built, its list filled
//                          and painted,
//   "plans_paint_ms"       the first paint alone,
//   "plans_filter_ms"      one letter typed into the filter, list refilled.
#include "FirstPaint.h"
#include "PlanLibrary.h"
#include "PlanStore.h"
#include "PlansWindow.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <array>
#include <cstdlib>
#include <memory>

namespace skillcalc::bench {
namespace {

constexpr int kSettleMs = 60;

// Plans of several classes and levels, each line as the windows save it.
QByteArray PlansFileText(int plans) {
    static constexpr std::array<const char*, 4> kCodes{
        "Bard 50 Regrowth=50 Nurture=2 Music=34 Blades=6 Blunts=1",
        "Bard 20 Regrowth=1 Nurture=1 Music=1 Blades=20 Blunts=1",
        "Warden 30 Regrowth=1 Nurture=1 Parry=1 Blades=10 Blunts=1",
        "Nightshade 45 \"Stealth / Distractions=20\" Blades=1 Piercing=1 \"Critical Strike=1\" Envenom=1 \"Celtic Dual=1\" Parry=1 Climb=1",
    };
    std::string text(kPlanFileHeader);
    text += "\n";
    for (int i = 0; i < plans; ++i)
        text += PlanNameWord("plan " + std::to_string(i + 1)) + " " + kCodes[static_cast<std::size_t>(i) % kCodes.size()] + "\n";
    return QByteArray::fromStdString(text);
}

struct Run {
    FirstPaintWatch* watch = nullptr;
    std::unique_ptr<PlansWindow> window;
    int left = 0;
};

void TimeOnce(Run& run) {
    if (run.left-- == 0) {
        QCoreApplication::exit(0);
        return;
    }
    run.window.reset();
    std::int64_t start = NowNs();
    PlanFileRead read = PlanStore().read();
    Report("plans_read_ms", static_cast<double>(NowNs() - start) / 1e6);
    if (!read.failure.isEmpty()) qFatal("%s", qPrintable(read.failure));

    start = NowNs();
    run.watch->arm("frmPlans", [&run, start](std::int64_t paintStart, std::int64_t end) {
        Report("plans_shown_ms", static_cast<double>(end - start) / 1e6);
        Report("plans_paint_ms", static_cast<double>(end - paintStart) / 1e6);
        QTimer::singleShot(kSettleMs, [&run] {
            auto* filter = run.window->findChild<QLineEdit*>("txtFilter");
            const std::int64_t typed = NowNs();
            filter->setText("7");
            Report("plans_filter_ms", static_cast<double>(NowNs() - typed) / 1e6);
            QTimer::singleShot(kSettleMs, [&run] { TimeOnce(run); });
        });
    });
    run.window = std::make_unique<PlansWindow>(nullptr, nullptr, nullptr, std::move(read));
    run.window->show();
}

}  // namespace
}  // namespace skillcalc::bench

int main(int argc, char** argv) {
    using namespace skillcalc;
    using namespace skillcalc::bench;
    const int plans = argc > 1 ? std::atoi(argv[1]) : 10000;
    QApplication app(argc, argv);
    QTemporaryDir home;
    if (!home.isValid()) qFatal("no temporary folder");
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QFile file(PlanStore().path());
    if (!PlanStore::writeWhole(file.fileName(), PlansFileText(plans).toStdString()).isEmpty())
        qFatal("cannot write %s", qPrintable(file.fileName()));
    Run run;
    run.watch = new FirstPaintWatch(&app);
    run.left = argc > 2 ? std::atoi(argv[2]) : 5;
    QTimer::singleShot(kSettleMs, [&run] { TimeOnce(run); });
    const int status = QApplication::exec();
    run.window.reset();
    return status;
}
