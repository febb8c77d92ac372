/*
 * Writes the graph-data file in three stages. writeGraphHeader goes first and writes the run's
 * mode, field, gas and conditions lines, the counts, the process and curve names and every field
 * value. writeDistributionBlock follows once per solved case. writeCaseTableAndTrailer writes one
 * curve per quantity across all cases, then the run settings and a balance line per case. Every
 * value passes through recordio's list-directed, E, F or Fortran-format writers. The distribution
 * and rate floors are written back into the caller's data, so later readers of that data see the
 * adjusted values.
 */
#include "solver/src/graph_file.h"

#include <array>
#include <initializer_list>
#include <string>

#include "common/graph_file_layout.h"
#include "solver/src/cards.h"
#include "solver/src/gas_composition.h"

namespace vorn::solver {

namespace {

using recordio::RecordSink;
using recordio::Value;
namespace layout = vorn::graph_file;

// Gas-line components qualify from this fraction on (a single-precision 1e-5).

void putFormatted(RecordSink& sink, std::string_view format,
                  std::initializer_list<Value> values = {}) {
    // formatRecords may produce several records (one per "/" in the format), and all of them are
    // put in order.
    sink.put(recordio::formatRecords(format, values));
}

void putInteger(RecordSink& sink, long long value) { sink.put(recordio::listDirected(value)); }
void putReal(RecordSink& sink, double value) { sink.put(recordio::listDirected(value)); }

void putExponent(RecordSink& sink, double value, layout::ExponentField field) {
    sink.put(recordio::formatE(value, field.width, field.digits, 0));
}

template <typename Get>
void putCurve(RecordSink& sink, int caseCount, Get get) {
    // Cases are numbered from 1, so a curve has exactly caseCount values, each in the layout's
    // value field.
    for (int k = 1; k <= caseCount; ++k) putExponent(sink, get(k), layout::kValueField);
}

// The fields of a balance line touch, without a separator.
void putBalanceLine(RecordSink& sink,
                    const std::array<double, layout::kBalanceFieldCount>& values) {
    // With three fields of width w the line is 3w characters long, so the reader has to split it
    // by position.
    const layout::FixedField field = layout::kBalanceField;
    std::string line;
    for (double value : values) line += recordio::formatF(value, field.width, field.decimals);
    sink.put(line);
}

void putFieldLine(const RunParameters& params, RecordSink& sink) {
    // An unknown mode writes no record here.
    switch (params.fieldMode) {
    case FieldMode::ReducedField: sink.put(std::string_view("Uniform Electric Field")); break;
    case FieldMode::HighFrequency:
        putFormatted(sink, "'High Frequency Electric Field OMEGA =',1PE9.2,' s-1'",
                     {params.frequencyOmega});
        break;
    case FieldMode::CrossedMagnetic:
        putFormatted(sink, "'Electric Field + _|_ Magnetic  H = ',1PE9.2,' kGs'",
                     {params.magneticField});
        break;
    default: break;  // no field line for an unknown mode
    }
}

void putConditionsLine(const RunParameters& params, const GasComposition& composition,
                       RecordSink& sink) {
    // With no electron density the line shows Ne = 0 as an absolute density; otherwise it shows
    // the ratio Ne/N, which divides by the composition's gas density.
    if (params.electronDensity == 0.0) {
        putFormatted(sink, "' T =',F5.0,' K, ',' P =',F7.2,' Torr, ','Ne =',1PE8.1,' cm(-3)'",
                     {params.gasTemperature, params.gasPressure, 0.0});
    } else {
        putFormatted(sink, "' T =',F5.0,' K, ',' P =',F7.2,' Torr, ',' Ne/N =',1PE8.1",
                     {params.gasTemperature, params.gasPressure,
                      params.electronDensity / composition.gasDensity});
    }
}

}  // namespace

std::string graphGasLine(const GasComposition& composition) {
    const std::vector<int> listed = listedComponents(composition);
    const int n = static_cast<int>(listed.size());
    if (n == 0) return {};
    // A single component gets no fraction, only "Pure " and its padded name.
    if (n == 1) return " Pure " + padded8(composition.name[listed[0]]);

    // Names joined by "/", "=", then every fraction in percent joined by "/".
    const std::string repeat = std::to_string(n - 1);
    // For n = 3, repeat is "2" and the format is "A4,2('/',A4),'=',2PF5.2,2('/',2PF5.2)". The 2P
    // scale factor prints a fraction of 0.25 as 25.00.
    const std::string format = "A4," + repeat + "('/',A4),'=',2PF5.2," + repeat + "('/',2PF5.2)";
    std::vector<Value> values;
    for (int c : listed) values.emplace_back(padded8(composition.name[c]));
    for (int c : listed) values.emplace_back(composition.fraction[c]);
    const auto records = recordio::formatRecords(recordio::Format(format), values);
    // Only the first record is kept, because the gas line must stay a single line in the file.
    return records.empty() ? std::string() : records.front();
}

void writeGraphHeader(const RunParameters& params, const GasComposition& composition,
                      const ProcessTable& processes, int fieldValueCount, RecordSink& sink) {
    sink.put(layout::kHeaderLine);
    putInteger(sink, vorn::fieldModeNumber(params.fieldMode));
    putFieldLine(params, sink);
    sink.put(graphGasLine(composition));
    putConditionsLine(params, composition, sink);
    putInteger(sink, layout::pointCount(params.meshIntervals));
    putInteger(sink, fieldValueCount);
    putInteger(sink, processes.count);
    for (int j = 1; j <= processes.count; ++j)
        sink.put(padded(processes.name[j], layout::kProcessNameWidth));
    for (std::string_view name : layout::kExtraCurveNames) sink.put(name);
    for (int k = 1; k <= fieldValueCount; ++k) {
        // High-frequency runs list their amplitudes; the other modes list their field values. Both
        // lists are indexed from 1 up to fieldValueCount.
        const double value = params.fieldMode == FieldMode::HighFrequency ? params.amplitudeList[k]
                                                                          : params.fieldListTd[k];
        putExponent(sink, value, layout::kValueField);
    }
}

void writeDistributionBlock(CaseGrid& grid, RecordSink& sink) {
    // Only every stride-th mesh point, starting at index 1, is written, so the energy and
    // distribution lists have the same length and pair up point by point.
    const int stride = layout::pointStride(grid.meshIntervals);
    const int points = layout::pointCount(grid.meshIntervals);
    for (int j = 0; j < points; ++j)
        putExponent(sink, grid.energyGrid[1 + j * stride], layout::kEnergyField);
    for (int j = 0; j < points; ++j) {
        double& f = grid.distribution[1 + j * stride];
        // The floor is stored into grid.distribution itself, not just into the written value.
        if (f < kDistributionFloor) f = kDistributionFloor;
        putExponent(sink, f, layout::kValueField);
    }
}

void writeCaseTableAndTrailer(const RunParameters& params, const ProcessTable& processes,
                              int caseCount, CaseResults& results, RecordSink& sink) {
    const int p = processes.count;
    const int nc = caseCount;
    auto at = [&results](int k) -> CaseResults::Case& { return results[k]; };

    putInteger(sink, nc);
    // The field curve is written unscaled for high-frequency runs and multiplied by 10 for the
    // other modes.
    putCurve(sink, nc, [&](int k) {
        return params.fieldMode == FieldMode::HighFrequency ? at(k).fieldValue
                                                            : at(k).fieldValue * 10.0;
    });
    for (int j = 1; j <= p; ++j) putCurve(sink, nc, [&](int k) { return at(k).forwardRate[j]; });

    // The adjusted values are stored back before they are written.
    auto floorRate = [](double& v) {
        // Values below kRateFloor, including negative ones, become kRateFloor.
        if (v < kRateFloor) v = kRateFloor;
        return v;
    };
    putCurve(sink, nc, [&](int k) { return floorRate(at(k).momentumTransferRate); });
    putCurve(sink, nc, [&](int k) { return floorRate(at(k).netProductionCoefficient); });
    auto zeroTiny = [](double& v) {
        // Magnitudes under kRateFloor become exactly 0. Rows 1..p+1 are written, one more than
        // there are processes.
        if (v > -kRateFloor && v < kRateFloor) v = 0.0;
        return v;
    };
    for (int row = 1; row <= p + 1; ++row)
        putCurve(sink, nc, [&](int k) { return zeroTiny(at(k).powerPartition[row]); });
    putCurve(sink, nc, [&](int k) {
        double& v = at(k).storageShare;
        // A nonzero share keeps its sign but gets a magnitude of at least kRateFloor; an exact 0
        // stays 0.
        if (v > 0.0 && v < kRateFloor) v = kRateFloor;
        if (v < 0.0 && v > -kRateFloor) v = -kRateFloor;
        return v;
    });

    putCurve(sink, nc, [&](int k) { return at(k).meanEnergy; });
    putCurve(sink, nc, [&](int k) { return at(k).characteristicEnergy; });
    putCurve(sink, nc, [&](int k) { return at(k).diffusionCoefficient; });
    putCurve(sink, nc, [&](int k) { return at(k).secondDiffusionCoefficient; });
    putCurve(sink, nc, [&](int k) {
        // Reduced-field runs write the drift velocity; the other modes write the mobility in this
        // slot.
        return params.fieldMode == FieldMode::ReducedField ? at(k).driftVelocity : at(k).mobility;
    });
    putCurve(sink, nc, [&](int k) { return at(k).secondMobility; });

    putReal(sink, params.accuracy);
    putInteger(sink, params.meshIntervals);
    // A Maxwellian run is marked by a start temperature written as read.
    const double start = params.startTemperatureAsRead;
    // The start temperature is written as read when maxIterations is negative or the value is 0;
    // otherwise it is negated. For example, start 300 with maxIterations 20 is written as -300.
    putReal(sink, params.maxIterations < 0 || start == 0.0 ? start : -start);
    for (int k = 1; k <= nc; ++k)
        putBalanceLine(sink, {params.energyRangeList[k], at(k).balanceAccuracy, at(k).eeShare});
}

}  // namespace vorn::solver
