// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlanMenu.h"

#include "PlannerWindow.h"

#include <QMenu>

#include <array>

namespace skillcalc {

// Builds a class window's context menu from a table of text, key and window method, then pops it
// up. One loop turns the rows into actions connected to the window, and compares method pointers
// to place the forum submenu and the separators. Whether Undo and Redo are enabled is read from
// the history once, while building, so a menu shown later needs building anew.
QMenu* MakePlanMenu(PlannerWindow& window) {
    struct Entry {
        const char* text;
        QKeySequence key;
        void (PlannerWindow::*run)();
    };
    // The size must match the rows: too many fail to compile, while a missing one leaves an entry
    // with null text and a null method.
    const std::array<Entry, 10> entries{{
        {"&Path", kPathKey, &PlannerWindow::openPath},
        {"Co&mpare", kCompareKey, &PlannerWindow::openCompare},
        {"&Save plan…", kSavePlanKey, &PlannerWindow::savePlan},
        {"Save p&icture…", kSavePictureKey, &PlannerWindow::savePicture},
        {"Pl&ans…", kPlansKey, &PlannerWindow::openPlans},
        {"Copy plan &code", QKeySequence(Qt::CTRL | Qt::Key_C), &PlannerWindow::copyCode},
        {"Copy plan &table", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), &PlannerWindow::copyTable},
        {"Paste plan co&de", QKeySequence(Qt::CTRL | Qt::Key_V), &PlannerWindow::paste},
        {"&Undo", QKeySequence(Qt::CTRL | Qt::Key_Z), &PlannerWindow::undo},
        {"&Redo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &PlannerWindow::redo},
    }};
    auto* menu = new QMenu(&window);
    menu->setObjectName("mnuPlan");
    // popup() returns at once, so the menu deletes itself on closing; otherwise each opening would
    // leave one more child on the window.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const Entry& entry : entries) {
        QAction* action = menu->addAction(QMenu::tr(entry.text));
        // The window's shortcuts do the work; the menu only shows the keys.
        action->setShortcut(entry.key);
        // Narrower than the default window context, so that the action does not compete with the
        // window's own QShortcut for the same keys.
        action->setShortcutContext(Qt::WidgetShortcut);
        QObject::connect(action, &QAction::triggered, &window, entry.run);
        if (entry.run == &PlannerWindow::undo) action->setEnabled(CanUndo(window.history()));
        if (entry.run == &PlannerWindow::redo) action->setEnabled(CanRedo(window.history()));
        if (entry.run == &PlannerWindow::copyTable) {
            // The plan as the core writes it for posting, in either markup.
            QMenu* forum = menu->addMenu(QMenu::tr("Copy for a &forum"));
            forum->setObjectName("mnuForum");
            QObject::connect(forum->addAction(QMenu::tr("&Markdown")), &QAction::triggered, &window,
                             &PlannerWindow::copyMarkdown);
            QObject::connect(forum->addAction(QMenu::tr("&BBCode")), &QAction::triggered, &window,
                             &PlannerWindow::copyBBCode);
        }
        // Ends a group after Compare, Plans and Paste, which leaves Undo and Redo as the last one.
        if (entry.run == &PlannerWindow::openCompare || entry.run == &PlannerWindow::openPlans ||
            entry.run == &PlannerWindow::paste)
            menu->addSeparator();
    }
    return menu;
}

void ShowPlanMenu(PlannerWindow& window, const QPoint& globalPos) { MakePlanMenu(window)->popup(globalPos); }

}  // namespace skillcalc
