// A small chart in a view of fixed size, shown offscreen, for rendering tests.
#pragma once

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>
#include <memory>

namespace vorn::viewer::output::test {

inline constexpr int kChartWidth = 756;
inline constexpr int kChartHeight = 480;

// QChartView takes ownership of the chart, and the chart owns the axes and series added to it. The
// returned view therefore frees all of them.
inline std::unique_ptr<QChartView> makeChartView() {
    auto* chart = new QChart;
    chart->setTitle(QStringLiteral("Uniform Electric Field"));
    chart->setBackgroundBrush(QColor(255, 255, 224));
    auto* axisX = new QValueAxis;
    auto* axisY = new QValueAxis;
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    // Two curves, y = k·i² for i = 0..10: curve 1 ends at 100 and curve 2 at 200.
    for (int k = 1; k <= 2; ++k) {
        auto* series = new QLineSeries;
        series->setName(QStringLiteral("curve %1").arg(k));
        for (int i = 0; i <= 10; ++i) series->append(i, k * i * i);
        chart->addSeries(series);
        // Qt attaches a series to an axis only after the series has been added to the chart.
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
    auto view = std::make_unique<QChartView>(chart);
    view->setFrameShape(QFrame::NoFrame);
    view->resize(kChartWidth, kChartHeight);
    // The view is shown and pending events are processed, so it is laid out before a test renders
    // it.
    view->show();
    QApplication::processEvents();
    return view;
}

}  // namespace vorn::viewer::output::test
