// SPDX-License-Identifier: GPL-3.0-or-later
// A class window's Path window: opened with Ctrl+L beside the class window,
// it shows the core's path of the window's plan, reorders the priority with
// its buttons and Alt+Up/Alt+Down, follows every change of the plan, finds
// goals and applies one as a single undo step, and copies the path as the
// plan tool's table. The class window's context menu offers the plan keys.
#include "GuiTestSupport.h"
#include "LevellingPath.h"
#include "PathTexts.h"
#include "PathWindow.h"
#include "PlanCode.h"
#include "PlanCodes.h"
#include "PlanMenu.h"
#include "PlannerWindow.h"
#include "UndoHistory.h"
#include "frmMain.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <memory>

using namespace skillcalc;
using namespace skillcalc::testing;

namespace {

// Flattens the plan's skills into one vector in line order, the order GoalResult keeps its skills
// in, so a whole plan can be compared with a goal in a single QCOMPARE.
std::vector<int> Skills(const PlannerState& state) {
    std::vector<int> skills;
    for (const LineState& line : state.lines) skills.push_back(line.skill);
    return skills;
}

}  // namespace

// Each test opens its own class window with open() and, where it needs one, the Path window with
// openPath(), then drives both through real key and mouse events and compares what they show with
// what the core functions return for the same plan. Both helpers hand out references into
// m_window, so those are valid only until the next open() or until cleanup() runs.
class PathWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlannerWindow> m_window;

    // The new window is made before the assignment destroys the one held so far, so references
    // taken from an earlier open() in the same test dangle after this call.
    PlannerWindow& open(const QString& code) {
        m_window = OpenPlan(code);
        return *m_window;
    }
    // The index is the line's place in the class profile, which is also its place in
    // state().lines. The widget is looked up by the name the profile gives it, so slider(2) is
    // Music for a Bard.
    QSlider& slider(std::size_t line) {
        return *Control<QSlider>(*m_window, Q(m_window->state().profile->lines[line].sliderName));
    }
    // Goes through the shortcut rather than calling openPath() on the window, so every test that
    // uses this helper also depends on Ctrl+L working from a slider. QVERIFY needs a void function
    // to return from, and there is no reference to give back without a window, hence qFatal, which
    // ends the whole run.
    PathWindow& openPath() {
        slider(0).setFocus();
        QTest::keyClick(&slider(0), Qt::Key_L, Qt::ControlModifier);
        PathWindow* path = m_window->pathWindow();
        if (!path) qFatal("Ctrl+L opened no Path window");
        return *path;
    }
    static QTableWidget& table(PathWindow& path) { return *Control<QTableWidget>(path, "tblPath"); }

    // The table holds exactly the core's rows for the window's plan.
    void verifyTable(PathWindow& path) {
        // The expected rows are worked out afresh from the window's present plan on each call, so
        // the same check serves after an edit, an undo or a replaced plan. The priority is read
        // from the Path window itself: a wrong priority would pass here, which is why tests that
        // change it also compare path.priority() with a literal order.
        const PlannerState& plan = m_window->state();
        const ClassProfile& profile = *plan.profile;
        const LevellingPathResult expected = LevellingPath(profile, plan, path.priority());
        QTableWidget& shown = table(path);
        // A wrong row count ends the helper here, before the loop below can index past the
        // expected rows. It returns only from the helper, though: the calling test goes on,
        // already marked as failed.
        QCOMPARE(shown.rowCount(), static_cast<int>(expected.rows.size()));
        const int lines = static_cast<int>(profile.lines.size());
        // The columns are Level, one for each line, points left and Arrives. A Bard with 5 lines
        // has 8: Level in 0, the lines in 1 to 5, points left in 6 and Arrives in 7, so line n is
        // always in column n + 1.
        QCOMPARE(shown.columnCount(), lines + 3);
        QCOMPARE(shown.horizontalHeaderItem(0)->text(), QStringLiteral("Level"));
        for (int r = 0; r < shown.rowCount(); ++r) {
            const PathRow& row = expected.rows[static_cast<std::size_t>(r)];
            QCOMPARE(shown.item(r, 0)->text(), QString::number(row.level));
            for (int line = 0; line < lines; ++line) {
                const int skill = row.skills[static_cast<std::size_t>(line)];
                // A skill is bold where this level raises it. The first row has no row above it
                // and is measured against 1, the skill an untrained line starts with: a line that
                // shows 6 in the first row is bold there, and plain in the next row if it still
                // shows 6.
                const int before = r == 0 ? 1 : expected.rows[static_cast<std::size_t>(r - 1)].skills[static_cast<std::size_t>(line)];
                QCOMPARE(shown.item(r, line + 1)->text(), QString::number(skill));
                QCOMPARE(shown.item(r, line + 1)->font().bold(), skill > before);
            }
            QCOMPARE(shown.item(r, lines + 1)->text(), QString::number(row.pointsLeft));
            QTableWidgetItem* arrives = shown.item(r, lines + 2);
            QCOMPARE(arrives->text(), Q(ArrivesText(profile, row)));
            QCOMPARE(arrives->toolTip(), arrives->text());
            // Every cell is read with its row's level and its column's header.
            for (int column = 0; column <= lines + 2; ++column)
                QCOMPARE(shown.item(r, column)->data(Qt::AccessibleTextRole).toString(),
                         Q(PathCellName(profile, row, static_cast<std::size_t>(column))));
        }
        // isVisibleTo asks whether the label would show if the Path window did, so the check does
        // not depend on the window being on the screen. The label has to be hidden again once a
        // plan has a path, not just shown when there is none.
        QCOMPARE(Control<QLabel>(path, "lblNoPath")->isVisibleTo(&path), !expected.error.empty());
        if (!expected.error.empty()) QCOMPARE(Text(path, "lblNoPath"), Q(NoPathText(expected)));
    }

    // The number columns, the rows and the goal lists are as large as the
    // toolkit's own fits make them: the columns' ResizeToContents over every
    // row (as on opening, the table hidden), the rows' ResizeToContents at the
    // widths shown, and a list's AdjustToMinimumContentsLengthWithIcon of 16
    // characters with the same choices and font.
    void verifyToolkitFits(PathWindow& path) {
        QTableWidget& shown = table(path);
        // Resizes, font changes and plan changes may still have layout work queued. It has to be
        // finished before any size is read, which is also why callers need not process events
        // themselves before calling this.
        QCoreApplication::processEvents();
        const int lastColumn = shown.columnCount() - 1;  // Arrives, stretched
        shown.hide();
        for (int column = 0; column < lastColumn; ++column) {
            // The width is noted before the toolkit resizes the column; if it is the same
            // afterwards, the window had already given the column exactly the toolkit's width.
            const int width = shown.columnWidth(column);
            shown.resizeColumnToContents(column);
            QCOMPARE(shown.columnWidth(column), width);
        }
        shown.show();
        QCoreApplication::processEvents();
        // The heights must be copied out before the switch to ResizeToContents below, because that
        // overwrites them with the toolkit's own.
        std::vector<int> heights;
        for (int row = 0; row < shown.rowCount(); ++row) heights.push_back(shown.rowHeight(row));
        const int arrives = shown.columnWidth(lastColumn);
        QHeaderView& rows = *shown.verticalHeader();
        rows.setSectionResizeMode(QHeaderView::ResizeToContents);
        QCoreApplication::processEvents();
        // Row heights depend on how Arrives wraps, and so on its width. If the switch had changed
        // that width, the two sets of heights would belong to different layouts and comparing them
        // would mean nothing.
        QCOMPARE(shown.columnWidth(lastColumn), arrives);
        for (int row = 0; row < shown.rowCount(); ++row)
            QCOMPARE(shown.rowHeight(row), heights[static_cast<std::size_t>(row)]);
        // Left on ResizeToContents, the toolkit would go on setting the heights itself, and the
        // next call in the same test would compare its result with itself.
        rows.setSectionResizeMode(QHeaderView::Fixed);
        // The pattern picks up the numbered goal lists, one for each line of the class, so classes
        // with few and many lines are covered by the same loop.
        for (QComboBox* list : path.findChildren<QComboBox*>(QRegularExpression("^cmbGoal"))) {
            QComboBox own;
            own.setFont(list->font());
            own.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            own.setMinimumContentsLength(16);
            for (int i = 0; i < list->count(); ++i) own.addItem(list->itemText(i));
            QCOMPARE(list->sizeHint(), own.sizeHint());
            QCOMPARE(list->minimumSizeHint(), own.minimumSizeHint());
        }
    }

private slots:
    // Qt Test calls this after each test function and after each data row, also when a check has
    // failed, so no row starts with the window of the one before.
    void cleanup() { m_window.reset(); }

    void sizedAsTheToolkitsOwnFitsOnOpeningAndAfterAFontPlanOrWidthChange_data() {
        // Each row opens one plan and later replaces it with another of the same class, so the
        // table both shrinks and grows. The path has a row for each level from 6 up: level 50
        // gives 45 rows and level 20 gives 15. The over-budget row starts with no rows at all and
        // gets its first ones from the second plan.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("changed");
        QTest::newRow("bard, 45 rows") << "Bard 50 Regrowth=50 Nurture=2 Music=34 Blades=6 Blunts=1"
                                       << "Bard 20 Regrowth=12 Music=8";
        QTest::newRow("bard, few rows") << "Bard 10 Regrowth=6 Music=6" << "Bard 50 Regrowth=40 Music=30";
        QTest::newRow("gated parry") << "Blademaster 40 Blades=20 Parry=15 Shields=10" << "Blademaster 12 Blades=8";
        QTest::newRow("eight lines") << "Nightshade 36 Stealth=20 Blades=18 Crit=15 Parry=8"
                                     << "Nightshade 50 Stealth=35 Blades=25 Crit=20";
        QTest::newRow("caster") << "Eldritch 25 Void=20 Vacuumancy=10" << "Eldritch 45 Void=40 Vacuumancy=20";
        QTest::newRow("over budget") << "Bard 50 Regrowth=50 Music=35" << "Bard 30 Regrowth=20 Nurture=5 Music=18";
    }
    // The steps build on each other: the larger font is checked at the narrow width, and the
    // replaced plan with both the narrow width and the larger font. A size kept from an earlier
    // step would therefore show in a later one.
    void sizedAsTheToolkitsOwnFitsOnOpeningAndAfterAFontPlanOrWidthChange() {
        QFETCH(QString, code);
        QFETCH(QString, changed);
        open(code);
        PathWindow& path = openPath();
        QVERIFY(QTest::qWaitForWindowExposed(&path));
        verifyToolkitFits(path);
        // A failed QCOMPARE inside verifyToolkitFits leaves only that helper. Without this test
        // the following steps would run on and report failures that merely follow from the first.
        if (QTest::currentTestFailed()) return;
        // Narrower, Arrives wraps into more lines and its rows grow with it.
        const int wide = path.width();
        path.resize(path.minimumSizeHint().width(), path.height());
        QCoreApplication::processEvents();
        // Makes sure the resize really took width away. If the window had opened at its minimum
        // width, the check below would only repeat the one above.
        QVERIFY(path.width() < wide);
        verifyToolkitFits(path);
        if (QTest::currentTestFailed()) return;
        QFont larger = path.font();
        larger.setPointSizeF(larger.pointSizeF() * 1.5);
        path.setFont(larger);
        verifyToolkitFits(path);
        if (QTest::currentTestFailed()) return;
        m_window->replacePlan(PlanOf(changed));
        verifyToolkitFits(path);
    }

    // The tests that follow rely on one Path window for each class window: it is a child of its
    // class window, can be used alongside it, and a second Ctrl+L finds it again instead of making
    // another.
    void ctrlLOpensThePathWindowBesideTheClassWindowOnce() {
        open("Bard 20 Regrowth=12 Music=10");
        PathWindow& path = openPath();
        QVERIFY(QTest::qWaitForWindowExposed(&path));
        QCOMPARE(path.windowTitle(), QStringLiteral("Bard Path"));
        QVERIFY(path.isWindow());
        QVERIFY(!path.isModal());
        // Where PathWindowPlace puts it on this screen (the offscreen screen
        // is too small for either side: over the picker's side, on the screen).
        const QRect screen = m_window->screen()->availableGeometry();
        QVERIFY(screen.contains(path.frameGeometry()));
        // There is no picker in this test, so a rectangle 100 wide just off the left edge of the
        // screen stands in for it. Only the corner is compared, because the size passed in is the
        // one the window already has.
        QCOMPARE(path.frameGeometry().topLeft(), PathWindowPlace(m_window->frameGeometry(), QRect(-100, 0, 100, 300),
                                                                 path.frameGeometry().size(), QSize(480, 420), screen)
                                                     .topLeft());
        // It moves with its class window, keeping its side.
        const QPoint offset = path.pos() - m_window->pos();
        m_window->move(m_window->pos() + QPoint(30, 20));
        // Waits and retries, since the Path window may follow the move only once events have been
        // processed.
        QTRY_COMPARE(path.pos() - m_window->pos(), offset);
        // The class window still takes input: a slider moves while the Path window is open.
        Activate(*m_window);
        QTest::keyClick(&slider(1), Qt::Key_Right);
        // The plan gives Nurture, the second line, no skill, so it starts at 1 and one press of
        // Right makes it 2.
        QCOMPARE(m_window->state().lines[1].skill, 2);
        QTest::keyClick(&slider(1), Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(m_window->pathWindow(), &path);
        // The pointer check above would not notice a second window that was made and then left
        // unused; counting the children does.
        QCOMPARE(m_window->findChildren<PathWindow*>().size(), 1);
    }

    // Screens of 1280x1024 and 1920x1080, the picker (144 wide) at the left
    // edge, centred and at the right edge, its class window beside it as the
    // picker places it (right of it, or left where it does not fit).
    void placedWhereItFitsNeverOverItsClassWindow_data() {
        // The picker's place decides the side. On 1280 pixels a picker at the left puts the class
        // window at 144 to 663, which leaves 616 to its right, enough for the narrowest width of
        // 480. With the picker centred the class window ends at 1231 and only 48 are left, so the
        // Path window goes to its left.
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("picker");  // left, centre, right
        QTest::addColumn<QString>("side");    // where the Path window goes: right, left
        for (const QSize screen : {QSize(1280, 1024), QSize(1920, 1080)}) {
            const QString size = QStringLiteral("%1x%2 ").arg(screen.width()).arg(screen.height());
            QTest::newRow(qPrintable(size + "picker left")) << screen << "left" << "right";
            QTest::newRow(qPrintable(size + "picker centred")) << screen << "centre" << "left";
            QTest::newRow(qPrintable(size + "picker right")) << screen << "right" << "left";
        }
    }
    void placedWhereItFitsNeverOverItsClassWindow() {
        QFETCH(QSize, screen);
        QFETCH(QString, picker);
        QFETCH(QString, side);
        const QRect area(QPoint(0, 0), screen - QSize(0, 40));  // less a panel
        const QSize pickerSize(144, 330), classSize(520, 420), preferred(820, 600), narrowest(480, 420);
        const int pickerLeft = picker == "left" ? 0 : picker == "right" ? area.width() - pickerSize.width()
                                                                        : (area.width() - pickerSize.width()) / 2;
        const QRect pickerFrame(QPoint(pickerLeft, 100), pickerSize);
        // QRect::right() is the last pixel inside the rectangle, left + width - 1, so the + 1 on
        // both sides turns it into the edge just past it. With the picker at the right edge of
        // 1280 the class window would end at 1280 + 520 = 1800, does not fit, and goes left, to
        // 616 to 1135.
        const bool classRight = pickerFrame.right() + 1 + classSize.width() <= area.right() + 1;
        const QRect classFrame(QPoint(classRight ? pickerFrame.right() + 1 : pickerFrame.left() - classSize.width(), 100),
                               classSize);
        const QRect place = PathWindowPlace(classFrame, pickerFrame, preferred, narrowest, area);
        QVERIFY2(area.contains(place), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y())
                                                      .arg(place.width()).arg(place.height())));
        // The picker is left out on purpose: with the picker centred, the Path window ends right
        // beside the class window and so lies over the picker. Only the class window must stay
        // uncovered.
        QVERIFY(!place.intersects(classFrame));
        QCOMPARE(place.top(), classFrame.top());
        QVERIFY(place.width() >= narrowest.width());
        if (side == "right") {
            QCOMPARE(place.left(), classFrame.right() + 1);
        } else {
            QCOMPARE(place.right(), classFrame.left() - 1);
        }
    }

    void placedOverThePickersSideWhereNeitherSideHasRoom() {
        // The class window covers 444 to 963. That leaves 60 pixels on its right and 444 on its
        // left, both less than the narrowest width of 480, so no place on this screen avoids an
        // overlap. The window then starts at the left edge and covers the picker.
        const QRect area(0, 0, 1024, 768);
        const QRect pickerFrame(300, 50, 144, 330), classFrame(444, 50, 520, 420);  // class right of the picker
        const QRect place = PathWindowPlace(classFrame, pickerFrame, QSize(820, 600), QSize(480, 420), area);
        QVERIFY(area.contains(place));
        QVERIFY(place.intersects(pickerFrame));
        QCOMPARE(place.left(), 0);
        // A screen too low for the window: moved up to stay whole.
        const QRect low = PathWindowPlace(QRect(0, 500, 300, 200), QRect(300, 500, 144, 200), QSize(820, 600),
                                          QSize(480, 420), QRect(0, 0, 1280, 768));
        // From the class window's top at 500, a height of 420 would reach 920 on a screen of 768.
        // With its last pixel row at 767 the window starts at 348 instead and keeps its narrowest
        // height.
        QCOMPARE(low.bottom(), 767);
        QCOMPARE(low.height(), 420);
    }

    void tableShowsTheCoresRows_data() {
        // The plans differ in what they ask of the table: a level 6 plan has a single row with
        // none above it to compare with, and the over-budget plan has no rows, so there the check
        // rests on the message instead.
        QTest::addColumn<QString>("code");
        QTest::newRow("bard") << "Bard 30 Regrowth=20 Nurture=5 Music=18";
        QTest::newRow("gated parry") << "Blademaster 40 Blades=20 Parry=15 Shields=10";
        QTest::newRow("half-capped lines") << "Nightshade 36 Stealth=20 Blades=18 Crit=15 Parry=8";
        QTest::newRow("caster") << "Eldritch 25 Void=20 Vacuumancy=10";
        QTest::newRow("over budget") << "Bard 50 Regrowth=50 Music=35";
        QTest::newRow("level 6 only") << "Warden 6 Regrowth=4";
    }
    void tableShowsTheCoresRows() {
        QFETCH(QString, code);
        open(code);
        verifyTable(openPath());
    }

    void priorityMovesWithButtonsAndAltArrowsAndTheTableFollows() {
        open("Bard 10 Regrowth=6 Music=6");
        PathWindow& path = openPath();
        auto& list = *Control<QListWidget>(path, "lstPriority");
        list.setCurrentRow(2);  // Music
        QTest::mouseClick(Control<QPushButton>(path, "cmdMoveUp"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(path, "cmdMoveUp"), Qt::LeftButton);
        QCOMPARE(path.priority(), (std::vector<std::size_t>{2, 0, 1, 3, 4}));
        QCOMPARE(list.item(0)->text(), QStringLiteral("Music"));
        QCOMPARE(table(path).item(0, 3)->text(), QStringLiteral("6"));  // Music first takes level 6's points
        verifyTable(path);
        Activate(path);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(path.priority(), (std::vector<std::size_t>{0, 2, 1, 3, 4}));
        QCOMPARE(list.currentRow(), 1);
        verifyTable(path);
        QTest::keyClick(&list, Qt::Key_Up, Qt::AltModifier);
        QTest::keyClick(&list, Qt::Key_Up, Qt::AltModifier);  // already at the top: nothing moves
        QCOMPARE(path.priority(), (std::vector<std::size_t>{2, 0, 1, 3, 4}));
        verifyTable(path);
        // In a goal list the keys are the list's own.
        auto& goal = *Control<QComboBox>(path, "cmbGoal1");
        goal.setFocus();
        // Alt+Down opens a combo box's list, so here the key must not reach the priority as well.
        // The list is closed afterwards so that no popup outlives the test.
        QTest::keyClick(&goal, Qt::Key_Down, Qt::AltModifier);
        QCOMPARE(path.priority(), (std::vector<std::size_t>{2, 0, 1, 3, 4}));
        goal.hidePopup();
    }

    void followsEveryChangeOfThePlanAndSaysWhyThereIsNoPath() {
        open("Bard 12 Regrowth=8");
        PathWindow& path = openPath();
        Activate(*m_window);
        slider(2).setFocus();
        QTest::keyClick(&slider(2), Qt::Key_End);
        verifyTable(path);
        QTest::keyClick(Control<QPushButton>(*m_window, "cmdLevelUp"), Qt::Key_Space);
        // The plan was opened at level 12 with 7 rows, for levels 6 to 12. One level more adds the
        // row for 13.
        QCOMPARE(table(path).rowCount(), 8);
        verifyTable(path);
        // Drag Music straight up at level 50 and back to level 6: over budget.
        const PlanFromCode over = ReadPlanCode("Bard 50 Regrowth=50 Music=35");
        m_window->replacePlan(*over.state);
        // The old rows have to go when the new plan has no path; left standing, they would show a
        // path for a plan the window no longer holds.
        QCOMPARE(table(path).rowCount(), 0);
        QCOMPARE(Text(path, "lblNoPath"), QStringLiteral("No path: the plan is over budget by 10 points at level 50"));
        verifyTable(path);
    }

    // The goal list's entry holding `skill` on `line`.
    static int RowAt(const SpecLine& spec, int skill) {
        // Each ability row covers a range of skills, both ends included. The result is one more
        // than the row's index because entry 0 of the list is "any": a skill in the range of row 3
        // is entry 4. A skill outside every range stops the run, since the test has then asked for
        // something the class does not offer.
        const auto& rows = spec.abilityTable->rows;
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].lowest <= skill && skill <= rows[i].highest) return static_cast<int>(i) + 1;
        qFatal("no row");
    }

    void goalAnswerSaysWhatApplyDoesAndApplyIsOneUndoStep_data() {
        QTest::addColumn<bool>("keeping");
        QTest::newRow("apply") << false;
        QTest::newRow("apply, keeping the plan") << true;
    }
    void goalAnswerSaysWhatApplyDoesAndApplyIsOneUndoStep() {
        QFETCH(bool, keeping);
        // Nurture is trained but not asked for, which is what tells the two buttons apart: the
        // plain one lets it fall to 1, and the keeping one leaves it at 22.
        open("Bard 40 Nurture=22");
        PathWindow& path = openPath();
        const ClassProfile& profile = BardProfile;
        auto& regrowth = *Control<QComboBox>(path, "cmbGoal1");
        auto& music = *Control<QComboBox>(path, "cmbGoal3");
        auto* apply = Control<QPushButton>(path, "cmdApplyGoal");
        auto* applyKeeping = Control<QPushButton>(path, "cmdApplyKeeping");
        QCOMPARE(applyKeeping->text(), QStringLiteral("Apply, keeping the plan"));
        QCOMPARE(regrowth.itemText(0), QStringLiteral("any"));
        QCOMPARE(regrowth.count(), static_cast<int>(profile.lines[0].abilityTable->rows.size()) + 1);
        // Nothing wanted: neither button applies anything.
        QCOMPARE(Text(path, "lblGoal"), QStringLiteral("Choose the abilities you want"));
        QVERIFY(!apply->isEnabled());
        QVERIFY(!applyKeeping->isEnabled());

        regrowth.setCurrentIndex(RowAt(profile.lines[0], 16));
        music.setCurrentIndex(RowAt(profile.lines[2], 8));
        // Each choice pairs a line's index with the skill stored as the list entry's data.
        // AnswerGoals gets the same choices and the same plan as the window, so its texts must
        // match the labels word for word; the fixed beginnings and endings checked below pin the
        // wording as well.
        const std::vector<WantedLevel> wanted{{0, regrowth.currentData().toInt()}, {2, music.currentData().toInt()}};
        const GoalAnswers answers = AnswerGoals(profile, wanted, m_window->state());
        QCOMPARE(Text(path, "lblGoal"), Q(answers.applyText));
        QVERIFY(Text(path, "lblGoal").startsWith("Apply: level "));
        QVERIFY(Text(path, "lblGoal").endsWith("; Nurture falls from 22 to 1"));
        QCOMPARE(Text(path, "lblGoalKeeping"), Q(answers.keepingText));
        QVERIFY(apply->isEnabled() && applyKeeping->isEnabled());

        const GoalResult& goal = keeping ? answers.keeping : answers.goal;
        // Both are taken before the button is pressed: the state to compare with after the undo,
        // and the number of steps to show that exactly one was added, although level and several
        // skills change together.
        const PlannerState before = m_window->state();
        const std::size_t steps = m_window->history().undo.size();
        Activate(path);
        (keeping ? applyKeeping : apply)->setFocus();
        QTest::keyClick(keeping ? applyKeeping : apply, Qt::Key_Space);
        QCOMPARE(m_window->state().level, *goal.level);
        QCOMPARE(Skills(m_window->state()), goal.skills);
        QCOMPARE(m_window->state().lines[1].skill, keeping ? 22 : 1);
        QCOMPARE(m_window->history().undo.size(), steps + 1);
        // The focus stays in the Path window, whose table shows the new path.
        QCOMPARE(QApplication::focusWidget(), keeping ? applyKeeping : apply);
        verifyTable(path);
        // Applied again, the goal changes nothing, records no step and says so.
        QVERIFY(Text(path, keeping ? "lblGoalKeeping" : "lblGoal").endsWith("Apply changes nothing"));
        QTest::keyClick(keeping ? applyKeeping : apply, Qt::Key_Space);
        QCOMPARE(m_window->history().undo.size(), steps + 1);
        Activate(*m_window);
        // A single undo must bring back the whole plan from before. Had the second press recorded
        // a step of its own, this would undo only that one and the goal would still be applied.
        QTest::keyClick(&slider(0), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(SameShownState(m_window->state(), before));

        // Unreachable: the answer says why and Apply is off.
        auto& blades = *Control<QComboBox>(path, "cmbGoal4");
        // The last entry of a list is its highest choice. The highest of three lines together cost
        // more than any level allows, so neither answer can offer a plan.
        blades.setCurrentIndex(blades.count() - 1);
        regrowth.setCurrentIndex(regrowth.count() - 1);
        music.setCurrentIndex(music.count() - 1);
        QVERIFY(Text(path, "lblGoal").startsWith("Not reachable: "));
        QVERIFY(Text(path, "lblGoalKeeping").startsWith("Apply, keeping the plan: not reachable: "));
        QVERIFY(!apply->isEnabled());
        QVERIFY(!applyKeeping->isEnabled());
    }

    void gatedLinesGoalChoiceNamesThePathLevel() {
        open("Warden 20 Parry=3");
        PathWindow& path = openPath();
        // Parry is the Warden's third line, hence list 3, and entry 1 is the first after "any".
        // Its text has to name level 15, since spec 1 alone would not tell that this line opens
        // later than the others.
        QCOMPARE(Control<QComboBox>(path, "cmbGoal3")->itemText(1), QStringLiteral("spec 1 (path level 15): Parry"));
    }

    void planKeysInThePathWindowActOnTheClassWindow() {
        open("Bard 20 Regrowth=10");
        PathWindow& path = openPath();
        Activate(*m_window);
        QTest::keyClick(&slider(2), Qt::Key_Right);
        // The plan after one step is kept so that both redo keys can be checked against it: undo
        // and Ctrl+Shift+Z, then undo again and Ctrl+Y, each have to return exactly here.
        const PlannerState moved = m_window->state();
        Activate(path);
        auto& list = *Control<QListWidget>(path, "lstPriority");
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(m_window->state().lines[2].skill, 1);
        verifyTable(path);
        QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(SameShownState(m_window->state(), moved));
        QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(&list, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(SameShownState(m_window->state(), moved));
        // Ctrl+V applies a copied code to the class window, as there.
        QGuiApplication::clipboard()->setText("Bard 12 Music=8");
        QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(m_window->state().level, 12);
        QCOMPARE(m_window->state().lines[2].skill, 8);
        verifyTable(path);
        // The context menu is the class window's, from the keyboard too.
        QTest::keyClick(&list, Qt::Key_Menu);
        // The popup is waited for because it need not be open by the time the key press returns.
        // Its first entry shows that it is the plan menu and not one that belongs to the list.
        QVERIFY(QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }));
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("&Path"));
        // The menu is closed and the Path window activated again before Escape is pressed, so the
        // key is tried on the window and not on an open popup.
        menu->close();
        // Escape closes the Path window; the class window stays.
        Activate(path);
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Escape);
        QVERIFY(!path.isVisible());
        QVERIFY(m_window->isVisible());
    }

    void ctrlCCopiesThePathAsThePlanToolsTable() {
        open("Hero 18 Blades=10 Parry=6");
        PathWindow& path = openPath();
        Activate(path);
        // An item view has a Ctrl+C of its own that copies just the current cell. With the focus
        // in the table, the whole path must reach the clipboard instead.
        table(path).setFocus();
        QTest::keyClick(&table(path), Qt::Key_C, Qt::ControlModifier);
        const LevellingPathResult expected = LevellingPath(HeroProfile, m_window->state(), path.priority());
        QCOMPARE(QGuiApplication::clipboard()->text(), Q(PathTable(HeroProfile, expected, path.priority())));
    }

    void everyControlIsNamedAndTheTableReadsAsATable() {
        open("Druid 12 Regrowth=8");
        PathWindow& path = openPath();
        for (QWidget* control : path.findChildren<QWidget*>()) {
            // Only what the keyboard can reach needs a name of its own, so hidden controls and
            // those that take no focus are passed over.
            if (!control->isVisibleTo(&path) || control->focusPolicy() == Qt::NoFocus) continue;
            if (control->parentWidget() != &path) continue;  // parts of a compound control
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&table(path));
        QCOMPARE(accessible->role(), QAccessible::Table);
        QAccessibleTableInterface* tableInterface = accessible->tableInterface();
        QVERIFY(tableInterface);
        // The Druid plan is at level 12, so the rows are levels 6 to 12 and row r is level r + 6.
        // Its class has three lines, which with Level, points left and Arrives makes six columns:
        // points left is column 4 and Arrives column 5.
        QCOMPARE(tableInterface->rowCount(), 7);
        QCOMPARE(tableInterface->columnCount(), 6);
        QAccessibleInterface* level = tableInterface->cellAt(0, 0);
        QVERIFY(level);
        QCOMPARE(level->text(QAccessible::Name), QStringLiteral("level 6"));
        QAccessibleInterface* cell = tableInterface->cellAt(6, 1);
        QVERIFY(cell);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("level 12, Regrowth 8"));
        QCOMPARE(tableInterface->cellAt(6, 4)->text(QAccessible::Name), QStringLiteral("level 12, Points left 42"));
        QCOMPARE(tableInterface->cellAt(2, 5)->text(QAccessible::Name), QStringLiteral("level 8, Arrives: Regrowth: Major Revival(2)"));
        QCOMPARE(tableInterface->cellAt(3, 5)->text(QAccessible::Name), QStringLiteral("level 9, Arrives: none"));
    }

    // What a screen reader hears of the goals: each list its line and its
    // choice, with the path level, and the answers as notifications, which
    // it speaks as they change.
    void goalListsAndAnswersSpeakTheirLineAndChoice_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("nothing wanted") << "Bard 12 Music=8" << 2 << 0 << "Music goal: any";
        QTest::newRow("reached on the path") << "Bard 12 Music=8" << 2 << 5
                                             << "Music goal: spec 8, Concussive Yell(3), Befuddling Cadence(2), path level 8";
        QTest::newRow("beyond the path")
            << "Bard 12 Music=8" << 2 << 6
            << "Music goal: spec 10, Concussive Yell(3), Befuddling Cadence(2), Captivate Audience(1)";
        QTest::newRow("no abilities") << "Nightshade 12" << 4 << 0 << "Envenom goal: no abilities to choose";
        QTest::newRow("a gate's text") << "Hero 20 Parry=5" << 6 << 1 << "Parry goal: spec 1, Parry, path level 10";
    }
    void goalListsAndAnswersSpeakTheirLineAndChoice() {
        QFETCH(QString, code);
        QFETCH(int, line);
        QFETCH(int, choice);
        QFETCH(QString, spoken);
        open(code);
        PathWindow& path = openPath();
        auto* want = Control<QComboBox>(path, QStringLiteral("cmbGoal%1").arg(line + 1));
        want->setCurrentIndex(choice);
        QCOMPARE(want->accessibleDescription(), spoken);
        // Entry 0 is already chosen when the window opens, so setting it again is no change and
        // there is nothing to announce.
        if (choice > 0) QCOMPARE(Control<QLabel>(path, "lblAnnouncer")->accessibleName(), spoken);
        for (const char* name : {"lblGoal", "lblGoalKeeping"}) {
            QAccessibleInterface* answer = QAccessible::queryAccessibleInterface(Control<QLabel>(path, name));
            QCOMPARE(answer->role(), QAccessible::Notification);
            QCOMPARE(answer->text(QAccessible::Name), Text(path, name));
        }
        QCOMPARE(Text(path, "lblGoal"), Q(path.answers().applyText));
    }

    // Uses a real picker instead of open(), because it is the picker's button that opens, hides
    // and shows the class window in turn. The Path window is hidden along with it but kept, so the
    // same pointer is still good after the third click.
    void hiddenAndShownWithItsClassWindow() {
        frmMain picker;
        picker.show();
        QPushButton& bard = *Control<QPushButton>(picker, "cmdBard");
        QTest::mouseClick(&bard, Qt::LeftButton);
        PlannerWindow* window = picker.classWindow("Bard");
        QVERIFY(window && window->isVisible());
        window->openPath();
        PathWindow* path = window->pathWindow();
        QVERIFY(path->isVisible());
        QTest::mouseClick(&bard, Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QVERIFY(!path->isVisible());
        QTest::mouseClick(&bard, Qt::LeftButton);
        QVERIFY(path->isVisible());
        // Closing the class window discards its Path window with it.
        QPointer<PathWindow> watched(path);
        window->close();
        // QPointer turns null when its object is destroyed, so it can be asked after the window is
        // gone, where the plain pointer could not. The wait allows for the deletion happening
        // later, from the event loop.
        QVERIFY(QTest::qWaitFor([&] { return watched.isNull(); }));
    }

    void contextMenuOffersThePlanKeysWithTheirShortcuts() {
        open("Bard 20 Regrowth=10");
        std::unique_ptr<QMenu> menu(MakePlanMenu(*m_window));
        QStringList texts, keys;
        // Separators are left out of both lists together, so a text and its key share an index. An
        // entry without a shortcut, such as the one for a forum, adds an empty string to keep the
        // two in step.
        for (QAction* action : menu->actions()) {
            if (action->isSeparator()) continue;
            texts << action->text();
            keys << action->shortcut().toString();
        }
        QCOMPARE(texts, (QStringList{"&Path", "Co&mpare", "&Save plan…", "Save p&icture…", "Pl&ans…",
                                     "Copy plan &code", "Copy plan &table", "Copy for a &forum", "Paste plan co&de",
                                     "&Undo", "&Redo"}));
        QCOMPARE(keys, (QStringList{"Ctrl+L", "Ctrl+D", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+O", "Ctrl+C", "Ctrl+Shift+C", "",
                                    "Ctrl+V", "Ctrl+Z", "Ctrl+Shift+Z"}));
        QVERIFY(menu->actions().at(menu->actions().size() - 2)->isEnabled());  // Undo: the plan was applied
        QVERIFY(!menu->actions().last()->isEnabled());                          // nothing to redo
        // Triggering the entry, without ever showing the menu, checks that it is wired to this
        // window and not just labelled correctly.
        menu->actions().first()->trigger();
        QVERIFY(m_window->pathWindow() && m_window->pathWindow()->isVisible());
    }

    void contextMenuOpensOnRightClickTheMenuKeyAndShiftF10() {
        open("Bard 20 Regrowth=10");
        // Runs the action, then waits for a menu to become the active popup. The result is stored
        // before the popup is closed, and it is closed either way, so a menu from one attempt
        // cannot count for the next.
        const auto opensMenu = [&](const std::function<void()>& action) {
            action();
            const bool opened = QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); });
            if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
            return opened;
        };
        QVERIFY(opensMenu([&] {
            QWidget& box = *Control<QWidget>(*m_window, "lblRegSpells");
            // The event carries its place twice, in the widget's own coordinates and on the
            // screen; the menu is opened at a screen position, so the two have to agree.
            QContextMenuEvent event(QContextMenuEvent::Mouse, box.rect().center(), box.mapToGlobal(box.rect().center()));
            QApplication::sendEvent(&box, &event);
        }));
        QVERIFY(opensMenu([&] {
            QWidget& field = *Control<QComboBox>(*m_window, "cmbLevel");
            QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5}, field.mapToGlobal(QPoint(5, 5)));
            // In an editable combo box the pointer is over the line edit inside it, so that is the
            // widget a right click reaches, and the one that gets the event here.
            QApplication::sendEvent(Control<QComboBox>(*m_window, "cmbLevel")->lineEdit(), &event);
        }));
        // A popup takes the keyboard while it is open, so the class window is made active again
        // before each key is tried.
        Activate(*m_window);
        QVERIFY(opensMenu([&] { QTest::keyClick(&slider(0), Qt::Key_Menu); }));
        Activate(*m_window);
        QVERIFY(opensMenu([&] { QTest::keyClick(&slider(0), Qt::Key_F10, Qt::ShiftModifier); }));
    }
};

// Supplies main(), which makes the application object that widgets need and runs the private slots
// in the order they are declared. The moc file is included below because the class with Q_OBJECT
// is defined in this source file and not in a header.
QTEST_MAIN(PathWindowTest)
#include "tst_path_window.moc"
