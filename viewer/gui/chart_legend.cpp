/*
 * Draws a chart's legend as rows of a short line marker in the curve's pen followed by its title,
 * as graphics items under the parent item. rowHeight and width measure the rows in a 12 px Arial
 * font. show places the rows from a top-left point, keeps the surplus items hidden and records the
 * covered rectangle. texts reads back the titles currently shown.
 */
#include "viewer/gui/chart_legend.h"

#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <cmath>

#include "viewer/gui/curve_pen.h"

namespace vorn::viewer {
namespace {

constexpr double kMarkerLength = 16, kGap = 5, kPadding = 4, kRowSpacing = 1;

}  // namespace

ChartLegend::ChartLegend(QGraphicsItem* parent) : m_parent(parent), m_font("Arial") {
    m_font.setPixelSize(12);
}

double ChartLegend::rowHeight() const {
    // The font height is rounded up to a whole pixel before the 1 px spacing is added, so a 14.2
    // px font gives 16 px rows.
    return std::ceil(QFontMetricsF(m_font).height()) + kRowSpacing;
}

double ChartLegend::width(const std::vector<LegendRow>& rows) const {
    if (rows.empty()) return 0;
    const QFontMetricsF metrics(m_font);
    double text = 0;
    for (const LegendRow& row : rows)
        text = std::max(text, metrics.horizontalAdvance(QString::fromStdString(row.title)));
    // Padding, marker, gap, widest title and padding again: a widest title of 60 px gives ceil(4 +
    // 16 + 5 + 60 + 4) = 89 px.
    return std::ceil(kPadding + kMarkerLength + kGap + text + kPadding);
}

void ChartLegend::show(const std::vector<LegendRow>& rows, QPointF topLeft) {
    // Items are only ever added here; a shorter list of rows hides the surplus ones, and later
    // calls reuse them.
    while (m_texts.size() < rows.size()) {
        auto* marker = new QGraphicsLineItem(m_parent);
        auto* text = new QGraphicsSimpleTextItem(m_parent);
        text->setFont(m_font);
        // A Z value of 11 puts the legend above items drawn at 10 or lower.
        marker->setZValue(11);
        text->setZValue(11);
        m_markers.push_back(marker);
        m_texts.push_back(text);
    }
    const double h = rowHeight();
    for (size_t i = 0; i < m_texts.size(); ++i) {
        const bool on = i < rows.size();
        m_markers[i]->setVisible(on);
        m_texts[i]->setVisible(on);
        if (!on) continue;
        const double y = topLeft.y() + i * h;
        m_markers[i]->setPen(curvePen(rows[i].colour, rows[i].line));
        // The marker runs horizontally through the vertical middle of its row.
        m_markers[i]->setLine(topLeft.x() + kPadding, y + h / 2,
                              topLeft.x() + kPadding + kMarkerLength, y + h / 2);
        m_texts[i]->setText(QString::fromStdString(rows[i].title));
        m_texts[i]->setPos(topLeft.x() + kPadding + kMarkerLength + kGap, y);
    }
    // With no rows the rectangle is empty, so no point lies inside it.
    m_rect = rows.empty() ? QRectF() : QRectF(topLeft, QSizeF(width(rows), h * rows.size()));
}

QStringList ChartLegend::texts() const {
    QStringList list;
    for (const QGraphicsSimpleTextItem* t : m_texts)
        if (t->isVisible()) list.append(t->text());
    return list;
}

}  // namespace vorn::viewer
