/*
 * Builds what the viewer shows from a parsed GraphData. buildTexts makes the page captions, row
 * labels and run settings as text; caseSummary makes the balance figures of one case; buildCharts
 * makes the chart models with their series and scaled axes. buildTexts comes first, as caseSummary
 * and buildCharts index its fieldRows, rateRows and powerRows. Field-dependent curves hold
 * converged cases only, with x taken from the case-table field values of those same cases.
 */
#include "viewer/core/viewer_model.h"

#include <cmath>

#include "common/graph_file_layout.h"
#include "viewer/core/axis_rules.h"
#include "viewer/core/curve_rules.h"

namespace vorn::viewer {
namespace {

// Pads with blanks up to width; a longer text is kept whole.
std::string padded(std::string s, size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// The Configuring page shows an overflowed F7.1 field as it was written.
std::string balanceText(double v, const std::string& written, int precision, int decimals,
                        NumberStyle style) {
    // A NaN shows the text as read, such as a field of asterisks; any other value is formatted
    // afresh.
    return std::isnan(v) ? written : formatFixed(v, precision, decimals, style);
}

// The values of the given cases.
std::vector<double> casesOf(const std::vector<double>& v, const std::vector<int>& cases) {
    // Indices past the end of v are skipped.
    std::vector<double> out;
    for (int k : cases)
        if (size_t(k) < v.size()) out.push_back(v[k]);
    return out;
}

// Title lines and the left-axis defaults that every read starts a chart from.
void resetChart(ChartModel& chart, const GraphData& data) {
    chart.titleLine1 = data.fieldLine;
    chart.titleLine2 = data.gasLine + data.conditionsLine;
    chart.titleGasLength = data.gasLine.size();
    AxisState& left = chart.axes.left;
    switch (chart.index) {
    case kDistChart:
    case kRateChart:
        left.autoMin = false, left.autoMax = true, left.log = true, left.minorTicks = 8;
        break;
    case kPowerChart:
        left.autoMin = false, left.autoMax = false, left.log = false, left.minorTicks = 4;
        break;
    default: left.autoMin = true, left.autoMax = true, left.log = false, left.minorTicks = 4;
    }
    // The distribution chart keeps the bottom title of its design.
    if (chart.index != kDistChart)
        chart.axes.bottom.title =
            data.fieldMode == FieldMode::HighFrequency ? "Eo, V/cm" : "E/N, Td";
    const FieldMode m = data.fieldMode;
    if (chart.index == kMeanEnergyChart)
        left.title = m == FieldMode::ReducedField ? "<u>, D/Mu, eV" : "<u>, eV";
    if (chart.index == kDiffusionChart)
        left.title = m == FieldMode::CrossedMagnetic ? "D _|_ H, D || H, cm^2/s" : "D, cm^2/s";
    if (chart.index == kDriftChart)
        left.title = m == FieldMode::ReducedField    ? "Vd, cm/s"
                     : m == FieldMode::HighFrequency ? "Mu cond, Mu pol, cm^2/(s V)"
                                                     : "Mu || E, Mu _|_ E _|_ H, cm^2/(s V)";
}

void addHeading(ChartModel& chart, const std::string& title) {
    Series heading;
    heading.title = title;
    heading.heading = true;
    heading.on = true;
    heading.colour = kHeadingColour;
    chart.series.push_back(std::move(heading));
}

void addCurve(ChartModel& chart, std::string title, std::vector<double> x, std::vector<double> y) {
    // The style is chosen by series index, heading included, and positionToSeries records that
    // index. Curve positions therefore count curves only, while series indices also count
    // headings.
    Series s;
    s.title = std::move(title);
    s.x = std::move(x);
    s.y = std::move(y);
    const CurveStyle style = defaultStyle(static_cast<int>(chart.series.size()));
    s.colour = style.colour;
    s.line = style.line;
    chart.positionToSeries.push_back(static_cast<int>(chart.series.size()));
    chart.series.push_back(std::move(s));
}

CurveList firstCurves(const ChartModel& chart, int n, int from = 0) {
    // Collects the n curves from position from onward, as curveAt gives them, for the scaling
    // functions.
    CurveList list;
    for (int k = from; k < from + n; ++k) list.push_back(chart.curveAt(k));
    return list;
}

}  // namespace

std::string transportCurveTitle(int slot, FieldMode fieldMode) {
    // slot runs from 0 to 5, one per transport curve. The titles of slots 2, 4 and 5 depend on the
    // field mode, and each title is padded to 15 characters.
    static const char* fixed[] = {"<u>", "D/Mu", nullptr, "D II H", nullptr, nullptr};
    std::string t;
    if (fixed[slot] != nullptr) t = fixed[slot];
    if (slot == 2) t = fieldMode == FieldMode::CrossedMagnetic ? "D _I_ H" : "D";
    if (slot == 4)
        t = fieldMode == FieldMode::ReducedField    ? "Vd"
            : fieldMode == FieldMode::HighFrequency ? "Mu cond"
                                                    : "Mu II E";
    if (slot == 5) t = fieldMode == FieldMode::CrossedMagnetic ? "Mu _I_ E _I_ H" : "Mu pol";
    return padded(t, 15);
}

std::vector<int> transportSlots(int chart, FieldMode fieldMode) {
    // The drift chart, for example, shows slot 4 alone in ReducedField mode and slots 4 and 5
    // otherwise; charts without transport curves get none.
    switch (chart) {
    case kMeanEnergyChart:
        return fieldMode == FieldMode::ReducedField ? std::vector<int>{0, 1} : std::vector<int>{0};
    case kDiffusionChart:
        return fieldMode == FieldMode::CrossedMagnetic ? std::vector<int>{2, 3}
                                                       : std::vector<int>{2};
    case kDriftChart:
        return fieldMode == FieldMode::ReducedField ? std::vector<int>{4} : std::vector<int>{4, 5};
    default: return {};
    }
}

ViewerTexts buildTexts(const GraphData& data, NumberStyle style) {
    ViewerTexts t;
    switch (data.fieldMode) {
    case FieldMode::ReducedField:
        t.pageCaptions = {"Mean and Characteristic energies", "Diffusion coefficient",
                          "Drift velocity"};
        t.fieldHeading = "E/N, Td";
        t.fieldSeriesTitle = "E/N,  Td";
        break;
    case FieldMode::HighFrequency:
        t.pageCaptions = {"Mean energy", "Diffusion coefficient", "Mobilities"};
        t.fieldHeading = "Eo, V/cm";
        t.fieldSeriesTitle = "Eo, V/cm";
        break;
    default:
        t.pageCaptions = {"Mean energy", "Diffusion coefficients", "Mobilities"};
        t.fieldHeading = "E/N, Td";
        t.fieldSeriesTitle = "E/N,  Td";
    }
    // Makes one row per case from the header field values. The parser keeps caseCount equal to the
    // blocks read, never more than fieldValueCount.
    for (int i = 0; i < data.caseCount; ++i)
        t.fieldRows.push_back(formatExponent(data.fieldValues[i], 4, 2, style));
    const int p = data.processCount;
    const auto& names = data.processNames;
    // Rate rows are the P process names, then extra names P and P + 2; power rows take P + 1 and P
    // + 3. With P = 3, the rate rows end with names[3] and names[5], and the power rows with
    // names[4] and names[6].
    t.rateRows.assign(names.begin(), names.begin() + p);
    t.rateRows.push_back(names[p]);
    t.rateRows.push_back(names[p + 2]);
    t.powerRows.assign(names.begin(), names.begin() + p);
    t.powerRows.push_back(names[p + 1]);
    t.powerRows.push_back(names[p + 3]);
    t.intervals = std::to_string(data.intervals);
    t.accuracy = formatExponent(data.accuracy, 4, 2, style);
    t.startTe = "Te = " + formatGeneral(data.startTe, style) + " , K";
    // Only a positive start temperature sets maxwellian.
    t.maxwellian = data.startTe > 0;
    return t;
}

CaseSummary caseSummary(const GraphData& data, const ViewerTexts& texts, int row,
                        NumberStyle style) {
    CaseSummary s;
    // A row beyond the case rows or the balance lines gives an empty summary.
    if (row < 0 || row >= static_cast<int>(texts.fieldRows.size()) ||
        row >= static_cast<int>(data.balance.size()))
        return s;
    const bool eo = data.fieldMode == FieldMode::HighFrequency;
    s.fieldValue = (eo ? "Eo = " : "E/N = ") + texts.fieldRows[row] + (eo ? " V/cm" : " Td");
    const CaseBalance& b = data.balance[row];
    // The energy range is shown for every case, converged or not.
    s.energyRange = balanceText(b.energyRange, b.energyRangeText, 7, 1, style);
    if (data.caseConverged(row)) {
        s.balanceAccuracy = balanceText(b.balanceAccuracy, b.balanceAccuracyText, 8, 2, style);
        s.eeDiscrepancy = balanceText(b.eeDiscrepancy, b.eeDiscrepancyText, 8, 2, style);
    } else {
        // What the solver wrote for a case it gave up on reads like a perfect result.
        s.balanceAccuracy = s.eeDiscrepancy = kNotConverged;
    }
    return s;
}

std::array<ChartModel, kChartCount> buildCharts(const GraphData& data, const ViewerTexts& texts) {
    std::array<ChartModel, kChartCount> charts;
    for (int c = 0; c < kChartCount; ++c) {
        charts[c].index = c;
        // Each chart starts from its designed axes, then takes the data-dependent titles and
        // defaults.
        charts[c].axes = designAxes(c);
        resetChart(charts[c], data);
    }
    const int p = data.processCount;
    // A case that did not converge has no results: it is left out of the field-dependent
    // curves, while its distribution stays on Chart1, marked in the legend.
    std::vector<int> cases;
    // Lists the converged cases in order; x takes their case-table field values, so every
    // field-dependent curve draws its y values from the same cases.
    for (int k = 0; k < data.caseCount; ++k)
        if (data.caseConverged(k)) cases.push_back(k);
    const std::vector<double> x = casesOf(data.caseFieldValues, cases);

    ChartModel& dist = charts[kDistChart];
    addHeading(dist, texts.fieldSeriesTitle);
    for (size_t j = 0; j < data.distributions.size(); ++j) {
        // Distribution j shares its label with field row j, the header field value of case j.
        std::string title = texts.fieldRows[j];
        if (!data.caseConverged(static_cast<int>(j)))
            title += " (" + std::string(kNotConverged) + ")";
        addCurve(dist, title, data.distributions[j].energies, data.distributions[j].values);
    }
    // Every distribution curve, converged or not, takes part in setting the left maximum.
    ScaleLeftMaximum(kDistChart, dist.axes.left, firstCurves(dist, dist.curvePositions()));

    ChartModel& rate = charts[kRateChart];
    addHeading(rate, "Reactions:");
    const int rates = graph_file::rateCurveCount(p);
    for (int s = 0; s < rates; ++s)
        addCurve(rate, texts.rateRows[s], x, casesOf(data.rateCurves[s], cases));
    // Every curve takes part, the net production rate as much as the others: a curve left out
    // could lie outside the axis while it is ticked.
    ScaleLeftMaximum(kRateChart, rate.axes.left, firstCurves(rate, rates));
    ScaleBottomDecades(rate.axes.bottom, firstCurves(rate, rates));

    ChartModel& power = charts[kPowerChart];
    addHeading(power, "Reactions:");
    const int powers = graph_file::powerCurveCount(p);
    for (int s = 0; s < powers; ++s)
        addCurve(power, texts.powerRows[s], x, casesOf(data.powerCurves[s], cases));
    ScaleLeftMaximum(kPowerChart, power.axes.left, firstCurves(power, powers));
    // resetChart left the power chart's left axis without automatic minimum or maximum, and both
    // ends are scaled from its curves here.
    ScaleLeftMinimum(power.axes.left, firstCurves(power, powers));
    ScaleBottomDecades(power.axes.bottom, firstCurves(power, powers));

    // The charts from kMeanEnergyChart to the last are the transport charts, each taking the slots
    // its field mode calls for.
    for (int c = kMeanEnergyChart; c < kChartCount; ++c) {
        ChartModel& chart = charts[c];
        for (int slot : transportSlots(c, data.fieldMode))
            addCurve(chart, transportCurveTitle(slot, data.fieldMode), x,
                     casesOf(data.transportCurves[slot], cases));
        ScaleLeftDecades(chart.axes.left, firstCurves(chart, chart.curvePositions()));
        ScaleBottomDecades(chart.axes.bottom, firstCurves(chart, chart.curvePositions()));
    }
    return charts;
}

}  // namespace vorn::viewer
