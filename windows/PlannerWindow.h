#pragma once
// The windows of the program. frmMain is the class picker; PlannerWindow is
// the one planner window, built for any class from its profile and layout.
// A window turns each user action into one core operation on its
// PlannerState and then copies every value of the state into its controls;
// it computes nothing itself.

#include "Catalogue.h"
#include "Planner.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;

namespace skillcalc {

class AbilityBox;

class PlannerWindow : public QWidget {
    Q_OBJECT
public:
    // A hidden window for the class, with level 6 chosen. `owner` is the
    // picker: the window stays above it and out of the taskbar.
    PlannerWindow(const ClassEntry& entry, QWidget* owner);

    const PlannerState& state() const { return m_state; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QLabel* caption = nullptr;
        QSlider* slider = nullptr;
        QLabel* skill = nullptr;
        QLabel* used = nullptr;
        QLabel* percent = nullptr;
        AbilityBox* box = nullptr;
    };

    void buildLevelAndPoints();
    void buildHeaders();
    void buildRows();
    void applyFocusOrder();

    void chooseLevel(int index);
    void typeLevelText();
    void stepLevel(int direction);
    void moveSlider(std::size_t line, int value);
    void showExplanation(std::size_t line);

    void redraw();

    const ClassProfile& m_profile;
    const PlannerWindowLayout& m_layout;
    PlannerState m_state;

    QComboBox* m_level = nullptr;
    QPushButton* m_levelDown = nullptr;
    QPushButton* m_levelUp = nullptr;
    QLineEdit* m_pointsPerLevel = nullptr;
    QLabel* m_pointsLeft = nullptr;
    QLabel* m_total = nullptr;
    QFrame* m_block = nullptr;
    std::vector<Row> m_rows;
};

}  // namespace skillcalc
