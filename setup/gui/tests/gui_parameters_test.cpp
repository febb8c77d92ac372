// The parameter grids: mixture, f-or-H box, field variants and program parameters,
// with every message, its order against the put-back, and the field-type switch.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include "setup/gui/check_list.h"
#include "setup/gui/tests/gui_fixture.h"

namespace {

// The three ways a test commits a cell: a mouse press in the grid, the Return key, or focus
// leaving the grid for CheckBox1.
enum class How { Mouse, Key, Exit };

// row and column are only used for the mouse press. The key and exit paths act on whatever cell is
// current.
void commit(TForm4& w, Grid* grid, int row, int column, How how) {
    if (how == How::Mouse)
        pressMouse(grid, row, column);
    else if (how == How::Key)
        pressKey(grid, Qt::Key_Return);
    else
        leaveGridTo(grid, w.CheckBox1);
}

}  // namespace

// The declaration lets How be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(How)

class ParametersTest : public QObject {
    Q_OBJECT

    // Types `text` into row `row` of `grid`, commits it and checks the messages
    // of the commit with what the cell showed at each message.
    void runCommitRow(Grid* (*gridOf)(TForm4&)) {
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(How, how);
        QFETCH(QString, message);
        QFETCH(QString, cellAtMessage);
        QFETCH(QString, cellAfter);
        GuiFixture f;
        f.loadBank();
        Grid* grid = gridOf(f.form());
        // StringGrid6 lies on TabSheet2, so that page is shown before typing into it. The mixture
        // grid needs no page switch.
        if (grid == f.form().StringGrid6)
            f.form().PageControl1->setCurrentWidget(f.form().TabSheet2);
        typeIntoCell(grid, row, 1, text);
        // Prompts are cleared after typing, so only the messages raised by the commit are
        // compared.
        f.prompts().clear();
        // At each prompt the fake records the stored item text. cellAtMessage thus shows whether
        // the put-back ran before or after the message.
        f.prompts().snapshot = [grid, row] { return grid->item(row, 1)->text(); };
        commit(f.form(), grid, row, 1, how);
        if (message.isEmpty()) {
            QVERIFY2(f.prompts().entries.isEmpty(), qPrintable(f.prompts().texts().join("|")));
        } else {
            QCOMPARE(f.prompts().texts(), QStringList{message});
            QCOMPARE(f.prompts().entries[0].kind, QString("error"));
            QCOMPARE(f.prompts().entries[0].snapshot, cellAtMessage);
        }
        QCOMPARE(grid->cellText(row, 1), cellAfter);
    }

    // This is the shared column set for both data functions. It is static because it only
    // registers columns.
    static void commitColumns() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<How>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("cellAtMessage");
        QTest::addColumn<QString>("cellAfter");
    }

private slots:
    void mixtureGrid_data() {
        commitColumns();
        // Via mouse or key, the cell already shows 273 when the message appears. Via exit, the
        // message shows over the typed 0 and the put-back follows.
        const QString t = "Gas Temperature value must be positive";
        QTest::newRow("T 0 mouse: put back, then message") << 0 << "0" << How::Mouse << t << "273"
                                                           << "273";
        QTest::newRow("T 0 key: put back, then message") << 0 << "0" << How::Key << t << "273"
                                                         << "273";
        QTest::newRow("T 0 exit: message, then put back") << 0 << "0" << How::Exit << t << "0"
                                                          << "273";
        QTest::newRow("p -5 key") << 1 << "-5" << How::Key << "Gas Pressure value must be positive"
                                  << "760"
                                  << "760";
        // A negative concentration leaving the grid is reported while "-1" is still shown, then
        // replaced by 0.
        QTest::newRow("ne -1 exit")
            << 2 << "-1" << How::Exit << "Electron Concentration value must be non-negative"
            << "-1"
            << "0";
        QTest::newRow("ne 0 accepted") << 2 << "0" << How::Key << ""
                                       << ""
                                       << "0";
        QTest::newRow("ne 1e8 accepted as typed") << 2 << "1e8" << How::Mouse << ""
                                                  << ""
                                                  << "1e8";
        // Text that is not a number, and an empty cell, are put back to the stored value with no
        // message.
        QTest::newRow("not a number: silent") << 0 << "abc" << How::Mouse << ""
                                              << ""
                                              << "273";
        QTest::newRow("empty: silent") << 1 << "" << How::Key << ""
                                       << ""
                                       << "760";
    }
    void mixtureGrid() {
        runCommitRow([](TForm4& w) { return w.StringGrid3; });
    }

    // Only the temperature row's exit is silent. Out-of-range values elsewhere are reported while
    // the typed text is still shown, then put back.
    void programGrid_data() {
        commitColumns();
        const QString positive = "This value must be > 0";
        QTest::newRow("Te 0 mouse") << 0 << "0" << How::Mouse << positive << "10000"
                                    << "10000";
        QTest::newRow("Te -1 key") << 0 << "-1" << How::Key << positive << "10000"
                                   << "10000";
        QTest::newRow("Te 0 exit: silent") << 0 << "0" << How::Exit << ""
                                           << ""
                                           << "10000";
        // The accuracy limit is inclusive: 0.001 passes and 0.0011 fails.
        QTest::newRow("accuracy 0.0011")
            << 1 << "0.0011" << How::Key << "This value must be <= 0.001"
            << "0.0011"
            << "0.001";
        QTest::newRow("accuracy 0.001") << 1 << "0.001" << How::Key << ""
                                        << ""
                                        << "0.001";
        QTest::newRow("accuracy 0.0001") << 1 << "0.0001" << How::Exit << ""
                                         << ""
                                         << "0.0001";
        // The grid bound is inclusive at both ends: 100 is accepted, while 99.9 and 20000.5 fall
        // back to 2000.
        QTest::newRow("grid 99.9")
            << 2 << "99.9" << How::Key << "This value must be >= 100 and <= 20000"
            << "99.9"
            << "2000";
        QTest::newRow("grid 20000.5")
            << 2 << "20000.5" << How::Mouse << "This value must be >= 100 and <= 20000"
            << "20000.5"
            << "2000";
        QTest::newRow("grid 100") << 2 << "100" << How::Key << ""
                                  << ""
                                  << "100";
        QTest::newRow("grid 2500.7") << 2 << "2500.7" << How::Key << ""
                                     << ""
                                     << "2500.7";
        // The iteration count takes a fraction as typed. A word is put back silently to 500.
        QTest::newRow("iterations 0.5") << 3 << "0.5" << How::Key << ""
                                        << ""
                                        << "0.5";
        QTest::newRow("iterations text: silent") << 3 << "many" << How::Key << ""
                                                 << ""
                                                 << "500";
    }
    void programGrid() {
        runCommitRow([](TForm4& w) { return w.StringGrid6; });
    }

    // One message per offending keystroke across three grids. "-5" in StringGrid5 column 1 raises
    // only the "-" message, since -5 is a valid float there. The "0" in column 2 raises "> 0".
    void typingMessages() {
        GuiFixture f;
        f.loadBank();
        TForm4& w = f.form();
        f.prompts().clear();
        typeIntoCell(w.StringGrid3, 0, 1, "-");
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        typeIntoCell(w.StringGrid6, 0, 1, "-");
        typeIntoCell(w.StringGrid5, 1, 1, "-5");
        typeIntoCell(w.StringGrid5, 2, 2, "0");
        QCOMPARE(f.prompts().texts(),
                 (QStringList{"This value must be float", "This value must be positive float",
                              "This value must be float", "This value must be > 0"}));
        // Typing alone stores nothing.
        QCOMPARE(f.model().GasTemperature, 273.0);
        QCOMPARE(f.model().EN[0], 10.0);
    }

    // FieldTypeButtons button 1 shows the f box. Unlike the other grids, it stores each valid
    // keystroke: "5" gives Freq 5, then the next "0" gives 50.
    void fieldBoxStoresWhileTyping() {
        GuiFixture f;
        f.loadBank();
        TForm4& w = f.form();
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        w.FieldTypeButtons->button(1)->click();
        QVERIFY(w.StringGrid4->isVisible());
        QCOMPARE(w.StringGrid4->cellText(0, 0), QString(" f, MHz"));
        QCOMPARE(w.StringGrid4->cellText(0, 1), QString("1000"));
        const int fTop = w.StringGrid4->y();

        f.prompts().clear();
        typeIntoCell(w.StringGrid4, 0, 1, "5");
        QCOMPARE(f.model().Freq, 5.0);
        QTest::keyClicks(w.StringGrid4->openEditor(), "0");
        QCOMPARE(f.model().Freq, 50.0);
        // A retyped "0" is reported and not stored. Leaving the grid puts back the stored 50.
        typeIntoCell(w.StringGrid4, 0, 1, "0");
        QCOMPARE(f.prompts().texts(), QStringList{"This value must be > 0"});
        leaveGridTo(w.StringGrid4, w.CheckBox1);
        QCOMPARE(w.StringGrid4->cellText(0, 1), QString("50"));
        QCOMPARE(f.model().Freq, 50.0);

        // Button 2 relabels the same box for H with its own stored value 0, and the box moves
        // down. Button 0 hides it.
        w.FieldTypeButtons->button(2)->click();
        QCOMPARE(w.StringGrid4->cellText(0, 0), QString(" H, kGs"));
        QCOMPARE(w.StringGrid4->cellText(0, 1), QString("0"));
        QVERIFY(w.StringGrid4->y() > fTop);
        f.prompts().clear();
        typeIntoCell(w.StringGrid4, 0, 1, "-1");
        QCOMPARE(f.prompts().texts(),
                 (QStringList{"This value must be float", "This value must be >= 0"}));
        typeIntoCell(w.StringGrid4, 0, 1, "2.5");
        QCOMPARE(f.model().Magn, 2.5);

        w.FieldTypeButtons->button(0)->click();
        QVERIFY(!w.StringGrid4->isVisible());
    }

    void variantGridCommitsAndFieldTypesKeepTheirColumns() {
        GuiFixture f;
        f.loadBank();
        TForm4& w = f.form();
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        Grid* grid = w.StringGrid5;

        // -5 is refused at commit with no message and put back to the stored 10. Row r of column 1
        // maps to EN[r-1], so row 1 is EN[0].
        typeIntoCell(grid, 1, 1, "-5");
        f.prompts().clear();
        pressKey(grid, Qt::Key_Return);
        QVERIFY(f.prompts().entries.isEmpty());
        QCOMPARE(grid->cellText(1, 1), QString("10"));

        typeIntoCell(grid, 1, 1, "12");
        pressKey(grid, Qt::Key_Down);
        QCOMPARE(f.model().EN[0], 12.0);

        // A mouse press commits every value cell.
        typeIntoCell(grid, 2, 1, "20");
        // flushEditor moves the editor text into the item, and setCellText fills column 2 without
        // an editor. The mouse press then commits both: row 2 into EN[1], column 2 of row 3 into
        // Er[2].
        grid->flushEditor();
        grid->setCellText(3, 2, "30");
        pressMouse(grid, 5, 1);
        QCOMPARE(f.model().EN[1], 20.0);
        QCOMPARE(f.model().Er[2], 30.0);

        // Any key while no editor is open commits the current cell.
        typeIntoCell(grid, 4, 1, "7");
        // PageDown leaves "7" in the cell but uncommitted. Making the cell current and pressing
        // even Shift, with no editor open, commits it into EN[3].
        pressKey(grid, Qt::Key_PageDown);  // leaves the text uncommitted
        QCOMPARE(f.model().EN[3], 0.0);
        grid->setCurrentCell(4, 1);
        QTest::keyClick(grid, Qt::Key_Shift);
        QCOMPARE(f.model().EN[3], 7.0);

        // Button 1 relabels column 1 for Eo and shows Eo values. Switching types rewrites the
        // column from the model, so the uncommitted "44" is lost. The stored 12 and 7 return on
        // switching back.
        w.FieldTypeButtons->button(1)->click();
        QCOMPARE(grid->cellText(0, 1), QString("Eo,  V/cm"));
        QCOMPARE(grid->cellText(1, 1), QString("10"));
        typeIntoCell(grid, 1, 1, "33");
        pressKey(grid, Qt::Key_Return);
        QCOMPARE(f.model().Eo[0], 33.0);
        typeIntoCell(grid, 2, 1, "44");  // not committed: the switch overwrites it
        w.FieldTypeButtons->button(0)->click();
        QCOMPARE(grid->cellText(0, 1), QString("E/N,  Td"));
        QCOMPARE(grid->cellText(1, 1), QString("12"));
        QCOMPARE(grid->cellText(4, 1), QString("7"));
        w.FieldTypeButtons->button(1)->click();
        QCOMPARE(grid->cellText(1, 1), QString("33"));
        QCOMPARE(grid->cellText(2, 1), QString("0"));
        QCOMPARE(grid->cellText(1, 2), QString("10"));
    }

    void regionalDecimalSeparatorIsUsedOnScreen() {
        GuiFixture f;
        // The locale is set before loadBank, so the grids are filled with the comma separator. The
        // default locale is process-wide, so it is reset to C at the end.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        f.loadBank();
        TForm4& w = f.form();
        QCOMPARE(w.StringGrid6->cellText(1, 1), QString("0,001"));
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        typeIntoCell(w.StringGrid6, 1, 1, "0,0005");
        pressKey(w.StringGrid6, Qt::Key_Return);
        QCOMPARE(f.model().Accuracy, 0.0005);
        f.prompts().clear();
        // Under this locale "1." and "1.5" each raise a message. "1" alone passes, so there are
        // two messages.
        typeIntoCell(w.StringGrid6, 3, 1, "1.5");  // "1." and "1.5" are no numbers here
        QCOMPARE(f.prompts().texts(), QStringList(2, "This value must be positive float"));
        QLocale::setDefault(QLocale::c());
    }

    void maxwellianBoxShowsTheSummaryLabelAndOutputModeIsKept() {
        GuiFixture f;
        f.loadBank();
        TForm4& w = f.form();
        QCOMPARE(w.CheckBox1->toolTip(),
                 QString("Kinetic coefficients will be calculated with f(u)=Aexp(-u/ Sart Te)"));
        w.CheckBox1->click();
        // isVisibleTo is used because TabSheet3 is not the current page, so isVisible would be
        // false there.
        QVERIFY(w.Label10->isVisibleTo(w.TabSheet3));
        QCOMPARE(w.Label10->text(), QString("Maxwellian Vorn Calculations       "));
        QVERIFY(f.model().Maxwellian);
        w.CheckBox1->click();
        QVERIFY(!w.Label10->isVisibleTo(w.TabSheet3));
        QVERIFY(!f.model().Maxwellian);

        w.OutputModeButtons->button(1)->click();
        QCOMPARE(f.model().OutputMode, 1);
        // Reloading the bank keeps both the model's OutputMode and the checked radio button.
        f.loadBank();  // a reload keeps the output mode
        QCOMPARE(f.model().OutputMode, 1);
        QVERIFY(w.OutputModeButtons->button(1)->isChecked());
    }
};

// QTEST_MAIN supplies main(). The moc include is needed for the Q_OBJECT class declared in this
// .cpp.
QTEST_MAIN(ParametersTest)
#include "gui_parameters_test.moc"
