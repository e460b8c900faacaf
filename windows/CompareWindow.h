// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Compare window: two to four plans side by side, one column per plan,
// from the core's comparison (ComparePlans). Opened from a class window
// (Ctrl+D), its first column is that window's plan, followed as it changes;
// opened from the Plans window it compares the selected saved plans. More
// plans come from the class's saved plans ("Add plan…") or a pasted code. A
// column can be removed or made the first, the one the others are measured
// against; a value that differs from the first plan's is bold and carries
// its sign ("30 (-5)"). The comparison is copied for a forum as the core
// writes it (Markdown, BBCode).

#include "PlanCompare.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;

namespace skillcalc {

class BesidePlacement;
class PlannerWindow;

class CompareWindow : public QWidget {
    Q_OBJECT
public:
    // A hidden Compare window of the class window's plan; `planner` owns it.
    explicit CompareWindow(PlannerWindow& planner);
    // A hidden Compare window of `plans`, beside and owned by `owner` (the Plans window).
    CompareWindow(std::vector<PlanToCompare> plans, QWidget& owner);

    // Shows the window beside its owner the first time, raises it later.
    void showBeside();

    const Comparison& comparison() const { return m_comparison; }
    int columnCount() const { return static_cast<int>(m_columns.size()); }
    // Whether the column is the class window's plan, which stays in the window.
    bool isLive(int column) const;

    // The plans compared, the class window's plan kept where it is.
    void setPlans(std::vector<PlanToCompare> plans);
    // Adds a column; false (and a message) when four are shown already.
    bool addPlan(PlanToCompare plan);
    // The class's saved plan of that name; false when it is gone or four are shown.
    bool addSaved(const QString& name);
    // A pasted code; false when it is no plan code (the message says why).
    bool addCode(const QString& code);
    void removeColumn(int column);
    void makeFirst(int column);
    void copyMarkdown();
    void copyBBCode();

private:
    struct Column {
        bool live = false;  // the class window's plan
        PlanToCompare plan;
    };

    void build();
    void buildAddRow();
    void buildButtons();
    void buildKeys();
    // Compares the columns anew, the class window's plan as it is now, and redraws.
    void follow();
    void showComparison();
    void fillSavedMenu();
    void showColumnMenu(const QPoint& at);
    int currentColumn() const;
    void say(const QString& message);

    QPointer<PlannerWindow> m_planner;
    const ClassProfile* m_profile = nullptr;  // whose saved plans "Add plan…" lists
    std::vector<Column> m_columns;
    Comparison m_comparison;
    bool m_tooFew = false;  // the message says there are too few plans
    BesidePlacement* m_beside = nullptr;

    QPushButton* m_add = nullptr;
    QMenu* m_saved = nullptr;
    QLineEdit* m_code = nullptr;
    QPushButton* m_addCode = nullptr;
    QLabel* m_message = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_copy = nullptr;
};

}  // namespace skillcalc
