// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Plans window: the saved plans of the plans file, a filter, and what a
// player does with them (open one in its class window, rename, delete and
// bring back, copy its code, import, export). It follows the file: a change
// made by any program shows within a moment, and lines that cannot be read
// are listed as such with their reason. Every change goes through PlanStore
// as one operation on the file as it is on disk.

#include "PlanStore.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;

namespace skillcalc {

class ClassWindowHost;
class CompareWindow;
class PlannerWindow;
class PlanListModel;

// Where the Plans window's frame goes (top-left, screen coordinates): beside
// the picker on the side away from the shown class window (the left when
// none is shown, where no class window opens while there is room on the
// right), tops aligned. Where that side has no room, past the class window
// on the other side; where neither fits, on the screen at the away side's
// edge, still clear of the class window where the screen allows.
QPoint PlansWindowPlace(const QRect& pickerFrame, const std::optional<QRect>& classFrame, QSize frame,
                        const QRect& screen);

class PlansWindow : public QWidget {
    Q_OBJECT
public:
    // `host` shows the class windows that open plans (the picker); without
    // one, plans open in `planner` when they are of its class. `read` is
    // the file as already read; without it the window reads it.
    PlansWindow(ClassWindowHost* host, PlannerWindow* planner, QWidget* owner,
                std::optional<PlanFileRead> read = std::nullopt);
    ~PlansWindow() override;

    // Shows the window placed beside `picker` (PlansWindowPlace), or raises it.
    void showBeside(const QWidget& picker, const QWidget* classWindow);

    const PlanFile& file() const { return m_file; }
    const QString& path() const { return m_store.path(); }
    QString status() const;

    // The file as it is now on disk, shown.
    void reload();
    // The file as read, shown.
    void showFile(PlanFileRead read);

    // What the buttons and keys do, on the current plan (Export: the selected ones).
    void openCurrent();
    void renameCurrent();
    void deleteSelected();
    void undoDelete();
    void copyCode();
    void chooseImport();
    void chooseExport();
    void saveAs();
    // The same without their file dialogs.
    void importText(const QByteArray& text);
    void exportTo(const QString& path, bool selectedOnly);
    void saveInto(const QString& path);
    // Makes the plan the list's current one; false when the list does not show it.
    bool selectPlan(const QString& name);
    // Ctrl+D, Compare: the two to four selected plans side by side, in list order.
    void compareSelected();
    CompareWindow* compareWindow() const;  // while it exists

signals:
    // After every reload: the list shows the file as read.
    void shown();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildFilter();
    void buildButtons();
    void buildKeys();
    void arm();
    void applyFilter();
    // The list filled anew from m_file, `keep` the current plan again where it is shown.
    void fill(const QString& keep);
    QString currentName() const;
    void showOutcome(const QString& failure, const QString& done);
    std::optional<SavedPlan> currentPlan() const;
    std::vector<std::string> selectedNames() const;

    ClassWindowHost* m_host;
    QPointer<PlannerWindow> m_planner;
    PlanStore m_store;
    PlanFile m_file;
    // The plans of each delete, the latest last: Ctrl+Z brings back one delete.
    std::vector<std::vector<SavedPlan>> m_deleted;

    PlanListModel* m_model = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer m_reloadSoon;
    QLineEdit* m_filter = nullptr;
    QComboBox* m_class = nullptr;
    QLabel* m_notice = nullptr;
    QPushButton* m_saveAs = nullptr;
    QTreeView* m_list = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_rename = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_copy = nullptr;
    QPushButton* m_compare = nullptr;
    QPointer<CompareWindow> m_compareWindow;
};

}  // namespace skillcalc
