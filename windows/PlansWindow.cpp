// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlansWindow.h"

#include "Catalogue.h"
#include "CompareWindow.h"
#include "Look.h"
#include "PlanCodes.h"
#include "PlanMenu.h"
#include "PlanNameDialog.h"
#include "PlanPaste.h"
#include "PlannerWindow.h"
#include "QtText.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <array>

namespace skillcalc {

// The list's rows: the plan lines and the unreadable lines of the file, in
// file order, the plans filtered. Only the rows in view are ever asked
// for, so a file of thousands of plans shows at once.
class PlanListModel : public QAbstractTableModel {
public:
    // The numbers serve as section and cell indices and index the header texts, so a new column
    // goes before ColumnCount and needs a header at the same position. Name must stay first: an
    // unreadable line spans the row from the first column, and its text is given there.
    enum Column { Name, Class, Level, PointsLeft, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // Keeps a pointer to the file, not a copy, so the file must outlive the rows and show() must
    // run again whenever its lines change. The reset also drops the view's current row, selection
    // and spans, which fill() then sets anew. Lines that are neither unreadable nor hold a plan
    // get no row.
    void show(const PlanFile& file, std::string_view text, std::string_view className) {
        beginResetModel();
        m_file = &file;
        m_rows.clear();
        m_problems.clear();
        for (std::size_t i = 0; i < file.lines.size(); ++i) {
            const PlanFileLine& line = file.lines[i];
            // An unreadable line is never filtered out of sight.
            if (line.kind == PlanFileLine::Kind::Unreadable) {
                m_rows.push_back(i);
                // The index counts from zero and the reported line number from one, hence i + 1.
                m_problems.push_back(QString::fromStdString(UnreadableLineName({i + 1, line.problem}, line.text)));
            } else if (line.plan && PlanMatchesFilter(*line.plan, text, className)) {
                m_rows.push_back(i);
                // An empty entry keeps the later problem texts at the index of their own row.
                m_problems.emplace_back();
            }
        }
        endResetModel();
    }

    // The plan of the row, or nullptr for an unreadable line.
    const SavedPlan* plan(int row) const {
        // An invalid index has row -1, so "no current row" ends here as nullptr. Before the first
        // show() there are no rows, so the null m_file is not reached either.
        if (row < 0 || row >= rowCount()) return nullptr;
        const PlanFileLine& line = m_file->lines[m_rows[static_cast<std::size_t>(row)]];
        return line.plan ? &*line.plan : nullptr;
    }
    // Looks through the rows shown, so a plan hidden by the filter gives -1 like one that does not
    // exist. Case is ignored, and the first match in file order wins.
    int rowOf(const QString& name) const {
        for (int row = 0; row < rowCount(); ++row)
            if (const SavedPlan* p = plan(row); p && ToQString(p->name).compare(name, Qt::CaseInsensitive) == 0)
                return row;
        return -1;
    }
    // plan() gives nullptr for a row out of range too, so the range is checked again to tell the
    // two apart.
    bool unreadable(int row) const { return plan(row) == nullptr && row >= 0 && row < rowCount(); }

    // The tree view asks for the children of each row as well; zero under a valid parent makes the
    // list flat.
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : ColumnCount; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        static constexpr std::array<const char*, ColumnCount> kHeaders{"Name", "Class", "Level", "Points left"};
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
            return {};
        return QString::fromLatin1(kHeaders[static_cast<std::size_t>(section)]);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        const SavedPlan* p = plan(index.row());
        // With a valid index, no plan means an unreadable line. Its text goes to the first column
        // as display, tooltip and screen reader text, and the other columns stay empty.
        if (!p) {
            if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole) return {};
            if (index.column() != Name) return {};
            return m_problems[static_cast<std::size_t>(index.row())];
        }
        switch (role) {
        case Qt::DisplayRole:
            switch (index.column()) {
            case Name: return ToQString(p->name);
            // A plan can be without a profile; its class cell is then blank.
            case Class: return p->profile ? ToQString(p->profile->name) : QString();
            case Level: return p->level;
            case PointsLeft: return QString::fromStdString(PlanPointsLeftText(*p));
            }
            return {};
        case Qt::AccessibleTextRole:
            // The row read as one: "Bard healer, Bard level 50, 3 points left".
            if (index.column() == Name) return QString::fromStdString(PlanListName(*p));
            return {};
        case Qt::ToolTipRole: return ToQString(p->code);
        case Qt::ForegroundRole:
            // Red marks the points cell alone. An empty value for the other cells leaves them the
            // view's own colour.
            if (index.column() == PointsLeft && p->pointsLeftRed) return look::ToQColor(kWarningRed);
            return {};
        case Qt::TextAlignmentRole:
            if (index.column() == Level || index.column() == PointsLeft)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        }
        return {};
    }

    // Unreadable rows can be selected like plans, so code that works on the selection must skip
    // the rows for which plan() is nullptr.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    // Not owned: it points at the window's m_file, whose contents showFile() replaces in place.
    const PlanFile* m_file = nullptr;
    std::vector<std::size_t> m_rows;  // indices into m_file->lines
    std::vector<QString> m_problems;  // per row: an unreadable line's text, else empty
};

namespace {

constexpr QSize kPreferred{480, 420};
constexpr int kMostListed = 12;  // report lines an import message lists before it sums up

// The text is read as UTF-8 because some captions hold the "…" character. The parent owns the
// button.
QPushButton* MakeButton(QWidget* parent, const char* text, const char* name, const QString& tip = {}) {
    auto* button = new QPushButton(QString::fromUtf8(text), parent);
    button->setObjectName(name);
    if (!tip.isEmpty()) button->setToolTip(tip);
    return button;
}

// Plain text keeps a plan name or path with "<" in it from being taken for markup. exec() runs its
// own event loop until the box is closed, so a reload from the file watcher can happen meanwhile;
// callers must not hold pointers into m_file across this call.
void Tell(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
          const QString& more = {}) {
    QMessageBox box(icon, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    if (!more.isEmpty()) box.setInformativeText(more);
    box.exec();
}

QString Quoted(const QString& name) { return "'" + name + "'"; }

}  // namespace

// Tries three places in turn: beside the picker on the side away from the class window, past the
// class window, then the screen's edge. With a screen from 0 to 1919, a picker at 800, no class
// window and a frame 500 wide, the first try is 800 - 500 = 300; it ends at 799, fits and is
// taken.
QPoint PlansWindowPlace(const QRect& pickerFrame, const std::optional<QRect>& classFrame, QSize frame,
                        const QRect& screen) {
    // Without a class window, or with both centres on one line, this is false and the left of the
    // picker is tried first.
    const bool classOnLeft = classFrame && classFrame->center().x() < pickerFrame.center().x();
    const int top = pickerFrame.top();
    const int leftOfPicker = pickerFrame.left() - frame.width();
    // QRect::right() is the last column inside the rectangle, so the next free one is one further.
    const int rightOfPicker = pickerFrame.right() + 1;
    // The last column must lie on the screen too: on columns 0 to 1919 a frame 500 wide fits at
    // 1420, ending at 1919, but not at 1421.
    const auto fits = [&](int x) { return x >= screen.left() && x + frame.width() - 1 <= screen.right(); };
    // Beside the picker, away from the class window.
    const int away = classOnLeft ? rightOfPicker : leftOfPicker;
    if (fits(away)) return {away, top};
    // Past the class window, or beside the picker where no class window is.
    const int past = !classFrame ? rightOfPicker
                     : classOnLeft ? classFrame->left() - frame.width()
                                   : classFrame->right() + 1;
    if (fits(past)) return {past, top};
    // On the screen at the away side's edge; the picker may be covered, the
    // class window only where the screen leaves no other room.
    int x = classOnLeft ? screen.right() + 1 - frame.width() : screen.left();
    // Moves the frame further left until it ends where the class window begins, even if that is
    // off the screen; the clamp below decides in the end.
    if (classFrame && !classOnLeft) x = std::min(x, classFrame->left() - frame.width());
    if (classFrame && classOnLeft) x = std::max(x, classFrame->right() + 1);
    // On a screen from 0 to 1023, with a class window starting at 400 on the right and a frame 500
    // wide, x became -100 and is set back to 0, covering part of the class window. The inner max
    // keeps the upper bound from falling below the lower one when the frame is wider than the
    // screen, which std::clamp does not allow.
    return {std::clamp(x, screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width())), top};
}

PlansWindow::PlansWindow(ClassWindowHost* host, PlannerWindow* planner, QWidget* owner,
                         std::optional<PlanFileRead> read)
    // A dialog of its owner, as the class windows are of the picker: above
    // it and out of the taskbar; resizable.
    : QWidget(owner, Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      m_host(host),
      m_planner(planner) {
    setObjectName("frmPlans");
    setWindowTitle("Plans");
    // This is the layout() that buildFilter() and buildButtons() cast back to QVBoxLayout, so it
    // must exist before them and keep that type. Rows appear from top to bottom in the order they
    // are added.
    auto* layout = new QVBoxLayout(this);
    buildFilter();

    m_notice = new QLabel(this);
    m_notice->setObjectName("lblPlansNotice");
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->setVisible(false);
    // Hidden until showFile() finds the plans file marked read-only.
    m_saveAs = MakeButton(this, "Save &As…", "cmdSaveAs");
    m_saveAs->setVisible(false);
    connect(m_saveAs, &QPushButton::clicked, this, &PlansWindow::saveAs);
    auto* noticeRow = new QHBoxLayout;
    noticeRow->addWidget(m_notice, 1);
    noticeRow->addWidget(m_saveAs, 0, Qt::AlignTop);
    layout->addLayout(noticeRow);

    m_model = new PlanListModel(this);
    m_list = new QTreeView(this);
    m_list->setObjectName("lstPlans");
    m_list->setAccessibleName("Saved plans");
    // Setting a model gives the view a new selection model, so this must come before
    // buildButtons(), which connects to it.
    m_list->setModel(m_model);
    // With this and the next setting the tree view looks like a plain table. Uniform row heights
    // let it place rows without measuring each one, which matters for long files.
    m_list->setRootIsDecorated(false);
    m_list->setItemsExpandable(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(PlanListModel::Name, QHeaderView::Stretch);
    // The fixed columns are measured in digits of the list's font and so grow with it; Name takes
    // the width left over.
    const int digit = m_list->fontMetrics().horizontalAdvance('0');
    m_list->header()->resizeSection(PlanListModel::Class, digit * 12);
    m_list->header()->resizeSection(PlanListModel::Level, digit * 6);
    m_list->header()->resizeSection(PlanListModel::PointsLeft, digit * 18);
    // The signal's index is dropped because openCurrent() works from the current row.
    connect(m_list, &QAbstractItemView::activated, this, [this] { openCurrent(); });
    m_list->installEventFilter(this);
    layout->addWidget(m_list, 1);

    buildButtons();
    m_status = new QLabel(this);
    m_status->setObjectName("lblPlansStatus");
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    buildKeys();

    m_watcher = new QFileSystemWatcher(this);
    // A change comes as several events (the new file, the rename, the lock
    // file): one reload after the last of them.
    m_reloadSoon.setSingleShot(true);
    // Each event starts the 50 ms anew: events at 0, 20 and 40 ms lead to one reload at 90 ms.
    m_reloadSoon.setInterval(50);
    connect(&m_reloadSoon, &QTimer::timeout, this, &PlansWindow::reload);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_reloadSoon.start(); });
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_reloadSoon.start(); });

    resize(kPreferred);
    // Comes after all controls and the watcher are built, since showFile() fills the list, sets
    // the notice and buttons and arms the watch. A file the caller has already read is shown
    // without reading it again.
    if (read) {
        showFile(std::move(*read));
    } else {
        reload();
    }
    m_list->setFocus();
}

PlansWindow::~PlansWindow() = default;

void PlansWindow::buildFilter() {
    auto* row = new QHBoxLayout;
    auto* label = new QLabel("&Filter:", this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName("txtFilter");
    m_filter->setAccessibleName("Filter plans by name or code");
    m_filter->setPlaceholderText("Name or code");
    m_filter->setClearButtonEnabled(true);
    label->setBuddy(m_filter);
    auto* classLabel = new QLabel("C&lass:", this);
    m_class = new QComboBox(this);
    m_class->setObjectName("cmbClassFilter");
    m_class->setAccessibleName("Filter plans by class");
    // fill() filters by the item's data, not by its label, so this label can be reworded freely.
    m_class->addItem("All classes", QString());
    for (const ClassEntry& entry : Catalogue()) m_class->addItem(ToQString(entry.profile->name), ToQString(entry.profile->name));
    classLabel->setBuddy(m_class);
    row->addWidget(label);
    row->addWidget(m_filter, 1);
    row->addWidget(classLabel);
    row->addWidget(m_class);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    // Connected after the items are added: the first addItem() changes the current index, and
    // applyFilter() would then run before the list and its model exist.
    connect(m_filter, &QLineEdit::textChanged, this, &PlansWindow::applyFilter);
    connect(m_class, &QComboBox::currentIndexChanged, this, &PlansWindow::applyFilter);
}

void PlansWindow::buildButtons() {
    m_open = MakeButton(this, "&Open", "cmdOpen", "Enter");
    m_rename = MakeButton(this, "&Rename…", "cmdRename", "F2");
    m_delete = MakeButton(this, "&Delete", "cmdDelete", "Del; Ctrl+Z brings it back");
    m_copy = MakeButton(this, "&Copy code", "cmdCopyCode", "Ctrl+C");
    m_compare = MakeButton(this, "Co&mpare", "cmdCompare", "Ctrl+D, with two to four plans selected");
    m_compare->setAccessibleName("Compare the selected plans");
    QPushButton* import = MakeButton(this, "&Import…", "cmdImport");
    QPushButton* exportButton = MakeButton(this, "&Export…", "cmdExport");
    connect(m_open, &QPushButton::clicked, this, &PlansWindow::openCurrent);
    connect(m_rename, &QPushButton::clicked, this, &PlansWindow::renameCurrent);
    connect(m_delete, &QPushButton::clicked, this, &PlansWindow::deleteSelected);
    connect(m_copy, &QPushButton::clicked, this, &PlansWindow::copyCode);
    connect(m_compare, &QPushButton::clicked, this, &PlansWindow::compareSelected);
    // Needs the list with its model already set. selectedNames() leaves out unreadable lines, so
    // two plans and one unreadable line count as two and can be compared.
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        const std::size_t selected = selectedNames().size();
        m_compare->setEnabled(selected >= kFewestCompared && selected <= kMostCompared);
    });
    connect(import, &QPushButton::clicked, this, &PlansWindow::chooseImport);
    connect(exportButton, &QPushButton::clicked, this, &PlansWindow::chooseExport);
    auto* row = new QHBoxLayout;
    for (QPushButton* button : {m_open, m_rename, m_delete, m_copy, m_compare}) row->addWidget(button);
    // No selection change has been reported yet, so the starting state is set by hand.
    m_compare->setEnabled(false);
    row->addStretch();
    row->addWidget(import);
    row->addWidget(exportButton);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
}

void PlansWindow::buildKeys() {
    connect(new QShortcut(Qt::Key_F2, this), &QShortcut::activated, this, &PlansWindow::renameCurrent);
    // Del in the filter field deletes text there: only the list's own Del deletes plans.
    auto* del = new QShortcut(Qt::Key_Delete, m_list);
    del->setContext(Qt::WidgetShortcut);
    connect(del, &QShortcut::activated, this, &PlansWindow::deleteSelected);
    auto* copy = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_C), m_list);
    // With the focus in the filter field, Ctrl+C must copy the text selected there, not a plan's
    // code.
    copy->setContext(Qt::WidgetShortcut);
    connect(copy, &QShortcut::activated, this, &PlansWindow::copyCode);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this), &QShortcut::activated, this,
            &PlansWindow::undoDelete);
    // The key works while the Compare button is disabled, so compareSelected() checks the number
    // of plans itself.
    connect(new QShortcut(kCompareKey, this), &QShortcut::activated, this, &PlansWindow::compareSelected);
}

QString PlansWindow::status() const { return m_status->text(); }

bool PlansWindow::eventFilter(QObject* watched, QEvent* event) {
    // A list that gets the focus tells a screen reader only that it is a
    // list; its current row is told when the current row changes. Set it
    // anew once the focus is in, so that the plan under the cursor is read.
    if (watched == m_list && event->type() == QEvent::FocusIn) {
        // A zero timer runs after the focus event has been handled. By then the focus or the
        // current row may be gone, so both are checked again.
        QTimer::singleShot(0, this, [this] {
            const QModelIndex current = m_list->currentIndex();
            if (!m_list->hasFocus() || !current.isValid()) return;
            // Setting the same current index again would report no change, hence the step through
            // an invalid one. NoUpdate leaves the selection as it is.
            m_list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
            m_list->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        });
    }
    return QWidget::eventFilter(watched, event);
}

// Places the window while it is hidden; one already on view stays where the user put it and is
// just brought to the front.
void PlansWindow::showBeside(const QWidget& picker, const QWidget* classWindow) {
    if (!isVisible()) {
        // The outer size is needed to place the window. With a picker of 300 by 200 in a frame of
        // 316 by 239, the preferred 480 by 420 becomes 496 by 459.
        QSize frame = size();
        // Before its first show the window has no frame: take the picker's.
        if (frameGeometry().size() == size()) frame += picker.frameGeometry().size() - picker.size();
        QRect screen = picker.screen() ? picker.screen()->availableGeometry() : QRect(QPoint(0, 0), frame);
        std::optional<QRect> classFrame;
        if (classWindow && classWindow->isVisible()) classFrame = classWindow->frameGeometry();
        if (frame.height() > screen.height()) {
            // What the frame adds is taken off the screen's height: a frame of 459 around a
            // content of 420 on a screen 400 high leaves 400 - 39 = 361. The content is not made
            // lower than 200 here.
            resize(width(), std::max(200, screen.height() - (frame.height() - height())));
            frame.setHeight(screen.height());
        }
        const QPoint place = PlansWindowPlace(picker.frameGeometry(), classFrame, frame, screen);
        move(place);
        // The handle is null until the native window exists; then move() alone sets the place.
        if (QWindow* handle = windowHandle()) handle->setFramePosition(place);
    }
    show();
    raise();
    activateWindow();
}

void PlansWindow::arm() {
    // Renaming a new file over the old one ends the watch on the old one:
    // the file is watched anew after each change, and its folder (or the
    // nearest folder above it that exists) to see the file come and go.
    if (!m_watcher->files().isEmpty()) m_watcher->removePaths(m_watcher->files());
    // The folder is dropped as well, because the nearest existing one may have changed since the
    // last call.
    if (!m_watcher->directories().isEmpty()) m_watcher->removePaths(m_watcher->directories());
    // A missing file cannot be watched. The watch on its folder notices when it appears, and the
    // reload that follows calls arm() again.
    if (QFileInfo::exists(path())) m_watcher->addPath(path());
    QString folder = QFileInfo(path()).absolutePath();
    // For /a/b/plans.txt with no folder /a/b, this climbs to /a. The root is its own parent, which
    // ends the loop.
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder)
        folder = QFileInfo(folder).absolutePath();
    m_watcher->addPath(folder);
}

void PlansWindow::reload() { showFile(m_store.read()); }

void PlansWindow::showFile(PlanFileRead read) {
    // The list's rows point into the file: the current plan is taken before
    // the file is replaced, and the rows are rebuilt right after.
    const QString current = currentName();
    // From here until fill() the model's row indices belong to the old lines, so nothing that lets
    // the view paint or ask for data may come between.
    m_file = std::move(read.file);
    fill(current);
    QString notice;
    if (!read.failure.isEmpty()) {
        notice = "The plans file " + path() + " cannot be read: " + read.failure + ". It is not changed.";
    } else if (!m_file.readOnly.empty()) {
        notice = ToQString(m_file.readOnly);
    }
    m_notice->setText(notice);
    m_notice->setAccessibleName(notice);
    m_notice->setVisible(!notice.isEmpty());
    // Depends on the read-only text alone; a read failure by itself shows the notice without this
    // button.
    m_saveAs->setVisible(!m_file.readOnly.empty());
    arm();
    // Sent last, when list, notice and watch all match the file just read.
    emit shown();
}

void PlansWindow::applyFilter() { fill(currentName()); }

// Empty when no plan is current, which fill() takes as nothing to keep.
QString PlansWindow::currentName() const {
    const std::optional<SavedPlan> plan = currentPlan();
    return plan ? ToQString(plan->name) : QString();
}

// Rebuilds the rows and selects the plan named `keep`, or the first row when that plan is gone or
// filtered out. A selection of several rows shrinks to this one.
void PlansWindow::fill(const QString& keep) {
    m_model->show(m_file, m_filter->text().toStdString(), m_class->currentData().toString().toStdString());
    // The model reset has dropped the earlier spans, so they are set on each fill.
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->unreadable(row)) m_list->setFirstColumnSpanned(row, QModelIndex(), true);
    if (keep.isEmpty() || !selectPlan(keep)) {
        if (m_model->rowCount() > 0)
            m_list->selectionModel()->setCurrentIndex(m_model->index(0, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Unreadable rows count too; the button handlers check for a plan themselves.
    const bool any = m_model->rowCount() > 0;
    for (QPushButton* button : {m_open, m_rename, m_delete, m_copy}) button->setEnabled(any);
}

bool PlansWindow::selectPlan(const QString& name) {
    const int row = m_model->rowOf(name);
    if (row < 0) return false;
    m_list->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    return true;
}

// Returns a copy, because a reload may replace m_file while the caller is still using the plan,
// for instance behind a dialog.
std::optional<SavedPlan> PlansWindow::currentPlan() const {
    if (!m_list) return std::nullopt;
    const SavedPlan* plan = m_model->plan(m_list->currentIndex().row());
    if (!plan) return std::nullopt;
    return *plan;
}

// The order is that of the selection, not of the list; compareSelected() sorts its rows for this
// reason.
std::vector<std::string> PlansWindow::selectedNames() const {
    std::vector<std::string> names;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        if (const SavedPlan* plan = m_model->plan(index.row())) names.push_back(plan->name);
    return names;
}

void PlansWindow::compareSelected() {
    QModelIndexList rows = m_list->selectionModel()->selectedRows();
    // Puts the plans into list order, whatever order they were selected in.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<PlanToCompare> plans;
    for (const QModelIndex& index : rows) {
        const SavedPlan* saved = m_model->plan(index.row());
        if (!saved) continue;
        PlanFromCode read = ReadPlanCode(saved->code);
        // Unreadable lines and codes that give no plan state drop out before the count is checked.
        // Two selected rows of which one has such a code lead to the message below.
        if (read.state) plans.push_back({saved->name, saved->code, std::move(*read.state)});
    }
    if (plans.size() < kFewestCompared || plans.size() > kMostCompared) {
        m_status->setText(QString("Select %1 to %2 plans to compare.").arg(kFewestCompared).arg(kMostCompared));
        return;
    }
    // Made empty on first use; as long as it exists, later calls give the same window new plans.
    if (!m_compareWindow) m_compareWindow = new CompareWindow({}, *this);
    m_compareWindow->setPlans(std::move(plans));
    m_compareWindow->showBeside();
}

CompareWindow* PlansWindow::compareWindow() const { return m_compareWindow; }

// The file is read again after a failure too, so the list shows what is really in it. That
// rebuilds the rows, so callers select a renamed or restored plan after this call, not before.
void PlansWindow::showOutcome(const QString& failure, const QString& done) {
    if (!failure.isEmpty()) {
        m_status->setText(failure);
        Tell(this, QMessageBox::Warning, "Plans not changed", failure);
    } else {
        m_status->setText(done);
    }
    reload();
}

void PlansWindow::openCurrent() {
    const std::optional<SavedPlan> plan = currentPlan();
    if (!plan) return;
    // As a pasted code: the class's window shows the plan as one undoable step.
    const QString code = ToQString(plan->code);
    // The host comes first; without one the plan goes to the planner window this one was made for,
    // and without either nothing happens.
    if (m_host) {
        PastePlanCode(*this, m_host, code);
    } else if (m_planner) {
        PastePlanCode(*m_planner, nullptr, code);
    }
}

void PlansWindow::renameCurrent() {
    const std::optional<SavedPlan> plan = currentPlan();
    if (!plan) return;
    const QString old = ToQString(plan->name);
    const std::optional<QString> name = AskPlanName(this, "Rename plan", old, "Rename");
    if (!name) return;
    const std::string newName = name->toStdString();
    std::string renamed;
    // The change works on the PlanFile the store passes in, not on m_file, which stays as it was
    // until showOutcome() reloads.
    const QString failure = m_store.change([&](PlanFile& file) {
        PlanChange change = RenamePlan(file, plan->name, newName);
        renamed = change.name;
        return change;
    });
    showOutcome(failure, "Renamed " + Quoted(old) + " to " + Quoted(ToQString(renamed)) + ".");
    // The reload looked for the old name and may have fallen back to the first row, so the plan is
    // selected again under its new name.
    if (failure.isEmpty()) selectPlan(ToQString(renamed));
}

// Works on the selected plans, or on the current one when none is selected. Names are collected
// first because the rows do not outlast the reload.
void PlansWindow::deleteSelected() {
    std::vector<std::string> names = selectedNames();
    if (names.empty()) {
        if (const std::optional<SavedPlan> plan = currentPlan()) names.push_back(plan->name);
    }
    if (names.empty()) return;
    std::vector<SavedPlan> removed;
    const QString failure = m_store.change([&](PlanFile& file) {
        // Starts the list afresh on each run of the function, so no plan could be noted twice for
        // undo.
        removed.clear();
        PlanChange all{{}, {}, false};
        for (const std::string& name : names) {
            std::optional<SavedPlan> gone;
            const PlanChange change = ForgetPlan(file, name, &gone);
            // The first name that fails ends the whole deletion with its error.
            if (!change.ok()) return change;
            if (gone) removed.push_back(*gone);
            all.changed = true;
        }
        return all;
    });
    // One deletion is one undo step, however many plans it took.
    if (failure.isEmpty()) m_deleted.push_back(removed);
    // The name is read from the list only when it holds exactly one plan; after a failure it may
    // be empty, and front() must not be called then.
    const bool one = removed.size() == 1;
    const QString what = one ? Quoted(ToQString(removed.front().name)) : QString::number(removed.size()) + " plans";
    showOutcome(failure, "Deleted " + what + (one ? ". Ctrl+Z brings it back." : ". Ctrl+Z brings them back."));
}

void PlansWindow::undoDelete() {
    if (m_deleted.empty()) return;
    // The latest deletion comes back first: after deleting A, then B and C together, the first
    // Ctrl+Z restores B and C and the second A.
    const std::vector<SavedPlan> plans = m_deleted.back();
    const QString failure = m_store.change([&](PlanFile& file) {
        PlanChange all{{}, {}, false};
        for (const SavedPlan& plan : plans) {
            const PlanChange change = SavePlan(file, plan.name, plan.code, false, CatalogueProfiles());
            if (!change.ok()) return change;
            all.changed = true;
        }
        return all;
    });
    // The step is dropped only after success, so a failed attempt can be repeated with another
    // Ctrl+Z.
    if (failure.isEmpty()) m_deleted.pop_back();
    QStringList names;
    for (const SavedPlan& plan : plans) names << Quoted(ToQString(plan.name));
    showOutcome(failure, "Brought back " + names.join(", ") + ".");
    if (failure.isEmpty() && !plans.empty()) selectPlan(ToQString(plans.front().name));
}

// Takes the current plan alone, even when several are selected.
void PlansWindow::copyCode() {
    if (const std::optional<SavedPlan> plan = currentPlan()) {
        QGuiApplication::clipboard()->setText(ToQString(plan->code));
        m_status->setText("Copied the code of " + Quoted(ToQString(plan->name)) + ".");
    }
}

void PlansWindow::chooseImport() {
    const QString chosen = QFileDialog::getOpenFileName(this, "Import plans", QFileInfo(path()).absolutePath(),
                                                        "Text files (*.txt);;All files (*)");
    if (chosen.isEmpty()) return;
    QFile in(chosen);
    if (!in.open(QIODevice::ReadOnly)) {
        Tell(this, QMessageBox::Warning, "Plans not imported", chosen + ": " + in.errorString() + ".");
        return;
    }
    // The file is opened without text mode, so its bytes and line endings arrive unchanged.
    importText(in.readAll());
}

void PlansWindow::importText(const QByteArray& text) {
    ImportReport report;
    const QString failure = m_store.change([&](PlanFile& file) {
        // The view borrows the bytes of `text`, which live until this function returns.
        report = ImportPlans(file, std::string_view(text.constData(), static_cast<std::size_t>(text.size())),
                             CatalogueProfiles());
        // An import that saves no plan reports no change, and an error in the report becomes the
        // failure returned by change().
        return PlanChange{report.error, {}, !report.saved.empty()};
    });
    if (!failure.isEmpty()) {
        showOutcome(failure, {});
        return;
    }
    QStringList saved;
    for (const std::string& name : report.saved) saved << Quoted(ToQString(name));
    // The names go in last, so a "%1" within a plan name is not taken for a placeholder. Two plans
    // give "Imported 2 plans: 'A', 'B'."
    const QString summary = report.saved.empty()
                                ? QString("No plan was imported.")
                                : QString("Imported %1 %2: %3.")
                                      .arg(report.saved.size())
                                      .arg(report.saved.size() == 1 ? "plan" : "plans")
                                      .arg(saved.join(", "));
    QStringList details;
    for (const std::string& renamed : report.renamed) details << ToQString(renamed);
    if (!report.skipped.empty()) details << QString("Skipped %1 %2:").arg(report.skipped.size()).arg(report.skipped.size() == 1 ? "line" : "lines");
    for (std::size_t i = 0; i < report.skipped.size() && i < kMostListed; ++i)
        details << QString("Line %1: %2").arg(report.skipped[i].line).arg(ToQString(report.skipped[i].reason));
    // With 15 skipped lines, 12 are listed and this adds "… and 3 more."
    if (report.skipped.size() > kMostListed) details << QString("… and %1 more.").arg(report.skipped.size() - kMostListed);
    m_status->setText(summary);
    // The imported plans get their rows here, so the first of them can be selected only
    // afterwards.
    reload();
    if (!report.saved.empty()) selectPlan(ToQString(report.saved.front()));
    Tell(this, QMessageBox::Information, "Plans imported", summary, details.join("\n"));
}

void PlansWindow::chooseExport() {
    const std::vector<std::string> selected = selectedNames();
    // Counts the plans of the whole file, including those the filter hides; "all" below means the
    // same.
    const std::size_t all = PlansOf(m_file).size();
    if (all == 0) {
        Tell(this, QMessageBox::Information, "Nothing to export", "There are no saved plans.");
        return;
    }
    bool selectedOnly = false;
    // Asks only when the selection is a real part of the plans: 3 of 10 leads to the question,
    // while none or all 10 goes straight to exporting everything.
    if (!selected.empty() && selected.size() < all) {
        QMessageBox ask(QMessageBox::Question, "Export plans",
                        QString("Export the %1 selected of the %2 plans, or all of them?").arg(selected.size()).arg(all),
                        QMessageBox::Cancel, this);
        QPushButton* some = ask.addButton("&Selected", QMessageBox::AcceptRole);
        ask.addButton("&All", QMessageBox::AcceptRole);
        ask.setDefaultButton(some);
        ask.exec();
        // Covers the Cancel button as well as a box closed without any button.
        if (ask.clickedButton() == ask.button(QMessageBox::Cancel) || !ask.clickedButton()) return;
        selectedOnly = ask.clickedButton() == some;
    }
    const QString chosen = QFileDialog::getSaveFileName(this, "Export plans", QFileInfo(path()).absolutePath() + "/plans-export.txt",
                                                        "Text files (*.txt);;All files (*)");
    if (!chosen.isEmpty()) exportTo(chosen, selectedOnly);
}

void PlansWindow::exportTo(const QString& target, bool selectedOnly) {
    const std::vector<std::string> names = selectedOnly ? selectedNames() : std::vector<std::string>{};
    // An empty list of names stands for all plans in the call below, so a selection that has
    // become empty must stop here instead of exporting everything.
    if (selectedOnly && names.empty()) return;
    // Writes the plans as last read into m_file; the plans file itself is not read again.
    const QString failure = PlanStore::writeWhole(target, ExportPlans(m_file, names));
    const std::size_t count = selectedOnly ? names.size() : PlansOf(m_file).size();
    if (!failure.isEmpty()) {
        m_status->setText(failure);
        Tell(this, QMessageBox::Warning, "Plans not exported", failure);
        return;
    }
    m_status->setText(QString("Exported %1 %2 to %3.").arg(count).arg(count == 1 ? "plan" : "plans", target));
}

void PlansWindow::saveAs() {
    const QString chosen = QFileDialog::getSaveFileName(this, "Save the plans into a new file",
                                                        QFileInfo(path()).absolutePath() + "/plans-1.txt",
                                                        "Text files (*.txt);;All files (*)");
    if (!chosen.isEmpty()) saveInto(chosen);
}

void PlansWindow::saveInto(const QString& target) {
    // Both paths are made absolute first, so a relative path to the current file is recognised.
    // Choosing that file does nothing.
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(path()).absoluteFilePath()) return;
    // The copy is written before anything is switched, so after a failure the window goes on with
    // the old file.
    const QString failure = PlanStore::writeWhole(target, ExportPlans(m_file, {}));
    if (!failure.isEmpty()) {
        m_status->setText(failure);
        Tell(this, QMessageBox::Warning, "Plans not saved", failure);
        return;
    }
    // From now on this program keeps its plans there; the old file stays as it is.
    UsePlanFile(target);
    m_store = PlanStore(target);
    // The noted deletions belong to the old file; kept, Ctrl+Z would bring its plans into the new
    // one.
    m_deleted.clear();
    m_status->setText("The plans are kept in " + target + " from now on.");
    // Shows the new file and, through arm(), moves the watch to it.
    reload();
}

}  // namespace skillcalc
