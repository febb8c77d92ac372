// Print, Save and Export of the viewer window, run by the window's output commands.
#include <QPlainTextEdit>

#include "viewer/gui/chart_view.h"
#include "viewer/gui/tform1.h"

namespace vorn::viewer {
namespace {

// The curves of a chart as the curve table takes them: raw values (never log-transformed)
// and on/off state in chart order, without the heading series of Chart1-3.
std::vector<output::TableCurve> tableCurves(const ChartModel& chart) {
    std::vector<output::TableCurve> curves;
    for (const Series& s : chart.series) {
        if (s.heading) continue;
        curves.push_back({s.x, s.y, s.on});
    }
    return curves;
}

}  // namespace

void TForm1::Print1Click() {
    const int chart = activeChart();
    if (chart >= 0)
        m_output.printChart(Charts[chart]);
    else if (activePage() == 7)
        m_output.printListing(output::listingOf(*RichEdit1->document(), RichEdit1->textCursor()));
}

// The command takes the chart active when it was chosen; while the file dialog is open a
// timer or another window may change the page, so the page is looked at again after it.
void TForm1::runChartOutput(const std::function<void(int chart)>& command) {
    if (activeChart() < 0) return;
    command(activeChart());
    if (activeChart() >= 0) redraw(activeChart());
}

void TForm1::Save1Click() {
    runChartOutput([this](int chart) { m_output.saveChart(Charts[chart], StartDir); });
}

void TForm1::Export1Click() {
    runChartOutput([this](int chart) {
        m_output.exportChart(tableCurves(m_charts[chart]), StartDir, Charts[chart]);
    });
}

}  // namespace vorn::viewer
