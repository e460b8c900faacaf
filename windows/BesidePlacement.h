// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A helper window of a class window (the Path window, the Compare window):
// placed beside the class window the first time it is shown
// (PathWindowPlace), moved with it afterwards, keeping its side, and hidden
// and shown again with it, as the picker's button hides and shows that.

#include <QObject>
#include <QPoint>
#include <QSize>

class QWidget;

namespace skillcalc {

class BesidePlacement : public QObject {
public:
    // `helper` follows `owner`; `narrowest` is the smallest client size the
    // helper may be given beside it.
    BesidePlacement(QWidget& helper, QWidget& owner, QSize narrowest);

    // Shows the helper beside its owner, at `preferred` client size where
    // there is room, the first time; raises it later.
    void showBeside(QSize preferred);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& m_helper;
    QWidget& m_owner;
    QSize m_narrowest;
    bool m_placed = false;
    bool m_hiddenWithOwner = false;
    QPoint m_ownerAt;  // where the owner stood, to follow its moves
};

}  // namespace skillcalc
