// SPDX-License-Identifier: GPL-3.0-or-later
#include "SliderThumb.h"

#include <QApplication>
#include <QSlider>
#include <QString>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

namespace skillcalc {

namespace {

constexpr int kTipGap = 2;  // pixels between a thumb and its tip

}  // namespace

QRect ThumbRect(const QSlider& slider) {
    // initFrom fills in only the general widget state, so the slider's own range, position and
    // steps are copied by hand for the style to work from.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = slider.orientation();
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    // During a drag this can run ahead of value() when tracking is off.
    option.sliderPosition = slider.sliderPosition();
    option.sliderValue = slider.value();
    option.singleStep = slider.singleStep();
    option.pageStep = slider.pageStep();
    option.subControls = QStyle::SC_All;
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider);
}

QPoint PreviewTipPlace(const QRect& thumb, QSize tip, const QRect& keepClear) {
    // QRect::right() is the last pixel inside: a thumb at x 100, 11 wide, ends at 110, so the tip
    // starts at 113.
    const QPoint right(thumb.right() + 1 + kTipGap, thumb.top());
    if (!QRect(right, tip).intersects(keepClear)) return right;
    // This side is not tested against keepClear.
    return {thumb.left() - kTipGap - tip.width(), thumb.top()};
}

void ShowTipAt(const QString& text, QWidget& owner, const std::function<QPoint(QSize)>& place) {
    // The position here is provisional, because place needs the size of the shown tip.
    QToolTip::showText(owner.mapToGlobal(QPoint(0, 0)), text, &owner);
    // The tip is a top-level widget of its own, sized to the text once shown.
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible()) top->move(place(top->frameGeometry().size()));
}

}  // namespace skillcalc
