// SPDX-License-Identifier: GPL-3.0-or-later
#include "PathWindow.h"

#include "AccessibleRoles.h"
#include "BesidePlacement.h"
#include "PathTexts.h"
#include "PlanCode.h"
#include "PlanCodes.h"
#include "PlanMenu.h"
#include "PlannerWindow.h"
#include "QtText.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHash>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStandardItemModel>
#include <QStyle>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QtMath>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace skillcalc {

namespace {

constexpr QSize kPreferred{760, 600};
constexpr QSize kNarrowest{480, 420};
constexpr int kGoalListCharacters = 16;

// A goal list as wide as kGoalListCharacters characters and an icon,
// whatever its choices say (they are long): the size the toolkit's
// AdjustToMinimumContentsLengthWithIcon gives, from the list's font and
// style each time it is asked. Setting that policy would build the list's
// popup (its view and frame) at once, for every list of the window.
class GoalList : public QComboBox {
public:
    using QComboBox::QComboBox;
    QSize sizeHint() const override { return contentsSize(); }
    QSize minimumSizeHint() const override { return contentsSize(); }

private:
    QSize contentsSize() const {
        const QFontMetrics& metrics = fontMetrics();
        const QSize icon = iconSize();
        const int textHeight = std::max(qCeil(QFontMetricsF(metrics).height()), 14) + 2;
        const QSize contents(kGoalListCharacters * metrics.horizontalAdvance(QLatin1Char('X')) + icon.width() + 4,
                             std::max(textHeight, icon.height() + 2));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
    }
};

// The item has no owner until setItem hands it to the table, which then deletes the item it
// replaces. Leaving out the editable flag keeps the cell read-only but selectable.
QTableWidgetItem* Cell(const QString& text, bool bold = false, Qt::Alignment align = Qt::AlignRight) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(align | Qt::AlignVCenter);
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item;
}

bool IsDigits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

}  // namespace

// The path table: a plain table that can fit its rows' heights to their
// cells with fewer measures than the header's ResizeToContents, to the same
// heights.
class PathTableWidget : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

    // Gives each row what ResizeToContents would: the tallest of its cells,
    // each measured at its column's width as it wraps, and of its header
    // section. A text of digits alone never wraps and is as high as any
    // other in its font, so one such cell of each font is measured in a fit,
    // and likewise one empty cell of each font (a level where nothing
    // arrives); the header's sections (the rows' numbers) once.
    void fitRowsToContents() {
        QHeaderView& rows = *verticalHeader();
        if (rowCount() == 0) return;
        QStyleOptionViewItem option;
        initViewItemOption(&option);
        const int grid = showGrid() ? 1 : 0;
        const auto measure = [&](int row, int column) {
            // The wrapping bounds the table gives a cell it measures for its row.
            option.rect = QRect(columnViewportPosition(column), rowViewportPosition(row), columnWidth(column) - grid,
                                std::max(1, rowHeight(row)));
            const QModelIndex index = model()->index(row, column);
            return itemDelegateForIndex(index)->sizeHint(option, index).height();
        };
        struct OneLine {
            QFont font;
            bool empty;
            int height;
        };
        std::vector<OneLine> oneLineHeights;  // of this fit
        const int section = rows.sectionSizeHint(0);
        for (int row = 0; row < rowCount(); ++row) {
            int height = 0;
            for (int column = 0; column < columnCount(); ++column) {
                if (isColumnHidden(column)) continue;
                const QTableWidgetItem* cell = item(row, column);
                const QString text = cell ? cell->text() : QString();
                const bool empty = text.isEmpty();
                if (!cell || !(empty || IsDigits(text))) {
                    height = std::max(height, measure(row, column));
                    continue;
                }
                const QFont font = cell->font().resolve(this->font());
                auto known = std::find_if(oneLineHeights.begin(), oneLineHeights.end(), [&](const OneLine& measured) {
                    return measured.empty == empty && measured.font == font;
                });
                if (known == oneLineHeights.end())
                    known = oneLineHeights.insert(oneLineHeights.end(), {font, empty, measure(row, column)});
                height = std::max(height, known->height);
            }
            rows.resizeSection(row, std::clamp(std::max(height + grid, section), rows.minimumSectionSize(),
                                               rows.maximumSectionSize()));
        }
    }
};

PathWindow::PathWindow(PlannerWindow& planner)
    // A dialog of the class window, as the class window is of the picker:
    // above its owner, out of the taskbar, and resizable.
    : QWidget(&planner, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint), m_planner(planner), m_profile(*planner.state().profile),
      m_priority(CompletePriority(m_profile, {})) {
    setObjectName(QStringLiteral("frm") + ToQString(m_profile.name) + QStringLiteral("Path"));
    setWindowTitle(ToQString(PathWindowTitle(m_profile)));
    auto* layout = new QVBoxLayout(this);

    buildPriority();
    auto* top = new QHBoxLayout;
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(m_up);
    buttons->addWidget(m_down);
    buttons->addStretch();
    auto* priorityLabel = new QLabel(ToQString(kPriorityName) + ":", this);
    priorityLabel->setBuddy(m_priorityList);
    auto* priorityColumn = new QVBoxLayout;
    priorityColumn->addWidget(priorityLabel);
    priorityColumn->addWidget(m_priorityList);
    top->addLayout(priorityColumn);
    top->addLayout(buttons);
    top->addStretch();
    layout->addLayout(top);

    m_message = new QLabel(this);
    m_message->setObjectName("lblNoPath");
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    layout->addWidget(m_message);

    m_table = new PathTableWidget(this);
    m_table->setObjectName("tblPath");
    m_table->setAccessibleName(ToQString(kPathTableName));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Arrives wraps inside its cell; the rows grow to hold it.
    m_table->setWordWrap(true);
    // Tab leaves the table for the next control; the arrow keys move within it.
    m_table->setTabKeyNavigation(false);
    QStringList headers{ToQString(kLevelColumn)};
    for (const SpecLine& spec : m_profile.lines) headers << ToQString(spec.caption);
    headers << ToQString(kPointsLeftColumn) << ToQString(kArrivesColumn);
    m_table->setColumnCount(static_cast<int>(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_arrivesUnstretched = m_table->columnWidth(m_table->columnCount() - 1);
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();  // the level is a column of its own, with its header
    // The rows fit their cells (fitRows), once for each change of the cells
    // or the widths: the header's own ResizeToContents measures every cell
    // again at each step of laying out the window, eight times on opening.
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_table->viewport()->installEventFilter(this);
    connect(m_table->horizontalHeader(), &QHeaderView::sectionResized, this, &PathWindow::fitRows);
    layout->addWidget(m_table, 1);

    buildGoals();

    // Ctrl+C copies the whole path wherever the focus is in the window.
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), this), &QShortcut::activated, this,
            &PathWindow::copyTable);
    // Alt+Up and Alt+Down move the selected line while the priority list or
    // its buttons have the focus; elsewhere (a goal list) they keep their own meaning.
    for (QWidget* part : {static_cast<QWidget*>(m_priorityList), static_cast<QWidget*>(m_up),
                          static_cast<QWidget*>(m_down)}) {
        for (const int direction : {-1, +1}) {
            auto* key = new QShortcut(QKeySequence(Qt::ALT | (direction < 0 ? Qt::Key_Up : Qt::Key_Down)), part);
            key->setContext(Qt::WidgetShortcut);
            connect(key, &QShortcut::activated, this, [this, direction] { moveSelected(direction); });
        }
    }
    // The class window's plan keys act on its plan from here too; Escape closes.
    const std::pair<QKeySequence, void (PlannerWindow::*)()> planKeys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_V), &PlannerWindow::paste},
        {QKeySequence(Qt::CTRL | Qt::Key_Z), &PlannerWindow::undo},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), &PlannerWindow::redo},
        {QKeySequence(Qt::CTRL | Qt::Key_Y), &PlannerWindow::redo},
    };
    for (const auto& [key, run] : planKeys)
        connect(new QShortcut(key, this), &QShortcut::activated, &m_planner, run);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
    // The class window's context menu, from the mouse and from the keyboard.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)})
        connect(new QShortcut(key, this), &QShortcut::activated, this, [this] {
            QWidget* focus = focusWidget() ? focusWidget() : this;
            ShowPlanMenu(m_planner, focus->mapToGlobal(focus->rect().center()));
        });
    connect(&m_planner, &PlannerWindow::planChanged, this, &PathWindow::follow);
    // Sized and placed when first shown (showBeside).
    m_beside = new BesidePlacement(*this, m_planner, kNarrowest);
    follow();
}

void PathWindow::buildPriority() {
    m_priorityList = new QListWidget(this);
    m_priorityList->setObjectName("lstPriority");
    m_priorityList->setAccessibleName(ToQString(kPriorityName));
    // Row n of the list shows the line at m_priority[n]; moveLine changes both together to keep it
    // so.
    for (std::size_t line : m_priority) m_priorityList->addItem(ToQString(m_profile.lines[line].caption));
    m_priorityList->setCurrentRow(0);
    // Tall enough for every line without scrolling: 3 rows of 18 pixels and a frame of 1 give 3 *
    // 18 + 2 * 1 = 56. The items must be in the list first, as the first row is measured.
    m_priorityList->setMaximumHeight(m_priorityList->sizeHintForRow(0) * static_cast<int>(m_priority.size()) +
                                     2 * m_priorityList->frameWidth());
    m_priorityList->setMaximumWidth(220);

    m_up = new QPushButton(ToQString(kMoveUpText), this);
    m_up->setObjectName("cmdMoveUp");
    m_up->setToolTip(QStringLiteral("Alt+Up"));
    m_down = new QPushButton(ToQString(kMoveDownText), this);
    m_down->setObjectName("cmdMoveDown");
    m_down->setToolTip(QStringLiteral("Alt+Down"));
    connect(m_up, &QPushButton::clicked, this, [this] { moveSelected(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { moveSelected(+1); });
}

void PathWindow::buildGoals() {
    auto* heading = new QLabel(ToQString(kGoalsHeading), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout()->addWidget(heading);

    auto* grid = new QGridLayout;
    const int columns = 2;
    for (std::size_t line = 0; line < m_profile.lines.size(); ++line) {
        const std::string_view caption = m_profile.lines[line].caption;
        auto* want = new GoalList(this);
        want->setObjectName(QStringLiteral("cmbGoal%1").arg(line + 1));
        want->setAccessibleName(ToQString(GoalListName(caption)));
        // The list names itself with its line and its choice; the caption
        // beside it is for the eye alone.
        auto* label = new QLabel(ToQString(caption) + ":", this);
        HideFromAssistiveTechnology(*label);
        const int row = static_cast<int>(line) / columns;
        const int column = static_cast<int>(line) % columns * 2;
        grid->addWidget(label, row, column, Qt::AlignRight);
        grid->addWidget(want, row, column + 1);
        connect(want, &QComboBox::currentIndexChanged, this, [this, line] {
            // A screen reader says nothing of a combo box's new choice: say
            // it, before the answers it changes.
            describeGoal(line);
            Announce(*m_announcer, m_wants[line]->accessibleDescription());
            showGoal();
        });
        m_wants.push_back(want);
    }
    m_choices.resize(m_wants.size());
    static_cast<QVBoxLayout*>(layout())->addLayout(grid);
    m_announcer = new QLabel(this);
    m_announcer->setObjectName("lblAnnouncer");
    MarkLiveStatus(*m_announcer);
    m_announcer->setFixedSize(0, 0);
    layout()->addWidget(m_announcer);

    const auto answerRow = [this](const char* name, QLabel*& answer, QPushButton*& button, std::string_view text,
                                  std::string_view accessibleName) {
        auto* row = new QHBoxLayout;
        answer = new QLabel(this);
        answer->setObjectName(QLatin1String(name));
        answer->setTextFormat(Qt::PlainText);
        answer->setWordWrap(true);
        answer->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        MarkLiveStatus(*answer);
        button = new QPushButton(ToQString(text), this);
        button->setAccessibleName(ToQString(accessibleName));
        row->addWidget(answer, 1);
        row->addWidget(button);
        static_cast<QVBoxLayout*>(layout())->addLayout(row);
    };
    answerRow("lblGoal", m_answer, m_apply, kApplyGoalText, kApplyGoalName);
    m_apply->setObjectName("cmdApplyGoal");
    connect(m_apply, &QPushButton::clicked, this, &PathWindow::applyGoal);
    answerRow("lblGoalKeeping", m_keepingAnswer, m_applyKeeping, kApplyKeepingText, kApplyKeepingName);
    m_applyKeeping->setObjectName("cmdApplyKeeping");
    connect(m_applyKeeping, &QPushButton::clicked, this, &PathWindow::applyKeeping);
}

QSize PathWindow::preferredSize() const {
    // Wide enough for the fixed columns and the longest single arrival of
    // the class on one line; longer rows of arrivals wrap.
    const QFontMetrics metrics(m_table->font());
    int columns = metrics.horizontalAdvance(ToQString(kLevelColumn)) + 12;
    for (const SpecLine& spec : m_profile.lines) columns += metrics.horizontalAdvance(ToQString(spec.caption)) + 12;
    columns += metrics.horizontalAdvance(ToQString(kPointsLeftColumn)) + 12;
    const int arrives = metrics.horizontalAdvance(ToQString(LongestArrivalText(m_profile))) + 16;
    const int frame = 2 * m_table->frameWidth() + m_table->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
    return {std::max(kPreferred.width(), columns + arrives + frame), kPreferred.height()};
}

QRect PathWindowPlace(const QRect& classFrame, const QRect& pickerFrame, QSize preferred, QSize narrowest,
                      const QRect& screen) {
    const int roomRight = screen.x() + screen.width() - (classFrame.x() + classFrame.width());
    const int roomLeft = classFrame.x() - screen.x();
    int width = preferred.width();
    int left = 0;
    if (roomRight >= narrowest.width()) {
        width = std::min(width, roomRight);
        left = classFrame.x() + classFrame.width();
    } else if (roomLeft >= narrowest.width()) {
        width = std::min(width, roomLeft);
        left = classFrame.x() - width;
    } else {
        // No room on either side: over the picker, against the class window,
        // kept on the screen.
        const bool pickerLeft = pickerFrame.center().x() < classFrame.center().x();
        width = std::min(width, screen.width());
        left = pickerLeft ? classFrame.x() - width : classFrame.x() + classFrame.width();
        left = std::clamp(left, screen.x(), screen.x() + screen.width() - width);
    }
    const int roomBelow = screen.y() + screen.height() - classFrame.y();
    const int height = std::min(preferred.height(), std::max(roomBelow, std::min(narrowest.height(), screen.height())));
    const int top = std::clamp(classFrame.y(), screen.y(), screen.y() + screen.height() - height);
    return {left, top, width, height};
}

void PathWindow::showBeside() { m_beside->showBeside(preferredSize()); }

void PathWindow::contextMenuEvent(QContextMenuEvent* event) { ShowPlanMenu(m_planner, event->globalPos()); }

bool PathWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_table->viewport()) {
        // Another font or style measures every cell anew, once it has
        // reached the headers too (they hear of it after the viewport).
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    fitColumns();
                    m_rowsFitted = false;
                    fitRows();
                },
                Qt::QueuedConnection);
        } else if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
            fitRows();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PathWindow::fitColumns() {
    // The numbers take what they need, as the table's ResizeToContents would
    // give them: the widest of the header and every cell. A cell's width is
    // its text's plus the same margins for every cell of one font, so only
    // the widest text of each font is measured as a cell; the others are
    // compared by their text alone, each text of a font once in a fit (a
    // line's spec level repeats down its column, and the same numbers recur
    // across the columns).
    struct FontGroup {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, qreal> widths;  // of the texts met in this fit
        QTableWidgetItem* widest = nullptr;  // of the column
        qreal widestText = -1;
    };
    std::vector<FontGroup> groups;  // the cells' fonts: plain and bold
    QHeaderView& header = *m_table->horizontalHeader();
    const int grid = m_table->showGrid() ? 1 : 0;
    for (int column = 0; column < m_table->columnCount() - 1; ++column) {
        for (FontGroup& group : groups) {
            group.widest = nullptr;
            group.widestText = -1;
        }
        for (int row = 0; row < m_table->rowCount(); ++row) {
            QTableWidgetItem* cell = m_table->item(row, column);
            const QFont font = cell->font().resolve(m_table->font());
            auto group = std::find_if(groups.begin(), groups.end(),
                                      [&font](const FontGroup& known) { return known.font == font; });
            if (group == groups.end())
                group = groups.insert(groups.end(), FontGroup{font, QFontMetricsF(font), {}, nullptr, -1});
            const QString text = cell->text();
            auto width = group->widths.constFind(text);
            if (width == group->widths.cend())
                width = group->widths.insert(text, group->metrics.horizontalAdvance(text));
            if (*width > group->widestText) {
                group->widestText = *width;
                group->widest = cell;
            }
        }
        int width = header.sectionSizeHint(column);
        for (const FontGroup& group : groups)
            if (group.widest)
                width = std::max(width, m_table->sizeHintForIndex(m_table->indexFromItem(group.widest)).width() + grid);
        header.resizeSection(column, width);
    }
}

void PathWindow::fitRows() {
    if (!m_table->isVisible()) return;
    std::vector<int> widths{m_table->viewport()->width()};
    for (int column = 0; column < m_table->columnCount(); ++column) widths.push_back(m_table->columnWidth(column));
    if (m_rowsFitted && widths == m_fittedWidths) return;
    // Arrives is stretched over what the other columns leave of the
    // viewport, never narrower than it was unstretched, and left as it is
    // where they leave nothing. Until the stretch has caught up with the
    // viewport (Arrives short of it, or wider than both what is left and its
    // unstretched width), its width is one the window does not keep, and the
    // stretch, a section resize, calls this again: so the rows are measured
    // once, at the width they are shown at, not before it too.
    const int viewport = widths.front();
    const int arrives = widths.back();
    const int columns = std::accumulate(widths.begin() + 1, widths.end(), 0);
    const int left = viewport - (columns - arrives);
    if (columns < viewport || (columns > viewport && left > 0 && arrives > m_arrivesUnstretched)) return;
    m_rowsFitted = true;
    m_fittedWidths = std::move(widths);
    m_table->fitRowsToContents();
}

void PathWindow::moveSelected(int direction) {
    const int row = m_priorityList->currentRow();
    // The current row is -1 when no line is selected, and then nothing moves.
    if (row >= 0) moveLine(row, direction);
}

// A move past either end is ignored: position 0 with direction -1 gives -1 and returns before
// anything changes or is recomputed.
void PathWindow::moveLine(int position, int direction) {
    const int other = position + direction;
    if (position < 0 || other < 0 || other >= static_cast<int>(m_priority.size()) ||
        position >= static_cast<int>(m_priority.size()))
        return;
    std::swap(m_priority[static_cast<std::size_t>(position)], m_priority[static_cast<std::size_t>(other)]);
    // Taking the item out passes its ownership here until insertItem gives it back. Moving row 0
    // of A, B, C down leaves B, C, and inserting at 1 gives B, A, C, the same order as the swap.
    QListWidgetItem* item = m_priorityList->takeItem(position);
    m_priorityList->insertItem(other, item);
    // The selection stays with the moved line, so pressing the key again moves it further.
    m_priorityList->setCurrentRow(other);
    follow();
}

void PathWindow::follow() {
    m_path = LevellingPath(m_profile, m_planner.state(), m_priority);
    showPath();
    // The goal lists name where the path reaches each ability.
    const AbilityArrivals arrivals = AbilityArrivalLevels(m_profile, m_path);
    for (std::size_t line = 0; line < m_wants.size(); ++line) {
        QComboBox& want = *m_wants[line];
        const std::vector<GoalChoice> choices = GoalChoices(m_profile, line, arrivals);
        const QSignalBlocker blocker(want);
        if (want.count() != static_cast<int>(choices.size())) {
            // Put in at once, as the list's own addItems does, each with its skill.
            QList<QStandardItem*> items;
            for (const GoalChoice& choice : choices) {
                auto* item = new QStandardItem(ToQString(choice.text));
                item->setData(choice.skill, Qt::UserRole);
                items.push_back(item);
            }
            want.clear();
            static_cast<QStandardItemModel*>(want.model())->invisibleRootItem()->appendRows(items);
        } else {
            for (std::size_t i = 0; i < choices.size(); ++i)
                want.setItemText(static_cast<int>(i), ToQString(choices[i].text));
        }
        want.setEnabled(choices.size() > 1);
        m_choices[line] = choices;
    }
    showGoal();
}

void PathWindow::showPath() {
    const bool hasPath = m_path.error.empty();
    m_message->setText(hasPath ? QString() : ToQString(NoPathText(m_path)));
    m_message->setVisible(!hasPath);
    m_table->setRowCount(static_cast<int>(m_path.rows.size()));
    const int lines = static_cast<int>(m_profile.lines.size());
    for (std::size_t r = 0; r < m_path.rows.size(); ++r) {
        const PathRow& row = m_path.rows[r];
        const int tableRow = static_cast<int>(r);
        // Each cell is read with its row's level and its column's header;
        // named before it is put in, so the table hears of it once.
        const auto put = [&](int column, QTableWidgetItem* cell) {
            cell->setData(Qt::AccessibleTextRole,
                          ToQString(PathCellName(m_profile, row, static_cast<std::size_t>(column))));
            m_table->setItem(tableRow, column, cell);
        };
        put(0, Cell(QString::number(row.level)));
        // The levels where a line rises stand out in bold.
        for (int line = 0; line < lines; ++line)
            put(line + 1, Cell(QString::number(row.skills[static_cast<std::size_t>(line)]),
                               RisesAt(m_path, r, static_cast<std::size_t>(line))));
        put(lines + 1, Cell(QString::number(row.pointsLeft)));
        QTableWidgetItem* arrives = Cell(ToQString(ArrivesText(m_profile, row)), false, Qt::AlignLeft);
        arrives->setToolTip(arrives->text());
        put(lines + 2, arrives);
    }
    // The numbers take what they need; Arrives the rest, wrapping.
    fitColumns();
    m_rowsFitted = false;
    fitRows();
}

void PathWindow::describeGoal(std::size_t line) {
    // A screen reader speaks a goal list's description with its focus.
    const QString description =
        ToQString(GoalListDescription(m_profile.lines[line].caption, m_choices[line],
                                      static_cast<std::size_t>(std::max(0, m_wants[line]->currentIndex()))));
    if (m_wants[line]->accessibleDescription() != description) m_wants[line]->setAccessibleDescription(description);
}

void PathWindow::showGoal() {
    std::vector<WantedLevel> wanted;
    for (std::size_t line = 0; line < m_wants.size(); ++line) {
        describeGoal(line);
        const int skill = m_wants[line]->currentData().toInt();
        if (skill > 0) wanted.push_back({line, skill});
    }
    m_answers = AnswerGoals(m_profile, wanted, m_planner.state());
    // The answers are spoken when they change, wherever the focus is: the
    // keeping answer by its showing where it appears, else by an announcement.
    const bool keepingShown = m_keepingAnswer->isVisible();
    const QString before = m_answer->text();
    const QString keepingBefore = m_keepingAnswer->text();
    m_answer->setText(ToQString(m_answers.applyText));
    m_answer->setAccessibleName(m_answer->text());
    m_answer->setToolTip(m_answers.canApply ? ToQString(GoalAnswerText(m_profile, m_answers.goal)) : QString());
    if (m_answer->text() != before) AnnounceLiveStatus(*m_answer);
    m_keepingAnswer->setText(ToQString(m_answers.keepingText));
    m_keepingAnswer->setAccessibleName(m_keepingAnswer->text());
    m_keepingAnswer->setToolTip(m_answers.canApplyKeeping ? ToQString(GoalAnswerText(m_profile, m_answers.keeping))
                                                          : QString());
    m_keepingAnswer->setVisible(m_answers.anyWanted);
    if (keepingShown && m_answers.anyWanted && m_keepingAnswer->text() != keepingBefore)
        AnnounceLiveStatus(*m_keepingAnswer);
    m_apply->setEnabled(m_answers.canApply);
    m_applyKeeping->setEnabled(m_answers.canApplyKeeping);
}

void PathWindow::applyGoal() {
    if (m_answers.canApply) apply(m_answers.goal);
}

void PathWindow::applyKeeping() {
    if (m_answers.canApplyKeeping) apply(m_answers.keeping);
}

void PathWindow::apply(const GoalResult& goal) {
    // Through the plan's code, as a pasted code would be applied: one step,
    // none when the plan is already the goal's. The focus stays here.
    QWidget* focus = QApplication::focusWidget();
    PlanFromCode read = ReadPlanCode(GoalPlanCode(m_profile, goal));
    if (read.state && GoalChangesPlan(goal, m_planner.state())) m_planner.replacePlan(std::move(*read.state));
    if (focus && isAncestorOf(focus) && isActiveWindow()) focus->setFocus();
}

void PathWindow::copyTable() {
    QGuiApplication::clipboard()->setText(ToQString(PathTable(m_profile, m_path, m_priority)));
}

}  // namespace skillcalc
