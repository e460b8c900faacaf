// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "BorderedLabel.h"

namespace skillcalc {

// A bordered label that reports a left click, for a line's ability box.
class AbilityBox : public BorderedLabel {
    Q_OBJECT
public:
    explicit AbilityBox(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_pressed = false;
};

}  // namespace skillcalc
