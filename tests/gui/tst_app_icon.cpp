// SPDX-License-Identifier: GPL-3.0-or-later
// The shared window icon: the embedded PNGs rendered from the icon's SVG
// keep the 32 x 32 design in the 16-colour palette at every size.
#include "AppIcon.h"
#include "IconPalette.h"

#include <QDirIterator>
#include <QImage>
#include <QtTest>

#include <algorithm>

using namespace skillcalc;

namespace {

QImage IconImage(int size) { return AppIcon().pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

class AppIconTest : public QObject {
    Q_OBJECT

private slots:
    void holdsTheDesignSize() {
        QVERIFY(AppIcon().availableSizes().contains(QSize(32, 32)));
        QCOMPARE(IconImage(32).size(), QSize(32, 32));
    }

    // Every embedded file is one size of the icon, with the pixels Qt's own
    // image loading reads from it.
    void holdsEveryEmbeddedFile_data() {
        QTest::addColumn<QString>("file");
        QDirIterator files(QStringLiteral(":/icons"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            QTest::newRow(qPrintable(file)) << file;
        }
    }
    void holdsEveryEmbeddedFile() {
        QFETCH(QString, file);
        const QImage expected = QImage(file).convertToFormat(QImage::Format_ARGB32);
        QVERIFY(!expected.isNull());
        QVERIFY(AppIcon().availableSizes().contains(expected.size()));
        QCOMPARE(AppIcon().pixmap(expected.size()).toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }

    void everySizeKeepsThePalette_data() {
        QTest::addColumn<int>("size");
        for (const QSize& size : AppIcon().availableSizes()) QTest::addRow("%dx%d", size.width(), size.height()) << size.width();
    }
    void everySizeKeepsThePalette() {
        QFETCH(int, size);
        const QImage image = IconImage(size);
        QCOMPARE(image.size(), QSize(size, size));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (qAlpha(pixel) == 0) continue;
                QVERIFY2(qAlpha(pixel) == 255, qPrintable(QStringLiteral("half-transparent pixel at %1,%2").arg(x).arg(y)));
                QVERIFY2(std::ranges::find(kIconPalette, pixel & 0xFFFFFFu) != kIconPalette.end(),
                         qPrintable(QStringLiteral("colour %1 at %2,%3 is not in the palette").arg(pixel & 0xFFFFFFu, 6, 16, QChar('0')).arg(x).arg(y)));
            }
        }
    }

    // Points of the 32 x 32 design: a transparent corner, the yellow
    // border, the navy field and the white blade.
    void showsTheShield_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("alpha");
        QTest::newRow("corner") << QPoint(0, 31) << QRgb(0) << 0;
        QTest::newRow("border") << QPoint(10, 1) << QRgb(0xFFFF00) << 255;
        QTest::newRow("field") << QPoint(8, 8) << QRgb(0x000080) << 255;
        QTest::newRow("blade") << QPoint(15, 12) << QRgb(0xFFFFFF) << 255;
    }
    void showsTheShield() {
        QFETCH(QPoint, point);
        QFETCH(QRgb, colour);
        QFETCH(int, alpha);
        const QRgb pixel = IconImage(32).pixel(point);
        QCOMPARE(qAlpha(pixel), alpha);
        if (alpha != 0) QCOMPARE(pixel & 0xFFFFFFu, colour);
    }
};

QTEST_MAIN(AppIconTest)
#include "tst_app_icon.moc"
