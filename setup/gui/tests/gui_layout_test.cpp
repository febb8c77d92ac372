// Texts are whole at the default fonts, long gas names are shortened in the
// middle with the whole name as a tooltip, and radio buttons take a click
// anywhere on their area.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

#include "setup/gui/check_list.h"
#include "setup/gui/tests/gui_fixture.h"

namespace {

// The name is both the replacement text written into the bank and the full text expected in Panel5
// and in the tooltips.
const QString kLongName = "Maxwell model (constant collision frequency) of nitrogen";

// Gives the second gas of the test bank a name wider than the lists and panels.
void renameSecondGas(const QString& dir) {
    QFile list(dir + "/Gasfiles/Gasnames.cnf");
    list.open(QIODevice::ReadOnly);
    QByteArray text = list.readAll().replace("N2 Nitrogen", "N2 " + kLongName.toUtf8());
    list.close();
    // The file is reopened with Truncate so that no bytes of the old contents remain after the
    // rewritten text.
    list.open(QIODevice::WriteOnly | QIODevice::Truncate);
    list.write(text);
}

}  // namespace

class LayoutTest : public QObject {
    Q_OBJECT

private slots:
    // Checking a gas and the CheckBox1 on TabSheet2 makes more labels appear, Label10 among them.
    // Each page is then made current so that its labels have real geometry. The loop ends on
    // TabSheet3, where Label10 must then be visible.
    void labelsShowTheirWholeText() {
        GuiFixture f;
        f.loadBank();
        f.checkGas(0);
        TForm4& w = f.form();
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        w.CheckBox1->click();
        for (QWidget* page : {w.TabSheet1, w.TabSheet2, w.TabSheet3}) {
            w.PageControl1->setCurrentWidget(page);
            for (QLabel* label : page->findChildren<QLabel*>()) {
                // Labels hidden on the current page are skipped, so only text that is actually
                // shown is measured.
                if (!label->isVisible()) continue;
                const QString what = label->objectName() + " \"" + label->text() + "\"";
                // The text must fit the contents width minus both margins, and the label must lie
                // wholly inside its parent. The message names the label and its text.
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <=
                             label->contentsRect().width() - 2 * label->margin(),
                         qPrintable(what));
                QVERIFY2(label->parentWidget()->rect().contains(label->geometry()),
                         qPrintable(what));
            }
        }
        QVERIFY(w.Label10->isVisible());
    }

    void variantGridShowsEveryRowWithoutScrollBar() {
        GuiFixture f;
        f.loadBank();
        TForm4& w = f.form();
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        // processEvents lets the layout settle after the page switch, before scroll bars and rects
        // are read.
        QApplication::processEvents();
        Grid* grid = w.StringGrid5;
        QVERIFY(!grid->verticalScrollBar()->isVisible());
        QVERIFY(!grid->horizontalScrollBar()->isVisible());
        // The cell at row 21, column 2 must lie fully inside the viewport, with neither scroll bar
        // shown.
        const QRect last = grid->visualRect(grid->model()->index(21, 2));
        QVERIFY(grid->viewport()->rect().contains(last));
    }

    void longGasNamesAreShortenedInTheMiddleWithATooltip() {
        GuiFixture f;
        renameSecondGas(f.dir());
        f.loadBank();
        TForm4& w = f.form();
        QCOMPARE(w.Panel6->text(), QString("Argon"));
        QCOMPARE(w.Panel6->toolTip(), QString());
        // Argon fits, so Panel6 gets no tooltip and item 0 of the list is not elided. A tooltip
        // only appears when text is shortened.
        QVERIFY(!w.CheckListBox1->isTextElided(0));

        w.CheckListBox1->setCurrentRow(1);
        const QString shown = w.Panel6->text();
        // The shortened text keeps both ends and has U+2026 (the ellipsis) in the middle, as
        // Qt::ElideMiddle produces. The assert message prints the shown text.
        QVERIFY2(shown.startsWith("Maxwell") && shown.endsWith("nitrogen") &&
                     shown.contains(QChar(0x2026)),
                 qPrintable(shown));
        QVERIFY(w.Panel6->fontMetrics().horizontalAdvance(shown) <=
                w.Panel6->contentsRect().width());
        QCOMPARE(w.Panel6->toolTip(), kLongName);
        QCOMPARE(w.Panel5->text(), kLongName);  // the wider panel shows it whole
        QCOMPARE(w.Panel5->toolTip(), QString());

        CheckList* gases = w.CheckListBox1;
        QCOMPARE(gases->textElideMode(), Qt::ElideMiddle);
        QVERIFY(gases->isTextElided(1));
        const QPoint at = gases->visualItemRect(gases->item(1)).center();
        // A synthetic ToolTip help event at the centre of item 1 is sent to the viewport, with
        // local and global positions, as a mouse hover would send.
        QHelpEvent help(QEvent::ToolTip, at, gases->viewport()->mapToGlobal(at));
        QApplication::sendEvent(gases->viewport(), &help);
        // QTRY_COMPARE polls, because the tooltip text is only set once the tooltip is actually
        // shown.
        QTRY_COMPARE(QToolTip::text(), kLongName);
    }

    void radioButtonsTakeAClickAnywhereOnTheirArea() {
        GuiFixture f;
        f.loadBank();
        TForm4& w = f.form();
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        for (QButtonGroup* group : {w.OutputModeButtons, w.FieldTypeButtons}) {
            QAbstractButton* button = group->button(1);
            // The click lands 2 px inside the bottom-right corner, away from the indicator, to
            // show that the whole button area takes the click. Both groups' button 1 then set the
            // model to 1.
            QTest::mouseClick(button, Qt::LeftButton, {},
                              QPoint(button->width() - 2, button->height() - 2));
            QVERIFY(button->isChecked());
        }
        QCOMPARE(f.model().OutputMode, 1);
        QCOMPARE(vorn::fieldModeNumber(f.model().FieldMode), 1);
    }

    void welcomeTextStaysHiddenBesideTheTabsOfAWideWindow() {
        GuiFixture f;
        f.loadBank();
        TForm4& w = f.form();
        w.resize(1500, 1000);
        QCoreApplication::processEvents();
        // The strip right of the last tab, where the centred welcome title lies.
        const QRect lastTab = w.PageControl1->tabBar()->tabRect(w.PageControl1->count() - 1);
        // Example: if the last tab ends at x=300 in a 1400-wide control, the strip runs from x=320
        // with width 1060, ending 20 px short of the right edge. Height is the tab height minus 4.
        const QRect strip(lastTab.right() + 20, 0, w.PageControl1->width() - lastTab.right() - 40,
                          lastTab.height() - 4);  // above the frame line
        const QImage picture =
            w.grab(QRect(w.PageControl1->mapTo(&w, strip.topLeft()), strip.size())).toImage();
        // The top-left pixel is taken as the background. Any other colour anywhere in the strip
        // means something was painted there.
        const QRgb background = picture.pixel(0, 0);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                QVERIFY2(picture.pixel(x, y) == background,
                         qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
    }
};

// QTEST_MAIN supplies main(). The moc include builds the meta-object for this .cpp-local Q_OBJECT
// class.
QTEST_MAIN(LayoutTest)
#include "gui_layout_test.moc"
