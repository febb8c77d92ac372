/*
 * Turns curve data and dialog entries into axis settings and drawn ticks. After a read, the Scale
 * functions and scaleDecades set bounds and choose log or linear from the extremes of a curve
 * list. effectiveRange then resolves automatic bounds from the shown series of a ChartModel.
 * axisTicks, applyLabelStep, fittingLabelStep and minorTickValues turn that range into major and
 * minor ticks. axisDialogValues and applyAxisDialog carry an AxisState to and from the bounds
 * dialog, writing it only after every entry passes.
 */
#include "viewer/core/axis_rules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "common/number_text.h"

namespace vorn::viewer {
namespace {

// Largest and smallest of the chosen coordinate over curves that have points.
struct Extremes {
    bool any = false;
    double lo = 0, hi = 0;
};

// Scans x or y of each non-null curve; lo and hi mean something only when any is true, since the
// first finite value seeds both.
Extremes extremes(const CurveList& curves, bool onX) {
    Extremes e;
    for (const Series* s : curves) {
        if (s == nullptr) continue;
        for (double v : onX ? s->x : s->y) {
            if (!std::isfinite(v)) continue;  // not plotted, so not scaled to
            if (!e.any) e.lo = e.hi = v;
            e.lo = std::min(e.lo, v);
            e.hi = std::max(e.hi, v);
            e.any = true;
        }
    }
    return e;
}

// Picks a step of 1, 2, 5 or 10 times a power of ten giving about eight intervals: span 37 gives
// raw 4.625 and magnitude 1, and 5 is the first multiple not below it. A span that is zero,
// negative or NaN gives 1.
double niceStep(double span) {
    if (!(span > 0)) return 1;
    const double raw = span / 8;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * magnitude >= raw * (1 - 1e-9)) return m * magnitude;
    return 10 * magnitude;
}

}  // namespace

double powerOfTenAbove(double v) { return std::pow(10.0, std::ceil(std::log10(v))); }
double powerOfTenBelow(double v) { return std::pow(10.0, std::floor(std::log10(v))); }

void ScaleLeftMaximum(int chart, AxisState& left, const CurveList& curves) {
    const Extremes e = extremes(curves, false);
    // Negative values count as 0, so an all-negative curve set scales like an empty one.
    const double m = e.any ? std::max(0.0, e.hi) : 0;
    if (chart == kDistChart || chart == kRateChart) {
        left.autoMax = false;
        left.log = true;
        left.minorTicks = 8;
        // A largest value of 0.37 gives a maximum of 1, and 3e-12 gives 1e-11.
        if (m > 0) left.max = powerOfTenAbove(m);  // nothing to scale to: keep the maximum
    } else if (chart == kPowerChart) {
        left.autoMax = false;
        left.log = false;
        left.minorTicks = 4;
        // 137 rounds up to 140; 100 or anything below, including no data, gives 100.
        left.max = m <= 100 ? 100 : 10 * std::ceil(m / 10);
    } else {
        // autoMax is left as it was, so effectiveRange uses this maximum only when the axis is
        // already fixed.
        left.max = m;
    }
}

void ScaleLeftMinimum(AxisState& left, const CurveList& curves) {
    const Extremes e = extremes(curves, false);
    left.autoMin = false;
    left.log = false;
    left.minorTicks = 4;
    // -23 gives -30 and -20 stays -20; without any points the minimum stays as it was, though
    // autoMin is now off.
    if (e.any) left.min = e.lo >= 0 ? -1 : 10 * std::floor(e.lo / 10);
}

// Shared body of the two Decades functions; onX picks the coordinate.
static void scaleDecades(AxisState& axis, const CurveList& curves, bool onX) {
    Extremes e = extremes(curves, onX);
    if (!e.any) return;
    if (!onX) e.hi = std::max(e.hi, 0.0);  // the largest y starts from 0
    // Linear when the values span at most a factor of ten (lo 2, hi 15) or the smallest is not
    // clearly positive, which also catches zero and negative values; lo 2, hi 500 instead gives a
    // log axis from 1 to 1000.
    if (e.hi <= 10 * e.lo || e.lo <= 1e-50) {
        axis.log = false;
        return;
    }
    axis.log = true;
    axis.minorTicks = 8;
    axis.autoMin = axis.autoMax = false;
    axis.max = powerOfTenAbove(e.hi);
    axis.min = powerOfTenBelow(e.lo);
}

void ScaleLeftDecades(AxisState& left, const CurveList& curves) {
    scaleDecades(left, curves, false);
}
void ScaleBottomDecades(AxisState& bottom, const CurveList& curves) {
    scaleDecades(bottom, curves, true);
}

// Switching to log puts the minimum above 0 so the axis can be drawn; the maximum and the auto
// flags are left alone.
void setLogY(int chart, AxisState& left, bool down) {
    if (down) {
        left.min = chart == kRateChart ? 1e-30 : 1e-10;
        left.log = true;
        left.minorTicks = 8;
    } else {
        left.min = 0;
        left.log = false;
        left.minorTicks = 4;
    }
}

void setLogX(AxisState& bottom, bool down) {
    bottom.log = down;
    bottom.minorTicks = down ? 8 : 4;
}

// Automatic bounds come from every finite value of the series that are on and are not the heading;
// fixed bounds are taken as stored.
AxisRange effectiveRange(const AxisState& axis, const ChartModel& chart, bool vertical) {
    bool any = false;
    double dataLo = 0, dataHi = 0;
    for (const Series& s : chart.series) {
        if (!s.on || s.heading) continue;
        for (double v : vertical ? s.y : s.x) {
            // On a log axis non-positive values are dropped here so they cannot pull the automatic
            // minimum to zero or below.
            if (!std::isfinite(v) || (axis.log && v <= 0)) continue;
            if (!any) dataLo = dataHi = v;
            dataLo = std::min(dataLo, v);
            dataHi = std::max(dataHi, v);
            any = true;
        }
    }
    // With no data an automatic range falls back to 1e-10 .. 1 on a log axis and 0 .. 1 on a
    // linear one.
    double lo = axis.autoMin ? (any ? dataLo : (axis.log ? 1e-10 : 0)) : axis.min;
    double hi = axis.autoMax ? (any ? dataHi : 1) : axis.max;
    if (axis.log) {
        // Values <= 0 cannot be drawn on a logarithmic axis; keep the bounds positive.
        if (!(hi > 0)) hi = any ? dataHi : 1;
        // A minimum at or below zero is replaced by the data minimum when that lies below hi,
        // otherwise by ten decades under hi.
        if (!(lo > 0)) lo = any && dataLo < hi ? dataLo : hi / 1e10;
        // An empty or inverted log range is widened around lo: lo = hi = 5 becomes 0.5 to 50.
        if (!(hi > lo)) {
            lo /= 10;
            hi = lo * 100;
        }
    } else if (!(hi > lo)) {
        // Equal linear bounds open by one each way, 3 .. 3 becoming 2 .. 4; reversed ones are
        // swapped.
        if (hi == lo) {
            lo -= 1;
            hi += 1;
        } else {
            std::swap(lo, hi);
        }
    }
    return {lo, hi};
}

// Automatic bounds are shown as the values currently drawn, so the user edits from what is seen;
// the increment always starts as automatic.
AxisDialogValues axisDialogValues(const AxisState& axis, AxisRange shown, NumberStyle style) {
    AxisDialogValues v;
    v.maxAuto = axis.autoMax;
    v.minAuto = axis.autoMin;
    v.incrementAuto = true;
    v.maxText = formatExponent(axis.autoMax ? shown.hi : axis.max, 4, 2, style);
    v.minText = formatExponent(axis.autoMin ? shown.lo : axis.min, 4, 2, style);
    v.incrementText = formatExponent(axis.increment, 4, 2, style);
    return v;
}

std::optional<double> parseTypedNumber(const std::string& text, NumberStyle style) {
    return vorn::parseTypedNumber(text, style.decimalPoint);
}

// Entries are read in the order Max, Min, Increment and the first bad one is reported; axis and
// labelStep change only after every check passes.
std::optional<std::string> applyAxisDialog(AxisState& axis, int& labelStep,
                                           const AxisDialogValues& values, AxisRange shown,
                                           NumberStyle style) {
    auto read = [&](bool automatic, const std::string& text, const char* name,
                    double& out) -> std::optional<std::string> {
        if (automatic) return std::nullopt;
        auto v = parseTypedNumber(text, style);
        if (!v) return std::string(name) + ": '" + text + "' is not a valid floating point value";
        out = *v;
        return std::nullopt;
    };
    // Starting from the drawn bounds means an entry left automatic still yields a value that the
    // range checks below can use.
    double max = axis.autoMax ? shown.hi : axis.max;
    double min = axis.autoMin ? shown.lo : axis.min;
    // An automatic increment stays 0, which on a linear axis lets axisTicks choose the step and on
    // a log axis leaves the labels unthinned.
    double increment = 0;
    if (auto e = read(values.maxAuto, values.maxText, "Max", max)) return e;
    if (auto e = read(values.minAuto, values.minText, "Min", min)) return e;
    if (auto e = read(values.incrementAuto, values.incrementText, "Increment", increment)) return e;
    if (values.maxAuto) max = shown.hi;
    if (values.minAuto) min = shown.lo;
    if (axis.log && !values.maxAuto && max <= 0)
        return "Max: a logarithmic axis takes only values above 0";
    if (axis.log && !values.minAuto && min <= 0)
        return "Min: a logarithmic axis takes only values above 0";
    // Also refuses NaN bounds, since every comparison with NaN is false.
    if (!(min < max))
        return "Min: the minimum " + formatExponent(min, 4, 2, style) +
               " is not below the maximum " + formatExponent(max, 4, 2, style);
    if (!std::isfinite(max - min))
        return "Max, Min: the range from " + formatExponent(min, 4, 2, style) + " to " +
               formatExponent(max, 4, 2, style) + " is too wide to draw";
    if (increment < 0) return "Increment: the increment must not be negative";
    // 2147483648 is 2^31; at or above it the truncation to int below would not fit.
    if (axis.log && increment >= 2147483648.0) return "Increment: too large for a label step";

    axis.autoMax = values.maxAuto;
    axis.autoMin = values.minAuto;
    if (!values.maxAuto) axis.max = max;
    if (!values.minAuto) axis.min = min;
    if (axis.log)
        labelStep = static_cast<int>(std::trunc(increment));
    else
        axis.increment = increment;
    return std::nullopt;
}

// Builds the tick values first, then labels them, then thins log labels by labelStep.
std::vector<Tick> axisTicks(const AxisState& axis, AxisRange range, int labelStep,
                            NumberStyle style) {
    std::vector<double> values;
    const double lo = range.lo, hi = range.hi;
    if (axis.log) {
        // The 1e-9 tolerance keeps a bound that is exactly a decade from being lost to rounding in
        // log10; lo 1e-3 and hi 50 give ticks at 1e-3 .. 10.
        const int kLo = static_cast<int>(std::ceil(std::log10(lo) - 1e-9));
        const int kHi = static_cast<int>(std::floor(std::log10(hi) + 1e-9));
        // Every decade of a double's range (about 630) gets its tick.
        for (int k = kLo; k <= kHi && values.size() < 700; ++k) values.push_back(std::pow(10.0, k));
        // lo 2 and hi 30 hold only the decade 10, so the fallback tries 1, 2 and 5 times each
        // decade from one below to one above and keeps 2, 5, 10 and 20.
        if (values.size() < 2) {
            values.clear();
            for (int k = kLo - 1; k <= kHi + 1; ++k)
                for (double m : {1.0, 2.0, 5.0}) {
                    const double v = m * std::pow(10.0, k);
                    if (v >= lo * (1 - 1e-9) && v <= hi * (1 + 1e-9)) values.push_back(v);
                }
        }
    } else {
        // Halved before subtracting, so that bounds near the largest double keep a finite span.
        const double span = 2 * (hi / 2 - lo / 2);
        // A user increment is used only when it yields at most 1000 intervals; otherwise a nice
        // step is chosen, from the halved span when the full span overflows.
        const double step =
            axis.increment > 0 && span / axis.increment <= 1000
                ? axis.increment
                : (std::isfinite(span) ? niceStep(span) : 2 * niceStep(hi / 2 - lo / 2));
        // first is the index of the lowest multiple of step at or above lo: lo 0, hi 37 with step
        // 5 gives ticks 0, 5, ..., 35.
        const double first = std::ceil(lo / step - 1e-9);
        // At most 2000 ticks are made, whatever the step.
        for (int i = 0; i < 2000; ++i) {
            const double v = (first + i) * step;
            if (v > hi + 1e-9 * step || !std::isfinite(v)) break;
            // Far from 0 a step below the spacing of doubles repeats a value: one tick each.
            if (values.empty() || v != values.back()) values.push_back(v);
        }
    }
    std::vector<Tick> ticks;
    for (double v : values) ticks.push_back({v, {}});
    // Neighbouring labels must not read the same: widen them until they differ.
    for (int extra = 0; extra <= 14; ++extra) {
        for (Tick& t : ticks) {
            // extra is passed to formatAxisValue as further digits, tried from 0 to 14; the last
            // attempt is kept even if labels still repeat.
            t.text = !axis.log && std::fabs(t.value) < 1e-12 * std::fabs(hi)
                         ? "0"
                         : formatAxisValue(t.value, axis.format, style, extra);
        }
        bool distinct = true;
        for (size_t i = 1; i < ticks.size() && distinct; ++i)
            distinct = ticks[i].text != ticks[i - 1].text;
        if (distinct) break;
    }
    if (axis.log) applyLabelStep(ticks, labelStep);
    return ticks;
}

// With step 3, ticks 2, 5, 8, ... keep their text and the rest are blanked.
void applyLabelStep(std::vector<Tick>& ticks, int step) {
    if (step <= 1) return;
    for (size_t i = 0; i < ticks.size(); ++i)
        if (int(i % step) != step - 1) ticks[i].text.clear();
}

// Example: 10 ticks, axis 300, label 40. Step 1 needs (10 + 2) * 40 = 480, and step 2 needs (5 +
// 2) * 40 = 280, which fits, so 2 is returned. When no step fits the result is tickCount + 1.
int fittingLabelStep(int userStep, int tickCount, double axisLength, double labelExtent) {
    int k = std::max(1, userStep);
    // Each drawn label gets an equal share of the axis, and one share is left for its ends.
    while (k <= tickCount && axisLength < (tickCount / k + 2) * labelExtent) ++k;
    return k;
}

std::vector<double> minorTickValues(const AxisState& axis, AxisRange range,
                                    const std::vector<Tick>& major) {
    std::vector<double> minor;
    if (axis.minorTicks <= 0) return minor;
    if (axis.log) {
        const int kLo = static_cast<int>(std::floor(std::log10(range.lo)));
        const int kHi = static_cast<int>(std::ceil(std::log10(range.hi)));
        // More than 60 decades would crowd the minor ticks, so none are drawn then.
        if (kHi - kLo > 60) return minor;
        // Each decade gets marks at 2x to 9x that lie strictly inside the range.
        for (int k = kLo; k <= kHi; ++k)
            for (int m = 2; m <= 9; ++m) {
                const double v = m * std::pow(10.0, k);
                if (v > range.lo && v < range.hi) minor.push_back(v);
            }
        return minor;
    }
    // Linear minor ticks take their spacing from the first two majors, so fewer than two give
    // none.
    if (major.size() < 2) return minor;
    const double step = (major[1].value - major[0].value) / (axis.minorTicks + 1);
    // Starting one interval before the first major and running past the last also fills the
    // part-intervals at both ends. Majors 0, 5, 10 with 4 minor ticks give steps of 1 starting at
    // -4, kept only strictly inside the range.
    const double start = major.front().value - (major[1].value - major[0].value);
    for (size_t i = 0; i <= major.size(); ++i) {
        const double base = start + i * (major[1].value - major[0].value);
        for (int m = 1; m <= axis.minorTicks; ++m) {
            const double v = base + m * step;
            if (v > range.lo && v < range.hi) minor.push_back(v);
        }
    }
    return minor;
}

}  // namespace vorn::viewer
