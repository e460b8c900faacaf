// SPDX-License-Identifier: GPL-3.0-or-later
// The class picker: its buttons and keyboard order, the toggling and placing
// of the class windows, close requests refused, and Exit ending the program.
#include "GuiTestSupport.h"
#include "Look.h"
#include "PlannerWindow.h"
#include "frmMain.h"

#include <QAccessible>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <string_view>

using namespace skillcalc;
using namespace skillcalc::testing;

// Exercises the picker as a user does, clicking its buttons and pressing keys, and reads the
// results from the class windows it owns. open() must come first in a test that uses m_picker,
// since the button and place helpers read it without a check; cleanup() destroys it together with
// its class windows, so no state passes between tests. Placement is tested twice: through real
// windows, and through the function ClassWindowPlace with fixed rectangles that need no screen.
// The tests also keep hiding apart from closing, as a hidden class window keeps its plan and a
// closed one is discarded.
class PickerTest : public QObject {
    Q_OBJECT

    std::unique_ptr<frmMain> m_picker;

    frmMain& open() {
        m_picker = std::make_unique<frmMain>();
        m_picker->show();
        // The frame's size is known only once the window system has shown the window, and the
        // placement tests depend on it.
        if (!QTest::qWaitForWindowExposed(m_picker.get())) qFatal("picker not exposed");
        return *m_picker;
    }
    QPushButton& button(const QString& name) { return *Control<QPushButton>(*m_picker, name); }
    void click(const QString& name) { QTest::mouseClick(&button(name), Qt::LeftButton); }
    // The corner where a class window goes when there is room on the right: the first column past
    // the picker's frame, level with its top. Read it after any move of the picker, as it is
    // worked out from the present frame.
    QPoint expectedPlace() const {
        const QRect frame = m_picker->frameGeometry();
        return QPoint(frame.x() + frame.width(), frame.y());
    }
    // Any built-in class other than Bard.
    static const char* otherClass() {
        // The name is passed on as a C string, so it must end in a null character. With Bard as
        // the only class the result is null, which the caller has to check.
        for (const ClassEntry& entry : Catalogue())
            if (entry.profile->name != "Bard") return entry.profile->name.data();
        return nullptr;
    }

private slots:
    void cleanup() { m_picker.reset(); }

    void showsTheClassButtonsAndExit() {
        frmMain& picker = open();
        QCOMPARE(picker.windowTitle(), QString("Hibernia"));
        QCOMPARE(Text(picker, "Label1"), QString("Skills Calculator"));
        QCOMPARE(Text(picker, "Label2"), QString("10/1/01"));
        QVERIFY(Control<QWidget>(picker, "Label2")->x() == 0);
        QCOMPARE(button("cmdExit").text(), QString("E&xit"));
        QVERIFY(button("cmdExit").isDefault());
        // Exit has the focus without any key or click, which is what lets Enter end the program at
        // once.
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(&button("cmdExit")));
        QVERIFY(!(picker.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(picker.windowFlags() & Qt::WindowMaximizeButtonHint));
        // Minimising stays possible although the close and maximise buttons are gone.
        QVERIFY(picker.windowFlags() & Qt::WindowMinimizeButtonHint);
    }

    // Every button's text, place (twips) and font (points);
    // the class buttons stand in catalogue order.
    void buttonsKeepTheirTextPlaceAndFont_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("twips");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        const char* classes[] = {"Bard",     "Blademaster", "Champion",   "Druid",  "Eldritch", "Enchanter",
                                 "Hero",     "Mentalist",   "Nightshade", "Ranger", "Warden"};
        int top = 240;
        for (const char* name : classes) {
            QTest::newRow(name) << QString("cmd") + name << QString(name) << QRect(120, top, 1935, 375) << 9.75 << true;
            // The step is smaller than the height of 375, so neighbouring buttons overlap by 15
            // twips. The tops run from 240 for the Bard to 240 + 10 * 360 = 3840 for the Warden.
            top += 360;
        }
        QTest::newRow("Exit") << "cmdExit" << "E&xit" << QRect(480, 4320, 1215, 375) << 8.25 << false;
    }
    void buttonsKeepTheirTextPlaceAndFont() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QRect, twips);
        QFETCH(double, points);
        QFETCH(bool, bold);
        open();
        const QPushButton& shown = button(name);
        QCOMPARE(shown.text(), text);
        QVERIFY(shown.isEnabled());
        // The expected place goes through the same conversion as the program's layout, so both
        // round alike at any screen resolution.
        QCOMPARE(shown.geometry(), look::ToPixels(TwipRect{twips.x(), twips.y(), twips.width(), twips.height()}));
        QCOMPARE(shown.font().family(), look::SansFont().family());
        QCOMPARE(shown.font().pointSizeF(), points);
        QCOMPARE(shown.font().bold(), bold);
        QVERIFY(!shown.font().italic());
    }

    // The keyboard order names each class of the catalogue exactly once, so
    // a class added to the catalogue cannot be left out of it.
    void keyboardOrderCoversEveryClassOnce() {
        for (const ClassEntry& entry : Catalogue()) {
            // Counting, rather than searching, also catches a class named twice.
            const auto named = std::count(frmMain::kKeyboardOrder.begin(), frmMain::kKeyboardOrder.end(),
                                          entry.profile->name);
            QVERIFY2(named == 1, qPrintable(QString::fromUtf8(entry.profile->name)));
        }
        // The other direction: a name in the order that belongs to no class would pass the loop
        // above. Together the two loops show that both lists hold the same names.
        for (std::string_view name : frmMain::kKeyboardOrder)
            QVERIFY2(FindClass(name), qPrintable(QString::fromUtf8(name)));
    }

    void tabOrderStartsAtExit() {
        frmMain& picker = open();
        // This order differs from the order on screen: Hero, Ranger and Blademaster come last.
        const QStringList expected{"cmdBard", "cmdChampion", "cmdDruid", "cmdEldritch", "cmdEnchanter",
                                   "cmdMentalist", "cmdNightshade", "cmdWarden", "cmdHero", "cmdRanger",
                                   "cmdBlademaster"};
        QWidget* widget = &button("cmdExit");
        for (const QString& name : expected) {
            // Steps at least once, so the search leaves the widget just checked, then passes over
            // those that Tab does not stop at, such as labels. The chain is a ring, so the walk
            // never runs into null.
            do widget = widget->nextInFocusChain();
            while (!(widget->focusPolicy() & Qt::TabFocus));
            QCOMPARE(widget->objectName(), name);
        }
        Q_UNUSED(picker);
    }

    void classButtonTogglesItsWindowAgainstTheRightEdge() {
        frmMain& picker = open();
        // A class window is made on the first click of its button; until then there is none to
        // find.
        QVERIFY(!picker.classWindow("Bard"));
        click("cmdBard");
        PlannerWindow* bard = picker.classWindow("Bard");
        QVERIFY(bard && bard->isVisible());
        QCOMPARE(bard->parentWidget(), static_cast<QWidget*>(&picker));
        QVERIFY(bard->windowFlags() & Qt::Dialog);
        QVERIFY(!(bard->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // For a window, pos() is the corner of the frame and not of the contents, so it can be
        // compared with the picker's frame.
        QCOMPARE(bard->pos(), expectedPlace());
        QCOMPARE(bard->state().level, 6);

        // Change the plan, hide, show: the values are kept.
        QSlider* regrowth = Control<QSlider>(*bard, "sldRegrowth");
        regrowth->setFocus();
        // End goes to the highest value the slider allows, which is 6 at the starting level of 6.
        QTest::keyClick(regrowth, Qt::Key_End);
        click("cmdBard");
        QVERIFY(!bard->isVisible());
        click("cmdBard");
        // The same object comes back, so the plan was kept by hiding the window and not by saving
        // and reading it again.
        QCOMPARE(picker.classWindow("Bard"), bard);
        QVERIFY(bard->isVisible());
        QCOMPARE(Text(*bard, "lblRegSkill"), QString("6"));
        QCOMPARE(regrowth->value(), 6);
    }

    // To a screen reader the picker and the class windows are windows, named
    // by their captions, and the active one says it is active: a screen
    // reader drops the events of controls in a window it takes for inactive.
    void windowsAreActiveWindowsToAssistiveTechnology() {
        frmMain& picker = open();
        picker.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&picker));
        QAccessibleInterface* pickerSeen = QAccessible::queryAccessibleInterface(&picker);
        QCOMPARE(pickerSeen->role(), QAccessible::Window);
        QCOMPARE(pickerSeen->text(QAccessible::Name), QString("Hibernia"));
        QVERIFY(pickerSeen->state().active);

        click("cmdBard");
        PlannerWindow* bard = picker.classWindow("Bard");
        // Activation arrives from the window system some time after the click, so the check is
        // repeated until it holds or times out.
        QTRY_VERIFY(bard->isActiveWindow());
        QAccessibleInterface* bardSeen = QAccessible::queryAccessibleInterface(bard);
        QCOMPARE(bardSeen->role(), QAccessible::Window);
        QCOMPARE(bardSeen->text(QAccessible::Name), QString("Bard Skills Calculator"));
        QVERIFY(bardSeen->state().active);
        // The picker's interface is asked again after the change: its state must be read live and
        // not remembered from the first query.
        QVERIFY(!pickerSeen->state().active);
    }

    void anotherClassTakesThePlaceOfTheShownOne() {
        const char* other = otherClass();
        if (!other) QSKIP("only one class built in");
        frmMain& picker = open();
        click("cmdBard");
        click(QString("cmd") + other);
        // One class window is shown at a time, so choosing another class hides the Bard's. It
        // still exists, or the call through the pointer would fail.
        QVERIFY(!picker.classWindow("Bard")->isVisible());
        PlannerWindow* shown = picker.classWindow(other);
        QVERIFY(shown && shown->isVisible());
        QCOMPARE(shown->pos(), expectedPlace());
    }

    void windowIsPlacedAtThePickersNewEdge() {
        frmMain& picker = open();
        click("cmdBard");
        // The second click hides the window, so that the picker moves while it is out of sight.
        // The third must work out the place anew instead of returning to the old one.
        click("cmdBard");
        picker.move(picker.pos() + QPoint(37, 21));
        click("cmdBard");
        QCOMPARE(picker.classWindow("Bard")->pos(), expectedPlace());
    }

    // Near the right edge of the screen the window goes against the
    // picker's left edge, tops aligned, so that it does not cover the picker.
    void windowGoesLeftWhereTheRightSideHasNoRoom() {
        frmMain& picker = open();
        const QRect screen = picker.screen()->availableGeometry();
        // Leaves 40 pixels between the picker's frame and the right edge of the screen, far too
        // few for a class window.
        picker.move(screen.x() + screen.width() - picker.frameGeometry().width() - 40, screen.y() + 30);
        click("cmdBard");
        PlannerWindow& bard = *picker.classWindow("Bard");
        // Read after the move and the click, so that the expected place comes from where the
        // picker really ended up.
        const QRect frame = picker.frameGeometry();
        QCOMPARE(bard.frameGeometry().topLeft(), QPoint(frame.x() - bard.frameGeometry().width(), frame.y()));
        QVERIFY(!bard.frameGeometry().intersects(frame));
        // Moved back to where there is room, it goes right again.
        click("cmdBard");
        picker.move(screen.topLeft() + QPoint(10, 10));
        click("cmdBard");
        QCOMPARE(bard.pos(), expectedPlace());
    }

    // The place of a class window's frame: right of the picker whenever it
    // fits on the picker's screen, else left of it, else the side with more room.
    void classWindowPlace_data() {
        QTest::addColumn<QRect>("picker");  // the picker's frame
        QTest::addColumn<int>("width");     // the class window's frame width
        QTest::addColumn<QRect>("screen");  // the available area of the picker's screen
        QTest::addColumn<QPoint>("place");
        const QRect screen(0, 0, 1600, 900);
        QTest::newRow("room on the right") << QRect(20, 20, 150, 400) << 495 << screen << QPoint(170, 20);
        // The limit itself still counts as room: 955 + 150 + 495 = 1600, the full width of the
        // screen.
        QTest::newRow("fits exactly") << QRect(955, 20, 150, 400) << 495 << screen << QPoint(1105, 20);
        // Here the right side would need 956 + 150 + 495 = 1601, so the window goes left, to 956 -
        // 495 = 461.
        QTest::newRow("one pixel short") << QRect(956, 20, 150, 400) << 495 << screen << QPoint(461, 20);
        QTest::newRow("near the right edge") << QRect(1433, 200, 150, 400) << 495 << screen << QPoint(938, 200);
        QTest::newRow("partly off the screen") << QRect(1500, 200, 150, 400) << 495 << screen << QPoint(1005, 200);
        // The available area ends at 1500, and 900 + 150 + 495 = 1545 goes past it although a full
        // screen of 1600 would have held it.
        QTest::newRow("a panel takes the right edge") << QRect(900, 20, 150, 400) << 495 << QRect(0, 0, 1500, 900)
                                                     << QPoint(405, 20);
        // The area starts at 1600, so its right edge is 1600 + 1280 = 2880. The window would end
        // at 1850 + 495 = 2345 and fits; comparing with the bare width of 1280 would wrongly send
        // it left.
        QTest::newRow("second screen, room on the right") << QRect(1700, 20, 150, 400) << 495
                                                         << QRect(1600, 0, 1280, 1024) << QPoint(1850, 20);
        QTest::newRow("second screen, near its right edge") << QRect(2600, 20, 150, 400) << 495
                                                           << QRect(1600, 0, 1280, 1024) << QPoint(2105, 20);
        // There are 400 pixels on the left and 800 - 550 = 250 on the right, both less than 495.
        // The left wins and the place is negative, 400 - 495 = -95: the window sticks out of the
        // screen rather than cover the picker.
        QTest::newRow("no room either side, more on the left") << QRect(400, 20, 150, 400) << 495
                                                              << QRect(0, 0, 800, 600) << QPoint(-95, 20);
        // The mirror case: 200 pixels on the left against 800 - 350 = 450 on the right, so the
        // window starts at 350 and runs past the right edge.
        QTest::newRow("no room either side, more on the right") << QRect(200, 20, 150, 400) << 495
                                                               << QRect(0, 0, 800, 600) << QPoint(350, 20);
    }
    void classWindowPlace() {
        QFETCH(QRect, picker);
        QFETCH(int, width);
        QFETCH(QRect, screen);
        QFETCH(QPoint, place);
        QCOMPARE(ClassWindowPlace(picker, width, screen), place);
    }

    void closedWindowStartsAfresh() {
        frmMain& picker = open();
        click("cmdBard");
        PlannerWindow* bard = picker.classWindow("Bard");
        QTest::mouseClick(Control<QPushButton>(*bard, "cmdLevelUp"), Qt::LeftButton);
        QCOMPARE(bard->state().level, 7);
        bard->close();
        // Closing only schedules the deletion. Sending the deferred deletes by hand carries it out
        // now, without running an event loop, and from here on the old pointer must not be used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!picker.classWindow("Bard"));
        click("cmdBard");
        QVERIFY(picker.classWindow("Bard")->isVisible());
        QCOMPARE(picker.classWindow("Bard")->state().level, 6);
        // The label is checked as well as the state, so the new window is seen to show the
        // starting plan and not only to hold it.
        QCOMPARE(Text(*picker.classWindow("Bard"), "lblTotalPoints"), QString("23"));
    }

    void closeRequestsOnThePickerAreRefused() {
        frmMain& picker = open();
        // close() returns false when the window refuses the close event, so the refusal itself is
        // tested and not just its effect.
        QVERIFY(!picker.close());
        QVERIFY(picker.isVisible());
        QTest::keyClick(&picker, Qt::Key_F4, Qt::AltModifier);
        QVERIFY(picker.isVisible());
    }

    // Each way of pressing Exit ends the event loop with the windows gone.
    void exitEndsTheProgram_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("click") << "click";
        QTest::newRow("Enter at once") << "enter";
        QTest::newRow("Alt+X") << "alt+x";
    }
    void exitEndsTheProgram() {
        QFETCH(QString, how);
        frmMain& picker = open();
        picker.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&picker));
        click("cmdBard");
        // Showing the class window took the activation away. The picker needs it back before Exit
        // can have the focus and Alt+X can reach it.
        picker.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&picker));
        button("cmdExit").setFocus();
        bool timedOut = false;
        // A timer of zero fires once exec() below is running. Pressed before that, Exit would find
        // no event loop to end, and exec() would then run on until the guard stops it.
        QTimer::singleShot(0, &picker, [&] {
            if (how == "click") click("cmdExit");
            if (how == "enter") QTest::keyClick(&button("cmdExit"), Qt::Key_Return);
            // The letter comes from the mnemonic in the button's text, so this goes to the picker
            // and not to the button.
            if (how == "alt+x") QTest::keyClick(&picker, Qt::Key_X, Qt::AltModifier);
        });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&] {
            // If Exit does nothing, the guard ends the loop after five seconds with code 1, so the
            // test fails instead of hanging. The flag is set before the loop is told to stop.
            timedOut = true;
            QCoreApplication::exit(1);
        });
        guard.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!timedOut);
        QVERIFY(!picker.isVisible());
        // The class window is hidden, not deleted, when the program ends, so it can still be asked
        // for here; cleanup() destroys it along with the picker.
        QVERIFY(!picker.classWindow("Bard")->isVisible());
    }
};

// Makes the one QApplication that the tests share. Ending its event loop in one test does not keep
// a later one from calling exec() again.
QTEST_MAIN(PickerTest)
#include "tst_picker.moc"
