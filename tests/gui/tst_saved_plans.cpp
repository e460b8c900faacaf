// SPDX-License-Identifier: GPL-3.0-or-later
// Saved plans in the windows: Ctrl+S in a class window saves the plan under
// a name (replacing one only when asked), and the Plans window opens a plan
// as one undo step, renames, deletes and brings back, imports a forum post
// and exports. Every change lands in the plans file on disk; a write that
// fails says so in one line and changes nothing; the window follows changes
// that another process (a shell, the plan tool) makes to the file, and the
// plan tool lists what the windows saved. The file lives in the build tree.
#include "Catalogue.h"
#include "GuiTestSupport.h"
#include "PlanCodes.h"
#include "PlanLibrary.h"
#include "PlanStore.h"
#include "PlannerWindow.h"
#include "PlansWindow.h"
#include "UndoHistory.h"
#include "frmMain.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <memory>
#include <vector>

using namespace skillcalc;
using namespace skillcalc::testing;

namespace {

// Codes as the windows write them, so a saved plan's code is one of these.
const QString kHealer = "Bard 50 Regrowth=50 Nurture=2 Music=34 Blades=6 Blunts=1";
// Both codes put points in Blades, so a filter on that word finds the healer and the fighter
// alike; the filter case depends on this.
const QString kFighter = "Bard 20 Blades=20";
// The first line of a plans file, with the format number at its end. The case about a newer format
// writes the same line with 2 in place of 1.
const QString kHeader = "# skillcalc plans 1\n";

// Gives an empty array when the file cannot be opened, so a comparison with this result does not
// tell a file that is gone from an empty one.
QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes the parent folder first, because a case may write before the data folder exists. A failed
// or short write ends the whole test program: the cases after it would otherwise run on a file
// that is not what they describe.
void WriteFile(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size()) qFatal("cannot write %s", qPrintable(path));
}

// The saved plans on disk as "name=code" texts, in file order.
QStringList SavedOnDisk() {
    // Reads through a new PlanStore on each call, so the result comes from the file and not from
    // what a window holds in memory.
    QStringList plans;
    for (const SavedPlan& plan : PlansOf(PlanStore().read().file)) plans << Q(plan.name) + "=" + Q(plan.code);
    return plans;
}

using Answer = std::function<void(QWidget&)>;

// The plan tool, as the test's environment names it (CTest does).
QString PlanTool() { return qEnvironmentVariable("SKILLCALC_CLI"); }

// Runs `action` and answers the modal dialogs it opens, in order; each
// answer closes its dialog. Returns how many dialogs were answered.
std::size_t WithModals(const std::function<void()>& action, const std::vector<Answer>& answers) {
    // A modal dialog runs its own event loop inside action(), so the caller gets no turn until it
    // closes. The timer still fires in that inner loop and answers from there. Callers compare the
    // returned count with the number of dialogs they expect, which also catches a dialog that did
    // not open.
    std::size_t next = 0;
    // A QPointer turns null when its dialog is destroyed. A plain pointer could equal a later
    // dialog that was given the same address, and that one would then wait for an answer in vain.
    QPointer<QWidget> answered;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == answered || next >= answers.size()) return;
        // Marked before the answer runs, and the index moves on before the call too: an answer may
        // itself let events through, and a timer tick in between must not answer the same dialog
        // twice or use the same answer again.
        answered = modal;
        answers[next++](*modal);
    });
    timer.start();
    action();
    QApplication::processEvents();
    return next;
}

// Types `name` into the name dialog and takes it; `suggested` gets the
// suggestion and whether it was selected.
Answer TypeName(const QString& name, QString* suggested = nullptr, bool* selected = nullptr) {
    // Captures by copy, since the answer runs later, from the timer, when this function has
    // returned. The two pointers are copied as pointers, so what they point to must live until
    // WithModals returns.
    return [=](QWidget& dialog) {
        auto* field = Control<QLineEdit>(dialog, "txtPlanName");
        if (suggested) *suggested = field->text();
        // True only when the whole suggestion is selected and is not empty, so that typing would
        // replace it. It has to be read before setText below changes both the text and the
        // selection.
        if (selected) *selected = field->selectedText() == field->text() && !field->text().isEmpty();
        field->setText(name);
        static_cast<QDialog&>(dialog).accept();
    };
}
Answer Cancel() {
    return [](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); };
}
// Presses the message box's button; `text` gets its text.
Answer Press(QMessageBox::StandardButton button, QString* text = nullptr) {
    return [=](QWidget& dialog) {
        // A cast to a reference throws when the dialog is not a message box, so an answer given to
        // the wrong kind of dialog cannot pass unnoticed.
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        // Read before the click, which closes the box. The informative text follows after a line
        // break, so the first line of the result is the end of the main text's first line or the
        // whole of it.
        if (text) *text = box.text() + (box.informativeText().isEmpty() ? "" : "\n" + box.informativeText());
        box.button(button)->click();
    };
}

}  // namespace

// Qt Test runs the private slots in order, with init() before and cleanup() after each data row. A
// row usually puts plans on disk with save() or WriteFile(), opens a window with open() or
// plans(), acts on it, and then compares the window with the file. The members own the windows, so
// the references the helpers return hold until the next open() or plans(), or until cleanup().
class SavedPlansTest : public QObject {
    Q_OBJECT

    QString m_base;
    // Counts data rows and not just test functions, since init() runs for each row. It gives each
    // row a number of its own for its folder.
    int m_case = 0;
    std::unique_ptr<frmMain> m_picker;
    std::unique_ptr<PlannerWindow> m_window;

    // Asked anew each time and not kept, because init() moves the data folder for each row.
    QString planFile() const { return PlanStore().path(); }

    PlannerWindow& open(const QString& code) {
        m_window = OpenPlan(code);
        return *m_window;
    }
    // Writes through PlanStore without a window, one change per plan, so the plans stand in the
    // file in the order given. An empty text from change() means success. A failing QCOMPARE
    // leaves only this helper: the failure is recorded, but the calling case goes on.
    void save(std::initializer_list<std::pair<QString, QString>> plans) {
        for (const std::pair<QString, QString>& plan : plans)
            QCOMPARE(PlanStore().change([&](PlanFile& file) {
                return SavePlan(file, plan.first.toStdString(), plan.second.toStdString(), false, CatalogueProfiles());
            }),
                     QString());
    }
    // Goes through the picker, as a user does, and activates the window so that key presses reach
    // it. Plans that must be in the list from the start have to be on disk before this call.
    PlansWindow& plans() {
        m_picker = std::make_unique<frmMain>();
        m_picker->show();
        m_picker->showPlans();
        PlansWindow& window = *m_picker->plansWindow();
        Activate(window);
        return window;
    }
    static QTreeView& list(PlansWindow& window) { return *Control<QTreeView>(window, "lstPlans"); }
    // Reads the model the view shows, so a filter narrows the result, and a line that could not be
    // read counts as a row with its own text.
    static QStringList shownNames(PlansWindow& window) {
        QStringList names;
        const QAbstractItemModel& model = *list(window).model();
        for (int row = 0; row < model.rowCount(); ++row) names << model.index(row, 0).data().toString();
        return names;
    }

private slots:
    void initTestCase() { m_base = QDir(QCoreApplication::applicationDirPath()).filePath("saved-plans-data"); }

    void init() {
        // A fresh, empty data folder for every case.
        const QString home = FreshDataFolder(m_base, ++m_case);
        // Guards the user's own plans: if the store pointed anywhere but the fresh folder, the
        // cases would write there. A failure in init() keeps the test function from running for
        // this row.
        QVERIFY(planFile().startsWith(home + "/skillcalc/"));
    }
    void cleanup() {
        // Both windows go after each row, so none stays open on the folder of an earlier row while
        // the next one runs.
        m_window.reset();
        m_picker.reset();
    }

    void saveAsksTheNameAndReplacesOnlyWhenAsked_data() {
        QTest::addColumn<QString>("saved");   // a plan already saved as "Bard healer", or none
        QTest::addColumn<bool>("replace");    // the answer to the replace question
        QTest::addColumn<QStringList>("after");
        QTest::newRow("new name") << QString() << false << QStringList{"Bard healer=" + kHealer};
        QTest::newRow("replaced") << kFighter << true << QStringList{"Bard healer=" + kHealer};
        QTest::newRow("kept") << kFighter << false << QStringList{"Bard healer=" + kFighter};
    }
    void saveAsksTheNameAndReplacesOnlyWhenAsked() {
        QFETCH(QString, saved);
        QFETCH(bool, replace);
        QFETCH(QStringList, after);
        // The extra plan takes the name "Bard 50", which would be the suggestion for a level 50
        // Bard. With it saved the suggestion has to become "Bard 50 (2)"; without it, in the first
        // row, it stays "Bard 50".
        if (!saved.isEmpty()) save({{"Bard 50", kFighter}, {"Bard healer", saved}});
        PlannerWindow& window = open(kHealer);
        QString suggested;
        bool selected = false;
        std::vector<Answer> answers{TypeName("Bard healer", &suggested, &selected)};
        if (!saved.isEmpty()) answers.push_back(Press(replace ? QMessageBox::Yes : QMessageBox::No));
        // Declining the replacement leads back to the name dialog and not out of the save. The
        // rows thus need one, two and three answers: name; name and Yes; name, No and Cancel.
        if (!saved.isEmpty() && !replace) answers.push_back(Cancel());  // the name is asked again
        QCOMPARE(WithModals([&] { QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier); }, answers),
                 answers.size());
        QCOMPARE(suggested, saved.isEmpty() ? QString("Bard 50") : QString("Bard 50 (2)"));
        QVERIFY(selected);
        QStringList expected = after;
        if (!saved.isEmpty()) expected.prepend("Bard 50=" + kFighter);
        QCOMPARE(SavedOnDisk(), expected);
        // The folder that holds the plans must not be readable by other users of the machine, so
        // the masked permission has to come out empty.
        QCOMPARE(QFileInfo(QFileInfo(planFile()).absolutePath()).permissions() & QFile::ReadOther, QFile::Permissions());
    }

    void planSavedInAClassWindowIsListedByThePlanTool() {
        if (PlanTool().isEmpty()) QSKIP("SKILLCALC_CLI names no plan tool");
        PlannerWindow& window = open(kHealer);
        // Saved through the window, then read by a separate process: the check passes only if both
        // find the same file and agree on its format.
        QCOMPARE(WithModals([&] { window.savePlan(); }, {TypeName("Bard healer")}), 1u);
        QProcess tool;
        tool.start(PlanTool(), {"--plans", "--json"});
        QVERIFY(tool.waitForFinished(10000));
        QCOMPARE(tool.exitCode(), 0);
        const QJsonArray plans = QJsonDocument::fromJson(tool.readAllStandardOutput()).array();
        QCOMPARE(plans.size(), 1);
        QCOMPARE(plans[0].toObject()["name"].toString(), QString("Bard healer"));
        QCOMPARE(plans[0].toObject()["code"].toString(), kHealer);
        QCOMPARE(plans[0].toObject()["pointsLeft"].toInt(), 3);
    }

    void planWithoutCodeSavesNothingAndSaysWhy() {
        // A closed Parry slider whose maximum lies below its position: no code gives it.
        PlannerState state = ReadPlanCode("Blademaster 20 Parry=5 6").state.value();
        state.lines[5].maximum = 3;
        // Built directly and filled with replacePlan(), since opening by code cannot give a state
        // that has no code: Parry stands at 5 while its maximum is now 3.
        m_window = std::make_unique<PlannerWindow>(*FindClass("Blademaster"), nullptr);
        m_window->replacePlan(state);
        QString message;
        // One dialog only: the message comes in place of the name dialog, so nobody is asked for a
        // name that cannot be used.
        QCOMPARE(WithModals([&] { m_window->savePlan(); }, {Press(QMessageBox::Ok, &message)}), 1u);
        QVERIFY2(message.startsWith("This plan cannot be written as a code: "), qPrintable(message));
        QVERIFY(!QFileInfo::exists(planFile()));
    }

    void failedWriteSaysOneLineAndChangesNothing_data() {
        QTest::addColumn<QString>("blocked");  // what is made a file or a folder so that the write fails
        QTest::newRow("the folder is a file") << "folder";
        QTest::newRow("the backup is a folder") << "backup";
    }
    void failedWriteSaysOneLineAndChangesNothing() {
        QFETCH(QString, blocked);
        const QString folder = QFileInfo(planFile()).absolutePath();
        // The path whose bytes are compared before and after: the file standing where the folder
        // should be in one row, the real plans file in the other.
        QString onDisk = folder;
        if (blocked == "folder") {
            WriteFile(folder, "not a folder\n");
        } else {
            save({{"fighter", kFighter}});
            onDisk = planFile();
            // A backup that cannot be replaced: a folder that is not empty.
            QDir().mkpath(planFile() + "~/inside");
        }
        const QByteArray before = Contents(onDisk);
        PlannerWindow& window = open(kHealer);
        const PlannerState shown = window.state();
        QString message;
        QCOMPARE(WithModals([&] { window.savePlan(); }, {TypeName("healer"), Press(QMessageBox::Ok, &message)}), 2u);
        const QString line = message.section('\n', 0, 0);
        // The message names the path that stood in the way: the plans file when its folder cannot
        // be made, the backup with "~" at its end when that cannot be replaced.
        QVERIFY2(line.startsWith("The plans were not saved: " + (blocked == "folder" ? planFile() : planFile() + "~") + ": "),
                 qPrintable(message));
        QVERIFY2(line.endsWith(". The file on disk is as it was."), qPrintable(message));
        QCOMPARE(Contents(onDisk), before);
        QVERIFY(SameShownState(window.state(), shown));
        // A write that fails has to remove its lock file as well. This matters in the backup row;
        // in the other row the folder is a file, so the listing is empty anyway.
        QVERIFY(!QDir(folder).entryList(QDir::Files).contains("plans.txt.lock"));
    }

    void openShowsTheClassWindowAsOneUndoStep_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter") << "enter";
        QTest::newRow("double click") << "double click";
        QTest::newRow("Open button") << "button";
    }
    void openShowsTheClassWindowAsOneUndoStep() {
        QFETCH(QString, how);
        save({{"fighter", kFighter}, {"Bard healer", kHealer}});
        PlansWindow& window = plans();
        QCOMPARE(shownNames(window), (QStringList{"fighter", "Bard healer"}));
        // Found although the case of the letters differs from the saved "Bard healer".
        QVERIFY(window.selectPlan("bard HEALER"));
        QTreeView& view = list(window);
        if (how == "enter") {
            view.setFocus();
            QTest::keyClick(&view, Qt::Key_Return);
        } else if (how == "double click") {
            // visualRect() counts from the corner of the viewport, so the clicks go to the
            // viewport and not to the view around it.
            const QRect row = view.visualRect(view.currentIndex());
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, row.center());
        } else {
            Control<QPushButton>(window, "cmdOpen")->click();
        }
        PlannerWindow* bard = m_picker->classWindow("Bard");
        QVERIFY(bard && bard->isVisible());
        QVERIFY(SameShownState(bard->state(), *ReadPlanCode(kHealer.toStdString()).state));
        // Opening replaces level and lines together but leaves one entry in the history. A single
        // undo therefore goes all the way back to the plan of level 6 that the class window held
        // before.
        QCOMPARE(bard->history().undo.size(), 1u);
        bard->undo();
        QCOMPARE(bard->state().level, 6);
    }

    void renameAndDeleteChangeTheFileAndCtrlZBringsThePlanBack() {
        // Written by hand to include a comment line, which the store must carry through its
        // rewrites. A name with a space stands in quotes; a single word needs none.
        WriteFile(planFile(), (kHeader + "# my plans\nfighter " + kFighter + "\n\"Bard healer\" " + kHealer + "\n").toUtf8());
        PlansWindow& window = plans();
        QVERIFY(window.selectPlan("fighter"));
        list(window).setFocus();
        QCOMPARE(WithModals([&] { QTest::keyClick(&list(window), Qt::Key_F2); }, {TypeName("Bard fighter")}), 1u);
        QCOMPARE(SavedOnDisk(), (QStringList{"Bard fighter=" + kFighter, "Bard healer=" + kHealer}));
        QCOMPARE(Contents(planFile()).split('\n').at(1), QByteArray("# my plans"));  // other lines as they were
        QCOMPARE(shownNames(window), (QStringList{"Bard fighter", "Bard healer"}));

        Activate(window);  // back from the name dialog
        QVERIFY(window.selectPlan("Bard healer"));
        list(window).setFocus();
        // Pressed outside WithModals: deleting asks no question, and Ctrl+Z is the way back.
        QTest::keyClick(&list(window), Qt::Key_Delete);
        QCOMPARE(SavedOnDisk(), QStringList{"Bard fighter=" + kFighter});
        QCOMPARE(shownNames(window), QStringList{"Bard fighter"});
        // The version before the change is kept beside the file.
        QVERIFY(Contents(planFile() + "~").contains("Bard healer"));
        QTest::keyClick(&list(window), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(SavedOnDisk(), (QStringList{"Bard fighter=" + kFighter, "Bard healer=" + kHealer}));
        QCOMPARE(shownNames(window), (QStringList{"Bard fighter", "Bard healer"}));

        // Both selected: one Del deletes both, one Ctrl+Z brings both back.
        list(window).selectAll();
        QTest::keyClick(&list(window), Qt::Key_Delete);
        QCOMPARE(SavedOnDisk(), QStringList());
        QTest::keyClick(&list(window), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(SavedOnDisk(), (QStringList{"Bard fighter=" + kFighter, "Bard healer=" + kHealer}));
        QTest::keyClick(&list(window), Qt::Key_Z, Qt::ControlModifier);  // nothing more to bring back
        QCOMPARE(SavedOnDisk().size(), 2);
    }

    void importOfAForumPostSavesTheCodesAndReportsTheRest() {
        save({{"Bard 20", kFighter}});
        PlansWindow& window = plans();
        const QByteArray post = "Here are my plans:\r\n"
                                "[12:01] <Bob> " + kHealer.toUtf8() + "\n"
                                "I'm trying " + kFighter.toUtf8() + "\n"
                                "Warden 50 Nope=5\n"
                                "Druid 30\n"
                                "thanks!\n";
        QString report;
        QCOMPARE(WithModals([&] { window.importText(post); }, {Press(QMessageBox::Ok, &report)}), 1u);
        QVERIFY2(report.startsWith("Imported 2 plans: 'Bard 50', 'Druid 30'."), qPrintable(report));
        for (const char* skipped : {"Line 1: ", "Line 3: saved already as 'Bard 20'", "Line 4: ", "Line 6: "})
            QVERIFY2(report.contains(skipped), qPrintable(report));
        QVERIFY2(report.contains("Nope"), qPrintable(report));
        // Imported plans go after those already saved. "Druid 30" has no points set, so its name
        // and its code are the same text.
        QCOMPARE(SavedOnDisk(), (QStringList{"Bard 20=" + kFighter, "Bard 50=" + kHealer, "Druid 30=Druid 30"}));
        QCOMPARE(shownNames(window), (QStringList{"Bard 20", "Bard 50", "Druid 30"}));
    }

    void exportWritesTheSelectedPlansOrAll_data() {
        QTest::addColumn<bool>("selectedOnly");
        QTest::addColumn<QString>("written");
        QTest::newRow("selected") << true << kHeader + "healer " + kHealer + "\n";
        QTest::newRow("all") << false << kHeader + "fighter " + kFighter + "\nhealer " + kHealer + "\n";
    }
    void exportWritesTheSelectedPlansOrAll() {
        QFETCH(bool, selectedOnly);
        QFETCH(QString, written);
        save({{"fighter", kFighter}, {"healer", kHealer}});
        PlansWindow& window = plans();
        QVERIFY(window.selectPlan("healer"));
        const QString target = QFileInfo(planFile()).absolutePath() + "/export.txt";
        // The row with selectedOnly leaves out the fighter, while the other writes both in file
        // order although only the healer is selected.
        window.exportTo(target, selectedOnly);
        QCOMPARE(QString::fromUtf8(Contents(target)), written);
        QVERIFY2(window.status().startsWith("Exported "), qPrintable(window.status()));
    }

    void followsChangesThatAnotherProcessMakes_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("renamed over the file") << "rename";
        QTest::newRow("written in place") << "in place";
        QTest::newRow("saved by the plan tool") << "plan tool";
    }
    void followsChangesThatAnotherProcessMakes() {
        QFETCH(QString, how);
        PlansWindow& window = plans();  // before the file or its folder exist
        QCOMPARE(shownNames(window), QStringList());
        // The first form writes a new file and moves it over the old one, so another file stands
        // at the path afterwards; the second writes into the file that is there. The window has to
        // notice both. Path and text come in as $1 and $2, so the quotes and spaces in them need
        // no escaping.
        const QString script = how == "rename" ? "mkdir -p \"$(dirname \"$1\")\" && printf '%s' \"$2\" > \"$1.new\" && mv \"$1.new\" \"$1\""
                                               : "mkdir -p \"$(dirname \"$1\")\" && printf '%s' \"$2\" > \"$1\"";
        QStringList expected;
        // The first round creates the file and its folder, and the later ones change a file that
        // exists. Three rounds show that the window keeps following after a change and does not
        // stop at the first.
        for (const QString name : {"first", "second", "third"}) {
            expected << name;
            QString text = kHeader;
            for (const QString& each : expected) text += each + " " + kFighter + "\n";
            if (how == "plan tool" && PlanTool().isEmpty()) QSKIP("SKILLCALC_CLI names no plan tool");
            if (how == "plan tool") {
                QCOMPARE(QProcess::execute(PlanTool(), QStringList{"--save", name} + kFighter.split(' ')), 0);
            } else {
                QCOMPARE(QProcess::execute("/bin/sh", {"-c", script, "sh", planFile(), text}), 0);
            }
            QElapsedTimer waited;
            waited.start();
            // Runs the event loop while it waits, without which the window could not learn of the
            // change. The list has one second to catch up.
            QTRY_COMPARE_WITH_TIMEOUT(shownNames(window), expected, 1000);
            qInfo("%s shown after %lld ms", qPrintable(name), waited.elapsed());
        }
    }

    void unreadableLinesAndANewerFormatAreShownAsSuch() {
        const QString newer = planFile();
        WriteFile(newer, "# skillcalc plans 2\nfighter Bard 20 Blades=20\nbroken Bard 99\n");
        const QByteArray before = Contents(newer);
        PlansWindow& window = plans();
        const QStringList shown = shownNames(window);
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], QString("fighter"));
        QVERIFY2(shown[1].startsWith("Line 3, unreadable: "), qPrintable(shown[1]));
        QVERIFY(shown[1].endsWith(": broken Bard 99"));
        auto* notice = Control<QLabel>(window, "lblPlansNotice");
        QVERIFY(notice->isVisible());
        QVERIFY2(notice->text().contains("format 2"), qPrintable(notice->text()));
        QVERIFY(Control<QPushButton>(window, "cmdSaveAs")->isVisible());
        // Nothing changes it, and Save As keeps the plans in a new file from then on.
        QString refused;
        QVERIFY(window.selectPlan("fighter"));
        // Refused with a message instead of a silent no-op. The byte comparison further down shows
        // that the file was left alone.
        QCOMPARE(WithModals([&] { window.deleteSelected(); }, {Press(QMessageBox::Ok, &refused)}), 1u);
        QVERIFY2(refused.contains("not changed"), qPrintable(refused));
        const QString other = QFileInfo(newer).absolutePath() + "/plans-1.txt";
        window.saveInto(other);
        QCOMPARE(Contents(newer), before);
        // The new file starts with the header of format 1 and takes only the plan that could be
        // read; the broken line stays behind in the old file.
        QCOMPARE(QString::fromUtf8(Contents(other)), kHeader + "fighter " + kFighter + "\n");
        QCOMPARE(window.path(), other);
        QVERIFY(!Control<QPushButton>(window, "cmdSaveAs")->isVisible());
    }

    void listReadsEachPlanAsOneSentenceAndEveryControlIsNamed() {
        save({{"Bard healer", kHealer}, {"greedy", "Bard 50 Regrowth=50 Music=35"}});
        PlansWindow& window = plans();
        const QAbstractItemModel& model = *list(window).model();
        QCOMPARE(model.index(0, 0).data(Qt::AccessibleTextRole).toString(),
                 QString("Bard healer, Bard level 50, 3 points left"));
        QCOMPARE(model.index(1, 0).data(Qt::AccessibleTextRole).toString(),
                 QString("greedy, Bard level 50, -10 points left (over budget)"));
        // Over budget in words as well as in red.
        QCOMPARE(model.index(1, 3).data().toString(), QString("-10 (over budget)"));
        QCOMPARE(model.index(1, 3).data(Qt::ForegroundRole).value<QColor>(), QColor(255, 0, 0));
        for (QWidget* control : window.findChildren<QWidget*>()) {
            // Only controls that can take the focus need a name. isVisibleTo() asks whether a
            // control would show with its window, so controls hidden for now are passed over.
            if (control->focusPolicy() == Qt::NoFocus || !control->isVisibleTo(&window)) continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
            QVERIFY(accessible);
            QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(control->objectName()));
        }
    }

    void filterShowsMatchingPlansAndCtrlCCopiesTheCode() {
        // None of the names contains "blades", so the text filter can find the two Bards only by
        // their codes, and only if it ignores case.
        save({{"Bard healer", kHealer}, {"tank", "Warden 30"}, {"fighter", kFighter}});
        PlansWindow& window = plans();
        QTest::keyClicks(Control<QLineEdit>(window, "txtFilter"), "BLADES");
        QCOMPARE(shownNames(window), (QStringList{"Bard healer", "fighter"}));
        // Cleared first, as the two filters would otherwise work together and the Warden, which
        // has no Blades, would not show.
        Control<QLineEdit>(window, "txtFilter")->clear();
        auto* classes = Control<QComboBox>(window, "cmbClassFilter");
        classes->setCurrentIndex(classes->findText("Warden"));
        QCOMPARE(shownNames(window), QStringList{"tank"});
        // Ctrl+C in the list copies the code of the plan under the cursor.
        QGuiApplication::clipboard()->clear();
        list(window).setFocus();
        QTest::keyClick(&list(window), Qt::Key_C, Qt::ControlModifier);
        // The tank is the only row shown but the second plan in the file, hence index 1. A copy
        // that took the row number for the file position would give the healer's code.
        QCOMPARE(QGuiApplication::clipboard()->text(), Q(PlansOf(PlanStore().read().file)[1].code));
    }

    void placedBesideThePickerAwayFromTheClassWindow_data() {
        QTest::addColumn<QRect>("picker");
        QTest::addColumn<QRect>("classWindow");  // null: none shown
        QTest::addColumn<QPoint>("place");
        // The window is 480 wide, so left of the picker means 600 - 480 = 120. In the next row
        // that place would cover the class window, which spans 100 to 600, so the window goes to
        // the picker's right edge, 600 + 150 = 750.
        QTest::newRow("class window right: left of the picker") << QRect(600, 20, 150, 320) << QRect(750, 20, 500, 400) << QPoint(120, 20);
        QTest::newRow("class window left: right of the picker") << QRect(600, 20, 150, 320) << QRect(100, 20, 500, 400) << QPoint(750, 20);
        QTest::newRow("none shown: left of the picker") << QRect(600, 20, 150, 320) << QRect() << QPoint(120, 20);
        // On the left, 20 - 480 falls off the screen, and the class window starts where the picker
        // ends. Past it, 170 + 500 = 670, and 670 + 480 = 1150 still fits into 1280.
        QTest::newRow("no room on the left: past the class window") << QRect(20, 20, 150, 320) << QRect(170, 20, 500, 400) << QPoint(670, 20);
        // Left of the picker gives 200 - 480, off the screen, and past the class window 1050 + 480
        // = 1530 exceeds 1280. The left edge of the screen remains, where an overlap is accepted.
        QTest::newRow("no room anywhere: against the class window") << QRect(200, 20, 150, 320) << QRect(350, 20, 700, 400) << QPoint(0, 20);
    }
    void placedBesideThePickerAwayFromTheClassWindow() {
        QFETCH(QRect, picker);
        QFETCH(QRect, classWindow);
        QFETCH(QPoint, place);
        const QSize frame(480, 440);
        const QPoint got = PlansWindowPlace(picker, classWindow.isNull() ? std::nullopt : std::optional<QRect>(classWindow),
                                            frame, QRect(0, 0, 1280, 800));
        QCOMPARE(got, place);
        // The last row is exempt: at 0 the window reaches to 480 and so covers part of the class
        // window, which starts at 350.
        if (!classWindow.isNull() && got != QPoint(0, 20)) QVERIFY(!QRect(got, frame).intersects(classWindow));
    }
};

// Makes the QApplication that widgets need and runs the slots above. The class is declared in a
// source file, so the generated moc code has to be included after it.
QTEST_MAIN(SavedPlansTest)
#include "tst_saved_plans.moc"
