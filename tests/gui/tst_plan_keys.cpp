// SPDX-License-Identifier: GPL-3.0-or-later
// The plan keys of a class window: copying its code and its table, pasting a
// code (good, bad, and into the level field), and undo and redo over the
// window's own history. The keys must work wherever the focus is, and every
// value the window shows after them must be the state's.
#include "GuiTestSupport.h"
#include "PlanCode.h"
#include "PlanCodes.h"
#include "PlanTable.h"
#include "PlannerWindow.h"
#include "UndoHistory.h"
#include "frmMain.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>
#include <random>

using namespace skillcalc;
using namespace skillcalc::testing;

namespace {

const ClassEntry& Class(const QString& name) {
    const ClassEntry* entry = FindClass(name.toStdString());
    if (!entry) qFatal("class %s is not built in", qPrintable(name));
    return *entry;
}

// Where the focus is when a key is pressed, by control name; "" for the first
// slider of the window.
QWidget& FocusTarget(const QWidget& window, const QString& name, const ClassProfile& profile) {
    return *Control<QWidget>(window, name.isEmpty() ? Q(profile.lines.front().sliderName) : name);
}

}  // namespace

class PlanKeysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<PlannerWindow> m_window;
    std::unique_ptr<frmMain> m_picker;

    PlannerWindow& open(const QString& className = "Bard") {
        m_window = std::make_unique<PlannerWindow>(Class(className), nullptr);
        m_window->show();
        Activate(*m_window);
        return *m_window;
    }
    frmMain& openPicker() {
        m_picker = std::make_unique<frmMain>();
        m_picker->show();
        Activate(*m_picker);
        return *m_picker;
    }
    QComboBox& level() { return *Control<QComboBox>(*m_window, "cmbLevel"); }
    QSlider& slider(std::size_t line) {
        return *Control<QSlider>(*m_window, Q(m_window->state().profile->lines[line].sliderName));
    }
    // Chooses the level with the arrow keys in the level field, one entry
    // at a time. (The list's popup would take the window's activation away
    // on this platform, and with it the window's keys.)
    void choose(int newLevel) {
        level().setFocus();
        while (m_window->state().level != newLevel)
            QTest::keyClick(&level(), m_window->state().level < newLevel ? Qt::Key_Down : Qt::Key_Up);
    }
    // Presses a window key with the focus on `focus`.
    static void press(QWidget& focus, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
        focus.setFocus();
        QTest::keyClick(&focus, key, modifiers);
    }
    // Presses Ctrl+V with `text` on the clipboard; returns the text of the
    // message box it opened, or an empty text when none opened.
    QString paste(QWidget& focus, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        QString message;
        WithNextModal([&] { press(focus, Qt::Key_V); },
                      [&](QWidget& modal) { message = dynamic_cast<QMessageBox&>(modal).text(); });
        if (!message.isEmpty()) {
            // The message box took the activation; the window's keys need it back.
            Activate(*m_window);
        }
        return message;
    }

    // Every value the window shows is the state's.
    void verifyShowsState() {
        const PlannerWindow& window = *m_window;
        const PlannerState& state = window.state();
        QCOMPARE(Text(window, "lblPointsLeft"), Q(state.pointsLeftText));
        QCOMPARE(TextColour(window, "lblPointsLeft"), state.pointsLeftRed ? 255u : 0u);
        QCOMPARE(Text(window, "lblTotalPoints"), Q(state.totalText));
        if (state.selectedIndex >= 0) QCOMPARE(level().currentText(), Q(LevelEntryText(state.selectedIndex)));
        QCOMPARE(Control<QWidget>(window, "fraStats")->isEnabled(), state.blockEnabled);
        for (std::size_t i = 0; i < state.lines.size(); ++i) {
            const SpecLine& spec = state.profile->lines[i];
            const LineState& line = state.lines[i];
            QCOMPARE(slider(i).maximum(), line.maximum);
            QCOMPARE(slider(i).value(), line.position);
            QCOMPARE(slider(i).isEnabled(), line.enabled);
            QCOMPARE(Text(window, Q(spec.skillLabelName)), Q(line.skillText));
            QCOMPARE(Text(window, Q(spec.usedLabelName)), Q(line.usedText));
            QCOMPARE(Text(window, Q(spec.percentLabelName)), Q(line.percentText));
            QCOMPARE(TextColour(window, Q(spec.percentLabelName)), line.percentRed ? 255u : 0u);
            QCOMPARE(Text(window, Q(spec.boxName)), Q(line.abilityText));
        }
    }

private slots:
    void cleanup() {
        m_window.reset();
        m_picker.reset();
    }

    void copyPutsTheCodeOrTheTableOnTheClipboard_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<bool>("table");
        QTest::newRow("code from the level field") << "cmbLevel" << false;
        QTest::newRow("code from a slider") << "" << false;
        QTest::newRow("code from the + button") << "cmdLevelUp" << false;
        QTest::newRow("table from the level field") << "cmbLevel" << true;
        QTest::newRow("table from a slider") << "" << true;
    }
    void copyPutsTheCodeOrTheTableOnTheClipboard() {
        QFETCH(QString, focus);
        QFETCH(bool, table);
        PlannerWindow& window = open();
        choose(20);
        slider(0).setValue(10);
        QGuiApplication::clipboard()->clear();
        press(FocusTarget(window, focus, *window.state().profile), Qt::Key_C,
              table ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
        const QString copied = QGuiApplication::clipboard()->text();
        if (table) {
            QCOMPARE(copied, Q(PlanTable(window.state())));
            QVERIFY(copied.startsWith("Bard, level 20\n"));
        } else {
            QCOMPARE(copied, Q(WritePlanCode(window.state()).code.value()));
            QCOMPARE(copied, QString("Bard 20 Regrowth=10 Nurture=1 Music=1 Blades=1 Blunts=1"));
        }
        QCOMPARE(level().currentText(), QString("20"));  // the field took no key of its own
    }

    // A copied code pasted into a fresh window shows the same plan.
    void copiedCodePastedBackShowsTheSamePlan() {
        PlannerWindow& window = open("Warden");
        choose(16);
        slider(2).setValue(8);
        slider(3).setValue(12);
        press(slider(0), Qt::Key_C);
        const PlannerState copied = window.state();
        open("Warden");
        QCOMPARE(paste(slider(1), QGuiApplication::clipboard()->text()), QString());
        QVERIFY(SameShownState(m_window->state(), copied));
        verifyShowsState();
    }

    void pastedCodeIsOneStepThatUndoTakesBack() {
        PlannerWindow& window = open();
        choose(10);
        slider(1).setValue(5);
        const PlannerState before = window.state();
        const QString code = "Bard 30 Music=20 Regrowth=12";
        QCOMPARE(paste(slider(0), code), QString());
        QVERIFY(SameShownState(window.state(), *ReadPlanCode(code.toStdString()).state));
        verifyShowsState();
        press(level(), Qt::Key_Z);
        QVERIFY(SameShownState(window.state(), before));
        verifyShowsState();
        press(slider(2), Qt::Key_Y);
        QCOMPARE(window.state().level, 30);
        QCOMPARE(window.state().lines[2].skill, 20);
    }

    void badCodeChangesNothingAndSaysWhy_data() {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("text");
        QTest::newRow("not a code") << "" << "hello there";
        QTest::newRow("empty clipboard") << "" << "";
        QTest::newRow("unknown class") << "" << "Paladin 50";
        QTest::newRow("unknown line") << "cmdLevelDown" << "Bard 50 Healing=5";
        QTest::newRow("level above 50") << "" << "Bard 51";
        QTest::newRow("level below 6") << "" << "Bard 5 Regrowth=2";
        QTest::newRow("step refused") << "" << "Bard 6 Regrowth=40";
        QTest::newRow("open quote") << "" << "Bard 50 \"Regrowth=5";
        QTest::newRow("bad code in the level field") << "cmbLevel" << "Bard fifty";
        QTest::newRow("open quote in the level field") << "cmbLevel" << "Bard 20 \"Regrowth=5";
    }
    void badCodeChangesNothingAndSaysWhy() {
        QFETCH(QString, focus);
        QFETCH(QString, text);
        PlannerWindow& window = open();
        choose(15);
        slider(0).setValue(7);
        const PlannerState before = window.state();
        const QString message = paste(FocusTarget(window, focus, *window.state().profile), text);
        QCOMPARE(message, Q(ReadPlanCode(text.toStdString()).error));
        QVERIFY(!message.isEmpty());
        QVERIFY(SameShownState(window.state(), before));
        QCOMPARE(window.state().recalculations, before.recalculations);
        QCOMPARE(level().currentText(), QString("15"));
        verifyShowsState();
        // The refused paste left no step: undo takes back the slider move.
        press(slider(1), Qt::Key_Z);
        QCOMPARE(window.state().lines[0].position, 1);
    }

    void pasteInTheLevelField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("fieldText");  // empty: applied as a code
        QTest::addColumn<int>("expectedLevel");
        QTest::newRow("a number is typed text") << "12" << "12" << 10;
        QTest::newRow("words are typed text") << "hello there" << "hello there" << 10;
        QTest::newRow("an unknown class is typed text") << "Paladin 30" << "Paladin 30" << 10;
        QTest::newRow("a code is applied") << "Bard 30" << "" << 30;
        QTest::newRow("a code ignores case") << "bard 31 regrowth=5" << "" << 31;
    }
    void pasteInTheLevelField() {
        QFETCH(QString, text);
        QFETCH(QString, fieldText);
        QFETCH(int, expectedLevel);
        PlannerWindow& window = open();
        choose(10);
        const PlannerState before = window.state();
        level().lineEdit()->selectAll();
        QCOMPARE(paste(level(), text), QString());
        QCOMPARE(window.state().level, expectedLevel);
        if (fieldText.isEmpty()) {
            QCOMPARE(level().currentText(), QString::number(expectedLevel));
            verifyShowsState();
            return;
        }
        // Typed text: it stands in the field, no level is selected, nothing
        // is recalculated, and it is no step of its own.
        QCOMPARE(level().lineEdit()->text(), fieldText);
        QCOMPARE(window.state().selectedIndex, -1);
        QCOMPARE(window.state().recalculations, before.recalculations);
        press(level(), Qt::Key_Z);  // takes back the last level step
        QCOMPARE(window.state().level, 9);
    }

    // With the level list dropped down (Alt+Down) the keys go to its
    // entries; the plan keys still act on the plan. A copy leaves the list
    // open; a key that changes the plan closes it first.
    void planKeysWorkWithTheLevelListDroppedDown_data() {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<bool>("undoFirst");    // a step undone before the list opens
        QTest::addColumn<QString>("clipboard");  // "code" or "table": what the key copies; else what it pastes
        QTest::addColumn<int>("expectedLevel");
        QTest::addColumn<int>("expectedRegrowth");
        const auto ctrl = Qt::ControlModifier;
        const auto ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
        QTest::newRow("Ctrl+C copies the code") << QKeySequence(ctrl | Qt::Key_C) << false << "code" << 20 << 10;
        QTest::newRow("Ctrl+Shift+C copies the table") << QKeySequence(ctrlShift | Qt::Key_C) << false << "table" << 20 << 10;
        QTest::newRow("Ctrl+V applies a code") << QKeySequence(ctrl | Qt::Key_V) << false << "Bard 30 Music=20" << 30 << 1;
        QTest::newRow("Ctrl+Z undoes") << QKeySequence(ctrl | Qt::Key_Z) << false << "" << 20 << 1;
        QTest::newRow("Ctrl+Y redoes") << QKeySequence(ctrl | Qt::Key_Y) << true << "" << 20 << 10;
        QTest::newRow("Ctrl+Shift+Z redoes") << QKeySequence(ctrlShift | Qt::Key_Z) << true << "" << 20 << 10;
    }
    void planKeysWorkWithTheLevelListDroppedDown() {
        QFETCH(QKeySequence, key);
        QFETCH(bool, undoFirst);
        QFETCH(QString, clipboard);
        QFETCH(int, expectedLevel);
        QFETCH(int, expectedRegrowth);
        PlannerWindow& window = open();
        choose(20);
        slider(0).setValue(10);
        if (undoFirst) press(slider(1), Qt::Key_Z);
        const bool copies = clipboard == "code" || clipboard == "table";
        QGuiApplication::clipboard()->setText(copies ? QString("untouched") : clipboard);
        QTest::keyClick(&level(), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(level().view()->isVisible());
        // To the list's entry that has the focus, as the keyboard sends it.
        QTest::keyClick(static_cast<QWidget*>(nullptr), key[0].key(), key[0].keyboardModifiers());
        if (clipboard == "code") QCOMPARE(QGuiApplication::clipboard()->text(), Q(WritePlanCode(window.state()).code.value()));
        if (clipboard == "table") QCOMPARE(QGuiApplication::clipboard()->text(), Q(PlanTable(window.state())));
        QCOMPARE(level().view()->isVisible(), copies);
        QCOMPARE(window.state().level, expectedLevel);
        QCOMPARE(window.state().lines[0].position, expectedRegrowth);
        if (copies) QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
        QTRY_VERIFY(!level().view()->isVisible());
        QCOMPARE(window.state().level, expectedLevel);  // closing the list chose nothing
        verifyShowsState();
    }

    void pasteInTheLevelFieldGoesWhereTheCursorIs() {
        PlannerWindow& window = open();
        choose(10);
        level().lineEdit()->setCursorPosition(1);
        QCOMPARE(paste(level(), "5"), QString());
        QCOMPARE(level().lineEdit()->text(), QString("150"));
        QCOMPARE(window.state().selectedIndex, -1);
    }

    void emptyClipboardInTheLevelFieldChangesNothing() {
        PlannerWindow& window = open();
        choose(10);
        level().lineEdit()->selectAll();
        QCOMPARE(paste(level(), ""), QString());
        QCOMPARE(level().lineEdit()->text(), QString("10"));
        QCOMPARE(window.state().selectedIndex, 4);
    }

    // Random user actions, undone one by one back to the fresh plan and
    // redone one by one to the end, with the keys pressed from different
    // controls. Typed text and actions that change nothing are no steps.
    void undoAndRedoReplayRandomActions_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("Bard") << "Bard" << 1u;
        QTest::newRow("Warden") << "Warden" << 2u;
        QTest::newRow("Eldritch") << "Eldritch" << 3u;
        QTest::newRow("Nightshade") << "Nightshade" << 4u;
        QTest::newRow("Hero") << "Hero" << 5u;
    }
    void undoAndRedoReplayRandomActions() {
        QFETCH(QString, className);
        QFETCH(unsigned, seed);
        PlannerWindow& window = open(className);
        // The fresh plan, as typed text before the first step leaves it.
        PlannerState fresh = window.state();
        QString freshField = level().currentText();
        const std::size_t lines = fresh.lines.size();
        std::mt19937 random(seed);
        auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
        const Qt::Key sliderKeys[] = {Qt::Key_Right, Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_PageUp};
        int steps = 0;
        for (int action = 0; action < 150; ++action) {
            const PlannerState before = window.state();
            switch (pick(6)) {
            case 0: QTest::keyClick(&level(), pick(2) ? Qt::Key_Down : Qt::Key_Up); break;
            case 1: QTest::mouseClick(Control<QPushButton>(window, "cmdLevelDown"), Qt::LeftButton); break;
            case 2: QTest::mouseClick(Control<QPushButton>(window, "cmdLevelUp"), Qt::LeftButton); break;
            case 3: {
                QSlider& line = slider(static_cast<std::size_t>(pick(static_cast<int>(lines))));
                line.setFocus();
                QTest::keyClick(&line, sliderKeys[pick(5)]);
                break;
            }
            case 4: {
                const QString code = QString("%1 %2").arg(className).arg(kFirstLevel + pick(kLevelCount));
                QCOMPARE(paste(slider(0), code), QString());
                break;
            }
            default:
                level().setFocus();
                QTest::keyClicks(&level(), "x");
                QCOMPARE(window.state().selectedIndex, -1);
                if (steps == 0) {
                    fresh = window.state();
                    freshField = level().currentText();
                }
                continue;  // typed text: no step
            }
            if (!SameShownState(before, window.state())) ++steps;
        }
        const PlannerState end = window.state();
        QVERIFY(steps > 50);

        QWidget* focus[] = {&level(), &slider(0), Control<QWidget>(window, "cmdLevelUp")};
        for (int i = 0; i < steps; ++i) press(*focus[i % 3], Qt::Key_Z);
        QVERIFY(SameShownState(window.state(), fresh));
        QCOMPARE(level().currentText(), freshField);
        verifyShowsState();
        press(slider(0), Qt::Key_Z);  // nothing older
        QVERIFY(SameShownState(window.state(), fresh));

        for (int i = 0; i < steps; ++i) {
            if (i % 2)
                press(*focus[i % 3], Qt::Key_Y);
            else
                press(*focus[i % 3], Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QVERIFY(SameShownState(window.state(), end));
        verifyShowsState();
        press(level(), Qt::Key_Y);  // nothing newer
        QVERIFY(SameShownState(window.state(), end));
    }

    void newActionAfterUndoDropsTheRedo() {
        PlannerWindow& window = open();
        choose(20);
        slider(0).setValue(10);
        press(slider(1), Qt::Key_Z);
        QCOMPARE(window.state().lines[0].position, 1);
        QTest::mouseClick(Control<QPushButton>(window, "cmdLevelUp"), Qt::LeftButton);
        QCOMPARE(window.state().level, 21);
        press(slider(1), Qt::Key_Y);  // the undone move is gone
        QCOMPARE(window.state().lines[0].position, 1);
        QCOMPARE(window.state().level, 21);
        press(slider(1), Qt::Key_Z);
        QCOMPARE(window.state().level, 20);
    }

    // Ctrl+V in the picker, and of another class's code in a class window:
    // the class's window is shown where its button shows it, with the plan.
    void pasteShowsTheClassWindowWithThePlan_data() {
        QTest::addColumn<QString>("shownFirst");  // class window shown before the paste, or ""
        QTest::addColumn<QString>("code");
        QTest::newRow("in the picker") << "" << "Warden 20 Parry=10";
        QTest::newRow("in the picker, its window shown") << "Warden" << "Warden 20 Parry=10";
        QTest::newRow("another class in a class window") << "Bard" << "Druid 30 Nature=12";
    }
    void pasteShowsTheClassWindowWithThePlan() {
        QFETCH(QString, shownFirst);
        QFETCH(QString, code);
        frmMain& picker = openPicker();
        QWidget* target = &picker;
        if (!shownFirst.isEmpty()) {
            QTest::mouseClick(Control<QPushButton>(picker, "cmd" + shownFirst), Qt::LeftButton);
            target = picker.classWindow(shownFirst.toStdString());
            QTest::mouseClick(Control<QPushButton>(*target, "cmdLevelUp"), Qt::LeftButton);
        }
        const PlannerState expected = *ReadPlanCode(code.toStdString()).state;
        const QString className = Q(expected.profile->name);
        QGuiApplication::clipboard()->setText(code);
        Activate(*target);
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);

        PlannerWindow* shown = picker.classWindow(className.toStdString());
        QVERIFY(shown && shown->isVisible());
        const QRect frame = picker.frameGeometry();
        QCOMPARE(shown->pos(), QPoint(frame.x() + frame.width(), frame.y()));
        QVERIFY(SameShownState(shown->state(), expected));
        for (const ClassEntry& entry : Catalogue()) {
            PlannerWindow* other = picker.classWindow(entry.profile->name);
            if (other && other != shown) QVERIFY(!other->isVisible());
        }
        // Undo brings back the plan the paste replaced.
        Activate(*shown);
        QTest::keyClick(shown, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(shown->state().level, shownFirst == className ? 7 : 6);
    }

    void badCodeInThePickerOpensNoWindow() {
        frmMain& picker = openPicker();
        QGuiApplication::clipboard()->setText("Warden 20 Parry=100");
        QString message;
        WithNextModal([&] { QTest::keyClick(&picker, Qt::Key_V, Qt::ControlModifier); },
                      [&](QWidget& modal) { message = dynamic_cast<QMessageBox&>(modal).text(); });
        QCOMPARE(message, Q(ReadPlanCode("Warden 20 Parry=100").error));
        QVERIFY(!picker.classWindow("Warden"));
    }

    void closingTheWindowEndsItsHistory() {
        frmMain& picker = openPicker();
        QTest::mouseClick(Control<QPushButton>(picker, "cmdBard"), Qt::LeftButton);
        PlannerWindow* bard = picker.classWindow("Bard");
        QTest::mouseClick(Control<QPushButton>(*bard, "cmdLevelUp"), Qt::LeftButton);
        bard->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::mouseClick(Control<QPushButton>(picker, "cmdBard"), Qt::LeftButton);
        bard = picker.classWindow("Bard");
        Activate(*bard);
        QTest::keyClick(bard, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(SameShownState(bard->state(), LoadPlanner(*bard->state().profile)));
    }
};

QTEST_MAIN(PlanKeysTest)
#include "tst_plan_keys.moc"
