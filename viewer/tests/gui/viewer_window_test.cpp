// The viewer window's File and View Mode commands, closing, and reading bad files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCategoryAxis>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <atomic>
#include <chrono>
#include <thread>

#include "viewer/gui/qt_user_dialogs.h"
#include "viewer/tests/gui/gui_test_support.h"

using namespace vorn::viewer;
using vorn::viewer::test::dataFile;
using vorn::viewer::test::Viewer;
using vorn::viewer::test::writeFile;

namespace {

// Places a copy of a shared data file in dir under a chosen name, so a test can delete it or put
// files beside it without touching the data directory, and returns the copy's path.
QString copyTo(const QTemporaryDir& dir, const char* source, const QString& name) {
    const QString target = dir.filePath(name);
    QFile::copy(dataFile(source), target);
    return target;
}

}  // namespace

// Each private slot runs as its own test case and builds its own Viewer. The Viewer's dialogs
// object records the file-dialog requests in asked and the error texts in errors, so no modal box
// stops the run.
class ViewerWindowTest : public QObject {
    Q_OBJECT
private slots:
    // Checks the state before any file is read: no pages, no View menu, disabled Save, Print and
    // Export, the help text in RichEdit2, and all series buttons hidden.
    void startsOnTheStartUpScreen() {
        Viewer v;
        TForm1& w = v.form1;
        QCOMPARE(w.windowTitle(), QString("Vorn ResultsViewing"));
        QVERIFY(!w.PageControl1->isVisible());
        QVERIFY(!w.View1->menuAction()->isVisible());
        QVERIFY(!w.Save1->isEnabled() && !w.Print1->isEnabled() && !w.Export1->isEnabled());
        QVERIFY(w.RichEdit2->toPlainText().contains("This subprogram is used for results viewing"));
        QVERIFY(w.RichEdit2->toPlainText().contains(
            "To start viewing choose  *.gdt  or  *.lst  file using File\\Open MenuItem"));
        for (QToolButton* b : w.SeriesButtons) QVERIFY(b->isHidden());
        // The label step kept at LabelStep[5][1] starts at 1 before any chart is drawn.
        QCOMPARE(w.LabelStep[5][1], 1);
    }

    // Opens through the file dialog, then checks every derived path and page, the first case's
    // panels, and the series count of each chart.
    void openGraphFileFillsThePages() {
        Viewer v;
        TForm1& w = v.form1;
        const QString path = dataFile("n2_mode0.gdt");
        v.open(path);
        QVERIFY2(v.dialogs->errors.isEmpty(), qPrintable(v.dialogs->errors.join('\n')));
        // v.open goes through the file dialog, so the first recorded request holds the title and
        // the two filters it offered.
        const FileDialogSpec& request = v.dialogs->asked.at(0);
        QCOMPARE(request.title, QString("Open Vorn output files"));
        QCOMPARE(request.nameFilters.size(), 2);
        QCOMPARE(request.nameFilters[0], QString("Graphic files (*.gdt)"));
        QCOMPARE(request.nameFilters[1], QString("Listing files (*.lst)"));
        // chopped(4) drops ".gdt" for the base path, while chopped(3) keeps the dot so that "lst"
        // can be appended. For example, ".../n2_mode0.gdt" gives ".../n2_mode0" and
        // ".../n2_mode0.lst".
        QCOMPARE(w.windowTitle(), "Vorn ResultsViewing:  " + path.chopped(4));
        QCOMPARE(w.LstPath, path.chopped(3) + "lst");
        QCOMPARE(w.BasePath, path.chopped(4));
        QVERIFY(w.PageControl1->isVisible());
        // Tabs 0 to 6 are the graph pages and tab 7 is the listing page, so a graph file shows 0
        // to 6 and hides 7.
        for (int page = 0; page <= 6; ++page) QVERIFY(w.PageControl1->isTabVisible(page));
        QVERIFY(!w.PageControl1->isTabVisible(7));
        QVERIFY(w.Graphics1->isChecked() && !w.Listing1->isChecked());
        QVERIFY(w.Loaded);
        QCOMPARE(w.activePage(), 0);
        QCOMPARE(w.graphData().caseCount, 6);
        QCOMPARE(w.Label1->text(), QString("Uniform Electric Field"));
        QCOMPARE(w.Label2->text(), QString(" Pure N2      "));
        QCOMPARE(w.PageControl1->tabText(4), QString("Mean and Characteristic energies"));
        QCOMPARE(w.CheckListBox1->count(), 6);
        QCOMPARE(w.CheckListBox1->item(0)->text(), QString("1.000E+01"));
        QCOMPARE(w.CheckListBox2->count(), 3 + 2);
        QCOMPARE(w.CheckListBox3->item(4)->text(), QString("<u>d(ln(Ne)/dt"));
        QCOMPARE(w.Panel0->text(), QString("E/N = 1.000E+01 Td"));
        QCOMPARE(w.Panel14->text(), QString("30.0"));
        QCOMPARE(w.Panel15->text(), QString("100"));
        QCOMPARE(w.Panel16->text(), QString("1.000E-04"));
        QCOMPARE(w.Panel22->text(), QString("Te = -300 , K"));
        QVERIFY(w.Panel21->isHidden());
        // Chart series: heading plus curves on Chart1-3; per field mode on Chart4-6.
        const int expected[] = {7, 6, 6, 2, 1, 1};
        // Chart1 to Chart3 get a heading series plus one series per curve, while Chart4 to Chart6
        // get a series per field mode, as the expected counts say.
        for (int c = 0; c < kChartCount; ++c)
            QCOMPARE(w.Charts[c]->lineSeries().size(), expected[c]);
        // The first real curve of the distribution chart, after the heading at index 0, holds 101
        // points for this run.
        QCOMPARE(w.Charts[0]->lineSeries().at(1)->count(), 101);
        QVERIFY(w.Panel1->isVisible());
    }

    // Series names, axis titles and chart titles are shown as rich text. Text taken from the file
    // must therefore reach them with "<" and ">" escaped and spaces turned into &nbsp;, or "<u>"
    // would be taken as markup.
    void chartTextsAreEscaped() {
        Viewer v;
        v.open(dataFile("n2_mode0.gdt"));
        TForm1& w = v.form1;
        QCOMPARE(w.Charts[kPowerChart]->lineSeries().at(5)->name(),
                 QString("&lt;u&gt;d(ln(Ne)/dt"));
        QCOMPARE(w.Charts[kMeanEnergyChart]->leftAxis()->titleText(),
                 QString("&lt;u&gt;,&nbsp;D/Mu,&nbsp;eV"));
        QVERIFY(w.Charts[kRateChart]->chart()->title().contains(
            "Uniform&nbsp;Electric&nbsp;Field<br>"));
    }

    // SpeedButton17 steps the case selector forward and SpeedButton16 steps it back, and each step
    // refreshes the panels for the selected case.
    void configuringSelectorWalksTheCases() {
        Viewer v;
        v.open(dataFile("mag_mode2_stopped.gdt"));
        TForm1& w = v.form1;
        QCOMPARE(w.CheckListBox1->count(), 3);
        w.SpeedButton17Click();
        QCOMPARE(w.CheckListBox1->currentRow(), 1);
        QCOMPARE(w.Panel0->text(), QString("E/N = 5.000E+01 Td"));
        QCOMPARE(w.Panel14->text(), QString("20.0"));
        w.SpeedButton17Click();
        w.SpeedButton17Click();
        // Three forward clicks from row 0 end at row 2, not 0: the selector stops at the last of
        // the 3 cases instead of wrapping round.
        QCOMPARE(w.CheckListBox1->currentRow(), 2);
        // The case the run stopped at: its zeros are no result.
        QCOMPARE(w.Panel17->text(), QString("not converged"));
        QCOMPARE(w.Panel18->text(), QString("not converged"));
        w.SpeedButton16Click();
        w.SpeedButton16Click();
        w.SpeedButton16Click();
        // Three back clicks from row 2 end at row 0, so the first case is also a hard stop.
        QCOMPARE(w.CheckListBox1->currentRow(), 0);
        QCOMPARE(w.Panel0->text(), QString("E/N = 2.000E+01 Td"));
    }

    // In this mode the run has a positive electron temperature, so Panel21 is shown, and the field
    // is labelled Eo in V/cm rather than E/N in Td.
    void maxwellianRunShowsItsTemperature() {
        Viewer v;
        v.open(dataFile("hf_mode1.gdt"));
        QCOMPARE(v.form1.Panel22->text(), QString("Te = 3000 , K"));
        QVERIFY(!v.form1.Panel21->isHidden());
        QCOMPARE(v.form1.Panel4->text(), QString("Eo, V/cm"));
        QCOMPARE(v.form1.Panel0->text(), QString("Eo = 1.000E+02 V/cm"));
        QCOMPARE(v.form1.PageControl1->tabText(6), QString("Mobilities"));
    }

    void numbersUseTheRegionalDecimalSeparator() {
        // The default locale must be set before the Viewer is built, so that the window formats
        // with it. It is put back right after the open, so that later tests see the C locale
        // again.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        Viewer v;
        v.open(dataFile("n2_mode0.gdt"));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(v.form1.Panel16->text(), QString("1,000E-04"));
        QCOMPARE(v.form1.Panel14->text(), QString("30,0"));
        QCOMPARE(v.form1.CheckListBox1->item(0)->text(), QString("1,000E+01"));
        // Only the displayed text uses the comma. The value parsed from the file is still exactly
        // 1e-4, so reading does not depend on the locale.
        QCOMPARE(v.form1.graphData().accuracy, 1e-4);
    }

    void badFileKeepsThePreviousRun() {
        QTemporaryDir dir;
        Viewer v;
        TForm1& w = v.form1;
        const QString good = dataFile("n2_mode0.gdt");
        v.open(good);
        const QString bad = dir.filePath("cut.gdt");
        QFile source(good);
        QVERIFY(source.open(QIODevice::ReadOnly));
        // The first 3000 bytes cut the good file in the middle, so parsing fails partway and
        // reports the line where it stopped.
        writeFile(bad, source.read(3000));
        v.open(bad);
        QCOMPARE(v.dialogs->errors.size(), 1);
        const QStringList lines = v.dialogs->errors[0].split('\n');
        QCOMPARE(lines[0], QString("This *.gdt file is not Vorn output GDT file"));
        QVERIFY2(lines.value(1).startsWith("line "), qPrintable(v.dialogs->errors[0]));
        // A failed read must leave the path, title, case list, chart series and graph data of the
        // previous run untouched.
        QCOMPARE(w.GdtPath, good);
        QCOMPARE(w.windowTitle(), "Vorn ResultsViewing:  " + good.chopped(4));
        QCOMPARE(w.CheckListBox1->count(), 6);
        QCOMPARE(w.Charts[0]->lineSeries().size(), 7);
        QCOMPARE(w.graphData().caseCount, 6);

        // A listing chosen with the graph filter is read as a graph file and fails.
        const QString listing = dir.filePath("run.lst");
        writeFile(listing, "1 LISTING\r\n");
        v.open(listing, 1);
        QCOMPARE(v.dialogs->errors.size(), 2);
        QVERIFY(v.dialogs->errors[1].startsWith(
            "This *.gdt file is not Vorn output GDT file\nline 1: "));
    }

    // Runs whose cases failed must still open without an error dialog, showing "not converged"
    // instead of numbers.
    void opensTheRunsTheSolverWritesWhenACaseFails() {
        // The default calculation: one field value that did not converge, NaN throughout.
        Viewer v;
        TForm1& w = v.form1;
        v.open(dataFile("ls_default_not_converged.gdt"));
        QCOMPARE(v.dialogs->errors, QStringList());
        QCOMPARE(w.Panel17->text(), QString("not converged"));
        QCOMPARE(w.Panel18->text(), QString("not converged"));
        QCOMPARE(w.Panel14->text(), QString("10.0"));
        // tickAll checks every item of the list, so the chart draws every case.
        v.tickAll(w.CheckListBox1);
        w.setActivePage(1);
        QCOMPARE(w.Charts[kDistChart]->legendTexts(),
                 QStringList({"E/N,  Td", "1.000E+01 (not converged)"}));
        // The unconverged case keeps its legend row, marked "(not converged)", but its curve has
        // no points.
        QCOMPARE(w.Charts[kDistChart]->lineSeries().at(1)->count(), 0);
        // The page against the field needs at least one converged case: the window refuses the
        // switch, falls back to page 0 and reports one error. The errors are then cleared so the
        // second part starts counting from zero.
        w.setActivePage(2);  // no converged case: nothing to draw against the field
        QCOMPARE(w.activePage(), 0);
        QCOMPARE(v.dialogs->errors.size(), 1);
        v.dialogs->errors.clear();

        // A field of 1e300 Td, written E12.5 with a three-digit exponent.
        QTemporaryDir dir;
        QFile source(dataFile("n2_mode0.gdt"));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = source.readAll().split('\n');
        const int fields = 20, caseFields = lines.indexOf(QByteArray("           6\r")) + 1;
        QCOMPARE(lines[fields].trimmed(), QByteArray("0.50000E+03"));  // the last field value
        QCOMPARE(lines[caseFields + 5].trimmed(), QByteArray("0.50000E+03"));
        // In this form the exponent letter is dropped: mantissa 0.1 times 10^301 gives 1e300. Both
        // copies of the last field change, so the header and the case block still agree.
        lines[fields] = lines[caseFields + 5] = " 0.10000+301\r";
        const QString huge = dir.filePath("huge.gdt");
        writeFile(huge, lines.join('\n'));
        v.open(huge);
        QCOMPARE(v.dialogs->errors, QStringList());
        QCOMPARE(w.graphData().caseFieldValues.back(), 1e300);
        v.tickAll(w.CheckListBox2);
        w.setActivePage(2);
        QCOMPARE(w.activePage(), 2);
        // With about 300 decades on the field axis, the labels cannot all fit, so the drawn label
        // step for axis 1 must be above 1.
        QVERIFY(w.Charts[kRateChart]->drawnLabelStep(1) > 1);  // 300 decades on the field axis
    }

    void aValueThatIsNotFiniteBreaksItsCurve() {
        QTemporaryDir dir;
        // "Vorn" of a run of five points, with lines of case 1's distribution (22-26) replaced.
        auto show = [&](Viewer& v, const std::map<int, QByteArray>& replaced) {
            test::GdtLayout layout;
            layout.points = 5;
            const QString path = test::writeGdt(dir.path(), "gap.gdt", layout, replaced);
            QVERIFY(!path.isEmpty());
            v.open(path);
            QCOMPARE(v.dialogs->errors, QStringList());
            v.tickAll(v.form1.CheckListBox1);
            v.form1.setActivePage(1);
        };
        Viewer v;
        // Five points sit at x 0, 0.5, 1, 1.5 and 2. A NaN at the third (x 1) ends the main series
        // after two points, and the last two points go into a separate stretch, so no line bridges
        // the gap.
        show(v, {{24, "         NaN"}});  // the third value
        if (QTest::currentTestFailed()) return;
        ChartView* view = v.form1.Charts[kDistChart];
        QCOMPARE(view->lineSeries().at(1)->points(), QList<QPointF>({{0, 0}, {0.5, -1}}));
        const QList<QLineSeries*> rest = view->gapStretches(1);
        QCOMPARE(rest.size(), 1);
        QCOMPARE(rest[0]->points(), QList<QPointF>({{1.5, -3}, {2, -4}}));  // log10 of f
        QVERIFY(rest[0]->isVisible());
        // Only series 1 was changed, so series 2 gets no extra stretches.
        QCOMPARE(view->gapStretches(2).size(), 0);
        QCOMPARE(view->legendTexts().at(1), QString("1.000E+02 (not converged)"));

        // A value between two gaps draws no line of its own.
        Viewer twoGaps;
        // With NaN at x 0.5 and x 1.5, the main series keeps only x 0. The points at x 1 and x 2
        // each stand alone between or after gaps, so they form no stretch at all.
        show(twoGaps, {{23, "         NaN"}, {25, "         NaN"}});  // the second and fourth
        if (QTest::currentTestFailed()) return;
        view = twoGaps.form1.Charts[kDistChart];
        QCOMPARE(view->lineSeries().at(1)->points(), QList<QPointF>({{0, 0}}));
        QCOMPARE(view->gapStretches(1).size(), 0);
    }

    void errorBoxesShowTheirTextAsPlainText() {
        // A message quoting a file's line: markup in it is shown, not obeyed.
        const QString text = "line 2: found \"<b>1.0</b>\"";
        Qt::TextFormat format = Qt::AutoText;
        QString shown;
        QTimer answer;
        // error() blocks in the message box's own event loop, so a timer firing every 20 ms finds
        // the active modal box, records its format and text, and accepts it to let error() return.
        QObject::connect(&answer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                format = box->textFormat();
                shown = box->text();
                box->accept();
            }
        });
        answer.start(20);
        QtUserDialogs().error(nullptr, text);
        answer.stop();
        // The message is checked as PlainText, not AutoText, so quoted file text such as "<b>" is
        // shown as written rather than drawn bold.
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shown, text);
    }

    void aLongLineIsRefusedAtOnce() {
        // Garbage after the header line, and a file the solver could have written but for a
        // process name of a megabyte (line 9), each opened over a good run.
        QTemporaryDir dir;
        // The header line plus "\r\n" is 17 bytes, so index 17 is the first byte of the 30 MB
        // second line; that line is the one the error must name.
        QByteArray garbage = "ZOLBEX GRP FILE\r\n" + QByteArray(30'000'000, 'x') + "\r\n 0\r\n";
        garbage[17] = '\x01';
        QFile good(dataFile("n2_mode0.gdt"));
        QVERIFY(good.open(QIODevice::ReadOnly));
        QList<QByteArray> lines = good.readAll().split('\n');
        // Index 8 is the ninth line, replaced by a megabyte of 'N' with the "\r" kept so that the
        // line ending stays CRLF.
        lines[8] = QByteArray(1'000'000, 'N') + "\r";
        const struct {
            const char* name;
            QByteArray text;
            int line;
        } rows[] = {{"garbage.gdt", garbage, 2}, {"long-name.gdt", lines.join('\n'), 9}};
        for (const auto& row : rows) {
            const QString path = dir.filePath(row.name);
            writeFile(path, row.text);
            Viewer v;
            // A good run is opened first, so each refused file must leave that run on show.
            v.open(dataFile("n2_mode0.gdt"));
            QElapsedTimer timer;
            timer.start();
            // Only the failing open is timed. Staying under the limit means the reader gives up
            // once a line passes 1000 characters instead of reading all 30 MB.
            v.open(path);
            // The sanitizers check every byte read, which takes several times as long.
#if defined(__SANITIZE_ADDRESS__)
            const qint64 limitMs = 5000;
#else
            const qint64 limitMs = 500;
#endif
            QVERIFY2(timer.elapsed() < limitMs, qPrintable(QString::number(timer.elapsed())));
            QCOMPARE(v.dialogs->errors,
                     QStringList(QString("This *.gdt file is not Vorn output GDT file\n"
                                         "line %1: the line is longer than 1000 characters, "
                                         "more than any line of a graph-data file")
                                     .arg(row.line)));
            QCOMPARE(v.form1.CheckListBox2->count(), 5);  // the run on show stays
            QCOMPARE(v.form1.GdtPath, dataFile("n2_mode0.gdt"));
        }
    }

    void filesThatAreNotRegularAreRefusedWithoutWaiting() {
        QTemporaryDir dir;
        const QString gdtFifo = dir.filePath("x.gdt"), lstFifo = dir.filePath("y.lst");
        // A FIFO opened for reading can block until a writer appears, so the viewer must check the
        // file type before opening it.
        QCOMPARE(::mkfifo(QFile::encodeName(gdtFifo).constData(), 0600), 0);
        QCOMPARE(::mkfifo(QFile::encodeName(lstFifo).constData(), 0600), 0);
        const QString device = dir.filePath("z.lst");
        // The link resolves to a character device, which is also not a regular file.
        QVERIFY(QFile::link("/dev/null", device));
        // Should an open wait on a FIFO after all, from 3 s on a writer comes by and lets it go.
        std::atomic<bool> done = false;
        // If an open did block, this thread releases it after 300 sleeps of 10 ms, about 3 s. It
        // opens each FIFO for writing without blocking, which fails harmlessly while no reader
        // waits, and closes it at once. The test then fails on time instead of hanging.
        std::thread release([&] {
            for (int i = 0; !done; ++i) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                if (i < 300) continue;
                for (const QString& fifo : {gdtFifo, lstFifo}) {
                    const int fd =
                        ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) ::close(fd);
                }
            }
        });
        Viewer v;
        TForm1& w = v.form1;
        QElapsedTimer timer;
        timer.start();
        v.open(gdtFifo);
        v.open(lstFifo, 2);
        v.open(device, 2);
        const qint64 elapsed = timer.elapsed();
        done = true;
        release.join();
        // Release starts only after about 3 s, so a total under 1000 ms shows that none of the
        // three opens waited.
        QVERIFY2(elapsed < 1000, qPrintable(QString::number(elapsed)));
        QCOMPARE(
            v.dialogs->errors,
            QStringList({"This *.gdt file is not Vorn output GDT file\nthe file cannot be read: it "
                         "is not a regular file",
                         "The listing " + lstFifo + " cannot be shown: it is not a regular file",
                         "The listing " + device + " cannot be shown: it is not a regular file"}));
        // Refused listings leave the listing pane empty rather than partly filled.
        QCOMPARE(w.RichEdit1->toPlainText(), QString());
    }

    void aListingTooLargeToShowIsRefused() {
        QTemporaryDir dir;
        const struct {
            const char* name;
            QByteArray text;
            QString reason;
        } rows[] = {
            {"large.lst", QByteArray(100, 'x').append("\r\n").repeated(170'000),
             "it is larger than the 16 MB the viewer shows"},
            {"wide.lst", "1 first line\r\n" + QByteArray(10'001, 'x') + "\r\n",
             "line 2 is longer than the 10000 characters the viewer shows"},
        };
        for (const auto& row : rows) {
            const QString path = dir.filePath(row.name);
            writeFile(path, row.text);
            Viewer v;
            v.open(path, 2);
            QCOMPARE(v.dialogs->errors,
                     QStringList("The listing " + path + " cannot be shown: " + row.reason));
            QCOMPARE(v.form1.RichEdit1->toPlainText(), QString());
        }
        // At the limits it is shown.
        const QString fits = dir.filePath("fits.lst");
        // A line of exactly 10,000 characters is still shown, so the limit is inclusive.
        writeFile(fits, "1 first line\r\n" + QByteArray(10'000, 'x') + "\r\n");
        Viewer v;
        v.open(fits, 2);
        QCOMPARE(v.dialogs->errors, QStringList());
        // Three blocks: the first line, the 10,000-character line, and the empty block after the
        // final newline.
        QCOMPARE(v.form1.RichEdit1->document()->blockCount(), 3);
    }

    void aRunThatComputedNoCaseIsNamedSo() {
        // What such a run leaves: nothing (a fatal stop before the first case), the header
        // alone (a stop inside the first case), or what follows the case loop (no field value).
        QTemporaryDir dir;
        // The default layout's first 16 lines, with a newline restored after the last, stand for a
        // run that stopped after writing its header.
        const QByteArray header = QByteArray::fromStdString(test::buildGdt(test::GdtLayout{}))
                                      .split('\n')
                                      .mid(0, 16)
                                      .join('\n') +
                                  '\n';
        const struct {
            const char* name;
            QByteArray text;
        } rows[] = {
            {"empty.gdt", ""},
            {"header.gdt", header},
            {"header-and-no-case.gdt", header + "           0\r\n"},
            {"no-field.gdt",
             "           0\r\n  1.000000000000000E-003\r\n         200\r\n  -1000.00000000000     "
             "\r\n"},
        };
        for (const auto& row : rows) {
            const QString path = dir.filePath(row.name);
            writeFile(path, row.text);
            Viewer v;
            v.open(dataFile("n2_mode0.gdt"));
            v.open(path);
            // The message points to the listing beside the file, built by swapping "gdt" for "lst"
            // in the path.
            QCOMPARE(v.dialogs->errors, QStringList("The run that wrote " + path +
                                                    " computed no case: there is nothing to draw.\n"
                                                    "The reason is in its listing " +
                                                    path.chopped(3) + "lst"));
            QCOMPARE(v.form1.GdtPath, dataFile("n2_mode0.gdt"));  // the run on show stays
            QCOMPARE(v.form1.CheckListBox1->count(), 6);
        }
    }

    // Each new open, whether it succeeds or fails, must go back to page 0 and hide the chart
    // toolbar and series buttons left from a chart page.
    void openingAFileShowsTheToolbarOfItsPage() {
        Viewer v;
        TForm1& w = v.form1;
        v.open(dataFile("n2_mode0.gdt"));
        v.tickAll(w.CheckListBox1);
        w.setActivePage(1);
        QVERIFY(!w.SpeedButton13->isHidden() && w.Save1->isEnabled());
        for (const char* file : {"n2_twelve.gdt", "no-such-file.gdt"}) {
            v.open(dataFile(file));
            QCOMPARE(w.activePage(), 0);
            for (QToolButton* b : {w.SpeedButton11, w.SpeedButton12, w.SpeedButton13,
                                   w.SpeedButton14, w.SpeedButton15})
                QVERIFY2(b->isHidden(), qPrintable(QString(file) + ": " + b->text()));
            for (QToolButton* b : w.SeriesButtons) QVERIFY(b->isHidden());
            QVERIFY(!w.Save1->isEnabled() && !w.Export1->isEnabled() && !w.Print1->isEnabled());
            // The loop visits a chart page and comes back, so the next file is opened after page
            // changes rather than straight after the previous open.
            w.setActivePage(1);
            w.setActivePage(0);
        }
        // The twelve-case file reads without error, so the missing file gives the only error.
        QCOMPARE(v.dialogs->errors.size(), 1);  // the file that is not there
    }

    // Opening a listing sets the graph path to its sibling .gdt, checks Listing, unchecks Graphics
    // and shows only tab 7.
    void openListingShowsOnlyTheListing() {
        QTemporaryDir dir;
        Viewer v;
        TForm1& w = v.form1;
        const QString lst = dir.filePath("air.lst");
        writeFile(lst, "1  VORN LISTING\r\n   second line\r\n");
        v.open(lst, 2);
        QCOMPARE(w.windowTitle(), "Vorn Graph: " + dir.filePath("air"));
        QCOMPARE(w.GdtPath, dir.filePath("air.gdt"));
        QVERIFY(w.Listing1->isChecked() && !w.Graphics1->isChecked());
        QVERIFY(w.Print1->isEnabled());
        QVERIFY(w.PageControl1->isTabVisible(7));
        for (int page = 0; page <= 6; ++page) QVERIFY(!w.PageControl1->isTabVisible(page));
        QVERIFY(w.RichEdit1->toPlainText().startsWith("1  VORN LISTING\n   second line"));

        const QString absent = dir.filePath("none.lst");
        v.open(absent, 2);
        // An absent listing opened this way is reported inside the listing pane, not in an error
        // box; the View toggle below reports it in a box instead.
        QCOMPARE(w.RichEdit1->toPlainText(), "File " + absent +
                                                 " is absent\nIf this File is located in another "
                                                 "directory use File menuitem to open it");
        QVERIFY(v.dialogs->errors.isEmpty());
    }

    void openListingFromAChartPageLeavesNoChartControls() {
        QTemporaryDir dir;
        Viewer v;
        TForm1& w = v.form1;
        v.open(dataFile("n2_mode0.gdt"));
        w.setActivePage(2);
        // Page 2 shows the chart toolbar and enables Save, so the listing open below must take
        // them away.
        QVERIFY(w.Save1->isEnabled() && !w.SpeedButton11->isHidden() &&
                !w.SpeedButton13->isHidden());
        const QString lst = dir.filePath("air.lst");
        writeFile(lst, "1  VORN LISTING\r\n");
        v.open(lst, 2);
        QCOMPARE(w.activePage(), 7);
        for (QToolButton* b :
             {w.SpeedButton11, w.SpeedButton12, w.SpeedButton13, w.SpeedButton14, w.SpeedButton15})
            QVERIFY2(b->isHidden(), qPrintable(b->text()));
        for (QToolButton* b : w.SeriesButtons) QVERIFY(b->isHidden());
        QVERIFY(!w.Save1->isEnabled() && !w.Export1->isEnabled() && w.Print1->isEnabled());
    }

    void viewModeTogglesReportMissingFiles() {
        QTemporaryDir dir;
        Viewer v;
        TForm1& w = v.form1;
        const QString gdt = copyTo(dir, "n2_mode0.gdt", "run.gdt");
        v.open(gdt);
        // Toggling Listing looks for the .lst beside the current graph file. When it is missing,
        // the toggle reports it, stays unchecked and leaves the graph pages as they were.
        w.Listing1->trigger();  // no run.lst beside it
        QCOMPARE(v.dialogs->errors.value(0), "File " + dir.filePath("run.lst") +
                                                 " is absent. If this File is located in another "
                                                 "directory use File menuitem to open it");
        QVERIFY(!w.Listing1->isChecked());
        QVERIFY(!w.PageControl1->isTabVisible(7));
        QVERIFY(w.PageControl1->isVisible());

        writeFile(dir.filePath("run.lst"), "1 listing\r\n");
        w.Listing1->trigger();
        QVERIFY(w.Listing1->isChecked());
        QCOMPARE(w.activePage(), 7);
        QCOMPARE(w.RichEdit1->toPlainText(), QString("1 listing\n"));
        QVERIFY(w.Print1->isEnabled() && !w.Save1->isEnabled());

        // The page control stays visible with Graphics off because the listing tab is still shown.
        w.Graphics1->trigger();  // off: toolbar and chart tabs go
        QVERIFY(!w.Graphics1->isChecked());
        QVERIFY(w.Panel1->isHidden());
        QVERIFY(!w.PageControl1->isTabVisible(1));
        QVERIFY(w.PageControl1->isVisible());
        w.Graphics1->trigger();  // on again: read afresh
        QVERIFY(w.Graphics1->isChecked());
        QVERIFY(!w.Panel1->isHidden());
        QVERIFY(w.PageControl1->isTabVisible(1));

        // Every read through File/Open shows the toolbar again and re-checks Graphics, even after
        // Graphics was turned off.
        w.Graphics1->trigger();  // off, then File/Open: every read shows the toolbar again
        QVERIFY(w.Panel1->isHidden());
        v.open(gdt);
        QVERIFY(!w.Panel1->isHidden());
        QVERIFY(w.Graphics1->isChecked());

        QFile::remove(gdt);
        w.Graphics1->trigger();  // off
        v.dialogs->errors.clear();
        // Turning Graphics on reads the file again, so a deleted file is reported and the toggle
        // stays unchecked.
        w.Graphics1->trigger();  // on, but the file is gone
        QCOMPARE(v.dialogs->errors.value(0), "File " + gdt +
                                                 " is absent. If this File is located in another "
                                                 "directory use File menuitem to open it");
        QVERIFY(!w.Graphics1->isChecked());
    }

    void closeHidesAndKeepsTheRun() {
        Viewer v;
        TForm1& w = v.form1;
        v.open(dataFile("n2_mode0.gdt"));
        w.setActivePage(2);
        // Exit hides the window rather than ending the run. It resets the page to 0 and hides the
        // pages, while Loaded and the chart series are kept.
        w.Exit1Click();
        QVERIFY(!w.isVisible());
        QCOMPARE(w.activePage(), 0);
        QVERIFY(w.PageControl1->isHidden());
        QVERIFY(w.Loaded);
        w.show();
        QVERIFY(w.View1->menuAction()->isVisible());
        QVERIFY(w.Graphics1->isChecked());
        // Showing the window again brings back the View menu with Graphics checked, but the pages
        // stay hidden until the next action shows them.
        QVERIFY(w.PageControl1->isHidden());
        QCOMPARE(w.Charts[0]->lineSeries().size(), 7);
    }
};

// QTEST_MAIN creates the application and runs each slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ViewerWindowTest)
#include "viewer_window_test.moc"
