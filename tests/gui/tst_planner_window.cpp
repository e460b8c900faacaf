// SPDX-License-Identifier: GPL-3.0-or-later
// The planner window as a user meets it: opening values, the level list and
// the - and + buttons, slider moves by the user and by the state, the
// explanation boxes. Every value shown must be the state's, and every user
// action must recalculate exactly as the same action on the core alone.
#include "GuiTestSupport.h"
#include "LimitTexts.h"
#include "PlannerWindow.h"
#include "SliderThumb.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <algorithm>
#include <memory>

using namespace skillcalc;
using namespace skillcalc::testing;

namespace {

// Where the tooltip shown now stands on the screen, or an empty rectangle.
QRect ShownTip() {
    // QToolTip gives out its text and visibility but not its geometry, so the tip is found among
    // the top-level widgets by the class name of Qt's own internal label, "QTipLabel". The
    // rectangle is in screen coordinates, which is why the tests compare it with points passed
    // through mapToGlobal.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) return top->frameGeometry();
    // An empty rectangle intersects nothing, so a test that relies on this result must also check
    // that a tip was showing.
    return {};
}

// Turns a missing class into an immediate abort, so callers get a reference they need not check.
// Tests that are to be skipped when a class is not built in call FindClass themselves first.
const ClassEntry& Class(const char* name) {
    const ClassEntry* entry = FindClass(name);
    if (!entry) qFatal("class %s is not built in", name);
    return *entry;
}

}  // namespace

// Qt Test runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows. The helpers work on the one window in m_window, so a test calls open()
// before any of them; the last tests that go through the whole catalogue build their own local
// windows instead.
class PlannerWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlannerWindow> m_window;

    // Replaces the current window and returns a reference that holds until the next open() or
    // cleanup(). A new window starts with a fresh plan, so tests do not depend on what an earlier
    // one did.
    PlannerWindow& open(const char* className = "Bard") {
        m_window = std::make_unique<PlannerWindow>(Class(className), nullptr);
        m_window->show();
        // The mouse and key events that follow need a window that is really on screen, so the test
        // run stops here if it does not appear in time.
        if (!QTest::qWaitForWindowExposed(m_window.get())) qFatal("window not exposed");
        return *m_window;
    }
    // These two look the control up in m_window on each call and dereference it unchecked, so they
    // need an open window.
    QComboBox& level() { return *Control<QComboBox>(*m_window, "cmbLevel"); }
    QSlider& slider(const char* name) { return *Control<QSlider>(*m_window, name); }
    // The parameter hides the method of the same name, hence the this-> in the body. The value is
    // a character level, not a row: it has to lie within the list's range, 6 to 50.
    void choose(int level) {
        // The user opens the list and clicks the entry.
        QComboBox& list = this->level();
        list.showPopup();
        QAbstractItemView* view = list.view();
        // Rows count from 0 and levels from kFirstLevel: the list starts at level 6, so level 10
        // is row 4.
        const QModelIndex entry = view->model()->index(level - kFirstLevel, 0);
        // An entry scrolled out of sight has its rectangle outside the viewport, and a click at
        // its centre would miss the list. Scrolling first keeps the high levels reachable.
        view->scrollTo(entry);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(entry).center());
        // A list still open means that the click chose no entry. Going on would send the test's
        // next keys and clicks to the popup, so the run ends here with a plain reason.
        if (view->isVisible()) qFatal("the level list stayed open");
    }
    void click(const char* button) { QTest::mouseClick(Control<QPushButton>(*m_window, button), Qt::LeftButton); }
    // Plays steps as a user would: a number chooses that level, "Caption=N"
    // sets the line's slider through its accessibility value interface, as a
    // screen reader user does.
    void play(const QStringList& steps) {
        // The steps run in order, and the order matters because a slider's maximum depends on the
        // level and on the points already spent. "50" has to come before "Regrowth=50", since at
        // level 6 that slider ends at 6.
        for (const QString& step : steps) {
            // A step without '=' is a level. In "Void Mastery=19" everything before the sign,
            // space included, is the spoken name of the slider and the rest is the position.
            const qsizetype equals = step.lastIndexOf('=');
            if (equals < 0) {
                choose(step.toInt());
                continue;
            }
            // Finding the slider by its spoken name also tests that name: a line whose name no
            // longer matches its caption stops the run here instead of being passed over.
            QAccessibleInterface* line = sliderNamed(step.left(equals));
            if (!line) qFatal("no slider named %s", qPrintable(step.left(equals)));
            line->valueInterface()->setCurrentValue(step.mid(equals + 1).toInt());
        }
    }
    // Goes through the window's sliders and returns the first whose accessible name is exactly
    // `name`, or null when there is none. Captions therefore have to be unique within a window.
    QAccessibleInterface* sliderNamed(const QString& name) {
        for (QSlider* candidate : m_window->findChildren<QSlider*>()) {
            QAccessibleInterface* line = QAccessible::queryAccessibleInterface(candidate);
            if (line->text(QAccessible::Name) == name) return line;
        }
        return nullptr;
    }
    // Asks the accessibility interface for the name, not the widget's accessibleName property,
    // because the interface is what a screen reader is given.
    static QString spokenName(QWidget* control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    }

private slots:
    // Qt Test calls this after each test function and each data row, also after a failed check has
    // left the test early, so no window stays behind to take the focus from the next one.
    void cleanup() { m_window.reset(); }

    // Pins the whole opening picture as literal values, so that a wrong state and a window that
    // faithfully shows it cannot agree with each other and pass.
    void opensAtLevelSixWithBardValues() {
        PlannerWindow& window = open();
        QCOMPARE(window.windowTitle(), QString("Bard Skills Calculator"));
        QCOMPARE(window.objectName(), QString("frmBard"));
        // Levels 6 to 50 inclusive make 45 entries, with 6 at index 0 and 50 at index 44.
        QCOMPARE(level().count(), 45);
        QCOMPARE(level().itemText(0), QString("6"));
        QCOMPARE(level().itemText(44), QString("50"));
        QCOMPARE(level().currentText(), QString("6"));
        QCOMPARE(Control<QLineEdit>(window, "Text1")->text(), QString("1.5"));
        QVERIFY(Control<QLineEdit>(window, "Text1")->isReadOnly());
        QCOMPARE(Text(window, "lblPointsLeft"), QString("23"));
        QCOMPARE(Text(window, "lblTotalPoints"), QString("23"));
        QCOMPARE(TextColour(window, "lblPointsLeft"), 0u);
        QVERIFY(Control<QWidget>(window, "fraStats")->isEnabled());
        for (const char* name : {"sldRegrowth", "sldNurture", "sldMusic", "sldBlades", "sldBlunts"}) {
            QCOMPARE(slider(name).value(), 1);
            QCOMPARE(slider(name).minimum(), 1);
            // With nothing spent, the character level is what limits these sliders, so all five
            // end at 6.
            QCOMPARE(slider(name).maximum(), 6);
            QVERIFY(slider(name).isEnabled());
        }
        for (const char* prefix : {"lblReg", "lblNur", "lblMus", "lblBla", "lblBlu"}) {
            QCOMPARE(Text(window, QString(prefix) + "Skill"), QString("1"));
            QCOMPARE(Text(window, QString(prefix) + "Pts"), QString("0"));
            QCOMPARE(Text(window, QString(prefix) + "Pct"), QString("0"));
        }
        // Music already has an ability at spec level 1, while the other four boxes are empty
        // there.
        QCOMPARE(Text(window, "lblMusicSpells"), QString("Concussive Shout(1)"));
        for (const char* box : {"lblRegSpells", "lblNurSpells", "lblBladesStyles", "lblBluntsStyles"})
            QCOMPARE(Text(window, box), QString());
        // The focus starts in the level field, so the arrow keys choose a level at once without a
        // click or Tab.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&level()));
    }

    void levelButtons_data() {
        QTest::addColumn<int>("startLevel");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("expectedLevel");
        // The first two rows are the ends of the list, where a button must neither wrap round nor
        // leave the range. The other two are ordinary steps of one level.
        QTest::newRow("- at 6 stays") << 6 << "cmdLevelDown" << 6;
        QTest::newRow("+ at 50 stays") << 50 << "cmdLevelUp" << 50;
        QTest::newRow("- at 10") << 10 << "cmdLevelDown" << 9;
        QTest::newRow("+ at 6") << 6 << "cmdLevelUp" << 7;
    }
    void levelButtons() {
        QFETCH(int, startLevel);
        QFETCH(QString, button);
        QFETCH(int, expectedLevel);
        PlannerWindow& window = open();
        choose(startLevel);
        QCOMPARE(window.state().level, startLevel);
        // Read after choose(), which may recalculate by itself, so that the comparison below
        // covers the button click alone.
        const std::uint64_t before = window.state().recalculations;
        click(qPrintable(button));
        QCOMPARE(window.state().level, expectedLevel);
        QCOMPARE(level().currentText(), QString::number(expectedLevel));
        QCOMPARE(Text(window, "lblTotalPoints"), QString::number(TotalPoints(expectedLevel, 1.5)));
        // At the ends it is not enough that the level stays the same: the click must not run the
        // calculation again either. From 50, + leaves both the level and the count as they were.
        if (expectedLevel == startLevel) QCOMPARE(window.state().recalculations, before);
    }

    // The level field is editable, but text typed into it is not a choice, even when it reads like
    // an entry of the list. The plan keeps its last level while selectedIndex becomes -1, and the
    // two buttons then start from that -1.
    void typedTextSelectsNothingAndChangesNothing() {
        PlannerWindow& window = open();
        choose(10);
        QTest::mouseClick(Control<QSlider>(window, "sldRegrowth"), Qt::LeftButton);  // any value change
        // The snapshot is taken after the slider click, so the later checks compare against a plan
        // that has already been worked on.
        const PlannerState before = window.state();
        QLineEdit* field = level().lineEdit();
        field->selectAll();
        QTest::keyClicks(field, "12");
        // Return and the loss of focus are the two moments at which an editable combo box might
        // match the typed text to an entry. Both happen here, and "12" must still select nothing.
        QTest::keyClick(field, Qt::Key_Return);
        Control<QPushButton>(window, "cmdLevelDown")->setFocus();  // editing ends
        QCOMPARE(field->text(), QString("12"));
        QCOMPARE(window.state().selectedIndex, -1);
        QCOMPARE(window.state().level, before.level);
        QCOMPARE(window.state().recalculations, before.recalculations);
        // 73 is the total for level 10, the last level really chosen, although the field reads 12.
        QCOMPARE(Text(window, "lblTotalPoints"), QString("73"));

        click("cmdLevelDown");  // nothing is selected: - does nothing
        QCOMPARE(field->text(), QString("12"));
        QCOMPARE(window.state().recalculations, before.recalculations);

        // One up from index -1 is index 0, so + leads to level 6 and not to 11 or 13. This is also
        // how the window gets from typed text back to a selected entry.
        click("cmdLevelUp");  // + selects the first entry
        QCOMPARE(window.state().level, 6);
        QCOMPARE(field->text(), QString("6"));
        QCOMPARE(Text(window, "lblTotalPoints"), QString("23"));
    }

    // The arrow keys move by one entry and apply it at once, without opening the list. Page Down
    // and Page Up also move by a single entry here: 6 to 7 and back.
    void arrowKeysInTheLevelFieldChooseEntries() {
        PlannerWindow& window = open();
        level().setFocus();
        QTest::keyClick(&level(), Qt::Key_Down);
        QCOMPARE(window.state().level, 7);
        QCOMPARE(Text(window, "lblTotalPoints"), QString("33"));
        QTest::keyClick(&level(), Qt::Key_Up);
        QCOMPARE(window.state().level, 6);
        QCOMPARE(level().currentText(), QString("6"));
        QTest::keyClick(&level(), Qt::Key_PageDown);
        QCOMPARE(window.state().level, 7);
        QTest::keyClick(&level(), Qt::Key_PageUp);
        QCOMPARE(window.state().level, 6);
    }

    // While the thumb is held, the slider's value and the plan may differ; the plan follows on
    // release, with one recalculation for the whole drag. Spec level 6 costs 2+3+4+5+6 = 20
    // points, which leaves 3 of the 23 and makes 20/23, shown as 86 percent.
    void thumbDragRecalculatesOnceOnRelease() {
        PlannerWindow& window = open();
        QSlider& blades = slider("sldBlades");
        const std::uint64_t before = window.state().recalculations;
        // The lambda runs while the thumb is still held. A failed QCOMPARE inside it marks the
        // test as failed but returns only from the lambda, so the checks after the drag still run.
        // Index 3 is Blades, the fourth line of the Bard.
        DragThumbToEnd(blades, [&] {
            QCOMPARE(window.state().lines[3].position, 1);
            QCOMPARE(window.state().recalculations, before);
            QCOMPARE(Text(window, "lblBlaSkill"), QString("1"));
        });
        QCOMPARE(blades.value(), 6);
        QCOMPARE(window.state().lines[3].position, 6);
        QCOMPARE(window.state().recalculations, before + 1);
        QCOMPARE(Text(window, "lblBlaSkill"), QString("6"));
        QCOMPARE(Text(window, "lblBlaPts"), QString("20"));
        QCOMPARE(Text(window, "lblBlaPct"), QString("86"));
        QCOMPARE(Text(window, "lblPointsLeft"), QString("3"));
        QCOMPARE(Text(window, "lblBladesStyles"), QString("Blades styles 1->3"));
    }

    void stateDrivenSliderMoveIsNotTakenAsAUserMove() {
        // Level 10, Regrowth to 10, then level 6: the lowered maximum moves
        // Regrowth to 6, and only the core's own nested run recalculates it.
        PlannerWindow& window = open();
        choose(10);
        QSlider& regrowth = slider("sldRegrowth");
        regrowth.setFocus();
        // End goes to the slider's maximum, which is 10 at this level with nothing else bought.
        QTest::keyClick(&regrowth, Qt::Key_End);
        QCOMPARE(regrowth.value(), 10);

        // A copy of the window's state on which the same change is made through the core alone. It
        // must be taken before choose(6), so that both start from the same plan and the same
        // count.
        PlannerState replay = window.state();
        const std::uint64_t before = replay.recalculations;
        // ChangeLevel takes the index in the list, not the level: 0 stands for level 6.
        ChangeLevel(replay, 0);
        // The five lines and, nested, the cut line once more.
        QCOMPARE(replay.recalculations - before, std::uint64_t{6});
        choose(6);
        QCOMPARE(window.state().level, 6);
        // The decisive check. Lowering the maximum makes the slider itself report a new value; if
        // the window took that for a user's move, its count would run ahead of the replay's.
        QCOMPARE(window.state().recalculations, replay.recalculations);
        QCOMPARE(regrowth.value(), 6);
        QCOMPARE(regrowth.maximum(), 6);
        QCOMPARE(Text(window, "lblRegPts"), QString("20"));
        QCOMPARE(Text(window, "lblRegPct"), QString("86"));
        QCOMPARE(Text(window, "lblPointsLeft"), QString("3"));
        QCOMPARE(Text(window, "lblRegSpells"), QString("Major Resurgance(1), Chant of Healing(1)"));
        // Regrowth at 6 leaves 3 of the 23 points. Nurture level 2 costs 2 of them, and level 3
        // would take 5, so its slider now ends at 2.
        QCOMPARE(slider("sldNurture").maximum(), 2);
    }

    // A plan may go over budget by a jump to the end of a slider. Level 50 gives 1893 points;
    // Regrowth at 50 costs 1274 and leaves 619, yet Music may still go to 35 for 629, which ends
    // at -10.
    void overBudgetPlanShowsInRed() {
        PlannerWindow& window = open();
        choose(50);
        // The order counts, since End stops at the maximum of that moment. Regrowth goes first and
        // reaches 50; Music then finds fewer points and ends at 35.
        for (const char* name : {"sldRegrowth", "sldMusic"}) {
            slider(name).setFocus();
            QTest::keyClick(&slider(name), Qt::Key_End);
        }
        QCOMPARE(Text(window, "lblPointsLeft"), QString("-10"));
        QCOMPARE(TextColour(window, "lblPointsLeft"), 255u);
        QCOMPARE(Text(window, "lblMusPts"), QString("629"));
        QCOMPARE(Text(window, "lblMusPct"), QString("33"));
        // Only points left turns red here: Music's 33 percent is no overrun of its own, so its
        // label stays black (0), while 255 is the red of the warning.
        QCOMPARE(TextColour(window, "lblMusPct"), 0u);
        // With nothing left to spend, an untouched line cannot move off 1, but Regrowth keeps its
        // maximum of 50, the level it already holds.
        QCOMPARE(slider("sldNurture").maximum(), 1);
        QCOMPARE(slider("sldRegrowth").maximum(), 50);
        // The arrow key moves by one spec level.
        QTest::keyClick(&slider("sldMusic"), Qt::Key_Left);
        // Stepping from 35 to 34 gives back the 35 points of that last level: -10 becomes 25, and
        // the colour returns to black.
        QCOMPARE(Text(window, "lblMusSkill"), QString("34"));
        QCOMPARE(Text(window, "lblPointsLeft"), QString("25"));
        QCOMPARE(TextColour(window, "lblPointsLeft"), 0u);
    }

    void explanationBoxOpensTheMessage() {
        PlannerWindow& window = open();
        QString title, text;
        // Starts as an icon the box must not have, so the comparison below cannot pass on a value
        // that was never filled in.
        QMessageBox::Icon icon = QMessageBox::Warning;
        QMessageBox::StandardButtons buttons;
        // The click opens a modal box that blocks until it is closed, so its properties are read
        // in the second lambda while it is up and kept for the checks afterwards.
        const bool opened = WithNextModal(
            [&] { QTest::mouseClick(Control<QLabel>(window, "lblRegSpells"), Qt::LeftButton); },
            [&](QWidget& modal) {
                // The cast to a reference throws if the modal window is something other than a
                // message box, so an unexpected window cannot be mistaken for the explanation.
                auto& box = dynamic_cast<QMessageBox&>(modal);
                title = box.windowTitle();
                text = box.text();
                icon = box.icon();
                buttons = box.standardButtons();
            });
        QVERIFY(opened);
        QCOMPARE(title, QString("Bard - Regrowth"));
        // The text is compared letter by letter, including the spelling 'Reconsitution', so a
        // change to the wording in the class data has to be made here too.
        QCOMPARE(text, QString("'Major' spells are heals\n'of Healing' songs are group regeneration\n"
                               "'Reconsitution' spells are death-resurrecting spells\n'of Health' spells are group heals"));
        QCOMPARE(icon, QMessageBox::NoIcon);
        QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // Reading an explanation leaves the plan as it was, with all 23 points unspent.
        QCOMPARE(Text(window, "lblPointsLeft"), QString("23"));
    }

    void boxWithoutExplanationDoesNothing() {
        if (!FindClass("Warden")) QSKIP("no class with a box that has no explanation");
        PlannerWindow& window = open("Warden");
        choose(15);
        // Shows that the box has text at level 15, so it is the missing explanation, and not an
        // empty box, that keeps the message away. In this class the control named lblMusicSpells
        // belongs to the Parry line.
        QCOMPARE(Text(window, "lblMusicSpells"), QString("Parry"));
        const bool opened =
            WithNextModal([&] { QTest::mouseClick(Control<QLabel>(window, "lblMusicSpells"), Qt::LeftButton); },
                          [](QWidget&) {});
        QVERIFY(!opened);
    }

    // The Warden's Parry line opens at level 15. Below that its slider is disabled and the line
    // counts as level 1, but the thumb keeps its position, so going back up restores the plan
    // without the user setting it again.
    void disabledGateSliderKeepsItsThumb() {
        if (!FindClass("Warden")) QSKIP("no gated class built in");
        PlannerWindow& window = open("Warden");
        choose(15);
        slider("sldMusic").setFocus();
        // Four steps to the right take the line from 1 to 5, for 2+3+4+5 = 14 points.
        for (int i = 0; i < 4; ++i) QTest::keyClick(&slider("sldMusic"), Qt::Key_Right);
        QCOMPARE(Text(window, "lblMusPts"), QString("14"));
        click("cmdLevelDown");
        QVERIFY(!slider("sldMusic").isEnabled());
        QCOMPARE(slider("sldMusic").value(), 5);
        QCOMPARE(Text(window, "lblMusSkill"), QString("1"));
        // All 147 points of level 14 are free, because the closed line's 14 are not counted. Back
        // at level 15 they are charged again, which leaves 155.
        QCOMPARE(Text(window, "lblPointsLeft"), QString("147"));
        click("cmdLevelUp");
        QCOMPARE(Text(window, "lblMusSkill"), QString("5"));
        QCOMPARE(Text(window, "lblPointsLeft"), QString("155"));
    }

    // What a screen reader reads: each value box names its line and carries
    // its value and its warning, after every kind of change.
    void accessibleNamesCarryTheValues_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("steps");
        // "objectName=spoken name", or "objectName#description" for what a
        // slider says besides its name.
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("fresh Bard") << "Bard" << QStringList{}
            << QStringList{"lblPointsLeft=Points left: 23", "lblTotalPoints=Total points: 23",
                           "lblRegSkill=Regrowth spec level: 1", "lblRegPts=Regrowth points used: 0",
                           "lblRegPct=Regrowth percent of total: 0", "lblRegSpells=Regrowth abilities: none",
                           "lblMusicSpells=Music abilities: Concussive Shout(1)", "sldRegrowth=Regrowth",
                           "cmbLevel=Character level", "Text1=Points per level", "cmdLevelDown=Level down",
                           "cmdLevelUp=Level up"};
        // The row covers the spoken form of the red colour: 1893 - 1274 - 629 = -10, and the words
        // "(over budget)" tell a listener what the colour tells the eye. The next row goes one
        // Music level back and checks that the words disappear.
        QTest::newRow("Bard over budget") << "Bard" << QStringList{"50", "Regrowth=50", "Music=35"}
            << QStringList{"lblPointsLeft=Points left: -10 (over budget)", "lblTotalPoints=Total points: 1893",
                           "lblRegSkill=Regrowth spec level: 50", "lblRegPts=Regrowth points used: 1274",
                           "lblRegPct=Regrowth percent of total: 67",
                           "lblMusicSpells=Music abilities: Concussive Shriek(7), Befuddling Ballad(6), "
                           "Captivate Multitude(4)"};
        QTest::newRow("back within budget") << "Bard" << QStringList{"50", "Regrowth=50", "Music=35", "Music=34"}
            << QStringList{"lblPointsLeft=Points left: 25", "lblMusSkill=Music spec level: 34"};
        // Going from level 20 down to 6 leaves this line at 19, where the Bard's Regrowth is cut
        // to the new level. With 20 points in total and -169 left, 189 are spent, so the share
        // passes 100 percent and carries a warning of its own.
        QTest::newRow("caster share over 100") << "Eldritch" << QStringList{"20", "Void Mastery=19", "6"}
            << QStringList{"lblMusPct=Void Mastery percent of total: 944 (over 100 percent)",
                           "lblPointsLeft=Points left: -169 (over budget)", "lblTotalPoints=Total points: 20",
                           "lblMusSkill=Void Mastery spec level: 19", "sldMusic=Void Mastery"};
        // The spec level is spoken as 1 although the thumb stands at 5, and the reason is spoken
        // with it. The slider's description carries the same words, so the reason is heard from
        // either control.
        QTest::newRow("closed line counts as 1") << "Warden" << QStringList{"15", "Parry=5", "14"}
            << QStringList{"lblMusSkill=Parry spec level: 1, closed: opens at character level 15",
                           "sldMusic#Parry spec level: 1, closed: opens at character level 15",
                           "lblMusPts=Parry points used: 0", "lblMusicSpells=Parry abilities: none",
                           "lblPointsLeft=Points left: 147"};
        QTest::newRow("open again at its level") << "Warden" << QStringList{"15", "Parry=5"}
            << QStringList{"lblMusSkill=Parry spec level: 5",
                           "sldMusic#Parry spec level: 5, points used: 14, points left: 155"};
    }
    void accessibleNamesCarryTheValues() {
        QFETCH(QString, className);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, expected);
        if (!FindClass(className.toStdString())) QSKIP("class not built in");
        // The pointer from qPrintable lives only until the end of this statement, which is long
        // enough because open() uses it just to look the class up.
        PlannerWindow& window = open(qPrintable(className));
        play(steps);
        for (const QString& entry : expected) {
            // Object names hold neither '=' nor '#': the first of them splits.
            const qsizetype split = entry.indexOf(QRegularExpression("[=#]"));
            QWidget* control = Control<QWidget>(window, entry.left(split));
            // The separator decides what is compared: '=' the spoken name, '#' the description.
            // Each expected entry therefore has to hold one of the two signs.
            QCOMPARE(entry[split] == '#' ? control->accessibleDescription() : spokenName(control), entry.mid(split + 1));
        }
        // Every control says something, and each slider's value is the
        // position the state holds.
        for (QWidget* control : window.findChildren<QWidget*>()) {
            // Only the kinds of control a user reads or operates need a spoken name; frames,
            // viewports and other helper widgets are passed over.
            if (!qobject_cast<QLabel*>(control) && !qobject_cast<QSlider*>(control) &&
                !qobject_cast<QPushButton*>(control) && !qobject_cast<QComboBox*>(control) &&
                !qobject_cast<QLineEdit*>(control))
                continue;
            QVERIFY2(!spokenName(control).isEmpty(), qPrintable(control->objectName()));
        }
        const auto& lines = window.state().profile->lines;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The caption is a view that need not end in a zero byte, so its length is passed
            // along with its data.
            QAccessibleInterface* line = sliderNamed(QString::fromUtf8(lines[i].caption.data(), qsizetype(lines[i].caption.size())));
            QVERIFY(line);
            // Compared with the position, not the spec level in force. The two differ for a closed
            // line: Parry below level 15 has position 5 and counts as 1.
            QCOMPARE(line->valueInterface()->currentValue().toInt(), window.state().lines[i].position);
        }
    }

    // What a screen reader sees of the window's structure: the window is a
    // window named by its caption, the line block a named group, a box that
    // explains its line says how to open the explanation, a slider says its
    // line's level and points, and the "/" between points left and total is
    // not read at all.
    void assistiveTechnologySeesTheStructure_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("control");  // an object name, or "text:" and a label's text
        QTest::addColumn<int>("role");         // -1: hidden from assistive technology
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const QStringList none;
        QTest::newRow("the window") << "Bard" << none << "frmBard" << int(QAccessible::Window)
                                    << "Bard Skills Calculator" << "";
        QTest::newRow("a caster window") << "Druid" << none << "frmDruid" << int(QAccessible::Window)
                                         << "Druid Skills Calculator" << "";
        QTest::newRow("the line block") << "Bard" << none << "fraStats" << int(QAccessible::Grouping)
                                        << "Specialization lines" << "";
        QTest::newRow("a box that explains") << "Bard" << none << "lblRegSpells" << int(QAccessible::StaticText)
                                             << "Regrowth abilities: none"
                                             << "Click, or press F1 on the Regrowth slider, for an explanation";
        QTest::newRow("a box that does not") << "Warden" << none << "lblMusicSpells" << int(QAccessible::StaticText)
                                             << "Parry abilities: none" << "";
        // This header has to be found by its text, since the row gives no object name. Its spoken
        // name is the full phrase instead of the bare sign.
        QTest::newRow("the % header") << "Bard" << none << "text:%" << int(QAccessible::StaticText)
                                      << "Percent of total" << "";
        QTest::newRow("the / between points") << "Bard" << none << "Label17" << -1 << "" << "";
        QTest::newRow("a fresh slider") << "Bard" << none << "sldRegrowth" << int(QAccessible::Slider) << "Regrowth"
                                        << "Regrowth spec level: 1, points used: 0, points left: 23";
        QTest::newRow("a slider over budget") << "Bard" << QStringList{"50", "Regrowth=50", "Music=35"} << "sldMusic"
                                              << int(QAccessible::Slider) << "Music"
                                              << "Music spec level: 35, points used: 629, points left: -10 (over budget)";
        // Only Regrowth changes in this row, yet the description of Blades must follow, because it
        // ends with the points left: 73 at level 10 less 14 for Regrowth at 5 is 59.
        QTest::newRow("another line's slider follows") << "Bard" << QStringList{"10", "Regrowth=5"} << "sldBlades"
                                                       << int(QAccessible::Slider) << "Blades"
                                                       << "Blades spec level: 1, points used: 0, points left: 59";
    }
    void assistiveTechnologySeesTheStructure() {
        QFETCH(QString, className);
        QFETCH(QStringList, steps);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, description);
        if (!FindClass(className.toStdString())) QSKIP("class not built in");
        PlannerWindow& window = open(qPrintable(className));
        play(steps);
        QWidget* widget = &window;
        if (control.startsWith("text:")) {
            const auto labels = window.findChildren<QLabel*>();
            const auto found = std::find_if(labels.begin(), labels.end(),
                                            [&](QLabel* label) { return label->text() == control.mid(5); });
            QVERIFY(found != labels.end());
            widget = *found;
        } else if (control != window.objectName()) {
            // Reached for controls inside the window. When the row names the window itself, the
            // pointer set above already is the right one.
            widget = Control<QWidget>(window, control);
        }
        QAccessibleInterface* seen = QAccessible::queryAccessibleInterface(widget);
        QAccessibleInterface* parent = seen->parent();
        if (role < 0) {
            // A widget can still have an interface when asked for directly, so hiding is tested
            // from the parent's side: the parent must not list it as a child.
            QCOMPARE(parent->indexOfChild(seen), -1);
        } else {
            QCOMPARE(int(seen->role()), role);
            QCOMPARE(seen->text(QAccessible::Name), name);
            QCOMPARE(seen->text(QAccessible::Description), description);
            // Goes from child to index and back, so that a reader walking the tree arrives at the
            // same element. The window itself is left out, as its parent lies outside what is
            // tested here.
            if (widget != &window) QCOMPARE(parent->child(parent->indexOfChild(seen)), seen);
        }
        // The window and the block list each of their children once, and
        // none that is hidden.
        for (QAccessibleInterface* container : {QAccessible::queryAccessibleInterface(&window),
                                                QAccessible::queryAccessibleInterface(Control<QWidget>(window, "fraStats"))}) {
            for (int i = 0; i < container->childCount(); ++i) {
                QAccessibleInterface* child = container->child(i);
                QVERIFY(child);
                // A child listed twice would report its first index at the second place as well,
                // so this equality shows that each is listed once and that both directions agree.
                QCOMPARE(container->indexOfChild(child), i);
                QVERIFY(child->object() != Control<QWidget>(window, "Label17"));
            }
        }
    }

    // F1 on a focused slider and a screen reader's press of the line's box
    // open the same message as a click on the box, and nothing where the box
    // has no explanation (which then offers no press).
    void f1OnASliderExplainsItsLine_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("sliderName");
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<QString>("title");  // empty: nothing opens
        QTest::newRow("Bard Regrowth") << "Bard" << "sldRegrowth" << "lblRegSpells" << "Bard - Regrowth";
        QTest::newRow("Bard Blunts") << "Bard" << "sldBlunts" << "lblBluntsStyles" << "Bard - Blunts";
        QTest::newRow("Warden Parry has none") << "Warden" << "sldMusic" << "lblMusicSpells" << "";
    }
    void f1OnASliderExplainsItsLine() {
        QFETCH(QString, className);
        QFETCH(QString, sliderName);
        QFETCH(QString, boxName);
        QFETCH(QString, title);
        if (!FindClass(className.toStdString())) QSKIP("class not built in");
        PlannerWindow& window = open(qPrintable(className));
        // Level 20 is above the Warden's opening level for Parry, so that slider is enabled and
        // can take the focus and the key.
        choose(20);
        const PlannerState before = window.state();
        // Runs an action and returns "title|text" of the message it opened, or an empty text when
        // none opened. One string lets key, click and press be compared in a single step, and the
        // case with no message needs no special handling.
        auto shown = [&](const std::function<void()>& action) {
            QString seen;
            WithNextModal(action, [&](QWidget& modal) {
                seen = modal.windowTitle() + '|' + dynamic_cast<QMessageBox&>(modal).text();
                // A screen reader reads the text with the title.
                QCOMPARE(modal.accessibleDescription(), dynamic_cast<QMessageBox&>(modal).text());
            });
            return seen;
        };
        QSlider& line = slider(qPrintable(sliderName));
        line.setFocus();
        const QString byKey = shown([&] { QTest::keyClick(&line, Qt::Key_F1); });
        const QString byClick =
            shown([&] { QTest::mouseClick(Control<QLabel>(window, boxName), Qt::LeftButton); });
        QCOMPARE(byKey, byClick);
        // The part before the first '|' is the title. For an empty result it is empty too, which
        // matches the Warden row.
        QCOMPARE(byKey.section('|', 0, 0), title);

        QAccessibleActionInterface* box =
            QAccessible::queryAccessibleInterface(Control<QLabel>(window, boxName))->actionInterface();
        QVERIFY(box);
        // The interface exists for both kinds of box; what differs is whether it offers a press. A
        // box with no explanation must not announce an action that would do nothing.
        QCOMPARE(box->actionNames().contains(QAccessibleActionInterface::pressAction()), !title.isEmpty());
        if (!title.isEmpty()) {
            // The press opens the message once the screen reader's call has
            // returned: watch for it until it shows.
            QString byPress;
            QTimer watch;
            // The message runs its own event loop, in which this timer keeps firing. It notes the
            // text and closes the box; without that the box would wait for a user and the test
            // would hang.
            connect(&watch, &QTimer::timeout, [&] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    byPress = modal->windowTitle() + '|' + dynamic_cast<QMessageBox&>(*modal).text();
                    modal->close();
                }
            });
            watch.start(10);
            box->doAction(QAccessibleActionInterface::pressAction());
            // Waits with events running, because the message opens only after doAction has
            // returned.
            QTRY_VERIFY(!byPress.isEmpty());
            QCOMPARE(byPress, byClick);
        }
        // Looking up an explanation by any of the three ways must neither recalculate nor move the
        // slider.
        QCOMPARE(window.state().recalculations, before.recalculations);
        QCOMPARE(line.value(), 1);
    }

    // Each slider says what limits it now and points left what it is made
    // of, kept up to date by every change.
    void tooltipsSayWhatLimitsEachSlider_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("sliderName");
        QTest::addColumn<QString>("sliderTip");
        QTest::addColumn<QString>("pointsLeftTip");
        QTest::newRow("capped at the level") << "Bard" << QStringList{"40"} << "sldRegrowth"
            << "At most the character level (40)" << "Earned at level 40: 1213 points. Spent: 0.";
        // Regrowth leaves 1893 - 1274 = 619 points, and Music at 35 costs 629, hence the 10 points
        // over that the tip announces.
        QTest::newRow("points bind") << "Bard" << QStringList{"50", "Regrowth=50"} << "sldMusic"
            << "At most 35: the points left allow up to here, and a jump this far may end 10 points over"
            << "Earned at level 50: 1893 points. Spent: 1274.";
        QTest::newRow("over budget") << "Bard" << QStringList{"50", "Regrowth=50", "Music=35"} << "sldNurture"
            << "At most 1, its level now: the plan is 10 points over budget, so nothing more can be bought"
            << "Earned at level 50: 1893 points. Spent: 1903.";
        // The spent sum is 0 although the thumb stands at 5, in agreement with the tip that says a
        // closed line is not counted.
        QTest::newRow("closed and not counted") << "Warden" << QStringList{"15", "Parry=5", "14"} << "sldMusic"
            << "Opens at character level 15; its points are not counted while it is closed"
            << "Earned at level 14: 147 points. Spent: 0.";
        // An empty last column means that the row gives no wording for points left; that tooltip
        // is then compared only with the core's text.
        QTest::newRow("half the level") << "Nightshade" << QStringList{"40"} << "sldBlunts"
            << "At most half the character level (20)" << "";
    }
    void tooltipsSayWhatLimitsEachSlider() {
        QFETCH(QString, className);
        QFETCH(QStringList, steps);
        QFETCH(QString, sliderName);
        QFETCH(QString, sliderTip);
        QFETCH(QString, pointsLeftTip);
        if (!FindClass(className.toStdString())) QSKIP("class not built in");
        PlannerWindow& window = open(qPrintable(className));
        play(steps);
        QCOMPARE(slider(qPrintable(sliderName)).toolTip(), sliderTip);
        if (!pointsLeftTip.isEmpty()) QCOMPARE(Control<QLabel>(window, "lblPointsLeft")->toolTip(), pointsLeftTip);
        const PlannerState& state = window.state();
        // The literal texts above cover one slider per row. From here on all tooltips of the
        // window are compared with the core's texts, which catches a slider that the last change
        // should have updated but did not.
        QCOMPARE(Control<QLabel>(window, "lblPointsLeft")->toolTip(), QString::fromStdString(PointsLeftTooltip(state)));
        for (std::size_t i = 0; i < state.lines.size(); ++i) {
            const std::string_view name = state.profile->lines[i].sliderName;
            QCOMPARE(slider(std::string(name).c_str()).toolTip(), QString::fromStdString(SliderLimitText(state, i)));
        }
    }

    // While the thumb is held, a tip beside it shows the spec level under it
    // and its cost; nothing is recalculated before the release. At the end
    // of the track there is no room right of the thumb before the row's
    // spec-level box, so the tip stands left of the thumb.
    void dragPreviewShowsLevelAndCostBesideTheThumb() {
        PlannerWindow& window = open();
        choose(50);
        QSlider& music = slider("sldMusic");
        const std::uint64_t before = window.state().recalculations;
        QString shown;
        QRect tip;
        // The tip goes away on release, so its text and place are copied while the thumb is held
        // and judged after the drag.
        DragThumbToEnd(music, [&] {
            shown = QToolTip::isVisible() ? QToolTip::text() : QString();
            tip = ShownTip();
            QCOMPARE(window.state().recalculations, before);
            QCOMPARE(Text(window, "lblMusSkill"), QString("1"));
        });
        // The preview shows 50 and its price while the row's own label still shows 1, so it is
        // worked out without changing the plan.
        QCOMPARE(shown, QString("50: 1274 points"));
        // Read after the release, when the thumb still stands at the end of the track. The
        // rectangle is turned into screen coordinates to match the tip's.
        const QRect thumb(music.mapToGlobal(ThumbRect(music).topLeft()), ThumbRect(music).size());
        const QLabel& skillBox = *Control<QLabel>(window, "lblMusSkill");
        QVERIFY2(!tip.intersects(QRect(skillBox.mapToGlobal(QPoint(0, 0)), skillBox.size())),
                 "the tip covers the spec-level box");
        // Beside means entirely to the left with a gap of less than 40 pixels; QRect's right() is
        // the last column inside the rectangle. The exact distance is pinned in previewTipPlace.
        QVERIFY2(tip.right() < thumb.left() && tip.right() > thumb.left() - 40, "the tip is not beside the thumb");
        QCOMPARE(tip.top(), thumb.top());
        QVERIFY(!QToolTip::isVisible());
        QCOMPARE(window.state().recalculations, before + 1);
        QCOMPARE(Text(window, "lblMusSkill"), QString("50"));
    }

    // The preview's place: right of the thumb where that leaves the box
    // clear, else left of it; level with the thumb either way.
    void previewTipPlace_data() {
        QTest::addColumn<QRect>("thumb");
        QTest::addColumn<QSize>("tip");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QPoint>("place");
        const QRect box(400, 100, 25, 17);
        // The tip starts 2 pixels after the thumb: 100 + 11 + 2 = 113.
        QTest::newRow("room on the right") << QRect(100, 100, 11, 17) << QSize(90, 20) << box << QPoint(113, 100);
        // The two rows here mark the border. From 310 a tip 90 wide ends in column 399, just
        // before the box at 400. With the thumb one pixel further it would reach 400, so it goes
        // to the left: 298 - 2 - 90 = 206.
        QTest::newRow("ends just before the box") << QRect(297, 100, 11, 17) << QSize(90, 20) << box << QPoint(310, 100);
        QTest::newRow("would touch the box") << QRect(298, 100, 11, 17) << QSize(90, 20) << box << QPoint(206, 100);
        QTest::newRow("thumb at the end") << QRect(370, 100, 11, 17) << QSize(90, 20) << box << QPoint(278, 100);
        // With the box 24 pixels lower, the tip at 383 crosses its columns but not its rows, so it
        // may stay on the right. The test is for real overlap, not for horizontal distance alone.
        QTest::newRow("box on another row") << QRect(370, 100, 11, 17) << QSize(90, 20) << box.translated(0, 24)
                                            << QPoint(383, 100);
    }
    void previewTipPlace() {
        QFETCH(QRect, thumb);
        QFETCH(QSize, tip);
        QFETCH(QRect, box);
        QFETCH(QPoint, place);
        QCOMPARE(PreviewTipPlace(thumb, tip, box), place);
    }

    // Shift+F1 shows the focused slider's tooltip below it, and from any
    // other control that of points left; the next key takes it away.
    void shiftF1ShowsTheTooltipFromTheKeyboard_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("owner");  // the control whose tooltip shows
        QTest::newRow("a slider") << "sldNurture" << "sldNurture";
        QTest::newRow("the level field") << "cmbLevel" << "lblPointsLeft";
        QTest::newRow("the + button") << "cmdLevelUp" << "lblPointsLeft";
    }
    void shiftF1ShowsTheTooltipFromTheKeyboard() {
        QFETCH(QString, focus);
        QFETCH(QString, owner);
        PlannerWindow& window = open();
        play({"6", "Regrowth=3"});
        QWidget& target = *Control<QWidget>(window, focus);
        target.setFocus();
        // Makes sure that the tip seen below comes from the key and is not left over from the
        // steps before.
        QVERIFY(!QToolTip::isVisible());
        QTest::keyClick(&target, Qt::Key_F1, Qt::ShiftModifier);
        QWidget& tipOwner = *Control<QWidget>(window, owner);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tipOwner.toolTip());
        QVERIFY(!QToolTip::text().isEmpty());
        const QRect tip = ShownTip();
        // The tip's corner is 2 pixels below the lower left corner of the control that owns the
        // text, which need not be the control with the focus.
        QCOMPARE(tip.topLeft(), tipOwner.mapToGlobal(QPoint(0, tipOwner.height() + 2)));
        QCOMPARE(window.state().level, 6);  // the keys chose nothing
        QCOMPARE(window.state().lines[1].position, 1);
        QTest::keyClick(&target, Qt::Key_Shift);
        QVERIFY(QToolTip::isVisible());  // a modifier alone leaves it
        QTest::keyClick(&target, Qt::Key_Escape);
        // Waits instead of checking at once, because QToolTip may hide its label with a short
        // delay.
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // No label of any class window cuts its text: captions, fixed labels and
    // values on one line unless the label wraps, and every ability text of
    // every table within its box.
    void everyTextFitsItsControl() {
        // Collects all misfits of all classes and reports them together at the end, so one run
        // shows the full list instead of stopping at the first.
        QStringList cut;
        for (const ClassEntry& entry : Catalogue()) {
            PlannerWindow window(entry, nullptr);
            const QString className = QString::fromUtf8(entry.profile->name.data(), qsizetype(entry.profile->name.size()));
            for (QLabel* label : window.findChildren<QLabel*>()) {
                // The title is left out of the measurement, and an empty label has nothing to cut.
                if (label->objectName() == "lblTitle" || label->text().isEmpty()) continue;
                const QFontMetrics metrics(label->font());
                const QRect room = label->contentsRect();
                const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
                // The text is laid out in the label's real width with practically unlimited
                // height, so the result is the room it needs, not the room it has. Without word
                // wrap a long text shows up as too wide; with it, as too high.
                const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 10000), flags, label->text());
                // Text layout rounds every line up to whole pixels; one pixel
                // row of the last line's descent may go.
                if (needed.width() > room.width() || needed.height() - 1 > room.height())
                    cut << (QString("%1: \"%2\" needs %3x%4, has %5x%6")
                                         .arg(className, label->text())
                                         .arg(needed.width()).arg(needed.height())
                                         .arg(room.width()).arg(room.height()));
            }
            for (const SpecLine& spec : entry.profile->lines) {
                // A line may have no ability table, and then there are no texts to try.
                if (!spec.abilityTable) continue;
                auto* box = Control<QLabel>(window, QString::fromUtf8(spec.boxName.data(), qsizetype(spec.boxName.size())));
                const QFontMetrics metrics(box->font());
                const QRect room = box->contentsRect();
                // The loop above sees only the texts of a fresh window. Here each spec level from
                // 1 to 50 is looked up directly, which covers long ability lists that appear only
                // late in a plan.
                for (int skill = 1; skill <= 50; ++skill) {
                    const QString text = QString::fromStdString(LookupAbility(*spec.abilityTable, skill));
                    const QRect needed = metrics.boundingRect(QRect(0, 0, room.width(), 10000), Qt::TextWordWrap, text);
                    // The same allowance of one pixel row as for the labels above.
                    if (needed.height() - 1 > room.height())
                        cut << (QString("%1 %2 at %3: \"%4\" needs %5 high, has %6")
                                             .arg(className, box->objectName()).arg(skill).arg(text)
                                             .arg(needed.height()).arg(room.height()));
                }
            }
        }
        cut.removeDuplicates();
        if (!cut.isEmpty()) QFAIL(qPrintable(cut.join('\n')));
    }

    // Checks the first display of each class in the catalogue against its own state, so that a
    // class whose profile names a wrong control is found without a test of its own. The windows
    // are not shown; the values must be in place once the constructor has run.
    void everyClassWindowShowsItsStateOnOpening() {
        for (const ClassEntry& entry : Catalogue()) {
            const QString name = QString::fromUtf8(entry.profile->name.data(), qsizetype(entry.profile->name.size()));
            PlannerWindow window(entry, nullptr);
            const PlannerState& state = window.state();
            QCOMPARE(window.objectName(), "frm" + name);
            QCOMPARE(Text(window, "lblTotalPoints"), QString::fromStdString(state.totalText));
            for (std::size_t i = 0; i < state.lines.size(); ++i) {
                const SpecLine& spec = entry.profile->lines[i];
                auto* sliderControl = Control<QSlider>(window, QString::fromUtf8(spec.sliderName.data(), qsizetype(spec.sliderName.size())));
                QCOMPARE(sliderControl->maximum(), state.lines[i].maximum);
                QCOMPARE(sliderControl->isEnabled(), state.lines[i].enabled);
                QCOMPARE(Text(window, QString::fromUtf8(spec.boxName.data(), qsizetype(spec.boxName.size()))),
                         QString::fromStdString(state.lines[i].abilityText));
            }
        }
    }
};

// Supplies main() with the application object that widgets need. The moc file included below it is
// required because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(PlannerWindowTest)
#include "tst_planner_window.moc"
