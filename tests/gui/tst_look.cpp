// SPDX-License-Identifier: GPL-3.0-or-later
// Fonts and start-up warm-up: every font made once and then shared still has
// the size and style it was asked for, is drawn with the face it names, and
// the warm-up after the picker's first paint runs once and leaves nothing
// behind.
#include "Look.h"
#include "WarmUp.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QtTest>

using namespace skillcalc;

class LookTest : public QObject {
    Q_OBJECT

private slots:
    void fontsKeepTheirSizeAndStyle_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("dialogFace");  // empty for the serif face
        const QString sans = "MS Sans Serif", small = "Small Fonts";
        // All rows are made before any is checked, so one cache entry
        // answering for another shows as a wrong size or style.
        QTest::newRow("sans") << look::SansFont() << 8.25 << false << false << sans;
        QTest::newRow("sans bold") << look::SansFont(8.25, true) << 8.25 << true << false << sans;
        QTest::newRow("sans italic") << look::SansFont(8.25, false, true) << 8.25 << false << true << sans;
        QTest::newRow("sans 9.75 bold") << look::SansFont(9.75, true) << 9.75 << true << false << sans;
        QTest::newRow("serif 12 bold") << look::SerifFont(12, true, false) << 12.0 << true << false << QString();
        QTest::newRow("serif 36 bold italic") << look::SerifFont(36, true, true) << 36.0 << true << true << QString();
        QTest::newRow("serif 21.75 bold italic") << look::SerifFont(21.75, true, true) << 21.75 << true << true << QString();
        QTest::newRow("small 6") << look::SmallFont(6) << 6.0 << false << false << small;
        QTest::newRow("small 6.75") << look::SmallFont(6.75) << 6.75 << false << false << small;
    }

    void fontsKeepTheirSizeAndStyle() {
        QFETCH(QFont, font);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(QString, dialogFace);
        QCOMPARE(font.pointSizeF(), size);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
        // The face asked for is installed, so it is the one drawn.
        QVERIFY(!font.families().isEmpty());
        QCOMPARE(QFontInfo(font).family(), font.families().front());
        // Only a substitute for a missing dialog face is condensed.
        const bool substitute = !dialogFace.isEmpty() && !QFontDatabase::families().contains(dialogFace);
        QCOMPARE(font.stretch(), substitute ? 90 : int(QFont::Unstretched));
    }

    void warmUpRunsOnceAfterTheFirstPaint() {
        QWidget picker;
        const qsizetype children = picker.children().size();
        WarmUpAfterFirstPaint(picker);
        QCOMPARE(picker.children().size(), children + 1);
        QTest::qWait(20);
        QCOMPARE(picker.children().size(), children + 1);  // waits for the paint
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QTRY_COMPARE(picker.children().size(), children);
    }
};

QTEST_MAIN(LookTest)
#include "tst_look.moc"
