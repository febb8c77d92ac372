/*
 * Tests for how curves are styled and paged. `recolourSeries` gives shown curves distinct styles:
 * palette colours first, then colours lent by hidden series, then further styles. Legend pages
 * count shown series only; their size comes from `legendPageRows` and `legendPageStep`, and
 * `nextLegendFirst` moves through them. The tests also cover the series buttons of each page and
 * the transport axis titles, which depend on the field mode and on which of two curves are shown.
 */
#include "viewer/core/curve_rules.h"

#include <gtest/gtest.h>

#include <set>

namespace vorn::viewer {
namespace {

// Series i gets palette colour i, is shown, and sits at legend position i, so positions and series
// indices coincide.
ChartModel chartWith(int curves) {
    ChartModel chart;
    chart.series.resize(curves);
    for (int i = 0; i < curves; ++i) {
        chart.series[i].colour = paletteColour(i);
        chart.series[i].on = true;
        chart.series[i].title = "curve " + std::to_string(i);
        chart.positionToSeries.push_back(i);
    }
    return chart;
}

TEST(CurveRules, PaletteHasFifteenDistinctColours) {
    std::set<Rgb> colours;
    // The 15 palette colours must all differ from each other and from the heading colour.
    for (int i = 0; i < 15; ++i) colours.insert(paletteColour(i));
    EXPECT_EQ(15u, colours.size());
    EXPECT_EQ(0u, colours.count(kHeadingColour));
}

TEST(CurveRules, RecolourLendsHiddenColoursOnce) {
    ChartModel chart = chartWith(18);  // series 0 .. 17
    // Series 0 is left shown; of 1..14 only series 3 and 9 are hidden. Their colours are the only
    // ones free to lend.
    for (int j = 1; j < 15; ++j) chart.series[j].on = j != 3 && j != 9;
    recolourSeries(chart);
    // Series past the palette borrow hidden colours in order: 15 takes 3 and 16 takes 9. Series 17
    // finds none left and gets further style 0.
    EXPECT_EQ(paletteColour(3), chart.series[15].colour);
    EXPECT_EQ(paletteColour(9), chart.series[16].colour);
    // No hidden series is left to lend a colour: the first further style.
    EXPECT_EQ(furtherStyle(0).colour, chart.series[17].colour);
    EXPECT_EQ(furtherStyle(0).line, chart.series[17].line);
    for (int j = 0; j < 15; ++j) EXPECT_EQ(paletteColour(j), chart.series[j].colour) << j;

    ChartModel off = chartWith(18);
    // Series 16 is itself hidden, so it borrows nothing and keeps the colour `chartWith` gave it.
    // Series 15 borrows colour 2.
    off.series[16].on = false;
    off.series[2].on = false;
    recolourSeries(off);
    EXPECT_EQ(paletteColour(2), off.series[15].colour);
    EXPECT_EQ(paletteColour(16), off.series[16].colour) << "a hidden series keeps its colour";
}

// Whether the curves shown (the heading aside) differ pairwise in colour or line.
bool shownCurvesDiffer(const ChartModel& chart, int* shown = nullptr) {
    // The set merges equal colour and line pairs. If its size equals the number of shown curves,
    // no two shown curves share both. Index 0, the heading, is skipped.
    std::set<std::pair<Rgb, LineStyle>> styles;
    int n = 0;
    for (size_t j = 1; j < chart.series.size(); ++j)
        if (chart.series[j].on) {
            ++n;
            styles.insert({chart.series[j].colour, chart.series[j].line});
        }
    if (shown) *shown = n;
    return int(styles.size()) == n;
}

TEST(CurveRules, FurtherStylesDifferFromEachOtherAndFromTheOwnColours) {
    std::set<std::pair<Rgb, LineStyle>> styles;
    // Palette colours 1..14 with solid lines. Colour 0 is left out because series 0 is the
    // heading.
    for (int i = 1; i < 15; ++i) styles.insert({paletteColour(i), LineStyle::Solid});
    for (int n = 0; n < kFurtherStyles; ++n) {
        const CurveStyle s = furtherStyle(n);
        EXPECT_NE(kHeadingColour, s.colour) << n;
        EXPECT_TRUE(styles.insert({s.colour, s.line}).second) << "further style " << n;
    }
    // Further styles cycle with period `kFurtherStyles`.
    EXPECT_EQ(furtherStyle(0), furtherStyle(kFurtherStyles)) << "then they repeat";
    // Unrecoloured defaults follow the same order.
    for (int i = 0; i < 15; ++i)
        EXPECT_EQ((CurveStyle{paletteColour(i), LineStyle::Solid}), defaultStyle(i));
    // Defaults past the palette continue with the further styles: 18 - 15 = 3.
    EXPECT_EQ(furtherStyle(3), defaultStyle(18));
}

TEST(CurveRules, EveryShownCurveDiffersFromTheOthers) {
    // The heading and 21 field values; the heading, 206 processes and two extra curves.
    const struct {
        int series;
        std::vector<int> off;    // curves switched off
        int shownFrom, shownTo;  // only these curves on (inclusive); 0, 0: all
    } rows[] = {
        {22, {}, 0, 0},     {22, {2, 7, 13}, 0, 0},
        {22, {}, 10, 21},   {209, {}, 1, 80},
        {209, {}, 30, 109}, {209, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, 0, 94},
    };
    for (const auto& row : rows) {
        ChartModel chart = chartWith(row.series);
        chart.series[0].colour = kHeadingColour;
        // shownTo 0 shows every curve; otherwise only indices in shownFrom..shownTo are shown, and
        // then `off` hides more.
        for (int j = 1; j < row.series; ++j)
            chart.series[j].on = row.shownTo == 0 || (j >= row.shownFrom && j <= row.shownTo);
        for (int j : row.off) chart.series[j].on = false;
        for (int j = 0; j < row.series; ++j) {
            const CurveStyle s = defaultStyle(j);
            chart.series[j].colour = j == 0 ? kHeadingColour : s.colour;
            chart.series[j].line = s.line;
        }
        recolourSeries(chart);
        int shown = 0;
        EXPECT_TRUE(shownCurvesDiffer(chart, &shown))
            << row.series << " series, " << row.shownFrom << ".." << row.shownTo;
        // Each row shows at least this many curves. For example, 10..21 is 12 curves and 1..80 is
        // 80, so the check covers large shown sets.
        EXPECT_GE(shown, row.series == 22 ? 12 : 80);
    }
}

TEST(CurveRules, LegendPagesByTwentyShownEntries) {
    ChartModel chart = chartWith(45);
    std::vector<int> firsts;
    for (int click = 0; click < 4; ++click) {
        chart.legendFirst = nextLegendFirst(chart);
        firsts.push_back(chart.legendFirst);
    }
    // 45 shown entries with pages of 20: 0 → 20 → 40, and then 60 would pass the end, so paging
    // wraps to 0.
    EXPECT_EQ((std::vector<int>{20, 40, 0, 20}), firsts);
    for (int i = 20; i < 45; ++i) chart.series[i].on = false;  // 20 shown entries left
    chart.legendFirst = 0;
    // With exactly 20 shown there is one page, and paging stays at 0.
    EXPECT_EQ(0, nextLegendFirst(chart));
}

TEST(CurveRules, LegendPagesHoldTheHeadingAndAPageStep) {
    // Default window (26 rows fit): the heading and 20 entries on the rate chart, the heading
    // and all 21 field values on Chart1; a smaller window pages by what fits.
    EXPECT_EQ(21, legendPageRows(kRateChart, 26));
    EXPECT_EQ(20, legendPageStep(kRateChart, 26));
    EXPECT_EQ(22, legendPageRows(kDistChart, 26));
    EXPECT_EQ(22, legendPageStep(kDistChart, 26));
    EXPECT_EQ(12, legendPageRows(kRateChart, 12));
    EXPECT_EQ(12, legendPageStep(kRateChart, 12));
    // With no room the step is still 1, so paging never stands still.
    EXPECT_EQ(1, legendPageStep(kPowerChart, 0));

    ChartModel chart = chartWith(28);  // the heading and 27 curves, all shown
    const std::vector<int> page1 = legendEntries(chart, legendPageRows(kRateChart, 26));
    ASSERT_EQ(21u, page1.size());
    EXPECT_EQ(0, page1.front());
    EXPECT_EQ(20, page1.back());
    chart.legendFirst = nextLegendFirst(chart, legendPageStep(kRateChart, 26));
    EXPECT_EQ(20, chart.legendFirst) << "entries 18 and 19 were on page 1";
    EXPECT_EQ((std::vector<int>{20, 21, 22, 23, 24, 25, 26, 27}), legendEntries(chart, 21));
    chart.series[22].on = false;  // positions count shown series only
    // Hiding series 22 drops it from the page, and later entries move up without leaving a gap.
    EXPECT_EQ((std::vector<int>{20, 21, 23, 24, 25, 26, 27}), legendEntries(chart, 21));
    // From 20 with step 20 the next first would be 40, past the 26 shown entries, so paging wraps
    // to 0.
    EXPECT_EQ(0, nextLegendFirst(chart, 20));
    for (int i = 14; i < 28; ++i) chart.series[i].on = false;  // 14 shown: none from 20 on
    // `legendFirst` 20 now lies past the 14 shown entries. The list is not empty: all 14 shown
    // entries are listed, so the legend can still be clicked.
    EXPECT_EQ(14u, legendEntries(chart, 21).size()) << "an empty legend could not be clicked";
    for (int i = 14; i < 28; ++i) chart.series[i].on = true;

    chart.legendFirst = 0;  // a small window: 12 rows, pages 0, 12, 24
    // Pages of 12 from position 0 go to 12.
    EXPECT_EQ(12, nextLegendFirst(chart, legendPageStep(kRateChart, 12)));
}

TEST(CurveRules, SeriesButtonsFollowThePage) {
    // A run with 12 field values: heading plus 12 curves, positions 0 .. 11.
    ChartModel chart;
    chart.series.resize(13);
    // The heading, series 0, is not among the positions. Position k maps to series k + 1, and the
    // even fields are shown.
    chart.series[0].heading = true;
    for (int k = 0; k < 12; ++k) {
        chart.positionToSeries.push_back(k + 1);
        chart.series[k + 1].title = "field " + std::to_string(k);
        chart.series[k + 1].on = k % 2 == 0;
    }
    // Page 0 covers positions 0..9: button 9 carries field 9, and `down` follows whether the
    // series is shown.
    const auto first = seriesButtons(chart, 12, 0);
    EXPECT_TRUE(first[0].down);
    EXPECT_FALSE(first[1].down);
    EXPECT_EQ("field 9", first[9].hint);
    // Page 1 starts at position 10, so fields 10 and 11 fill buttons 0 and 1. Buttons 2..9 have no
    // position: they are up and carry no hint.
    const auto second = seriesButtons(chart, 12, 1);
    EXPECT_TRUE(second[0].down);
    EXPECT_EQ("field 10", second[0].hint);
    EXPECT_EQ("field 11", second[1].hint);
    for (int b = 2; b < 10; ++b) {
        EXPECT_FALSE(second[b].down) << b;
        EXPECT_EQ("", second[b].hint) << b;
    }
}

TEST(CurveRules, TransportAxisTitles) {
    struct Row {
        int chart, mode;
        bool first, second;
        const char* title;
    };
    const Row rows[] = {
        {kMeanEnergyChart, 0, true, true, "<u>, D/Mu, eV"},
        {kMeanEnergyChart, 0, true, false, "<u>, eV"},
        {kMeanEnergyChart, 0, false, true, "D/Mu, eV"},
        {kMeanEnergyChart, 2, true, false, "<u>, eV"},
        {kDiffusionChart, 1, true, false, "D, cm^2/s"},
        {kDiffusionChart, 2, true, true, "D _|_ H, D || H, cm^2/s"},
        {kDiffusionChart, 2, true, false, "D _|_ H, cm^2/s"},
        {kDiffusionChart, 2, false, true, "D || H, cm^2/s"},
        {kDriftChart, 0, true, false, "Vd, cm/s"},
        {kDriftChart, 1, true, true, "Mu cond, Mu pol, cm^2/(s V)"},
        {kDriftChart, 1, true, false, "Mu cond, cm^2/(s V)"},
        {kDriftChart, 1, false, true, "Mu pol, cm^2/(s V)"},
        {kDriftChart, 2, true, true, "Mu || E, Mu _|_ E _|_ H, cm^2/(s V)"},
        {kDriftChart, 2, true, false, "Mu || E, cm^2/(s V)"},
        {kDriftChart, 2, false, true, "Mu _|_ E _|_ H, cm^2/(s V)"},
    };
    for (const Row& row : rows) {
        // The mode numbers are mapped by `fieldModeFromNumber`. The title joins the names of the
        // shown curves with ", " and adds the unit, and a missing curve drops its name.
        const auto title =
            transportAxisTitle(row.chart, *fieldModeFromNumber(row.mode), row.first, row.second);
        ASSERT_TRUE(title) << row.title;
        EXPECT_EQ(row.title, *title);
    }
    // Both curves off gives no title, so the axis keeps the one it has. The rate chart never gets
    // a transport title.
    EXPECT_FALSE(transportAxisTitle(kDriftChart, FieldMode::HighFrequency, false, false))
        << "both off: title stays";
    EXPECT_FALSE(transportAxisTitle(kRateChart, FieldMode::ReducedField, true, true));
    // Whether a second curve exists depends on chart and mode together. On the drift chart it
    // exists for HighFrequency but not for ReducedField.
    EXPECT_TRUE(transportHasSecondCurve(kMeanEnergyChart, FieldMode::ReducedField));
    EXPECT_FALSE(transportHasSecondCurve(kMeanEnergyChart, FieldMode::HighFrequency));
    EXPECT_TRUE(transportHasSecondCurve(kDiffusionChart, FieldMode::CrossedMagnetic));
    EXPECT_FALSE(transportHasSecondCurve(kDriftChart, FieldMode::ReducedField));
    EXPECT_TRUE(transportHasSecondCurve(kDriftChart, FieldMode::HighFrequency));
}

}  // namespace
}  // namespace vorn::viewer
