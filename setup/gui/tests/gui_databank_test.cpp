// Start-up state, "Program" (with and without the gas list, reload question) and
// "Change DataBank Directory".
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include "setup/gui/check_list.h"
#include "setup/gui/tests/gui_fixture.h"
#include "setup/gui/tests/test_bank.h"
#include "setup/tests/fifo_unblocker.h"

// Each slot builds its own GuiFixture, so every test starts from a fresh temporary start-up
// directory and a new window.
class DataBankTest : public QObject {
    Q_OBJECT

private slots:
    // The bank is written but nothing loads until "Program": the tabs are hidden and disabled,
    // Load and Save are off, and the model's numeric settings are still zero.
    void startsInTheWelcomeState() {
        GuiFixture f;
        TForm4& w = f.form();
        QCOMPARE(w.windowTitle(), QString("Vorn Win32"));
        QVERIFY(w.Label11->isVisible());
        QCOMPARE(w.Label11->text(), QString("Choose MenuItem To Start"));
        QVERIFY(!w.PageControl1->isVisible());
        QVERIFY(!w.PageControl1->isEnabled());
        QVERIFY(w.RichEdit1->toPlainText().contains("Version 1.0 (2003)"));
        QVERIFY(!w.Load1->isEnabled());
        QVERIFY(!w.Save1->isEnabled());
        // ProgDir is the canonical form of the start-up directory, with symlinks resolved, so it
        // is compared against canonicalPath().
        QCOMPARE(QString::fromStdString(f.model().ProgDir), QDir(f.dir()).canonicalPath());
        QCOMPARE(w.Memo1->toPlainText(), QString::fromStdString(f.model().ProgDir));
        QCOMPARE(f.model().GasTemperature, 0.0);
        QCOMPARE(f.model().MaxIter, 0.0);
    }

    void programWithoutGasListWarnsAndStaysInWelcome() {
        // False means no bank is written, so Gasnames.cnf is missing.
        GuiFixture f(false);
        f.form().Start1Click();
        // The text joins ProgDir with the fixed "/Gasfiles/Gasnames.cnf"; the menu path's single
        // backslash is written "\\" in C++.
        const QString expected = "File " + QString::fromStdString(f.model().ProgDir) +
                                 "/Gasfiles/Gasnames.cnf not found. Use File\\Change DataBank Dir "
                                 "MenuItem to set file path.";
        QCOMPARE(f.prompts().entries.size(), 1);
        QCOMPARE(f.prompts().entries[0].kind, QString("warningYes"));
        QCOMPARE(f.prompts().entries[0].text, expected);
        QVERIFY(!f.form().PageControl1->isVisible());
        QVERIFY(f.form().Label11->isVisible());
        QVERIFY(!f.model().DataBankLoaded);
    }

    void amountsInHexadecimalReadAsNoNumber() {
        GuiFixture f;
        QFile rc(f.dir() + "/Gasfiles/N2.rc");
        QVERIFY(rc.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The file holds two end cards, three species whose amounts are " 0x10", "0x1p-2" and "
        // 2.5", then a closing end card.
        rc.write(endCard() + endCard() + species("N2", " 0x10") + species("N2(A)", "0x1p-2") +
                 species("N2(B)", "   2.5") + endCard());
        rc.close();
        f.loadBank();
        f.checkGas(1);
        TForm4& w = f.form();
        // Both hexadecimal spellings show 0; only the plain 2.5 keeps its value.
        QCOMPARE(w.StringGrid1->cellText(0, 1), QString("0"));
        QCOMPARE(w.StringGrid1->cellText(1, 1), QString("0"));
        QCOMPARE(w.StringGrid1->cellText(2, 1), QString("2.5"));
        // StringGrid2 lists N2(B) alone, padded with spaces to eight characters; the two species
        // read as 0 are left out.
        QCOMPARE(w.StringGrid2->rowCount(), 1);
        QCOMPARE(w.StringGrid2->cellText(0, 0), QString("N2(B)   "));
    }

    void programLoadsTheBankAndShowsTheDefaults() {
        GuiFixture f;
        f.loadBank();
        TForm4& w = f.form();
        const QString bank = QString::fromStdString(f.model().ProgDir) + "/Gasfiles/";
        // The only message is the one for Nofile.rc, which the test bank lacks; the load goes on
        // regardless.
        QCOMPARE(f.prompts().texts(), QStringList{bank + "Nofile.rc file is not found"});
        QVERIFY(w.PageControl1->isVisible() && w.PageControl1->isEnabled());
        QVERIFY(!w.Label11->isVisible());
        QCOMPARE(w.PageControl1->currentWidget(), w.TabSheet1);
        QCOMPARE(w.windowTitle(), "Vorn DataBank - " + bank + "Gasnames.cnf");
        QCOMPARE(w.CheckListBox1->count(), 4);
        QCOMPARE(w.CheckListBox1->item(1)->text(), QString("Nitrogen"));
        // The first gas is current, so Panels 5 and 6 show its name, but no gas is checked yet.
        QCOMPARE(w.CheckListBox1->currentRow(), 0);
        QCOMPARE(w.Panel5->text(), QString("Argon"));
        QCOMPARE(w.Panel6->text(), QString("Argon"));
        for (int g = 0; g < 4; ++g) QVERIFY(!w.CheckListBox1->isChecked(g));
        QVERIFY(!w.StringGrid1->isVisible());  // first gas unchecked

        // Defaults are compared as the text the cells show: mixture rows 273, 760 and 0, then
        // program rows 10000, 0.001, 2000 and 500.
        const QStringList mixture = {"273", "760", "0"};
        for (int r = 0; r < 3; ++r) QCOMPARE(w.StringGrid3->cellText(r, 1), mixture[r]);
        const QStringList program = {"10000", "0.001", "2000", "500"};
        for (int r = 0; r < 4; ++r) QCOMPARE(w.StringGrid6->cellText(r, 1), program[r]);
        // A heading row sits above numbered rows; row 1 starts at 10 and 10, while row 21, the
        // last one checked, holds 0.
        QCOMPARE(w.StringGrid5->cellText(0, 1), QString("E/N,  Td"));
        QCOMPARE(w.StringGrid5->cellText(1, 0), QString("1"));
        QCOMPARE(w.StringGrid5->cellText(1, 1), QString("10"));
        QCOMPARE(w.StringGrid5->cellText(1, 2), QString("10"));
        QCOMPARE(w.StringGrid5->cellText(21, 0), QString("21"));
        QCOMPARE(w.StringGrid5->cellText(21, 1), QString("0"));
        QVERIFY(!w.StringGrid4->isVisible());
        QCOMPARE(w.StringGrid2->rowCount(), 1);
        QCOMPARE(w.StringGrid2->cellText(0, 0), QString());
    }

    void reloadAsksFirst() {
        GuiFixture f;
        f.loadBank();
        TForm4& w = f.form();
        f.checkGas(0);
        w.CheckBox1->click();
        // isVisibleTo asks whether Label10 would show within TabSheet3, which is not the current
        // tab.
        QVERIFY(w.Label10->isVisibleTo(w.TabSheet3));
        f.prompts().clear();

        // The answer No keeps everything: the question is the only message, and the checked gas
        // and the checkbox stay as they were.
        f.prompts().answers = {false};
        w.Start1Click();
        QCOMPARE(f.prompts().entries.size(), 1);
        QCOMPARE(f.prompts().entries[0].kind, QString("confirm"));
        QCOMPARE(f.prompts().entries[0].text,
                 QString("Reload Program? All choosen parameters will be lost."));
        QVERIFY(w.CheckListBox1->isChecked(0));
        QVERIFY(w.CheckBox1->isChecked());

        // Yes reloads, and the gas, the checkbox, Label10 and the summary row go back to their
        // loaded state, in the model as on screen.
        f.prompts().answers = {true};
        w.Start1Click();
        QVERIFY(!w.CheckListBox1->isChecked(0));
        QVERIFY(!w.CheckBox1->isChecked());
        QVERIFY(!w.Label10->isVisibleTo(w.TabSheet3));
        QCOMPARE(w.StringGrid2->cellText(0, 0), QString());
        QVERIFY(!f.model().GasChecked[0]);
    }

    void reloadWithTheFocusInAGridCommitsNothing() {
        GuiFixture f;
        f.loadBank();
        f.checkGas(0);
        TForm4& w = f.form();
        // The focused grid with a current cell is hidden by the reload; nothing is committed, so
        // the summary stays empty.
        w.StringGrid1->setFocus();
        w.StringGrid1->setCurrentCell(0, 1);
        QVERIFY(w.StringGrid1->hasFocus());
        f.loadBank();  // hides the grid: the first gas is unchecked again
        QVERIFY(!w.StringGrid1->isVisible());
        QCOMPARE(w.StringGrid2->rowCount(), 1);
        QCOMPARE(w.StringGrid2->cellText(0, 0), QString());
        QVERIFY(f.model().Summary.isEmpty());
    }

    void refusedReloadKeepsTheDataBankFolderAndEverySetting() {
        GuiFixture f;
        f.loadBank();
        f.checkGas(0);
        TForm4& w = f.form();
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        typeIntoCell(w.StringGrid5, 1, 2, "30");
        pressKey(w.StringGrid5, Qt::Key_Return);
        w.CheckBox1->click();
        const QString progDir = QString::fromStdString(f.model().ProgDir);
        const QString title = w.windowTitle();
        // An empty temporary folder has no Gasnames.cnf, so choosing a path in it points the next
        // "Program" at a missing list.
        QTemporaryDir noBank;
        f.prompts().chosenFiles = {noBank.path() + "/Gasnames.cnf"};
        w.SetDataBankDirectory1Click();
        f.prompts().clear();

        // The reload is confirmed but fails: only the question and the not-found warning appear,
        // while DataBankDir, the title, the gas count, the checked gas, the 30 typed in row 1
        // column 2 (Er[0]) and the Maxwellian choice all survive.
        f.loadBank();
        QCOMPARE(f.prompts().texts(),
                 (QStringList{"Reload Program? All choosen parameters will be lost.",
                              "File " + noBank.path() +
                                  "/Gasnames.cnf not found. Use File\\Change "
                                  "DataBank Dir MenuItem to set file path."}));
        QCOMPARE(QString::fromStdString(f.model().DataBankDir), progDir + "/Gasfiles/");
        QCOMPARE(w.windowTitle(), title);
        QCOMPARE(f.model().GasCount, 4);
        QVERIFY(f.model().GasChecked[0] && w.CheckListBox1->isChecked(0));
        QCOMPARE(f.model().Er[0], 30.0);
        QVERIFY(f.model().Maxwellian && w.CheckBox1->isChecked());

        // Execute still writes the species of the checked gas from the old folder.
        writeStandInSolver(progDir);
        w.PageControl1->setCurrentWidget(w.TabSheet3);
        QSignalSpy finished(&w, &TForm4::solverFinished);
        // Execute ends asynchronously; the spy waits up to ten seconds for solverFinished before
        // React.tmp is read.
        w.BitBtn1->click();
        QVERIFY(finished.wait(10000));
        QFile deck(progDir + "/React.tmp");
        QVERIFY(deck.open(QIODevice::ReadOnly));
        QVERIFY(deck.readAll().contains(species("AR", "1.000E+00")));
    }

    void gasesBeyondTheHundredthAreToldAfterTheLoad() {
        GuiFixture f;
        const QString bank = f.dir() + "/Gasfiles/";
        QByteArray list;
        // The list has 102 CRLF lines named "Argon 0" to "Argon 101", two more than the 100 the
        // program holds.
        for (int i = 0; i < 102; ++i) list += "Ar Argon " + QByteArray::number(i) + "\r\n";
        QFile file(bank + "Gasnames.cnf");
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(list);
        file.close();
        f.form().Start1Click();
        QCOMPARE(f.prompts().entries.size(), 1);
        QCOMPARE(f.prompts().entries[0].kind, QString("warning"));
        // The warning names the list file, both counts and the 102 - 100 = 2 left out; the
        // hundredth entry loaded is "Argon 99".
        QCOMPARE(f.prompts().entries[0].text,
                 bank +
                     "Gasnames.cnf lists 102 gases; the program holds 100: the first 100 are "
                     "loaded, the last 2 were left out.");
        QCOMPARE(f.form().CheckListBox1->count(), 100);
        QCOMPARE(f.form().CheckListBox1->item(99)->text(), QString("Argon 99"));
    }

    void gasListThatIsAFifoIsReportedLikeAMissingOne() {
        GuiFixture f(false);
        const QString bank = QString::fromStdString(f.model().ProgDir) + "/Gasfiles";
        QDir().mkpath(bank);
        const std::string fifo = (bank + "/Gasnames.cnf").toStdString();
        // A FIFO in place of Gasnames.cnf must be reported like a missing list without "Program"
        // blocking on it, which fired() would reveal.
        vorn::setup::test::FifoUnblocker unblocker({fifo}, std::chrono::seconds(5));
        f.form().Start1Click();
        QVERIFY2(!unblocker.fired(), "\"Program\" waited on the FIFO");
        QCOMPARE(f.prompts().entries.size(), 1);
        QCOMPARE(f.prompts().entries[0].kind, QString("warningYes"));
        QVERIFY(
            f.prompts().entries[0].text.startsWith("File " + bank + "/Gasnames.cnf not found."));
        QVERIFY(!f.model().DataBankLoaded);
        QVERIFY(!f.form().PageControl1->isVisible());
    }

    void changeDataBankDirectoryTakesEffectAtTheNextProgram() {
        GuiFixture f(false);
        QTemporaryDir other;
        writeTestBank(other.path());
        const QString progDir = QString::fromStdString(f.model().ProgDir);
        // Every file dialog here moves the current directory, to check that the window puts it
        // back to ProgDir after both cancel and confirm.
        f.prompts().duringFileDialog = [&] { QDir::setCurrent(other.path()); };

        // Cancel: nothing changes, the current directory is back at the start-up one.
        f.form().SetDataBankDirectory1Click();
        // The request opens at ProgDir's Gasfiles folder with Gasnames.cnf preselected and a
        // filter that starts with the .cnf pattern.
        QCOMPARE(f.prompts().fileRequests.size(), 1);
        QCOMPARE(f.prompts().fileRequests[0].fileName, QString("Gasnames.cnf"));
        QCOMPARE(f.prompts().fileRequests[0].initialDirectory, progDir + "/Gasfiles/");
        QVERIFY(f.prompts().fileRequests[0].filter.startsWith("Configuration file (*.cnf"));
        // No entry in chosenFiles means cancel, so UserBankDir stays empty.
        QVERIFY(f.model().UserBankDir.empty());
        QCOMPARE(QDir::currentPath(), progDir);

        // Confirm: the folder of the chosen file, used by the next "Program".
        f.prompts().chosenFiles = {other.path() + "/Gasfiles/Gasnames.cnf"};
        f.form().SetDataBankDirectory1Click();
        // The chosen file's folder, with a trailing slash, becomes UserBankDir; the bank itself
        // loads only at the next "Program".
        QCOMPARE(QString::fromStdString(f.model().UserBankDir), other.path() + "/Gasfiles/");
        QCOMPARE(QDir::currentPath(), progDir);
        QVERIFY(!f.model().DataBankLoaded);
        f.loadBank();
        QVERIFY(f.model().DataBankLoaded);
        QCOMPARE(f.form().windowTitle(),
                 "Vorn DataBank - " + other.path() + "/Gasfiles/Gasnames.cnf");
        QCOMPARE(f.form().CheckListBox1->count(), 4);
    }
};

// QTEST_MAIN creates the application and runs each private slot as a test; the moc include
// supplies the Q_OBJECT code for a class defined in a .cpp.
QTEST_MAIN(DataBankTest)
#include "gui_databank_test.moc"
