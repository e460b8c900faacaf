// SPDX-License-Identifier: GPL-3.0-or-later
#include "CompareWindow.h"

#include "BesidePlacement.h"
#include "PlanCode.h"
#include "PlanCodes.h"
#include "PlanLibrary.h"
#include "PlanPosting.h"
#include "PlanStore.h"
#include "PlanTable.h"
#include "PlannerWindow.h"
#include "QtText.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace skillcalc {

namespace {

// Compares several plans side by side in a table, one column per plan, with the first column as
// the one the others are measured against. The columns in m_columns are the only source: adding,
// removing, reordering or a change in the class window edits them and then calls follow, which
// recomputes m_comparison from scratch and has showComparison refill the table. Column p of the
// table, of m_comparison and of m_columns must therefore be the same plan. A window opened from a
// class window has one live column that tracks it; one opened with a list of plans has none.
constexpr QSize kPreferred{640, 520};
constexpr QSize kNarrowest{420, 360};

// The rows above the lines: each plan's summary.
enum SummaryRow { ClassRow, LevelRow, TotalRow, UsedRow, LeftRow, SummaryRows };
// Indexed by SummaryRow, so the order here must match the enum. An enum entry added without its
// caption would leave a null pointer at the end of the array.
constexpr const char* kSummaryCaptions[SummaryRows] = {"Class", "Level", "Total", "Points used", "Points left"};

const QKeySequence kMakeFirstKey{Qt::ALT | Qt::Key_Home};
const QKeySequence kRemoveKey{Qt::Key_Delete};

// The item belongs to nobody until setItem hands it to the table. The flags leave out editing, and
// the font is set only for bold so that other cells keep following the table's own font.
QTableWidgetItem* Cell(const QString& text, bool bold = false) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item;
}

// A line's cell: the spec level, its difference from the first plan with
// its sign where there is one, and the abilities held only here.
QString CellText(const ComparedCell& cell) {
    // The second line is added only where there is something to list; the row grows to fit it
    // because the vertical header sizes rows to their contents.
    QString text = ToQString(ComparedCellText(cell));
    if (!cell.onlyHere.empty()) text += "\nOnly here: " + ToQString(OnlyHereText(cell));
    return text;
}

// A plan without this line gets no tip. The percent sign after %2 is literal, so 1274 points and
// 67 give "Points: 1274, 67%". The three texts go in with one arg call, so a percent sign inside
// one of them is not taken for a placeholder.
QString CellTip(const ComparedCell& cell) {
    if (!cell.present) return {};
    return QString("Points: %1, %2%\n%3")
        .arg(ToQString(cell.usedText), ToQString(cell.percentText), ToQString(cell.abilityText));
}

// The plan has no name, and its code is empty when the state cannot be written as one; the
// comparison still has the state itself.
PlanToCompare LivePlan(const PlannerState& state) {
    const PlanCodeText written = WritePlanCode(state);
    return {{}, written.code ? *written.code : std::string(), state};
}

}  // namespace

// The live column is added first and so starts as the one compared against. The widgets must exist
// before follow runs, since it writes to the message and the table.
CompareWindow::CompareWindow(PlannerWindow& planner)
    // A dialog of the class window, as the Path window is.
    : QWidget(&planner, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_planner(&planner), m_profile(planner.state().profile) {
    setObjectName(QStringLiteral("frm") + ToQString(m_profile->name) + QStringLiteral("Compare"));
    setWindowTitle(ToQString(m_profile->name) + QStringLiteral(" Compare"));
    m_columns.push_back({true, LivePlan(planner.state())});
    build();
    m_beside = new BesidePlacement(*this, planner, kNarrowest);
    connect(&planner, &PlannerWindow::planChanged, this, &CompareWindow::follow);
    follow();
}

// With no planner there is no live column, and setPlans takes the profile from the first plan. It
// comes after build because it uses the message label and the table.
CompareWindow::CompareWindow(std::vector<PlanToCompare> plans, QWidget& owner)
    : QWidget(&owner, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmCompare"));
    setWindowTitle(QStringLiteral("Compare plans"));
    build();
    m_beside = new BesidePlacement(*this, owner, kNarrowest);
    setPlans(std::move(plans));
}

// The layout must be made first: buildAddRow and buildButtons reach it through layout(). The order
// of the calls is the order on screen from top to bottom, and buildKeys needs the table.
void CompareWindow::build() {
    auto* layout = new QVBoxLayout(this);
    buildAddRow();
    m_message = new QLabel(this);
    m_message->setObjectName("lblCompareMessage");
    // Messages can contain plan names and error texts, which a label left to detect the format
    // could take for markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    layout->addWidget(m_message);

    m_table = new QTableWidget(this);
    m_table->setObjectName("tblCompare");
    m_table->setAccessibleName("Comparison");
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setWordWrap(true);
    // Tab leaves the table for the next control; the arrow keys move within it.
    m_table->setTabKeyNavigation(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A column's own menu on its header: remove it or make it the first.
    m_table->horizontalHeader()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_table->horizontalHeader(), &QWidget::customContextMenuRequested, this, &CompareWindow::showColumnMenu);
    // The handler uses buttons that buildButtons creates further down. That works because the
    // table has no cells, and so no current cell to change, until follow fills it.
    connect(m_table, &QTableWidget::currentCellChanged, this, [this] {
        const int column = currentColumn();
        m_first->setEnabled(column > 0);
        m_remove->setEnabled(column >= 0 && !isLive(column) && columnCount() > 1);
    });
    layout->addWidget(m_table, 1);
    buildButtons();
    buildKeys();
    resize(kPreferred);
}

void CompareWindow::buildAddRow() {
    auto* row = new QHBoxLayout;
    m_add = new QPushButton(QStringLiteral("&Add plan…"), this);
    m_add->setObjectName("cmdAddPlan");
    m_add->setAccessibleName(QStringLiteral("Add a saved plan"));
    m_saved = new QMenu(m_add);
    m_saved->setObjectName("mnuSavedPlans");
    m_add->setMenu(m_saved);
    // Filled each time it opens, so plans saved or forgotten since the last time are taken into
    // account.
    connect(m_saved, &QMenu::aboutToShow, this, &CompareWindow::fillSavedMenu);
    auto* label = new QLabel(QStringLiteral("Plan &code:"), this);
    m_code = new QLineEdit(this);
    m_code->setObjectName("txtCompareCode");
    m_code->setAccessibleName(QStringLiteral("Plan code to compare"));
    m_code->setPlaceholderText(QStringLiteral("Paste a plan code"));
    label->setBuddy(m_code);
    m_addCode = new QPushButton(QStringLiteral("Add co&de"), this);
    m_addCode->setObjectName("cmdAddCode");
    m_addCode->setToolTip(QStringLiteral("Enter"));
    // The field is cleared only when the code was accepted; a refused code stays there to be
    // corrected.
    const auto addTyped = [this] {
        if (addCode(m_code->text())) m_code->clear();
    };
    connect(m_code, &QLineEdit::returnPressed, this, addTyped);
    connect(m_addCode, &QPushButton::clicked, this, addTyped);
    row->addWidget(m_add);
    row->addSpacing(12);
    row->addWidget(label);
    row->addWidget(m_code, 1);
    row->addWidget(m_addCode);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void CompareWindow::buildButtons() {
    auto* row = new QHBoxLayout;
    m_first = new QPushButton(QStringLiteral("Make &first"), this);
    m_first->setObjectName("cmdMakeFirst");
    m_first->setAccessibleName(QStringLiteral("Make the current column the first"));
    m_first->setToolTip(kMakeFirstKey.toString(QKeySequence::NativeText));
    connect(m_first, &QPushButton::clicked, this, [this] { makeFirst(currentColumn()); });
    m_remove = new QPushButton(QStringLiteral("&Remove"), this);
    m_remove->setObjectName("cmdRemoveColumn");
    m_remove->setAccessibleName(QStringLiteral("Remove the current column"));
    m_remove->setToolTip(kRemoveKey.toString(QKeySequence::NativeText));
    connect(m_remove, &QPushButton::clicked, this, [this] { removeColumn(currentColumn()); });
    m_copy = new QPushButton(QStringLiteral("Copy for a f&orum"), this);
    m_copy->setObjectName("cmdCopyForForum");
    auto* forum = new QMenu(m_copy);
    forum->setObjectName("mnuCompareForum");
    forum->addAction(QStringLiteral("&Markdown"), this, &CompareWindow::copyMarkdown);
    forum->addAction(QStringLiteral("&BBCode"), this, &CompareWindow::copyBBCode);
    m_copy->setMenu(forum);
    row->addWidget(m_first);
    row->addWidget(m_remove);
    row->addStretch();
    row->addWidget(m_copy);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void CompareWindow::buildKeys() {
    // The column keys act on the table's current column while it has the focus.
    auto* first = new QShortcut(kMakeFirstKey, m_table);
    // Limited to the table itself: with a window-wide context, Delete would compete with editing
    // in the code field.
    first->setContext(Qt::WidgetShortcut);
    connect(first, &QShortcut::activated, this, [this] { makeFirst(currentColumn()); });
    auto* remove = new QShortcut(kRemoveKey, m_table);
    remove->setContext(Qt::WidgetShortcut);
    connect(remove, &QShortcut::activated, this, [this] { removeColumn(currentColumn()); });
    // A plain widget, unlike a QDialog, does not close on Escape by itself. This shortcut keeps
    // the default context and works wherever the focus is in the window.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void CompareWindow::showBeside() { m_beside->showBeside(kPreferred); }

// False for a column out of range too, including -1, so a caller that needs a valid column must
// check the range as well.
bool CompareWindow::isLive(int column) const {
    return column >= 0 && column < columnCount() && m_columns[static_cast<std::size_t>(column)].live;
}

// Replaces all columns but the live one, which keeps its place and counts towards kMostCompared.
// Plans beyond that limit are dropped without a message.
void CompareWindow::setPlans(std::vector<PlanToCompare> plans) {
    std::erase_if(m_columns, [](const Column& column) { return !column.live; });
    for (PlanToCompare& plan : plans) {
        if (m_columns.size() >= kMostCompared) break;
        m_columns.push_back({false, std::move(plan)});
    }
    if (!m_planner && !m_columns.empty()) m_profile = m_columns.front().plan.state.profile;
    // Cleared before follow, not after, because follow may put up the message about too few plans.
    say({});
    follow();
}

// The class is not checked here. The profile filters the saved plans menu, so a pasted code of
// another class goes on to the comparison.
bool CompareWindow::addPlan(PlanToCompare plan) {
    if (m_columns.size() >= kMostCompared) {
        say(QString("At most %1 plans are compared: remove one first.").arg(kMostCompared));
        return false;
    }
    if (!m_profile) m_profile = plan.state.profile;
    m_columns.push_back({false, std::move(plan)});
    say({});
    follow();
    return true;
}

// Reads the file again instead of relying on what the menu saw, as the plan may have gone since.
// The found plan is part of `read`, which must stay alive until its name and code have been
// copied.
bool CompareWindow::addSaved(const QString& name) {
    const PlanFileRead read = PlanStore().read();
    const SavedPlan* saved = FindPlan(read.file, name.toStdString());
    // A name that is not found gives an empty result, so one check of the state covers both that
    // and a code that cannot be read.
    PlanFromCode plan = saved ? ReadPlanCode(saved->code) : PlanFromCode{};
    if (!plan.state) {
        say(QString("The plan '%1' is no longer saved.").arg(name));
        return false;
    }
    return addPlan({saved->name, saved->code, std::move(*plan.state)});
}

bool CompareWindow::addCode(const QString& code) {
    PlanFromCode plan = ReadPlanCode(code.trimmed().toStdString());
    if (!plan.state) {
        say(QString::fromStdString(plan.error));
        return false;
    }
    return addPlan({{}, code.trimmed().toStdString(), std::move(*plan.state)});
}

// The live column and the last remaining one stay, so a removal never leaves the window without
// columns.
void CompareWindow::removeColumn(int column) {
    if (column < 0 || column >= columnCount() || isLive(column) || columnCount() <= 1) return;
    m_columns.erase(m_columns.begin() + column);
    say({});
    follow();
    // The column that moves into the gap becomes current, or the new last one: with three columns,
    // removing column 0 selects 0, and removing column 2 selects min(2, 1) = 1.
    const int next = std::min(column, columnCount() - 1);
    if (m_comparison.error.empty()) m_table->setCurrentCell(std::max(m_table->currentRow(), 0), next);
}

void CompareWindow::makeFirst(int column) {
    if (column <= 0 || column >= columnCount()) return;
    // A rotation, not a swap, keeps the others in order: with A, B, C, D and column 2 the result
    // is C, A, B, D. The live mark travels with its column.
    std::rotate(m_columns.begin(), m_columns.begin() + column, m_columns.begin() + column + 1);
    follow();
    m_table->setCurrentCell(std::max(m_table->currentRow(), 0), 0);
}

void CompareWindow::copyMarkdown() {
    if (m_comparison.error.empty()) QGuiApplication::clipboard()->setText(ToQString(ComparisonMarkdown(m_comparison)));
}

void CompareWindow::copyBBCode() {
    if (m_comparison.error.empty()) QGuiApplication::clipboard()->setText(ToQString(ComparisonBBCode(m_comparison)));
}

// Also the slot for the planner's changes. Only live columns are read anew; the others keep the
// state they were added with.
void CompareWindow::follow() {
    std::vector<PlanToCompare> plans;
    for (Column& column : m_columns) {
        if (column.live && m_planner) column.plan = LivePlan(m_planner->state());
        plans.push_back(column.plan);
    }
    m_comparison = ComparePlans(plans);
    showComparison();
}

void CompareWindow::showComparison() {
    // Remembered before the table is cleared, which loses the current cell; it is restored at the
    // end.
    const int row = m_table->currentRow();
    const int column = m_table->currentColumn();
    const bool shown = m_comparison.error.empty();
    // Too few plans: the core says so, and what to do comes with it.
    if (!shown) say(ToQString(m_comparison.error) + " Add a saved plan or paste a plan code.");
    else if (m_tooFew) say({});
    // Records that the message on show is the one about too few plans. Only that one is cleared
    // when a comparison becomes possible, so another message, such as the one about the limit,
    // survives an update from the class window.
    m_tooFew = !shown;
    m_table->setVisible(shown);
    m_copy->setEnabled(shown);
    m_table->clear();
    const int plans = shown ? static_cast<int>(m_comparison.plans.size()) : 0;
    const int lines = shown ? static_cast<int>(m_comparison.lines.size()) : 0;
    // The sizes come before the labels, which are only given to columns and rows that exist.
    m_table->setColumnCount(plans);
    m_table->setRowCount(shown ? SummaryRows + lines : 0);
    QStringList titles;
    for (int p = 0; p < plans; ++p) {
        titles << ToQString(ComparedPlanTitle(m_comparison, static_cast<std::size_t>(p)));
    }
    // This also creates the header items; the tooltip loop below dereferences them.
    m_table->setHorizontalHeaderLabels(titles);
    for (int p = 0; p < plans; ++p)
        if (isLive(p)) m_table->horizontalHeaderItem(p)->setToolTip(QStringLiteral("The class window's plan"));
    QStringList captions;
    for (const char* caption : kSummaryCaptions) captions << QString::fromLatin1(caption);
    for (const ComparedLine& line : m_comparison.lines) captions << ToQString(line.caption);
    if (shown) m_table->setVerticalHeaderLabels(captions);

    for (int p = 0; p < plans; ++p) {
        const ComparedSummary& plan = m_comparison.plans[static_cast<std::size_t>(p)];
        m_table->setItem(ClassRow, p, Cell(ToQString(plan.profile->name)));
        m_table->setItem(LevelRow, p, Cell(QString::number(plan.level)));
        m_table->setItem(TotalRow, p, Cell(ToQString(plan.totalText)));
        m_table->setItem(UsedRow, p, Cell(QString::number(plan.pointsUsed)));
        // Over budget: red, and the mark the plan table gives it.
        QTableWidgetItem* left = Cell(ToQString(RedMarked(plan.pointsLeftText, plan.pointsLeftRed)), plan.pointsLeftRed);
        if (plan.pointsLeftRed) left->setForeground(QColor(255, 0, 0));
        m_table->setItem(LeftRow, p, left);
        for (int l = 0; l < lines; ++l) {
            const ComparedCell& cell = m_comparison.lines[static_cast<std::size_t>(l)].plans[static_cast<std::size_t>(p)];
            QTableWidgetItem* item = Cell(CellText(cell), cell.differs);
            item->setToolTip(CellTip(cell));
            // A screen reader gets this wording instead of the cell's visible text.
            item->setData(Qt::AccessibleTextRole, ToQString(SpokenComparedCell(
                                                      m_comparison, static_cast<std::size_t>(l), static_cast<std::size_t>(p))));
            m_table->setItem(SummaryRows + l, p, item);
        }
    }
    // Clamped because there may now be fewer lines or plans: row 12 of a table that now has 10
    // rows becomes 9. With no current cell before, none is set.
    if (shown && row >= 0 && column >= 0)
        m_table->setCurrentCell(std::min(row, m_table->rowCount() - 1), std::min(column, plans - 1));
    // Repeated from the handler in build, because the buttons can need a change while the current
    // cell stays put, as when the number of columns drops or the live column moves.
    const int current = currentColumn();
    m_first->setEnabled(current > 0);
    m_remove->setEnabled(current >= 0 && !isLive(current) && columnCount() > 1);
}

void CompareWindow::fillSavedMenu() {
    m_saved->clear();
    const PlanFileRead read = PlanStore().read();
    if (!read.failure.isEmpty()) {
        m_saved->addAction(read.failure)->setEnabled(false);
        return;
    }
    for (const SavedPlan& plan : PlansOf(read.file)) {
        // Compares pointers, so it relies on plans of one class sharing one profile object.
        if (plan.profile != m_profile) continue;
        // '&' in a name is shown as itself, not as an access key.
        QAction* add = m_saved->addAction(ToQString(plan.name).replace('&', "&&"));
        // The lambda keeps its own copy of the real name, without the doubled '&', since the plan
        // read here is gone by the time the entry is chosen.
        const QString name = ToQString(plan.name);
        connect(add, &QAction::triggered, this, [this, name] { addSaved(name); });
    }
    if (m_saved->isEmpty())
        m_saved->addAction(QString("No %1 plans are saved.").arg(m_profile ? ToQString(m_profile->name) : QString()))
            ->setEnabled(false);
}

void CompareWindow::showColumnMenu(const QPoint& at) {
    const int column = m_table->horizontalHeader()->logicalIndexAt(at);
    // Negative when the click is not on a column.
    if (column < 0) return;
    QMenu menu(this);
    QAction* first = menu.addAction(QStringLiteral("Make &first"), this, [this, column] { makeFirst(column); });
    first->setShortcut(kMakeFirstKey);
    first->setEnabled(column > 0);
    QAction* remove = menu.addAction(QStringLiteral("&Remove"), this, [this, column] { removeColumn(column); });
    remove->setShortcut(kRemoveKey);
    remove->setEnabled(!isLive(column) && columnCount() > 1);
    menu.exec(m_table->horizontalHeader()->mapToGlobal(at));
}

// Gives -1 while there is no comparison or no current cell. makeFirst and removeColumn ignore that
// value, so the buttons and keys can pass it on unchecked.
int CompareWindow::currentColumn() const { return m_comparison.error.empty() ? m_table->currentColumn() : -1; }

// An empty message hides the label and frees its space. The accessible name is replaced together
// with the text so that a screen reader is not left with an earlier message.
void CompareWindow::say(const QString& message) {
    m_message->setText(message);
    m_message->setVisible(!message.isEmpty());
    m_message->setAccessibleName(message);
}

}  // namespace skillcalc
