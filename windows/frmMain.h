#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <string_view>

class QPushButton;

namespace skillcalc {

class PlannerWindow;

// The class picker: one button per class toggles that class's planner
// window against the picker's right edge; only Exit ends the program.
class frmMain : public QWidget {
    Q_OBJECT
public:
    // The class buttons, top to bottom.
    static constexpr std::array<std::string_view, 11> kClassNames{
        "Bard", "Blademaster", "Champion", "Druid", "Eldritch", "Enchanter",
        "Hero", "Mentalist", "Nightshade", "Ranger", "Warden"};

    explicit frmMain(QWidget* parent = nullptr);

    // The planner window of the class while it exists (shown or hidden).
    PlannerWindow* classWindow(std::string_view className) const;

    void HideClassWindows();

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void toggleClass(std::size_t index);
    void exitProgram();

    std::array<QPointer<PlannerWindow>, kClassNames.size()> m_windows;
    QPushButton* m_exit = nullptr;
    bool m_exiting = false;
};

}  // namespace skillcalc
