// The summary page, the output-name dialog and combo box, and "Execute" with a
// stand-in solver.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "setup/gui/check_list.h"
#include "setup/gui/tests/gui_fixture.h"
#include "setup/gui/tests/test_bank.h"

namespace {

// Flattens a grid into one string per row with the cells joined by commas, so a whole grid is
// compared in one QCOMPARE; commas inside a cell are not escaped, so "Temperature, K" and 273 read
// as "Temperature, K,273".
QStringList rowsOf(const Grid* grid) {
    QStringList rows;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->columnCount(); ++c) cells << grid->cellText(r, c);
        rows << cells.join(",");
    }
    return rows;
}

// The result of open is not checked: a file that does not exist yet reads as an empty string, so
// the QTRY loops that call this simply try again.
QString readFile(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Passing through TabSheet2 makes every call a fresh arrival at the summary page, because setting
// the page that is already current changes nothing in a QTabWidget; the second showSummary in a
// row relies on this.
void showSummary(TForm4& w) {
    w.PageControl1->setCurrentWidget(w.TabSheet2);
    w.PageControl1->setCurrentWidget(w.TabSheet3);
}

}  // namespace

// Each slot builds its own GuiFixture, so no test sees the grids, prompts or files left by
// another.
class SummaryExecuteTest : public QObject {
    Q_OBJECT

    // Bank loaded, Argon checked: ready to execute with the default variant.
    static void prepare(GuiFixture& f) {
        f.loadBank();
        f.checkGas(0);
        // Clearing here means the later checks of prompts count only what the test itself caused,
        // not the messages raised while loading and checking.
        f.prompts().clear();
    }

private slots:
    void summaryPageShowsTheCommittedModel() {
        GuiFixture f;
        prepare(f);
        TForm4& w = f.form();
        // Return commits the typed value; the summary then shows 1e8 as "1.00E+08".
        typeIntoCell(w.StringGrid3, 2, 1, "1e8");
        pressKey(w.StringGrid3, Qt::Key_Return);
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        // Cells set directly are not yet in the model; the mouse press on the grid is what takes
        // all four rows.
        const QList<QStringList> variants = {{"10", "10"}, {"0", "5"}, {"20", "0"}, {"30", "15"}};
        for (int k = 0; k < variants.size(); ++k)
            for (int c = 1; c <= 2; ++c) w.StringGrid5->setCellText(k + 1, c, variants[k][c - 1]);
        pressMouse(w.StringGrid5, 1, 1);             // commits every variant cell
        typeIntoCell(w.StringGrid6, 0, 1, "12345");  // left uncommitted
        pressKey(w.StringGrid6, Qt::Key_PageDown);

        w.PageControl1->setCurrentWidget(w.TabSheet3);
        // The gas name keeps its trailing spaces, so the row is compared with them.
        QCOMPARE(rowsOf(w.StringGrid7), QStringList{"AR      ,1"});
        QCOMPARE(rowsOf(w.StringGrid8), (QStringList{"Temperature, K,273", "Pressure, Torr,760",
                                                     "Electron Conc., cm-3,1.00E+08"}));
        // Only variants whose E/N and energy range are both nonzero are listed, numbered afresh:
        // of 10/10, 0/5, 20/0 and 30/15 the rows left are 1 (10,10) and 2 (30,15).
        QCOMPARE(rowsOf(w.StringGrid9),
                 (QStringList{",E/N,  Td,Energy range, eV", "1,10,10", "2,30,15"}));
        // Start Te still reads 10000, so the 12345 typed into StringGrid6 before PageDown never
        // reached the model.
        QCOMPARE(rowsOf(w.StringGrid10), (QStringList{"Start Te,  K,10000", "Accuracy,0.001",
                                                      "Grid Size,2000", "Max Iter. Number,500"}));
        QCOMPARE(w.Label3->text(), QString("Direct"));
        QCOMPARE(w.Label4->text(), QString());
        QCOMPARE(w.Label5->text(), QString("Brief"));
        QCOMPARE(w.Label7->text(), QString("Tmp.lst,  Tmp.gdt"));
        QCOMPARE(w.Memo1->toPlainText(), QString::fromStdString(f.model().ProgDir));

        w.PageControl1->setCurrentWidget(w.TabSheet2);
        // The second field-type button switches to high frequency; the column header becomes Eo in
        // V/cm and the summary then lists a single variant row.
        w.FieldTypeButtons->button(1)->click();
        w.OutputModeButtons->button(1)->click();
        w.PageControl1->setCurrentWidget(w.TabSheet3);
        QCOMPARE(w.Label3->text(), QString("High frequency"));
        QCOMPARE(w.Label4->text(), QString(" f = 1000  MHz"));
        QCOMPARE(w.Label5->text(), QString("Full"));
        QCOMPARE(rowsOf(w.StringGrid9), (QStringList{",Eo,  V/cm,Energy range, eV", "1,10,10"}));

        w.PageControl1->setCurrentWidget(w.TabSheet2);
        // The third button gives the magnetic case, whose extra line reports H instead of f.
        w.FieldTypeButtons->button(2)->click();
        w.PageControl1->setCurrentWidget(w.TabSheet3);
        QCOMPARE(w.Label3->text(), QString("Direct + _I_ Magnetic"));
        QCOMPARE(w.Label4->text(), QString(" H = 0  kGs"));
    }

    void typingIntoTheSummaryProgramGridIsCheckedButNeverUsed() {
        GuiFixture f;
        prepare(f);
        TForm4& w = f.form();
        showSummary(w);
        typeIntoCell(w.StringGrid10, 0, 1, "-");
        // A lone minus sign is rejected while typing, with this one prompt.
        QCOMPARE(f.prompts().texts(), QStringList{"This value must be positive float"});
        typeIntoCell(w.StringGrid10, 0, 1, "5");
        pressKey(w.StringGrid10, Qt::Key_Return);
        // The committed 5 does not change the model, and the next visit rewrites the cell from the
        // model's 10000.
        QCOMPARE(f.model().StartTe, 10000.0);
        showSummary(w);
        QCOMPARE(w.StringGrid10->cellText(0, 1), QString("10000"));
    }

    void outputNameDialogAndComboBox() {
        GuiFixture f;
        prepare(f);
        TForm4& w = f.form();
        const QString progDir = QString::fromStdString(f.model().ProgDir);
        QDir(progDir).mkdir("runs");
        f.prompts().duringFileDialog = [&] { QDir::setCurrent(progDir + "/runs"); };

        f.prompts().chosenFiles = {progDir + "/runs/case7.gdt"};
        w.SpeedButton2->click();
        const auto& request = f.prompts().fileRequests.last();
        // The dialog is offered the current name Tmp in the start-up directory.
        QCOMPARE(request.fileName, QString("Tmp"));
        QCOMPARE(request.initialDirectory, progDir);
        QCOMPARE(QDir::currentPath(), progDir);
        // Right after the dialog the combo box holds the full path without its extension, and
        // Memo1 shows the chosen folder.
        QCOMPARE(w.ComboBox1->currentText(), progDir + "/runs/case7");
        QCOMPARE(w.Memo1->toPlainText(), progDir + "/runs");
        showSummary(w);
        // Showing the summary shortens the entry to the bare name, builds both output names from
        // it and adds it as a second item next to Tmp.
        QCOMPARE(w.ComboBox1->currentText(), QString("case7"));
        QCOMPARE(w.Label7->text(), QString("case7.lst,  case7.gdt"));
        QCOMPARE(w.ComboBox1->count(), 2);

        // The same name in capitals adds no item; visiting the page again neither.
        // It names another file here, so it is used as chosen.
        f.prompts().chosenFiles = {progDir + "/runs/CASE7.LST"};
        w.SpeedButton2->click();
        showSummary(w);
        showSummary(w);
        QCOMPARE(w.ComboBox1->count(), 2);
        // The extension chosen is dropped, the name keeps its capitals, and the fixed lower-case
        // extensions are added.
        QCOMPARE(w.Label7->text(), QString("CASE7.lst,  CASE7.gdt"));
        QCOMPARE(w.ComboBox1->currentText(), QString("CASE7"));

        // Cancelling changes nothing.
        w.SpeedButton2->click();
        QCOMPARE(QDir::currentPath(), progDir);
        QCOMPARE(w.Memo1->toPlainText(), progDir + "/runs");

        // A typed name is taken when the summary is shown.
        w.ComboBox1->lineEdit()->selectAll();
        QTest::keyClicks(w.ComboBox1->lineEdit(), "TMP");
        QCOMPARE(f.model().OutNameIndex, -2);
        // TMP matches the existing Tmp item without regard to case, so the count stays at 2.
        showSummary(w);
        QCOMPARE(w.Label7->text(), QString("TMP.lst,  TMP.gdt"));
        QCOMPARE(w.ComboBox1->count(), 2);
        // The typed text becomes TMP2, a new name, and is added as the third item.
        QTest::keyClicks(w.ComboBox1->lineEdit(), "2");
        showSummary(w);
        QCOMPARE(w.ComboBox1->count(), 3);
        QCOMPARE(w.ComboBox1->itemText(2), QString("TMP2"));
    }

    void executeRefusesWithoutMixtureOrVariant() {
        GuiFixture f;
        f.loadBank();
        TForm4& w = f.form();
        f.prompts().clear();
        showSummary(w);
        w.BitBtn1->click();
        // The message text is compared exactly as the form spells it.
        QCOMPARE(f.prompts().texts(), QStringList{"Gas Mixture was not choosen"});
        QCOMPARE(f.prompts().entries[0].kind, QString("error"));

        f.checkGas(0);
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        // Setting the energy range of the first variant to 0 leaves no usable variant, so the
        // second refusal is reached.
        typeIntoCell(w.StringGrid5, 1, 2, "0");
        pressKey(w.StringGrid5, Qt::Key_Return);
        f.prompts().clear();
        showSummary(w);
        w.BitBtn1->click();
        QCOMPARE(f.prompts().texts(),
                 QStringList{"No Electric Field Parameters and Energy Range Values were choosen"});
        QVERIFY(!QFile::exists(f.dir() + "/Param.tmp"));
        QVERIFY(!QFile::exists(f.dir() + "/React.tmp"));
        // The busy cursor is never set for a refusal, and no input file is written.
        QCOMPARE(f.prompts().busy, 0);
    }

    void existingOutputsAreOverwrittenOnlyOnYes() {
        GuiFixture f;
        prepare(f);
        TForm4& w = f.form();
        const QString progDir = QString::fromStdString(f.model().ProgDir);
        writeStandInSolver(progDir);
        // An empty Tmp.lst is enough to make Execute ask before overwriting.
        QFile(progDir + "/Tmp.lst").open(QIODevice::WriteOnly);
        showSummary(w);

        f.prompts().answers = {false};
        w.BitBtn1->click();
        QCOMPARE(f.prompts().entries.size(), 1);
        QCOMPARE(f.prompts().entries[0].kind, QString("confirm"));
        QCOMPARE(f.prompts().entries[0].text,
                 "Output Files " + progDir + "/Tmp.* are already exist.  Overwrite?");
        QVERIFY(QFile::exists(progDir + "/Param.tmp"));  // written before the question
        // The pause gives a solver that had wrongly been started time to write its log before its
        // absence is checked.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(progDir + "/solver.log"));
        QCOMPARE(f.prompts().busy, 0);
        QVERIFY(!w.solverRunning());

        QSignalSpy finished(&w, &TForm4::solverFinished);
        f.prompts().answers = {true};
        w.BitBtn1->click();
        QVERIFY(finished.wait(10000));
        // Answering Yes runs the solver through to its finished signal.
        QVERIFY(QFile::exists(progDir + "/solver.log"));
    }

    void standInSolverRunsWithoutArgumentsInTheStartUpDirectory() {
        GuiFixture f;
        prepare(f);
        TForm4& w = f.form();
        const QString progDir = QString::fromStdString(f.model().ProgDir);
        writeStandInSolver(progDir, 4);
        showSummary(w);
        QSignalSpy finished(&w, &TForm4::solverFinished);
        w.BitBtn1->click();
        // While the solver runs the cursor has been set busy once and not yet restored.
        QCOMPARE(f.prompts().busy, 1);
        QCOMPARE(f.prompts().restored, 0);
        QVERIFY(w.solverRunning());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(progDir + "/solver.log"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(readFile(progDir + "/solver.log").contains("Cross.tmp"), 5000);

        // A second Execute while the solver runs writes and starts nothing.
        QFile::remove(progDir + "/Param.tmp");
        w.BitBtn1->click();
        QVERIFY(!QFile::exists(progDir + "/Param.tmp"));
        QVERIFY(f.prompts().entries.isEmpty());
        QCOMPARE(f.prompts().busy, 1);

        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.count(), 1);
        // The finished signal carries the solver's exit status, here 0.
        QCOMPARE(finished.at(0).at(0).toInt(), 0);
        QCOMPARE(f.prompts().restored, 1);
        QVERIFY(!w.solverRunning());
        QVERIFY(f.prompts().entries.isEmpty());  // nothing is shown at the end
        // The log shows the solver ran in the start-up directory with no arguments and found all
        // three input files.
        QCOMPARE(readFile(progDir + "/solver.log"),
                 "cwd=" + progDir + "\nargs=0\nhas=Param.tmp\nhas=React.tmp\nhas=Cross.tmp\n");
    }

    // How the run ends decides what is told, always after the cursor is back.
    void theEndOfARunIsReportedAfterTheCursorComesBack_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");  // @P@ stands for the start-up directory
        const QString notFinished =
            ": the calculation did not finish. @P@/Tmp.gdt and @P@/Tmp.lst "
            "may be missing, cut short or left from an earlier run.\n\n";
        QString lines;
        for (int i = 6; i <= 25; ++i) lines += QString("\nline %1").arg(i);
        // An empty message means no box may be shown at all.
        QTest::newRow("normal end") << "exit 0" << 0 << "" << QString();
        QTest::newRow("normal end with messages")
            << "echo 'NO E-CROSS SECTION DATA WAS FOUND' >&2; echo 'in @P@/Tmp.lst' >&2; exit 0"
            << 0 << "warning"
            << "The solver ended normally but reported:\nNO E-CROSS SECTION DATA WAS FOUND\nin "
               "@P@/Tmp.lst\n\nSee the listing @P@/Tmp.lst";
        QTest::newRow("failure, last 20 lines")
            << "i=1; while [ $i -le 25 ]; do echo \"line $i\" >&2; i=$((i+1)); done; echo >&2; "
               "exit 2"
            << 2 << "error"
            << "The solver ended with exit status 2" + notFinished +
                   "The solver's last messages:" + lines;
        QTest::newRow("failure without a message")
            << "exit 5" << 5 << "error"
            << "The solver ended with exit status 5" + notFinished + "The solver wrote no message.";
        QTest::newRow("no case computed")
            << "echo 'No case was computed; the reason is in the listing @P@/Tmp.lst' >&2; exit 3"
            << 3 << "error"
            << "The solver computed no case (exit status 3). The reason is in the listing "
               "@P@/Tmp.lst";
        // A process killed by signal 9 is expected to report status 128 + 9 = 137, and the message
        // names the signal.
        QTest::newRow("killed") << "echo 'about to go' >&2; kill -KILL $$" << 128 + 9 << "error"
                                << "The solver was ended by the signal SIGKILL (9)" + notFinished +
                                       "The solver's last messages:\nabout to go";
    }

    void theEndOfARunIsReportedAfterTheCursorComesBack() {
        QFETCH(QString, ending);
        QFETCH(int, status);
        QFETCH(QString, kind);
        QFETCH(QString, message);
        GuiFixture f;
        prepare(f);
        TForm4& w = f.form();
        const QString progDir = QString::fromStdString(f.model().ProgDir);
        // The copy keeps the fetched ending unchanged while the start-up directory is put into the
        // script.
        writeStandInSolver(progDir, 1, QString(ending).replace("@P@", progDir));
        // Each shown message records how often the cursor was restored at that moment, so
        // "restored 1" proves the box came after the cursor was back.
        f.prompts().snapshot = [&] { return QString("restored %1").arg(f.prompts().restored); };
        showSummary(w);
        QSignalSpy finished(&w, &TForm4::solverFinished);
        w.BitBtn1->click();
        // Another name chosen while the run goes on: the report names the run's files.
        w.ComboBox1->lineEdit()->selectAll();
        QTest::keyClicks(w.ComboBox1->lineEdit(), "later");
        // Showing the summary takes the new name while the run goes on; the expected messages
        // still name Tmp.
        showSummary(w);
        QVERIFY(finished.wait(20000));
        QCOMPARE(finished.at(0).at(0).toInt(), status);
        QCOMPARE(f.prompts().restored, 1);
        if (message.isEmpty()) {
            QVERIFY(f.prompts().entries.isEmpty());
            return;
        }
        QCOMPARE(f.prompts().entries.size(), 1);
        QCOMPARE(f.prompts().entries[0].kind, kind);
        // replace changes message in place, so the expected text holds the real directory from
        // here on.
        QCOMPARE(f.prompts().entries[0].text, message.replace("@P@", progDir));
        QCOMPARE(f.prompts().entries[0].snapshot, QString("restored 1"));
    }

    // The last 20 lines are shown whatever their length, each cut to a width a box
    // can show.
    void longMessageLinesAreCutNotDropped() {
        GuiFixture f;
        prepare(f);
        TForm4& w = f.form();
        const QString progDir = QString::fromStdString(f.model().ProgDir);
        // Twenty-two lines are written, each "line N " followed by 1000 zeros.
        writeStandInSolver(progDir, 0,
                           "i=1; while [ $i -le 22 ]; do printf \"line $i %01000d\\n\" 0 >&2; "
                           "i=$((i+1)); done; exit 2");
        showSummary(w);
        QSignalSpy finished(&w, &TForm4::solverFinished);
        w.BitBtn1->click();
        QVERIFY(finished.wait(20000));
        QCOMPARE(f.prompts().entries.size(), 1);
        const QStringList lines = f.prompts().entries[0].text.split('\n');
        const QStringList last = lines.mid(lines.indexOf("The solver's last messages:") + 1);
        QCOMPARE(last.size(), 20);
        QCOMPARE(last.first(), "line 3 " + QString(193, '0') + "...");
        QCOMPARE(last.last(), "line 22 " + QString(192, '0') + "...");
    }

    void missingCrossSectionFileIsRefusedBeforeAnythingIsWritten() {
        GuiFixture f;
        prepare(f);
        f.checkGas(1);
        f.prompts().clear();
        TForm4& w = f.form();
        const QString progDir = QString::fromStdString(f.model().ProgDir);
        writeStandInSolver(progDir);
        // Removing the cross-section file of the checked gas makes Execute refuse before it writes
        // anything.
        QVERIFY(QFile::remove(progDir + "/Gasfiles/Ar.crs"));
        showSummary(w);
        w.BitBtn1->click();
        QCOMPARE(f.prompts().texts(),
                 QStringList{"The cross-section file " + progDir +
                             "/Gasfiles/Ar.crs of the checked gas \"Argon\" does not exist. "
                             "Nothing was written and no solver was started."});
        QCOMPARE(f.prompts().entries[0].kind, QString("error"));
        QCOMPARE(f.prompts().busy, 0);
        QVERIFY(!w.solverRunning());
        // After the pause none of the three input files or the log may exist.
        QTest::qWait(100);
        for (const char* name : {"Param.tmp", "React.tmp", "Cross.tmp", "solver.log"})
            QVERIFY2(!QFile::exists(progDir + "/" + name), name);
    }

    void outputNameWithALineBreakIsRefused() {
        GuiFixture f;
        prepare(f);
        TForm4& w = f.form();
        const QString progDir = QString::fromStdString(f.model().ProgDir);
        writeStandInSolver(progDir);
        // The chosen name holds a line break; the refusal shows it as the two characters \n and
        // without the .gdt extension.
        f.prompts().chosenFiles = {progDir + "/case\n7.gdt"};
        w.SpeedButton2->click();
        showSummary(w);
        w.BitBtn1->click();
        QCOMPARE(f.prompts().texts(),
                 QStringList{"The output folder or file name holds a line break or another "
                             "control character: " +
                             progDir +
                             "/case\\n7\nThe solver reads each output file name from one line. "
                             "Choose another folder or name."});
        QCOMPARE(f.prompts().busy, 0);
        QTest::qWait(100);
        QVERIFY(!QFile::exists(progDir + "/Param.tmp"));
        QVERIFY(!QFile::exists(progDir + "/solver.log"));
    }

    void outputPathLongerThanTheSolverReadsIsRefused() {
        GuiFixture f;
        prepare(f);
        TForm4& w = f.form();
        const QString progDir = QString::fromStdString(f.model().ProgDir);
        writeStandInSolver(progDir);
        // A name of 200 characters makes the whole output path longer than the solver reads; only
        // the kind of the refusal is checked here.
        f.prompts().chosenFiles = {progDir + "/" + QString(200, 'n') + ".gdt"};
        w.SpeedButton2->click();
        showSummary(w);
        w.BitBtn1->click();
        QCOMPARE(f.prompts().entries.size(), 1);
        QCOMPARE(f.prompts().entries[0].kind, QString("error"));
        QCOMPARE(f.prompts().busy, 0);
        QVERIFY(!w.solverRunning());
        QTest::qWait(100);
        QVERIFY(!QFile::exists(progDir + "/solver.log"));
    }

    void executeRefusesWhatTheSolverTablesCannotHold() {
        GuiFixture f;
        // The added gas brings 207 reactions and 250 species cards, one over each limit the
        // expected refusals name.
        addManySpeciesGas(f.dir(), 207, 250);
        f.loadBank();
        f.checkGas(4);
        TForm4& w = f.form();
        const QString progDir = QString::fromStdString(f.model().ProgDir);
        writeStandInSolver(progDir);
        // Returns the name of any file written, else the text of a single error, else all prompt
        // texts joined, so a failed QVERIFY2 shows what happened instead.
        auto refusal = [&] {
            f.prompts().clear();
            showSummary(w);
            w.BitBtn1->click();
            QTest::qWait(100);
            for (const char* name : {"Param.tmp", "React.tmp", "Cross.tmp", "solver.log"})
                if (QFile::exists(progDir + "/" + name)) return QString("written: ") + name;
            return f.prompts().entries.size() == 1 && f.prompts().entries[0].kind == "error"
                       ? f.prompts().entries[0].text
                       : f.prompts().texts().join(" | ");
        };
        // 207 selected reactions, one more than the solver keeps.
        const QString reactions = refusal();
        // The refusal must name both the count 207 and the limit 206.
        QVERIFY2(reactions.contains(" 207 ") && reactions.contains(" 206"), qPrintable(reactions));

        // 250 species cards and the electron: one name more than the solver holds.
        w.CheckListBox2->item(0)->setCheckState(Qt::Unchecked);
        QCOMPARE(f.model().ReactionSelected[4][0], 0);
        const QString species = refusal();
        // 250 species and the electron make 251 names against a limit of 250.
        QVERIFY2(species.contains(" 251 ") && species.contains(" 250"), qPrintable(species));
        QVERIFY(!w.solverRunning());
    }

    // A solver that is missing, or there but not to be started: an information box
    // once the cursor is back, and the input files stay.
    void solverThatCannotBeStartedIsToldAndTheCursorComesBack_data() {
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("message");  // @P@ stands for the start-up directory
        // A missing solver gives the short not-found text.
        QTest::newRow("missing") << false << "@P@/Kinrun.prg - file is not found!";
        QTest::newRow("not executable")
            << true
            << "@P@/Kinrun.prg cannot be started: Permission denied.\nThe input files Cross.tmp, "
               "React.tmp and Param.tmp were written and stay in @P@.";
    }

    void solverThatCannotBeStartedIsToldAndTheCursorComesBack() {
        QFETCH(bool, present);
        QFETCH(QString, message);
        GuiFixture f;
        prepare(f);
        TForm4& w = f.form();
        const QString progDir = QString::fromStdString(f.model().ProgDir);
        if (present) {
            writeStandInSolver(progDir);
            // Read and write for the owner only: the file exists but cannot be started.
            QFile::setPermissions(progDir + "/Kinrun.prg", QFile::ReadOwner | QFile::WriteOwner);
        }
        showSummary(w);
        QSignalSpy finished(&w, &TForm4::solverFinished);
        w.BitBtn1->click();
        QVERIFY(finished.wait(10000));
        // A solver that cannot be started is reported with the status -1.
        QCOMPARE(finished.at(0).at(0).toInt(), -1);
        QCOMPARE(f.prompts().texts(), QStringList{message.replace("@P@", progDir)});
        QCOMPARE(f.prompts().entries[0].kind, QString("information"));
        // The cursor went busy once and came back once before the information box.
        QCOMPARE(f.prompts().busy, 1);
        QCOMPARE(f.prompts().restored, 1);
        // The input files are written before the start is tried and are left in place.
        for (const char* name : {"Param.tmp", "React.tmp", "Cross.tmp"})
            QVERIFY2(QFile::exists(progDir + "/" + name), name);
        QVERIFY(!w.solverRunning());
    }
};

// QTEST_MAIN supplies main and the application object for this test class.
QTEST_MAIN(SummaryExecuteTest)
#include "gui_summary_execute_test.moc"
