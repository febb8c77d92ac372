// A listing or graph-data file the viewer refuses changes nothing in the window: the run on
// show, its pages, caption and View Mode stay, whichever command read the file.
#include <sys/stat.h>

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "viewer/tests/gui/gui_test_support.h"

using namespace vorn::viewer;
using vorn::viewer::test::dataFile;
using vorn::viewer::test::Viewer;
using vorn::viewer::test::writeFile;

namespace {

// Gives "yes" or "no", so each state line reads plainly in a failed comparison.
QString yesNo(bool b) { return b ? "yes" : "no"; }

// Everything a user sees of the window, one line per item, so that a difference names itself.
QStringList windowState(const TForm1& w) {
    // Paths, menu states and enabled actions, then page visibility, every tab and tool button, the
    // labels, one tick mark per list row, curves per chart, the listing's start and the case
    // count; compared before and after a refusal.
    QStringList s;
    s << "caption " + w.windowTitle() << "gdt " + w.GdtPath << "lst " + w.LstPath
      << "base " + w.BasePath;
    s << "View Mode shown " + yesNo(w.View1->menuAction()->isVisible())
      << "Graphics " + yesNo(w.Graphics1->isChecked())
      << "Listing " + yesNo(w.Listing1->isChecked());
    s << "Save " + yesNo(w.Save1->isEnabled()) << "Print " + yesNo(w.Print1->isEnabled())
      << "Export " + yesNo(w.Export1->isEnabled());
    s << "pages shown " + yesNo(!w.PageControl1->isHidden())
      << "toolbar shown " + yesNo(!w.Panel1->isHidden()) << QString("page %1").arg(w.activePage());
    // Eight tabs are checked, whether shown or not.
    for (int page = 0; page < 8; ++page)
        s << QString("tab %1 %2").arg(page).arg(yesNo(w.PageControl1->isTabVisible(page)));
    for (const QToolButton* b : w.Panel1->findChildren<QToolButton*>())
        s << b->objectName() + " shown " + yesNo(!b->isHidden()) + " down " + yesNo(b->isChecked());
    s << "Label1 " + w.Label1->text() << "Label2 " + w.Label2->text();
    for (const QListWidget* list : {w.CheckListBox1, w.CheckListBox2, w.CheckListBox3}) {
        QString marks;
        for (int i = 0; i < list->count(); ++i)
            marks += list->item(i)->checkState() == Qt::Checked ? 'x' : '.';
        s << list->objectName() + " " + marks;
    }
    for (int c = 0; c < kChartCount; ++c)
        s << QString("chart %1: %2 curves").arg(c + 1).arg(w.Charts[c]->lineSeries().size());
    // The length and first 40 characters stand for the whole listing text.
    s << QString("listing %1 characters: ").arg(w.RichEdit1->toPlainText().size()) +
             w.RichEdit1->toPlainText().left(40);
    s << QString("cases %1").arg(w.graphData().caseCount);
    return s;
}

}  // namespace

class ViewerRefusalTest : public QObject {
    Q_OBJECT
private slots:
    // Reads a run, then offers six refused files and expects each to give exactly its message and
    // to leave the window unchanged.
    void aRefusedFileKeepsTheRunOnShow() {
        QTemporaryDir dir;
        const QString gdt = dir.filePath("run.gdt");
        // Copied into the temporary directory so that run.lst lies beside it.
        QVERIFY(QFile::copy(dataFile("n2_mode0.gdt"), gdt));
        writeFile(dir.filePath("run.lst"), "1  VORN LISTING\r\n");
        QFile source(gdt);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray run = source.readAll();
        const QString bom = dir.filePath("bom.gdt"), stray = dir.filePath("stray.gdt");
        writeFile(bom, "\xEF\xBB\xBF" + run);
        // Every CR LF becomes CR CR LF.
        writeFile(stray, QByteArray(run).replace("\r\n", "\r\r\n"));
        const QString large = dir.filePath("large.lst"), wide = dir.filePath("wide.lst");
        // 170000 lines of 102 bytes make 17,340,000 bytes, above 16 MB (16,777,216).
        writeFile(large, QByteArray(100, 'x').append("\r\n").repeated(170'000));
        // The second line is 10001 characters, one above the limit in the message.
        writeFile(wide, "1 first line\r\n" + QByteArray(10'001, 'x') + "\r\n");
        const QString fifo = dir.filePath("fifo.lst"), device = dir.filePath("device.lst");
        // A named pipe (POSIX mkfifo, owner read and write), so the file is not a regular file.
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // A link to /dev/null, a device and so also not a regular file.
        QVERIFY(QFile::link("/dev/null", device));
        const QString listing = "The listing %1 cannot be shown: ";
        const QString graph = "This *.gdt file is not Vorn output GDT file\nline 1: ";
        const struct {
            QString path;
            // Filter 2 is the listing filter and 1 the graph-data filter, as the messages in each
            // row show.
            int filter;
            QString message;
        } rows[] = {
            {large, 2, listing.arg(large) + "it is larger than the 16 MB the viewer shows"},
            {wide, 2,
             listing.arg(wide) + "line 2 is longer than the 10000 characters the viewer shows"},
            {fifo, 2, listing.arg(fifo) + "it is not a regular file"},
            {device, 2, listing.arg(device) + "it is not a regular file"},
            {bom, 1,
             graph + "the file begins with a UTF-8 byte-order mark (bytes EF BB BF), which a "
                     "graph-data file never holds"},
            {stray, 1,
             graph + "the line ends with a stray carriage return (CR CR LF instead of CR LF)"},
        };

        Viewer v;
        TForm1& w = v.form1;
        v.open(gdt);
        v.tickAll(w.CheckListBox2);
        w.setActivePage(2);
        const QStringList before = windowState(w);
        for (const auto& row : rows) {
            v.open(row.path, row.filter);
            QCOMPARE(v.dialogs->errors, QStringList(row.message));
            // The state must match the one taken before the first row, so no refusal changes
            // anything.
            QCOMPARE(windowState(w), before);
            v.dialogs->errors.clear();
        }
        // The run's own files are still the ones the View Mode commands read.
        w.Listing1->trigger();
        QCOMPARE(v.dialogs->errors, QStringList());
        // The listing is shown with CR LF read as a single line break.
        QCOMPARE(w.RichEdit1->toPlainText(), QString("1  VORN LISTING\n"));
        w.Graphics1->trigger();
        w.Graphics1->trigger();
        QCOMPARE(v.dialogs->errors, QStringList());
        // After two triggers Graphics is checked and neither trigger raised an error.
        QVERIFY(w.Graphics1->isChecked());

        // Before any run is on show, the start-up screen stays.
        Viewer fresh;
        // A viewer that has read nothing; a refused listing must leave its start-up state as it
        // was.
        const QStringList startUp = windowState(fresh.form1);
        fresh.open(wide, 2);
        QCOMPARE(fresh.dialogs->errors.size(), 1);
        QCOMPARE(windowState(fresh.form1), startUp);
    }

    // With a listing on show, a cut graph-data file is refused both through File/Open and through
    // Graphics, and the window stays as it was.
    void aRefusedFileKeepsTheListingOnShow() {
        QTemporaryDir dir;
        const QString lst = dir.filePath("air.lst");
        writeFile(lst, "1  VORN LISTING\r\n   second line\r\n");
        QFile good(dataFile("n2_mode0.gdt"));
        QVERIFY(good.open(QIODevice::ReadOnly));
        const QString cut = dir.filePath("cut.gdt");
        // The first 3000 bytes of a valid run, so the file ends part-way.
        writeFile(cut, good.read(3000));
        // The same cut file placed beside air.lst as its graph-data file.
        QVERIFY(QFile::copy(cut, dir.filePath("air.gdt")));

        Viewer v;
        TForm1& w = v.form1;
        v.open(lst, 2);
        const QStringList before = windowState(w);
        v.open(cut);  // File/Open with the graph filter
        QCOMPARE(v.dialogs->errors.size(), 1);
        QVERIFY(v.dialogs->errors[0].startsWith("This *.gdt file is not Vorn output GDT file\n"));
        QCOMPARE(windowState(w), before);

        w.Graphics1->trigger();  // on: the listing's graph-data file, air.gdt, is refused
        QCOMPARE(v.dialogs->errors.size(), 2);
        QVERIFY(v.dialogs->errors[1].startsWith("This *.gdt file is not Vorn output GDT file\n"));
        QCOMPARE(windowState(w), before);
    }

    // Turning Listing on beside a run whose listing has a line too long must leave the chart page
    // as it was.
    void aRefusedListingBesideTheRunKeepsThePageOnShow() {
        QTemporaryDir dir;
        const QString gdt = dir.filePath("run.gdt");
        QVERIFY(QFile::copy(dataFile("n2_mode0.gdt"), gdt));
        // run.lst has a second line of 10001 characters.
        writeFile(dir.filePath("run.lst"), "1 first line\r\n" + QByteArray(10'001, 'x') + "\r\n");

        Viewer v;
        TForm1& w = v.form1;
        v.open(gdt);
        v.tickAll(w.CheckListBox1);
        w.setActivePage(1);
        const QStringList before = windowState(w);
        w.Listing1->trigger();  // on: run.lst is refused
        QCOMPARE(v.dialogs->errors,
                 QStringList("The listing " + dir.filePath("run.lst") +
                             " cannot be shown: line 2 is longer than the 10000 characters the "
                             "viewer shows"));
        QCOMPARE(windowState(w), before);
    }
};

// Creates the application object and runs the test slots.
QTEST_MAIN(ViewerRefusalTest)
#include "viewer_refusal_test.moc"
