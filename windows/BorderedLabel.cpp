// SPDX-License-Identifier: GPL-3.0-or-later
#include "BorderedLabel.h"

#include <QPainter>

namespace skillcalc {

BorderedLabel::BorderedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // Keeps the text clear of the line that paintEvent draws along the edge.
    setContentsMargins(2, 1, 2, 1);
}

void BorderedLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Shadow));
    // A one-pixel pen draws one pixel beyond the rectangle's width and height: a 40-pixel-wide
    // label needs 39 here to show its right edge.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace skillcalc
