// SPDX-License-Identifier: GPL-3.0-or-later
// Times the Path window's cold open against a floor, on the first-paint
// clock of the other window timings. Runs the shipped start-up
// (skillcalc::Main), opens the class window of CODE with its button, gives
// it the plan of CODE, and once idle:
//   skillcalc_path_timing CODE           opens the Path window as Ctrl+L does
//                                        and reports "path_cold_ms" to the end
//                                        of its first paint, split into
//                                        "path_cold_click_ms" (built and shown)
//                                        and "path_cold_paint_ms";
//   skillcalc_path_timing --floor CODE   instead shows the floor: a plain
//                                        QTableWidget of the same cells (the
//                                        core's path of the same plan, the same
//                                        headers) in a window of the Path
//                                        window's size, placed as it is; the
//                                        same figures.
// Both also report the window's "path_width" and "path_height", which must
// agree for the two to be compared.
#include "FirstPaint.h"
#include "Global.h"
#include "LevellingPath.h"
#include "PathTexts.h"
#include "PathWindow.h"
#include "PlanCode.h"
#include "PlanCodes.h"
#include "PlannerWindow.h"
#include "QtText.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <memory>

namespace skillcalc::bench {
namespace {

constexpr int kSettleMs = 60;

bool g_floor = false;
std::string g_code;
QString g_className;
FirstPaintWatch* g_watch = nullptr;

QWidget* TopLevel(const QString& name) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == name) return top;
    qFatal("no window %s", qPrintable(name));
}

// The Path window's own size rule and placement, repeated so that the floor
// gets the same window without building the Path window first.
QRect PathWindowGeometry(const QWidget& classWindow, const QTableWidget& table) {
    const ClassProfile& profile = *qobject_cast<const PlannerWindow*>(&classWindow)->state().profile;
    const QFontMetrics metrics(table.font());
    int columns = metrics.horizontalAdvance(ToQString(kLevelColumn)) + 12;
    for (const SpecLine& spec : profile.lines) columns += metrics.horizontalAdvance(ToQString(spec.caption)) + 12;
    columns += metrics.horizontalAdvance(ToQString(kPointsLeftColumn)) + 12;
    const int arrives = metrics.horizontalAdvance(ToQString(LongestArrivalText(profile))) + 16;
    const int frame = 2 * table.frameWidth() + table.style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
    const QSize preferred(std::max(760, columns + arrives + frame), 600);
    const QRect owner = classWindow.frameGeometry();
    const QSize frameSize = owner.size() - classWindow.size();
    const QPoint client = classWindow.geometry().topLeft() - owner.topLeft();
    const QRect place = PathWindowPlace(owner, TopLevel("frmMain")->frameGeometry(), preferred + frameSize,
                                        QSize(480, 420) + frameSize, classWindow.screen()->availableGeometry());
    return {place.topLeft() + client, place.size() - frameSize};
}

// The floor: the path's cells as plain items under the same headers. Kept
// out of line: the instruction counts of tools/perf.sh's recipe start here.
[[gnu::noinline]] QWidget* ShowFloor(QWidget& classWindow) {
    const PlannerState& state = qobject_cast<PlannerWindow*>(&classWindow)->state();
    const ClassProfile& profile = *state.profile;
    const LevellingPathResult path = LevellingPath(profile, state, CompletePriority(profile, {}));
    auto* window = new QWidget(&classWindow, Qt::Dialog);
    window->setObjectName("frmFloor");
    auto* layout = new QVBoxLayout(window);
    auto* table = new QTableWidget(window);
    QStringList headers{ToQString(kLevelColumn)};
    for (const SpecLine& spec : profile.lines) headers << ToQString(spec.caption);
    headers << ToQString(kPointsLeftColumn) << ToQString(kArrivesColumn);
    table->setColumnCount(static_cast<int>(headers.size()));
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setRowCount(static_cast<int>(path.rows.size()));
    const int lines = static_cast<int>(profile.lines.size());
    for (std::size_t r = 0; r < path.rows.size(); ++r) {
        const PathRow& row = path.rows[r];
        const int tableRow = static_cast<int>(r);
        table->setItem(tableRow, 0, new QTableWidgetItem(QString::number(row.level)));
        for (int line = 0; line < lines; ++line)
            table->setItem(tableRow, line + 1,
                           new QTableWidgetItem(QString::number(row.skills[static_cast<std::size_t>(line)])));
        table->setItem(tableRow, lines + 1, new QTableWidgetItem(QString::number(row.pointsLeft)));
        table->setItem(tableRow, lines + 2, new QTableWidgetItem(ToQString(ArrivesText(profile, row))));
    }
    layout->addWidget(table);
    window->setGeometry(PathWindowGeometry(classWindow, *table));
    window->show();
    return window;
}

// Opens the Path window (or the floor) and reports the time to the end of
// its first paint, then quits.
void TimePathOpen() {
    QWidget& classWindow = *TopLevel("frm" + g_className);
    const QString name = g_floor ? QStringLiteral("frmFloor") : "frm" + g_className + "Path";
    const std::int64_t start = NowNs();
    auto clicked = std::make_shared<std::int64_t>(0);
    g_watch->arm(name, [start, clicked, name](std::int64_t paintStart, std::int64_t end) {
        Report("path_cold_ms", static_cast<double>(end - start) / 1e6);
        Report("path_cold_click_ms", static_cast<double>(*clicked - start) / 1e6);
        Report("path_cold_paint_ms", static_cast<double>(end - paintStart) / 1e6);
        const QWidget& window = *TopLevel(name);
        Report("path_width", window.width());
        Report("path_height", window.height());
        QTimer::singleShot(kSettleMs, [] { QCoreApplication::exit(0); });
    });
    if (g_floor)
        ShowFloor(classWindow);
    else
        qobject_cast<PlannerWindow*>(&classWindow)->openPath();
    *clicked = NowNs();
}

void OpenClassWindow() {
    auto* button = TopLevel("frmMain")->findChild<QPushButton*>("cmd" + g_className);
    if (!button) qFatal("no button for %s", qPrintable(g_className));
    button->click();
    PlanFromCode read = ReadPlanCode(g_code);
    qobject_cast<PlannerWindow*>(TopLevel("frm" + g_className))->replacePlan(std::move(*read.state));
    QTimer::singleShot(kSettleMs, TimePathOpen);
}

void InstallWatch() {
    g_watch = new FirstPaintWatch(QCoreApplication::instance());
    g_watch->arm("frmMain", [](std::int64_t, std::int64_t) { QTimer::singleShot(kSettleMs, OpenClassWindow); });
}

}  // namespace
}  // namespace skillcalc::bench

int main(int argc, char** argv) {
    using namespace skillcalc;
    using namespace skillcalc::bench;
    int arg = 1;
    if (arg < argc && std::strcmp(argv[arg], "--floor") == 0) {
        g_floor = true;
        ++arg;
    }
    if (arg >= argc) {
        std::fprintf(stderr, "usage: skillcalc_path_timing [--floor] CODE\n");
        return 2;
    }
    g_code = argv[arg];
    const PlanFromCode read = ReadPlanCode(g_code);
    if (!read.state) {
        std::fprintf(stderr, "skillcalc_path_timing: %s\n", read.error.c_str());
        return 2;
    }
    g_className = ToQString(read.state->profile->name);
    qAddPreRoutine(InstallWatch);
    int mainArgc = 1;
    return Main(mainArgc, argv);
}
