// SPDX-License-Identifier: GPL-3.0-or-later
#include "WarmUp.h"

#include "Catalogue.h"
#include "Look.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace skillcalc {

namespace {

// The fonts of the class windows: the window's own, the bold value boxes and
// headers, the italic header, the ability boxes and every class's title; and
// the application's default font, with which a line edit lays out its text
// before it takes the font of its window.
std::vector<QFont> ClassWindowFonts() {
    std::vector<QFont> fonts{look::SansFont(), look::SansFont(8.25, true), look::SansFont(8.25, false, true),
                             look::SmallFont(6.75), QApplication::font()};
    for (const ClassEntry& entry : Catalogue()) fonts.push_back(look::SerifFont(entry.layout->titlePointSize, true, true));
    return fonts;
}

void LoadFontEngines() {
    // Any metric query makes Qt match the font and cache its engine.
    for (const QFont& font : ClassWindowFonts()) (void)QFontMetrics(font).height();
}

// Waits for the first paint of the widget it watches, loads the engines once
// that paint is done, and deletes itself.
class FirstPaintTrigger : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                LoadFontEngines();
                deleteLater();
            });
        }
        return false;
    }
};

}  // namespace

void WarmUpAfterFirstPaint(QWidget& picker) { picker.installEventFilter(new FirstPaintTrigger(&picker)); }

}  // namespace skillcalc
