// What each chart draws after a read: axes fitted to the run on show, every ticked curve
// inside them and told apart from the others, and the whole title.
#include <QCheckBox>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <set>

#include "viewer/tests/gui/gui_test_support.h"

using namespace vorn::viewer;
using vorn::viewer::test::GdtLayout;
using vorn::viewer::test::Viewer;

namespace {

// Runs five rounds of event processing with a 10 ms wait each, so that resizes, layouts and
// repaints queued by earlier calls reach the widgets before sizes or scene items are read.
void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QTest::qWait(10);
    }
}

// Ticks every row of the three check lists, so the later checks cover every curve the lists offer
// on all pages.
void tickEverything(Viewer& v) {
    for (QListWidget* list : {v.form1.CheckListBox1, v.form1.CheckListBox2, v.form1.CheckListBox3})
        v.tickAll(list);
}

// Every finite point of every curve shown lies within the drawn bounds of both axes.
QString pointOutside(const ChartView& view, const ChartModel& model) {
    // Index 0 is read as the left (y) axis and 1 as the bottom (x) axis, the order the message
    // below reports them in.
    const AxisRange y = view.shownRange(0), x = view.shownRange(1);
    // A relative slack of 1e-12 on each bound absorbs rounding: with hi = 1e-5 a point up to 1e-5
    // * (1 + 1e-12) still passes, while at a bound of 0 the test is exact.
    const auto inside = [](double v, AxisRange r) {
        return v >= r.lo * (1 - 1e-12) && v <= r.hi * (1 + 1e-12);
    };
    // Only curves that are on and are not headings are checked, and the first point outside ends
    // the scan with both ranges in the message.
    for (const Series& s : model.series) {
        if (!s.on || s.heading) continue;
        // Indexes s.y with the same i as s.x, so each curve must hold at least as many y values as
        // x values.
        for (size_t i = 0; i < s.x.size(); ++i)
            if (!inside(s.x[i], x) || !inside(s.y[i], y))
                return QString("%1: (%2, %3) outside %4..%5 x %6..%7")
                    .arg(QString::fromStdString(s.title))
                    .arg(s.x[i])
                    .arg(s.y[i])
                    .arg(x.lo)
                    .arg(x.hi)
                    .arg(y.lo)
                    .arg(y.hi);
    }
    // An empty string means every checked point fits; callers test it with isEmpty().
    return {};
}

}  // namespace

// Each private slot is run as one test by QTEST_MAIN, in declaration order.
class ViewerFitTest : public QObject {
    Q_OBJECT
private slots:
    // Leaves typed bounds and a linear y axis behind on a wide run, then reads a narrow run and
    // expects every chart refitted and the first chart logarithmic again.
    void everyReadFitsTheAxesToItsRun() {
        QTemporaryDir dir;
        GdtLayout wide;  // 10 to 867 Td, as the 21-case deck
        wide.fieldValues.clear();
        // 21 field values, each 25% above the last: 10 * 1.25^20 is about 867.
        for (int k = 0; k < 21; ++k) wide.fieldValues.push_back(10 * std::pow(1.25, k));
        GdtLayout narrow;
        // Fields 0.5 to 2, so an x bound kept from the wide run (867, or the 1000 typed) would
        // show as x.hi above 10.
        narrow.fieldValues = {0.5, 1, 2};
        Viewer v;
        TForm1& w = v.form1;
        v.open(test::writeGdt(dir.path(), "wide.gdt", wide));
        tickEverything(v);
        // What a user leaves behind: bounds typed in the dialog, logY released on "Vorn".
        v.dialogs->onExec = [](QDialog& d) {
            // Every dialog opened in this stretch is taken to be a TForm2.
            auto& f = static_cast<TForm2&>(d);
            f.CheckBox1->setChecked(false);
            f.CheckBox2->setChecked(false);
            f.Edit1->setText("1000");
            f.Edit2->setText("10");
            f.CheckBox3->setChecked(false);
            f.Edit3->setText("100");
            // Returning 1 (QDialog::Accepted) accepts the dialog with the values set above.
            return 1;
        };
        // Pages 2 to 6 each get the x-bounds dialog; page 3 then also gets y bounds below.
        for (int page = 2; page <= 6; ++page) {
            w.setActivePage(page);
            w.SpeedButton15Click();  // MinMaxX
        }
        w.setActivePage(3);
        w.SpeedButton14Click();  // MinMaxY: 10 .. 1000 %
        w.setActivePage(1);
        QTest::mouseClick(w.SpeedButton11, Qt::LeftButton);  // logY up: linear from 0
        // With log released, the left axis of the first chart starts at 0.
        QCOMPARE(w.chartModel(kDistChart).axes.left.min, 0.0);
        QCOMPARE(v.dialogs->errors, QStringList());

        v.open(test::writeGdt(dir.path(), "narrow.gdt", narrow));
        tickEverything(v);
        // Chart index c is page - 1; the distribution chart is exempt from the point check but not
        // from the checks after the loop.
        for (int page = 1; page <= 6; ++page) {
            w.setActivePage(page);
            QCOMPARE(w.activePage(), page);
            const int c = page - 1;
            const QString outside = pointOutside(*w.Charts[c], w.chartModel(c));
            QVERIFY2(outside.isEmpty() || c == kDistChart,
                     qPrintable(QString("chart %1: ").arg(page) + outside));
            if (c != kDistChart) {
                const AxisRange x = w.Charts[c]->shownRange(1);
                // Bounds within 0..10 show neither 867 nor the typed 1000 survived the second
                // read.
                QVERIFY2(x.hi <= 10 && x.lo >= 0,
                         qPrintable(QString("chart %1: %2 .. %3").arg(page).arg(x.lo).arg(x.hi)));
            }
        }
        // "Vorn" is logarithmic again from 1e-10, and its dialog takes the values it shows.
        w.setActivePage(1);
        QVERIFY(w.chartModel(kDistChart).axes.left.log);
        QCOMPARE(w.chartModel(kDistChart).axes.left.min, 1e-10);
        QVERIFY(w.SpeedButton11->isChecked());
        // This handler leaves the edits as the dialog fills them, so accepting must give back the
        // 1e-10 it shows without raising an error.
        v.dialogs->onExec = [](QDialog& d) {
            auto& f = static_cast<TForm2&>(d);
            f.CheckBox1->setChecked(false);
            f.CheckBox2->setChecked(false);
            return 1;
        };
        w.SpeedButton14Click();
        QCOMPARE(v.dialogs->errors, QStringList());
        QCOMPARE(w.chartModel(kDistChart).axes.left.min, 1e-10);
    }

    void everyTickedCurveLiesInsideTheAxes() {
        // Lines 38-39 of the file: the net production rate; 46-47: the storage share.
        QTemporaryDir dir;
        Viewer v;
        TForm1& w = v.form1;
        // The default layout with four lines replaced by the values in the comment above.
        v.open(test::writeGdt(dir.path(), "shares.gdt", GdtLayout{},
                              {{38, " 0.20000E-05"},
                               {39, " 0.50000E-05"},
                               {46, "-0.45000E+02"},
                               {47, "-0.12000E+02"}}));
        QCOMPARE(v.dialogs->errors, QStringList());
        tickEverything(v);
        for (int page : {2, 3}) {
            w.setActivePage(page);
            const QString outside = pointOutside(*w.Charts[page - 1], w.chartModel(page - 1));
            QVERIFY2(outside.isEmpty(), qPrintable(outside));
        }
        // The lowest storage share, -45, must lie inside a lower bound of -50.
        QCOMPARE(w.Charts[kPowerChart]->shownRange(0).lo, -50.0);
        // The highest rate, 5e-6, must lie inside an upper bound of 1e-5.
        QCOMPARE(w.Charts[kRateChart]->shownRange(0).hi, 1e-5);
    }

    void curvesShownTogetherAreToldApart() {
        QTemporaryDir dir;
        GdtLayout fields;
        fields.fieldValues.clear();
        for (int k = 0; k < 21; ++k) fields.fieldValues.push_back(10 * std::pow(1.25, k));
        GdtLayout processes;
        // 206 processes over four field values give pages 2 and 3 at least 80 curves to tell
        // apart.
        processes.processes = 206;
        processes.fieldValues = {50, 100, 200, 500};
        const struct {
            const char* name;
            GdtLayout layout;
            int page, distinct;
        } rows[] = {{"fields.gdt", fields, 1, 21},
                    {"processes.gdt", processes, 2, 80},
                    {"processes.gdt", processes, 3, 80}};
        for (const auto& row : rows) {
            Viewer v;
            v.open(test::writeGdt(dir.path(), row.name, row.layout));
            tickEverything(v);
            v.form1.setActivePage(row.page);
            const ChartModel& model = v.form1.chartModel(row.page - 1);
            const QList<QLineSeries*> drawn = v.form1.Charts[row.page - 1]->lineSeries();
            std::set<std::pair<QRgb, QList<qreal>>> pens;
            // Entry 0 is the heading, so entries 1 to row.distinct are checked; drawn[i] is taken
            // to match model.series[i].
            for (int i = 1; i <= row.distinct; ++i) {
                QVERIFY(model.series[size_t(i)].on && drawn[i]->isVisible());
                const QPen pen = drawn[i]->pen();
                // A pen is keyed by colour plus dash pattern, with solid lines keyed by colour
                // alone; a set as large as row.distinct means no two checked curves share both.
                pens.insert({pen.color().rgb(),
                             pen.style() == Qt::SolidLine ? QList<qreal>() : pen.dashPattern()});
            }
            QCOMPARE(int(pens.size()), row.distinct);
        }
    }

    void theTitleKeepsEveryComponentAndTheWindowItsWidth() {
        QTemporaryDir dir;
        GdtLayout layout;
        std::string gas;
        const char* names[] = {"N2", "O2",  "AR", "CO2", "H2O", "NE", "HE",  "KR",
                               "XE", "CH4", "H2", "CO",  "N2O", "NO", "C2H6"};
        // Each name is padded or cut to 4 characters, giving 15 * 4 + 14 slashes = 74 characters;
        // the '=' makes 75.
        for (int i = 0; i < 15; ++i)
            gas += std::string(i ? "/" : "") + (std::string(names[i]) + "    ").substr(0, 4);
        gas += "=";
        // Fifteen 5-character values and 14 slashes add 89, for 164 in all.
        for (int i = 0; i < 15; ++i) gas += std::string(i ? "/" : "") + " 6.67";
        QCOMPARE(gas.size(), size_t(164));  // the longest gas line the solver writes
        layout.gasLine = gas;
        // Spaces and newlines are dropped, so texts compare equal however they wrap.
        const auto squeezed = [](QString s) { return s.remove(' ').remove('\n'); };
        // The drawn title must hold the field line, the gas line and the conditions line in that
        // order.
        const QString whole =
            squeezed(QString::fromStdString(layout.fieldLine + gas + layout.conditionsLine));
        Viewer v;
        TForm1& w = v.form1;
        w.resize(764, 570);
        settle();
        v.open(test::writeGdt(dir.path(), "gases.gdt", layout));
        tickEverything(v);
        settle();
        // Reading a long gas line must not widen the window.
        QCOMPARE(w.width(), 764);
        QCOMPARE(squeezed(w.Label2->text()), squeezed(QString::fromStdString(gas)));
        // Each width is checked on all six pages, narrowing after widening.
        for (const int width : {764, 1200, 700}) {
            w.resize(width, 570);
            for (int page = 1; page <= 6; ++page) {
                w.setActivePage(page);
                settle();
                QCOMPARE(w.width(), width);
                // What Qt Charts draws: the whole title, in lines.
                ChartView* view = w.Charts[page - 1];
                QString drawn;
                // The title is the visible text item starting with "Uniform"; if several match,
                // the last one found is kept.
                for (QGraphicsItem* item : view->scene()->items())
                    if (auto* t = dynamic_cast<QGraphicsTextItem*>(item);
                        t != nullptr && t->isVisible() && t->toPlainText().startsWith("Uniform"))
                        drawn = t->toPlainText();
                // At least two breaks of either kind, so the title spans three lines or more.
                QVERIFY2(drawn.count('\n') + drawn.count(QChar(0x2028)) >= 2, qPrintable(drawn));
                // Once both kinds of break are removed, nothing of the three lines may be missing.
                QCOMPARE(squeezed(drawn).remove(QChar(0x2028)), whole);
            }
        }
    }

    void aGasLineAtTheReadersLimitWrapsWithinConfiguring() {
        QTemporaryDir dir;
        GdtLayout layout;
        std::string gas;
        while (gas.size() < 1000) gas += "XE  /";
        gas.resize(1000);  // the longest line the reader takes
        layout.gasLine = gas;
        const auto squeezed = [](QString s) { return s.remove(' ').remove('\n'); };
        Viewer v;
        TForm1& w = v.form1;
        w.resize(764, 570);
        settle();
        // The size is taken after settling, as the baseline both later reads are compared with.
        const QSize size = w.size();
        v.open(test::writeGdt(dir.path(), "long-gas.gdt", layout));
        QCOMPARE(v.dialogs->errors, QStringList());
        settle();
        QCOMPARE(w.size(), size);
        QCOMPARE(squeezed(w.Label2->text()), squeezed(QString::fromStdString(gas)));
        // Every line of it can be seen: the label has the height of all its lines, within the
        // page's width, and what the page does not show of it is reached by scrolling.
        QWidget* page = w.TabSheets[0];
        // The label is at least as tall as its size hint, so its own height cuts off no lines.
        QVERIFY(w.Label2->height() >= w.Label2->sizeHint().height());
        const QRect onPage(w.Label2->mapTo(page, QPoint(0, 0)), w.Label2->size());
        QVERIFY2(onPage.right() < page->width(), qPrintable(QString::number(onPage.right())));
        // Pixels of the label not visible on screen; any such part must be reachable through an
        // enclosing scroll area.
        const int hidden = w.Label2->height() - w.Label2->visibleRegion().boundingRect().height();
        if (hidden > 0) {
            QScrollArea* scroll = nullptr;
            // Walks up the parents to the nearest QScrollArea.
            for (QWidget* p = w.Label2->parentWidget(); p && !scroll; p = p->parentWidget())
                scroll = qobject_cast<QScrollArea*>(p);
            QVERIFY2(scroll != nullptr, qPrintable(QString("%1 px hidden").arg(hidden)));
            QVERIFY(scroll->verticalScrollBar()->maximum() >= hidden);
        }
        // The lists below keep room for their rows.
        QVERIFY2(w.CheckListBox2->height() >= 150,
                 qPrintable(QString::number(w.CheckListBox2->height())));

        // A run with a short gas line after it: the window is as it was.
        v.open(test::writeGdt(dir.path(), "short-gas.gdt", GdtLayout{}));
        settle();
        QCOMPARE(w.size(), size);
        // Compared without squeezing, so the default layout's gas line must keep its spaces.
        QCOMPARE(w.Label2->text(), QString(" Pure N2      "));
    }
};

// Creates the application object and runs the test slots.
QTEST_MAIN(ViewerFitTest)
#include "viewer_fit_test.moc"
