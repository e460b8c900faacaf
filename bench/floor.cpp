// SPDX-License-Identifier: GPL-3.0-or-later
// The floor: the least a Qt Widgets program does to show a window the size
// of the class picker (144 x 314 at 96 dpi). With --empty the window is
// bare; otherwise it holds one short label in each face the picker draws
// with here (the metric-compatible substitutes it installs), named directly,
// with no font lookup of the program's own. Every program that draws text
// pays for the font machinery, and for a font engine per face and size it
// draws (a fontconfig match of its own, the largest cost after the font
// database's start-up), so the floor shows each of the picker's four; the
// program's lookups, controls and icon are its own cost. Quits
// at the end of its first paint and prints the time since the launcher's
// start mark ("startup_ms") and how long that paint took ("first_paint_ms").
#include "FirstPaint.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

namespace {

QFont Face(const char* family, double pointSize, bool bold, int stretch) {
    QFont font(QString::fromLatin1(family));
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    font.setStretch(stretch);
    return font;
}

void AddLabel(QWidget& window, const char* text, const QFont& font, const QRect& place) {
    auto* label = new QLabel(QString::fromLatin1(text), &window);
    label->setFont(font);
    label->setGeometry(place);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace skillcalc;
    const bool empty = argc > 1 && std::strcmp(argv[1], "--empty") == 0;
    QApplication app(argc, argv);
    bench::FirstPaintWatch watch;
    watch.arm("floor", [](std::int64_t start, std::int64_t end) {
        bench::Report("startup_ms", bench::MsSinceLaunch(end));
        bench::Report("first_paint_ms", static_cast<double>(end - start) / 1e6);
        QCoreApplication::exit(0);
    });

    QWidget window;
    window.setObjectName("floor");
    window.setWindowTitle("floor");
    window.resize(144, 314);
    if (!empty) {
        AddLabel(window, "Skills Calculator", Face("Liberation Serif", 12, true, 100), {8, -2, 121, 17});
        AddLabel(window, "Nightshade", Face("Liberation Sans", 9.75, true, 90), {8, 16, 129, 25});
        AddLabel(window, "Exit", Face("Liberation Sans", 8.25, false, 90), {32, 288, 81, 25});
        AddLabel(window, "10/1/01", Face("Liberation Sans", 6, false, 90), {0, 296, 33, 17});
    }
    window.show();
    return QApplication::exec();
}
