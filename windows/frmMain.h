// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "PlanPaste.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <string_view>
#include <vector>

class QPushButton;

namespace skillcalc {

class PlannerWindow;
class PlansWindow;

// Where a class window's frame goes (its top-left corner, screen
// coordinates): against the picker's right edge, tops aligned, when the
// window fits on the screen there. Otherwise against the picker's left edge,
// tops aligned, so that the window manager, keeping the window on the
// screen, does not push it over the picker; where it fits on neither side,
// on the side with more room. `frameWidth` is the class window's outer
// width, `screen` the available area of the picker's screen.
QPoint ClassWindowPlace(const QRect& pickerFrame, int frameWidth, const QRect& screen);

// The class picker: one button per class of the catalogue, top to bottom in
// catalogue order, toggles that class's planner window against the picker's
// right edge; only Exit ends the program.
class frmMain : public QWidget, public ClassWindowHost {
    Q_OBJECT
public:
    // The class buttons' keyboard order after Exit, by class name. It differs
    // from the top-to-bottom order; every class of the catalogue appears once.
    static constexpr std::array<std::string_view, 11> kKeyboardOrder{
        "Bard", "Champion", "Druid", "Eldritch", "Enchanter", "Mentalist",
        "Nightshade", "Warden", "Hero", "Ranger", "Blademaster"};

    explicit frmMain(QWidget* parent = nullptr);

    // The planner window of the class while it exists (shown or hidden).
    PlannerWindow* classWindow(std::string_view className) const;

    void HideClassWindows();

    // Shows the class's window as its button does when it is hidden; a
    // shown window stays as it is. Pasted plan codes come here.
    PlannerWindow* showClassWindow(const ClassEntry& entry) override;

    // Ctrl+O: the Plans window, beside the picker away from the shown class window.
    void showPlans() override;
    PlansWindow* plansWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggleClass(std::size_t index);
    void placeClassWindow(QWidget& window) const;
    void exitProgram();

    // One per catalogue entry, in catalogue order.
    std::vector<QPointer<PlannerWindow>> m_windows;
    QPointer<PlansWindow> m_plans;
    QPushButton* m_exit = nullptr;
    bool m_exiting = false;
};

}  // namespace skillcalc
