// The floor: the least a Qt Widgets program does to show a window the size
// of the class picker (144 x 314 at 96 dpi). With --empty the window is
// bare; otherwise it holds a few labels in the program's own fonts, since
// every program that draws text pays for the font machinery. Quits at the
// end of its first paint and prints the time since the launcher's start
// mark ("startup_ms") and how long that paint took ("first_paint_ms").
#include "FirstPaint.h"
#include "Look.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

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
    window.resize(look::ToPixels(2160, 4710));
    if (!empty) {
        window.setFont(look::SansFont());
        auto* title = new QLabel("Skills Calculator", &window);
        title->setFont(look::SerifFont(12, true, false));
        look::Place(*title, {120, -25, 1815, 255});
        auto* name = new QLabel("Nightshade", &window);
        name->setFont(look::SansFont(9.75, true));
        look::Place(*name, {120, 240, 1935, 375});
        auto* date = new QLabel("10/1/01", &window);
        date->setFont(look::SmallFont(6));
        look::Place(*date, {0, 4440, 495, 255});
    }
    window.show();
    return QApplication::exec();
}
