// SPDX-License-Identifier: GPL-3.0-or-later
#include "BesidePlacement.h"

#include "PathWindow.h"

#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace skillcalc {

BesidePlacement::BesidePlacement(QWidget& helper, QWidget& owner, QSize narrowest)
    : QObject(&helper), m_helper(helper), m_owner(owner), m_narrowest(narrowest) {
    m_owner.installEventFilter(this);
}

void BesidePlacement::showBeside(QSize preferred) {
    if (!m_placed) {
        m_placed = true;
        const QRect owner = m_owner.frameGeometry();
        // The frame is taken to be the owner's, the helper's being unknown
        // before it is first shown.
        const QPoint client = m_owner.geometry().topLeft() - owner.topLeft();  // frame's left and top
        const QSize frame = owner.size() - m_owner.size();
        QRect place(QPoint(owner.right() + 1, owner.top()), preferred + frame);
        if (const QScreen* screen = m_owner.screen()) {
            const QWidget* picker = m_owner.parentWidget() ? m_owner.parentWidget()->window() : nullptr;
            const QRect pickerFrame = picker ? picker->frameGeometry() : QRect(owner.topLeft() - QPoint(1, 0), QSize(1, 1));
            place = PathWindowPlace(owner, pickerFrame, preferred + frame, m_narrowest + frame,
                                    screen->availableGeometry());
        }
        m_helper.setGeometry(QRect(place.topLeft() + client, place.size() - frame));
        // As the class window is placed: the frame position for a window
        // manager that adds the frame on mapping.
        if (QWindow* handle = m_helper.windowHandle()) handle->setFramePosition(place.topLeft());
        m_ownerAt = m_owner.pos();
    }
    m_helper.show();
    m_helper.raise();
    m_helper.activateWindow();
}

bool BesidePlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &m_owner) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Hide && m_helper.isVisible()) {
        m_hiddenWithOwner = true;
        m_helper.hide();
    } else if (event->type() == QEvent::Show && m_hiddenWithOwner) {
        m_hiddenWithOwner = false;
        m_helper.show();
    } else if (event->type() == QEvent::Move && m_placed) {
        const QPoint moved = m_owner.pos() - m_ownerAt;
        m_ownerAt = m_owner.pos();
        if (!moved.isNull()) m_helper.move(m_helper.pos() + moved);
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace skillcalc
