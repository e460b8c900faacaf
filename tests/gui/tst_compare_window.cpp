// SPDX-License-Identifier: GPL-3.0-or-later
// The Compare window and posting plans from the windows: the Compare window
// follows its class window's plan, takes saved plans and pasted codes, and
// removes a column or makes it the first; the Plans window compares two to
// four selected plans. The texts copied for a forum are the core's, the
// same as the plan tool prints. A picture saved from a class window holds
// its plan, and dropped or pasted onto the picker or a class window it
// opens that plan as one undo step; a picture without a plan is refused.
// Plans files and pictures live in the build tree.
#include "Catalogue.h"
#include "CompareWindow.h"
#include "GuiTestSupport.h"
#include "PlanCode.h"
#include "PlanCodes.h"
#include "PlanCompare.h"
#include "PlanLibrary.h"
#include "PlanMenu.h"
#include "PlanPicture.h"
#include "PlanPosting.h"
#include "PlanStore.h"
#include "PlannerWindow.h"
#include "PlansWindow.h"
#include "UndoHistory.h"
#include "frmMain.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QImageReader>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeView>
#include <QUrl>
#include <QtTest>

#include <memory>
#include <vector>

using namespace skillcalc;
using namespace skillcalc::testing;

namespace {

// Qt Test calls init before each test and data row, which gives it a numbered data folder of its
// own, and cleanup afterwards, which destroys the windows. A test opens its windows through
// OpenPlan or the picker, acts on them by keys, buttons, menus or drops, and then reads table
// cells, the comparison behind them, the clipboard or the undo history. Expected texts are either
// written out or computed by the core functions, and the forum texts are also checked against the
// plan tool run as a separate process. The skill lines follow the summary rows in the table, so
// row numbers are built from kSummaryRows.
const QString kMusic30 = "Bard 50 Music=30";
const QString kMusic35 = "Bard 50 Regrowth=20 Music=35";
const QString kHealer = "Bard 50 Regrowth=50 Nurture=2 Music=34 Blades=6 Blunts=1";
constexpr int kSummaryRows = 5;  // Class, Level, Total, Points used, Points left
// Row 7 counting from 0: the summary takes rows 0 to 4, and Music is the third skill line, just
// below Nurture in row 6.
constexpr int kMusicRow = kSummaryRows + 2;

// The code as the windows write it.
QString Code(const QString& code) { return QString::fromStdString(*WritePlanCode(PlanOf(code)).code); }

// The plan tool's output for `arguments`.
QString PlanTool(const QStringList& arguments) {
    // The program's path comes from the environment variable SKILLCALC_CLI, which must be set for
    // the forum tests. A tool that does not start, takes over 20 seconds or returns a nonzero exit
    // code ends the run.
    QProcess tool;
    tool.start(qEnvironmentVariable("SKILLCALC_CLI"), arguments);
    if (!tool.waitForFinished(20000) || tool.exitCode() != 0) qFatal("the plan tool failed");
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// Runs `action` and closes the message boxes it opens, now or once events
// have run; returns their texts.
QStringList BoxesOf(const std::function<void()>& action) {
    // The timer repeats because an action may open several boxes, one after another. While a box
    // blocks the action, the box's own event loop keeps the timer firing, so each tick can read
    // one box and close it. The 50 ms wait at the end catches boxes that open only after the
    // action has returned.
    QStringList texts;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            texts << box->text();
            box->close();
        }
    });
    timer.start();
    action();
    QTest::qWait(50);
    return texts;
}

// A drag of `data` entering and dropped on `target`; whether it was taken.
bool Drop(QWidget& target, QMimeData& data) {
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &enter);
    // A widget that refuses the entering drag gets no drop, as in a real drag, so a refusal at
    // either stage returns false.
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&target, &drop);
    return drop.isAccepted();
}

// Searches submenus depth first and returns the first match. The text is compared as stored,
// mnemonic included, so callers pass "&Markdown" and not "Markdown". The result is never null,
// since a missing entry ends the run.
QAction* ActionNamed(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text) return action;
        if (action->menu())
            if (QAction* inner = ActionNamed(*action->menu(), text)) return inner;
    }
    qFatal("no menu entry %s", qPrintable(text));
}

}  // namespace

// Holds the windows as members so that they outlive the helper that opened them and are still
// destroyed when a failed check leaves a test early. The private helpers open the windows and read
// them; the slots are the tests and their data.
class CompareWindowTest : public QObject {
    Q_OBJECT

    QString m_base;
    // Counts data rows as well as tests, because init runs before each row. It names the current
    // folder, which picturePath relies on.
    int m_case = 0;
    std::unique_ptr<frmMain> m_picker;
    std::unique_ptr<PlannerWindow> m_window;

    // Destroys the window opened before it, so a reference from an earlier call must not be used
    // after a second one. The reference is otherwise good until cleanup.
    PlannerWindow& open(const QString& code) {
        m_window = OpenPlan(code);
        return *m_window;
    }
    // Opens the window by its key, so the shortcut is tested along with whatever the caller
    // checks. Tests call it as this->compare because their local variable of the same name hides
    // it.
    CompareWindow& compare(PlannerWindow& window) {
        QTest::keyClick(&window, Qt::Key_D, Qt::ControlModifier);
        CompareWindow* compare = window.compareWindow();
        if (!compare || !compare->isVisible()) qFatal("Ctrl+D showed no Compare window");
        return *compare;
    }
    static QTableWidget& table(const CompareWindow& window) { return *Control<QTableWidget>(window, "tblCompare"); }
    static QStringList codes(const CompareWindow& window) {
        QStringList codes;
        for (const ComparedSummary& plan : window.comparison().plans) codes << Q(plan.code);
        return codes;
    }
    // An empty string from the store means the change was written. A failed comparison here is
    // recorded as a test failure but returns only from this helper, so the calling test goes on.
    static void save(const QString& name, const QString& code) {
        QCOMPARE(PlanStore().change([&](PlanFile& file) {
            return SavePlan(file, name.toStdString(), code.toStdString(), false, CatalogueProfiles());
        }),
                 QString());
    }
    // Lies in the folder init has just made, so a file can be written there without creating a
    // directory first.
    QString picturePath(const QString& name) const { return QDir(m_base).filePath(QString::number(m_case) + "/" + name); }

private slots:
    void initTestCase() { m_base = QDir(QCoreApplication::applicationDirPath()).filePath("compare-window-data"); }
    void init() {
        const QString home = FreshDataFolder(m_base, ++m_case);
        // Checks that the store really points into the fresh folder before a test writes plans. If
        // this fails, Qt Test does not run the test itself, so a plans file elsewhere is left
        // alone.
        QVERIFY(PlanStore().path().startsWith(home + "/skillcalc/"));
    }
    void cleanup() {
        m_window.reset();
        m_picker.reset();
    }

    // Takes one Compare window through its changes in order: a pasted code, a replaced plan, an
    // undo and a bad code. Each step builds on the columns the last one left, so the order
    // matters.
    void followsTheClassWindowsPlanWithSignedBoldDifferences() {
        PlannerWindow& window = open(kMusic30);
        // From the level field too: the field lets the window's key through.
        Control<QComboBox>(window, "cmbLevel")->setFocus();
        CompareWindow& compare = this->compare(window);
        QVERIFY(Control<QLabel>(compare, "lblCompareMessage")->isVisible());  // one plan: add one
        auto* code = Control<QLineEdit>(compare, "txtCompareCode");
        code->setText(kMusic35);
        QTest::keyClick(code, Qt::Key_Return);
        // The two columns differ in form: the class window's code is written anew from its plan,
        // while the pasted one must keep the text it was given.
        QCOMPARE(codes(compare), (QStringList{Code(kMusic30), kMusic35}));  // a pasted code as pasted
        QVERIFY(code->text().isEmpty());
        QTableWidget& shown = table(compare);
        QCOMPARE(shown.verticalHeaderItem(kMusicRow)->text(), QStringLiteral("Music"));
        QTableWidgetItem* music = shown.item(kMusicRow, 1);
        // Differences are measured against column 0, here 35 - 30 = +5. Bold marks a cell that
        // differs from the first plan.
        QVERIFY(music->text().startsWith("35 (+5)"));
        QVERIFY(music->font().bold());
        QCOMPARE(music->data(Qt::AccessibleTextRole).toString(), QStringLiteral("Music: 35 against 30, 5 more"));
        QVERIFY(!shown.item(kSummaryRows + 1, 1)->font().bold());  // Nurture: the same in both

        // The class window's plan changes: the comparison is made anew.
        window.replacePlan(PlanOf("Bard 50 Music=40"));
        // The first column is the reference, so its cell has no signed difference. With Music now
        // 40 there, the other column turns from +5 to 35 - 40 = -5.
        QVERIFY(shown.item(kMusicRow, 0)->text().startsWith("40\nOnly here: "));
        QVERIFY(shown.item(kMusicRow, 1)->text().startsWith("35 (-5)"));
        // Builds the same comparison straight from the core, without the window, and checks the
        // accessible text of each skill cell against it. The summary rows are left out, hence the
        // offset in the row number.
        std::vector<PlanToCompare> same{{"", "Bard 50 Music=40", PlanOf("Bard 50 Music=40")},
                                        {"", kMusic35.toStdString(), PlanOf(kMusic35)}};
        const Comparison expected = ComparePlans(same);
        for (int line = 0; line < static_cast<int>(expected.lines.size()); ++line)
            for (int plan = 0; plan < 2; ++plan)
                QCOMPARE(shown.item(kSummaryRows + line, plan)->data(Qt::AccessibleTextRole).toString(),
                         Q(SpokenComparedCell(expected, static_cast<std::size_t>(line), static_cast<std::size_t>(plan))));
        // Undo in the class window is followed too.
        window.undo();
        // One undo takes Music from 40 back to 30, the plan the window was opened with.
        QVERIFY(shown.item(kMusicRow, 0)->text().startsWith("30"));

        // A code that is no plan is told in the window and adds nothing.
        code->setText("Bard 99");
        QTest::keyClick(code, Qt::Key_Return);
        QCOMPARE(compare.columnCount(), 2);
        QVERIFY(!Control<QLabel>(compare, "lblCompareMessage")->text().isEmpty());
        // A refused code stays in the field, whereas an accepted one is cleared.
        QCOMPARE(code->text(), QStringLiteral("Bard 99"));
    }

    void removingAndMakingFirstChangeTheColumns_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QStringList>("names");  // the column titles afterwards
        // The columns start as the class window's plan, fighter and healer, and healer is the one
        // acted on. Moving it to the front shifts the others right. The class window's plan has no
        // saved name, so its letter follows its position: A in the first column becomes B in the
        // second.
        QTest::newRow("Make first button") << "first button" << QStringList{"healer", "B", "fighter"};
        QTest::newRow("Alt+Home") << "first key" << QStringList{"healer", "B", "fighter"};
        QTest::newRow("Remove button") << "remove button" << QStringList{"A", "fighter"};
        QTest::newRow("Delete") << "remove key" << QStringList{"A", "fighter"};
    }
    // Runs the button and the key for each action over the same setup, so both must give the same
    // columns.
    void removingAndMakingFirstChangeTheColumns() {
        QFETCH(QString, how);
        QFETCH(QStringList, names);
        save("fighter", "Bard 20 Blades=20");
        save("healer", kHealer);
        save("warden", "Warden 30 Parry=15");
        PlannerWindow& window = open(kMusic30);
        CompareWindow& compare = this->compare(window);
        // "Add plan…" lists the class's saved plans only.
        auto* saved = Control<QMenu>(compare, "mnuSavedPlans");
        // Sends the signal the menu gives before it opens, so its entries can be read without
        // popping it up.
        QMetaObject::invokeMethod(saved, "aboutToShow");
        QStringList listed;
        for (QAction* action : saved->actions()) listed << action->text();
        QCOMPARE(listed, (QStringList{"fighter", "healer"}));
        // Triggered in list order, so fighter becomes column 1 and healer column 2, after the
        // class window's column 0.
        saved->actions().at(0)->trigger();
        saved->actions().at(1)->trigger();
        QTableWidget& shown = table(compare);
        QCOMPARE(shown.horizontalHeaderItem(1)->text(), QStringLiteral("fighter"));
        // The class window's plan stays: it cannot be removed.
        shown.setCurrentCell(kMusicRow, 0);
        QVERIFY(!Control<QPushButton>(compare, "cmdRemoveColumn")->isEnabled());
        // Calls the method directly, past the disabled button: the window itself must refuse, and
        // all three columns stay.
        compare.removeColumn(0);
        QCOMPARE(compare.columnCount(), 3);

        // The current cell picks the column that the buttons and keys act on, here the healer's.
        // The window is activated before the table takes the focus, so that the keys reach it.
        shown.setCurrentCell(kMusicRow, 2);
        Activate(compare);
        shown.setFocus();
        if (how == "first button") Control<QPushButton>(compare, "cmdMakeFirst")->click();
        if (how == "first key") QTest::keyClick(&shown, Qt::Key_Home, Qt::AltModifier);
        if (how == "remove button") Control<QPushButton>(compare, "cmdRemoveColumn")->click();
        if (how == "remove key") QTest::keyClick(&shown, Qt::Key_Delete);
        QStringList titles;
        for (int column = 0; column < shown.columnCount(); ++column) titles << shown.horizontalHeaderItem(column)->text();
        QCOMPARE(titles, names);
        if (how.startsWith("first")) {
            // Measured against the new first plan: the class window's Music 30 against the healer's 34.
            QCOMPARE(codes(compare).first(), kHealer);
            // 30 - 34 = -4 against the healer. Column 0 is now the healer's own, which has nothing
            // to differ from and so is not bold.
            QVERIFY(shown.item(kMusicRow, 1)->text().startsWith("30 (-4)"));
            QVERIFY(!shown.item(kMusicRow, 0)->font().bold());
            // Still following the class window, wherever its column is.
            window.replacePlan(PlanOf("Bard 50 Music=33"));
            // The new plan lands in column 1, where the class window's plan has moved, and gives
            // 33 - 34 = -1.
            QVERIFY(shown.item(kMusicRow, 1)->text().startsWith("33 (-1)"));
        }
    }

    void copiedForAForumAreTheCoresAndThePlanToolsTexts_data() {
        QTest::addColumn<QString>("markup");
        QTest::newRow("Markdown") << "markdown";
        QTest::newRow("BBCode") << "bbcode";
    }
    void copiedForAForumAreTheCoresAndThePlanToolsTexts() {
        QFETCH(QString, markup);
        const bool markdown = markup == "markdown";
        // Over budget, so the red points left are in the texts.
        const QString greedy = "Bard 50 Regrowth=50 Music=35";
        PlannerWindow& window = open(greedy);
        // The caller owns the menu that MakePlanMenu returns. It is never shown; triggering its
        // entry is enough to fill the clipboard.
        std::unique_ptr<QMenu> menu(MakePlanMenu(window));
        ActionNamed(*menu, markdown ? "&Markdown" : "&BBCode")->trigger();
        const QString plan = QGuiApplication::clipboard()->text();
        QCOMPARE(plan, Q(markdown ? PlanMarkdown(window.state()) : PlanBBCode(window.state())));
        // The tool takes a single plan as separate arguments, so the code is split at its spaces
        // into Bard, 50, Regrowth=50 and Music=35. After --compare, each code is passed whole as
        // one argument.
        QCOMPARE(plan, PlanTool(QStringList{"--format", markup} + greedy.split(' ')));

        CompareWindow& compare = this->compare(window);
        QVERIFY(compare.addCode(Code(kMusic35)));
        QMenu* forum = Control<QPushButton>(compare, "cmdCopyForForum")->menu();
        ActionNamed(*forum, markdown ? "&Markdown" : "&BBCode")->trigger();
        const QString compared = QGuiApplication::clipboard()->text();
        QCOMPARE(compared, Q(markdown ? ComparisonMarkdown(compare.comparison()) : ComparisonBBCode(compare.comparison())));
        QCOMPARE(compared, PlanTool({"--compare", Code(greedy), Code(kMusic35), "--format", markup}));
    }

    // Rows 1 and 5 lie just outside the allowed range, and 2 and 4 are its ends.
    void plansWindowComparesTwoToFourSelectedPlans_data() {
        QTest::addColumn<int>("selected");
        for (int count = 1; count <= 5; ++count) QTest::addRow("%d selected", count) << count;
    }
    void plansWindowComparesTwoToFourSelectedPlans() {
        QFETCH(int, selected);
        const QStringList names{"one", "two", "three", "four", "five"};
        // Gives levels 20 to 24 with Music 10 to 14. The names are not in alphabetical order, so
        // the test also shows that the list keeps the order in which plans were saved.
        for (int i = 0; i < names.size(); ++i) save(names[i], QString("Bard %1 Music=%2").arg(20 + i).arg(10 + i));
        m_picker = std::make_unique<frmMain>();
        m_picker->show();
        m_picker->showPlans();
        PlansWindow& plans = *m_picker->plansWindow();
        Activate(plans);
        auto& list = *Control<QTreeView>(plans, "lstPlans");
        // Starts from an empty selection, so that only the rows picked below are counted.
        list.selectionModel()->clearSelection();
        // Picked from the bottom up: compared in the list's order all the same.
        for (int row = selected - 1; row >= 0; --row)
            list.selectionModel()->select(list.model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        auto* button = Control<QPushButton>(plans, "cmdCompare");
        const bool compares = selected >= 2 && selected <= 4;
        QCOMPARE(button->isEnabled(), compares);
        list.setFocus();
        // The key must keep the same limits as the button: with one or five plans selected, no
        // Compare window may be visible.
        QTest::keyClick(&list, Qt::Key_D, Qt::ControlModifier);
        CompareWindow* compare = plans.compareWindow();
        QCOMPARE(compare && compare->isVisible(), compares);
        if (!compares) return;
        QStringList titles;
        for (const ComparedSummary& plan : compare->comparison().plans) titles << Q(plan.name);
        QCOMPARE(titles, names.mid(0, selected));
        // A saved plan is a fixed column, unlike the plan of a class window, which is followed as
        // it changes.
        QCOMPARE(compare->isLive(0), false);
        // Another selection compared in the same window.
        list.selectionModel()->select(list.model()->index(4, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Adding row 4 and dropping row 0 keeps the count the same: rows 0 and 1 become 1 and 4.
        // From four plans the selection passes through five, which is too many, and comes back to
        // four.
        list.selectionModel()->select(list.model()->index(0, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        if (button->isEnabled()) {
            button->click();
            // The window already open is used again, and its last column is now the plan from the
            // last row.
            QCOMPARE(plans.compareWindow(), compare);
            QCOMPARE(Q(compare->comparison().plans.back().name), QStringLiteral("five"));
        }
    }

    void pictureHoldsThePlanAndOpensItAgain_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("file dropped on the class window") << "drop window";
        QTest::newRow("file dropped on the picker") << "drop picker";
        QTest::newRow("file pasted in the class window") << "paste window";
        QTest::newRow("image pasted in the picker") << "paste picker";
    }
    // The Bard window is opened through the picker, so a picture given to the picker must end up
    // in this window rather than in a second one. The checks at the end read the same window for
    // all four ways.
    void pictureHoldsThePlanAndOpensItAgain() {
        QFETCH(QString, how);
        m_picker = std::make_unique<frmMain>();
        m_picker->show();
        PlannerWindow& window = *m_picker->showClassWindow(*FindClass("Bard"));
        window.replacePlan(PlanOf(kHealer));
        const QString path = picturePath("bard healer.png");
        QCOMPARE(window.savePictureTo(path), QString());
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("png"));
        // The code is stored twice in the PNG, under the picture's own key and as its description.
        QCOMPARE(reader.text(kPictureCodeKey), kHealer);
        QCOMPARE(reader.text(kPictureDescriptionKey), kHealer);
        const QImage picture = reader.read();
        // The picture is measured in device pixels: a window of 800 x 600 at a ratio of 2 gives
        // 1600 x 1200.
        QCOMPARE(picture.size(), window.size() * window.devicePixelRatio());  // the window, not the screen

        // Puts a fresh plan in place first, so that opening the picture has something to change.
        // The steps are counted after this, since replacing the plan adds an undo step itself.
        window.replacePlan(LoadPlanner(*FindClass("Bard")->profile));
        const std::size_t steps = window.history().undo.size();
        auto data = std::make_unique<QMimeData>();
        // This case passes the image alone, with no file behind it. The plan survives because
        // QImage keeps the PNG's text entries when it is read.
        if (how == "paste picker") data->setImageData(picture);
        else data->setUrls({QUrl::fromLocalFile(path)});
        const QStringList boxes = BoxesOf([&] {
            if (how == "drop window") QVERIFY(Drop(window, *data));
            if (how == "drop picker") QVERIFY(Drop(*m_picker, *data));
            if (how.startsWith("paste")) {
                // The clipboard takes ownership of the data, so the pointer is released. For a
                // drop, the data stays owned by the test and outlives the events that point to it.
                QGuiApplication::clipboard()->setMimeData(data.release());
                if (how == "paste window") window.paste();
                else {
                    Activate(*m_picker);
                    QTest::keyClick(m_picker.get(), Qt::Key_V, Qt::ControlModifier);
                }
            }
        });
        QCOMPARE(boxes, QStringList());
        QVERIFY(SameShownState(window.state(), PlanOf(kHealer)));
        QCOMPARE(window.history().undo.size(), steps + 1);  // one undo step
        window.undo();
        // Level 6 is that of the fresh plan loaded before the picture was opened, so a single undo
        // restores it.
        QCOMPARE(window.state().level, 6);
    }

    void pictureWithoutAPlanIsRefused_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("told");
        QTest::newRow("a PNG without a plan") << "plain.png" << "This picture holds no plan code.";
        QTest::newRow("a text file") << "notes.txt" << "This picture holds no plan code.";
        QTest::newRow("a folder") << "folder" << "folder is not a picture file.";
        // An empty text means that only the number of boxes is checked, not what the box says.
        QTest::newRow("a code that is no plan") << "bad code.png" << "";
    }
    void pictureWithoutAPlanIsRefused() {
        QFETCH(QString, file);
        QFETCH(QString, told);
        const QString path = picturePath(file);
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::white);
        // The key is present but its code cannot be read as a plan, which is a different case from
        // a picture with no key at all.
        if (file == "bad code.png") image.setText(kPictureCodeKey, "Bard 99 Music=3");
        if (file.endsWith(".png")) QVERIFY(image.save(path, "png"));
        if (file == "notes.txt") {
            QFile text(path);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write(kHealer.toUtf8());  // a code as text is no picture
        }
        if (file == "folder") QVERIFY(QDir().mkpath(path));
        PlannerWindow& window = open(kMusic30);
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        // The drop itself is accepted even though the file is of no use; the refusal comes as
        // exactly one message box, and the plan stays as it was.
        const QStringList boxes = BoxesOf([&] { QVERIFY(Drop(window, data)); });
        QCOMPARE(boxes.size(), 1);
        if (!told.isEmpty()) QCOMPARE(boxes.first(), told);
        QVERIFY(SameShownState(window.state(), PlanOf(kMusic30)));
        QCOMPARE(window.history().undo.size(), 1u);  // the plan opened by the test only
    }

    // Looks at each visible child that can take the focus, including those inside other controls.
    // A second plan is added first, so that the window is checked with a comparison in it.
    void everyControlIsNamed() {
        PlannerWindow& window = open(kMusic30);
        CompareWindow& compare = this->compare(window);
        QVERIFY(compare.addCode(kMusic35));
        for (QWidget* control : compare.findChildren<QWidget*>()) {
            if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus) continue;
            const auto* button = qobject_cast<QPushButton*>(control);
            // A push button without an accessible name may be known by its own text. Other
            // controls need an accessible name set.
            const QString name = control->accessibleName().isEmpty() && button ? button->text() : control->accessibleName();
            QVERIFY2(!name.isEmpty(), qPrintable(control->objectName() + " has no name"));
        }
    }
};

// Supplies main with a QApplication, which the windows need. The moc file is included because the
// Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(CompareWindowTest)
#include "tst_compare_window.moc"
