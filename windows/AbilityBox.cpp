// SPDX-License-Identifier: GPL-3.0-or-later
#include "AbilityBox.h"

#include <QMouseEvent>

namespace skillcalc {

AbilityBox::AbilityBox(QWidget* parent) : BorderedLabel(parent) {}

void AbilityBox::setExplains(bool explains) {
    m_explains = explains;
    if (explains)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void AbilityBox::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    BorderedLabel::mousePressEvent(event);
}

void AbilityBox::mouseReleaseEvent(QMouseEvent* event) {
    // A click is a press and a release of the left button inside the box.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    BorderedLabel::mouseReleaseEvent(event);
    if (click) emit clicked();
}

}  // namespace skillcalc
