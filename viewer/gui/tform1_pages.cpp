// Page changes and curve selection: which curves each chart page draws, the ten series
// buttons and "<->", colours and legend paging.
#include <QListWidget>
#include <QTabWidget>
#include <QToolButton>

#include "viewer/core/curve_rules.h"
#include "viewer/gui/chart_text.h"
#include "viewer/gui/chart_view.h"
#include "viewer/gui/tform1.h"
#include "viewer/gui/user_dialogs.h"

namespace vorn::viewer {
namespace {

// The ten series buttons address curves SeriesPage * 10 + 0 .. 9; kept for the library's life.
int SeriesPage = 0;

// Stores the title in the button's "hint" property and sets its tooltip from toolTipText.
// enterCurvePage passes an empty title to reset every button before updateSeriesButtons sets the
// real hints.
void setHint(QToolButton* button, const std::string& title) {
    button->setProperty("hint", QString::fromStdString(title));
    button->setToolTip(toolTipText(title));
}

}  // namespace

// Only the three curve charts have a check list; any other chart gives nullptr, and the callers
// below use the result without checking it.
QListWidget* TForm1::checkListOf(int chart) const {
    switch (chart) {
    case kDistChart: return CheckListBox1;
    case kRateChart: return CheckListBox2;
    case kPowerChart: return CheckListBox3;
    default: return nullptr;
    }
}

// Shows the stored model with false as the second argument, unlike the call after a read in
// applyReadToWindow, which passes true.
void TForm1::redraw(int chart) {
    Charts[chart]->showModel(m_charts[chart], false, LabelStep[chart], numberStyle());
}

void TForm1::RecolourSeries(int chart) { recolourSeries(m_charts[chart]); }

void TForm1::PageControl1Change() {
    // Pages map to charts as follows: 0 is configuring, 1 to 3 are the curve charts 0 to 2, 4 to 6
    // are the transport charts 3 to 5, and 7 is the listing. For example, page 5 calls
    // enterTransportPage(4).
    int page = activePage();
    // Field-dependent charts need two points; an early-stopped run's failed case has none.
    const int points = Loaded ? m_data.convergedCaseCount() : m_data.caseCount;
    // Only the configuring page, the first chart page and the listing page stay open with a single
    // point; any other page switches back to page 0.
    if (points <= 1 && page != 0 && page != 1 && page != 7) {
        setActivePage(0);
        m_dialogs->error(
            this, "This graph has only one point. Use View Mode MenuItem to see text output file.");
        return;
    }
    // Save and Export work only on a chart; Print also serves the listing page, as Print1Click
    // does.
    const bool chartPage = page >= 1 && page <= 6;
    for (QToolButton* b : {SpeedButton11, SpeedButton12, SpeedButton14, SpeedButton15})
        b->setVisible(chartPage);
    Save1->setEnabled(chartPage);
    Export1->setEnabled(chartPage);
    Print1->setEnabled(chartPage || page == 7);

    // Before a run is loaded, or on a page that is not a curve page, the ten series buttons and
    // the page toggle are hidden.
    if (Loaded && page >= 1 && page <= 3) {
        enterCurvePage(page - 1);
    } else {
        for (QToolButton* b : SeriesButtons) b->hide();
        SpeedButton13->hide();
    }
    if (Loaded && page >= 4 && page <= 6) enterTransportPage(page - 1);
}

void TForm1::updateSeriesButtons(int chart) {
    const ChartModel& model = m_charts[chart];
    // states holds one entry per button, 0 to 9, already offset by SeriesPage.
    const auto states = seriesButtons(model, model.curvePositions(), SeriesPage);
    for (int b = 0; b < 10; ++b) {
        SeriesButtons[b]->setChecked(states[b].down);
        setHint(SeriesButtons[b], states[b].hint);
    }
}

// On entry the check list decides which curves are on. Its states are copied into the model, and
// then the buttons, log toggles, colours and drawing follow from the model.
void TForm1::enterCurvePage(int chart) {
    for (QToolButton* b : SeriesButtons) {
        b->show();
        setHint(b, {});
    }
    SpeedButton13->show();
    ChartModel& model = m_charts[chart];
    QListWidget* list = checkListOf(chart);
    // Stops at whichever is shorter, the curves or the list rows, so a list with fewer rows leaves
    // the remaining curves as they were.
    for (int j = 0; j < model.curvePositions() && j < list->count(); ++j)
        if (Series* s = model.curveAt(j)) s->on = list->item(j)->checkState() == Qt::Checked;
    updateSeriesButtons(chart);
    SpeedButton11->setChecked(model.axes.left.log);
    SpeedButton12->setChecked(model.axes.bottom.log);
    RecolourSeries(chart);
    redraw(chart);
}

void TForm1::enterTransportPage(int chart) {
    ChartModel& model = m_charts[chart];
    Series* first = model.curveAt(0);
    // The second curve is used only when transportHasSecondCurve allows it for this chart and
    // field mode; otherwise the chart has one curve and the two buttons are hidden.
    Series* second = transportHasSecondCurve(chart, m_data.fieldMode) ? model.curveAt(1) : nullptr;
    // Entering the page always turns the curves back on, whatever the buttons showed last time.
    if (first != nullptr) first->on = true;
    if (first != nullptr && second != nullptr) {
        second->on = true;
        SpeedButton1->show();
        SpeedButton2->show();
        SpeedButton1->setChecked(true);
        SpeedButton2->setChecked(true);
        setHint(SpeedButton1, first->title);
        setHint(SpeedButton2, second->title);
    } else {
        // A chart with one curve has no curve buttons.
        SpeedButton1->hide();
        SpeedButton2->hide();
    }
    SpeedButton11->setChecked(model.axes.left.log);
    SpeedButton12->setChecked(model.axes.bottom.log);
    UpdateTransportAxisTitle(chart);
    redraw(chart);
}

void TForm1::UpdateTransportAxisTitle(int chart) {
    const ChartModel& model = m_charts[chart];
    const Series* first = model.curveAt(0);
    const Series* second = model.curveAt(1);
    // The title depends on which of the two curves are on. When no title is returned, the left
    // axis keeps its current title.
    const auto title = transportAxisTitle(chart, m_data.fieldMode, first != nullptr && first->on,
                                          second != nullptr && second->on);
    if (title) m_charts[chart].axes.left.title = *title;
}

void TForm1::seriesButtonClick(int position, QToolButton* button) {
    const int chart = activeChart();
    if (chart < 0) return;
    // On the transport charts only positions 0 and 1 (SpeedButton1 and SpeedButton2) do anything;
    // the other positions are ignored.
    if (chart >= kMeanEnergyChart) {
        if (position <= 1) transportButtonClick(button);
        return;
    }
    // Example: SeriesPage 1 and position 3 give curve 13, which is the button labelled "14" by
    // showSeriesPage.
    const int k = SeriesPage * 10 + position;
    Series* s = m_charts[chart].curveAt(k);
    if (s == nullptr) return;
    s->on = button->isChecked();
    QListWidget* list = checkListOf(chart);
    // Keeps the check list in step with the curve, because enterCurvePage reads the list back the
    // next time the page is entered.
    if (k < list->count()) list->item(k)->setCheckState(s->on ? Qt::Checked : Qt::Unchecked);
    RecolourSeries(chart);
    redraw(chart);
}

void TForm1::transportButtonClick(QToolButton* clicked) {
    const int chart = activeChart();
    // At least one curve stays on.
    if (!SpeedButton1->isChecked() && !SpeedButton2->isChecked()) clicked->setChecked(true);
    ChartModel& model = m_charts[chart];
    if (Series* first = model.curveAt(0)) first->on = SpeedButton1->isChecked();
    if (Series* second = model.curveAt(1)) second->on = SpeedButton2->isChecked();
    UpdateTransportAxisTitle(chart);
    redraw(chart);
}

void TForm1::SpeedButton1Click() { seriesButtonClick(0, SpeedButton1); }
void TForm1::SpeedButton2Click() { seriesButtonClick(1, SpeedButton2); }

// Forwards the click to seriesButtonClick with the sender's position among SeriesButtons 2 to 9; a
// sender that is not among them does nothing.
void TForm1::SpeedButton3Click() {
    auto* button = qobject_cast<QToolButton*>(sender());
    for (int b = 2; b < 10; ++b)
        if (SeriesButtons[b] == button) seriesButtonClick(b, button);
}

// Labels are 1-based: page 0 shows 1 to 10 and page 1 shows 11 to 20. SeriesPage is only ever set
// to 0 or 1, so the buttons reach curves 0 to 19.
void TForm1::showSeriesPage() {
    SpeedButton13->setChecked(SeriesPage == 1);
    for (int b = 0; b < 10; ++b)
        SeriesButtons[b]->setText(QString::number(SeriesPage * 10 + b + 1));
}

void TForm1::SpeedButton4Click() { seriesButtonClick(3, SpeedButton4); }
void TForm1::SpeedButton5Click() { seriesButtonClick(4, SpeedButton5); }
void TForm1::SpeedButton6Click() { seriesButtonClick(5, SpeedButton6); }
void TForm1::SpeedButton7Click() { seriesButtonClick(6, SpeedButton7); }
void TForm1::SpeedButton8Click() { seriesButtonClick(7, SpeedButton8); }
void TForm1::SpeedButton9Click() { seriesButtonClick(8, SpeedButton9); }
void TForm1::SpeedButton10Click() { seriesButtonClick(9, SpeedButton10); }

// SeriesPage is shared by all three curve charts, so the chosen page still holds after the user
// switches charts.
void TForm1::SpeedButton13Click() {
    SeriesPage = SpeedButton13->isChecked() ? 1 : 0;
    showSeriesPage();
    const int chart = activeChart();
    if (chart >= 0 && chart <= kPowerChart) updateSeriesButtons(chart);
}

// Moves to the next legend page by the view's page step. applyReadToWindow keeps legendFirst
// across reads.
void TForm1::pageLegend(int chart) {
    m_charts[chart].legendFirst = nextLegendFirst(m_charts[chart], Charts[chart]->legendPageStep());
    redraw(chart);
}

void TForm1::Chart1ClickLegend() { pageLegend(kDistChart); }
void TForm1::Chart2ClickLegend() { pageLegend(kRateChart); }
void TForm1::Chart3ClickLegend() { pageLegend(kPowerChart); }

}  // namespace vorn::viewer
