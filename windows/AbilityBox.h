// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BorderedLabel.h"

namespace skillcalc {

// A bordered label that reports a left click, for a line's ability box.
class AbilityBox : public BorderedLabel {
    Q_OBJECT
public:
    explicit AbilityBox(QWidget* parent = nullptr);

    // A box whose line has an explanation shows a hand over it, and a
    // screen reader offers to press it.
    void setExplains(bool explains);
    bool explains() const { return m_explains; }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
    bool m_explains = false;
};

}  // namespace skillcalc
