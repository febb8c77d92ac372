// The graph-data file (extension gdt): the solver's machine-readable result, read by the
// results viewer. The viewer counts lines and never resynchronises, so the solver's writer and
// the viewer's reader both follow this one layout.
//
// One value or one text per line, data from column 1; the solver ends every line in CR LF,
// the viewer also takes LF. Number lines are one of:
//   E12.5   " 0.12345E+02"    curves and field values           (kValueField)
//   E14.7   " 0.1234567E+01"  energies of a distribution block  (kEnergyField)
//   free    a blank, then an integer or a real of 15 digits (" 1001", " 1.00000000000000E-03")
// A value that is not finite is written right-justified as "NaN", "Inf" or "-Inf"; an E field
// whose exponent has three digits gives up its letter ("0.10000+301").
//
// Sections in file order (NP points, NF field values, P processes, NC cases run):
//   header, written at case 1 before it is solved; kFixedHeaderLines lines, then the lists:
//     1 kHeaderLine
//     2 field mode 0, 1 or 2 (free)
//     3 field line: the kind of field, with its frequency or magnetic field
//     4 gas line: the components and their fractions; empty when none qualifies, the line
//       is still written
//     5 conditions line: gas temperature, pressure, and Ne or Ne/N
//     6 NP, 7 NF, 8 P (free)
//     P process names, kProcessNameWidth characters each, trailing blanks included
//     the kExtraCurveNames, in their order
//     NF field values, E12.5: E/N in Td, or Eo in V/cm in field mode 1
//   distribution blocks, one per case run, the non-converged last one included:
//     NP energies in eV (E14.7), then NP values of f(u) in eV^-3/2 (E12.5), one for every
//     pointStride()-th grid point
//   case table:
//     NC (free), then curves of NC lines of E12.5 each:
//     the case field values (Td, or Eo in V/cm in field mode 1);
//     rateCurveCount(P) rate curves: P forward rates, momentum-transfer rate, net production
//       coefficient;
//     powerCurveCount(P) power curves: P + 1 power shares (%, the last one elastic), storage
//       share;
//     kTransportCurveCount transport curves: mean energy, characteristic energy, diffusion
//       coefficient, second diffusion coefficient, drift velocity (mobility outside field
//       mode 0), second mobility
//   trailer:
//     accuracy, mesh intervals, start temperature (kTrailerValueLines free numbers; the start
//       temperature is negated for an iterative run, as read for a Maxwellian one);
//     NC balance lines of kBalanceFieldCount F7.1 fields in columns 1-7, 8-14 and 15-21 with
//       no separator: energy range (eV), power balance accuracy (%), e-e power share (%); a
//       value too wide for its field is written as asterisks
//
// A run that stops at a non-converged case k announces NF field values but writes k blocks;
// the NC line follows the last block. A run that computed no case leaves the file empty, or
// writes the header alone, or only what follows the case loop (NC = 0 and the three trailer
// values).
#pragma once

#include <array>
#include <string_view>

#include "common/limits.h"

namespace vorn::graph_file {

inline constexpr std::string_view kHeaderLine = "ZOLBEX GRP FILE";

// Header lines before the process names: kHeaderLine through P.
inline constexpr int kFixedHeaderLines = 8;

inline constexpr int kProcessNameWidth = 32;

// Written after the P process names, for the curves of the momentum-transfer rate, the elastic
// power share, the net production coefficient and the storage share.
inline constexpr std::array<std::string_view, 4> kExtraCurveNames = {
    "MOM. TRANSF. TOTAL", "ELAS.+ROT.(FOR MOL.)", "d(ln(Ne/N))/dt", "<u>d(ln(Ne)/dt"};
inline constexpr int kExtraCurveCount = static_cast<int>(kExtraCurveNames.size());

// An Ew.d field: `width` columns, `digits` digits after "0.".
struct ExponentField {
    int width;
    int digits;
};
inline constexpr ExponentField kValueField{12, 5};
inline constexpr ExponentField kEnergyField{14, 7};

// An Fw.d field: `width` columns, `decimals` digits after the point.
struct FixedField {
    int width;
    int decimals;
};
inline constexpr FixedField kBalanceField{7, 1};
inline constexpr int kBalanceFieldCount = 3;

constexpr int rateCurveCount(int processes) { return processes + 2; }
constexpr int powerCurveCount(int processes) { return processes + 2; }
inline constexpr int kTransportCurveCount = 6;

inline constexpr int kTrailerValueLines = 3;

// Every pointStride()-th grid point is written, the first one included, so that a grid of
// any size gives at most kMaxPointsWritten points.
inline constexpr int kMaxPointsWritten = 1001;
constexpr int pointStride(int meshIntervals) {
    return (meshIntervals - 1) / (kMaxPointsWritten - 1) + 1;
}
constexpr int pointCount(int meshIntervals) {
    return meshIntervals / pointStride(meshIntervals) + 1;
}

// The reader accepts everything the writer can write.
static_assert(kMaxPointsWritten <= limits::kMaxGraphPoints);
static_assert(limits::kMaxProcesses <= limits::kMaxGraphProcesses);

// Lines of each section, and of a file whose run finished writing it (a stopped run
// included, with NC < NF).
constexpr long long headerLineCount(int processes, int fieldValues) {
    return kFixedHeaderLines + processes + kExtraCurveCount + fieldValues;
}
constexpr long long distributionBlockLineCount(int points) { return 2LL * points; }
constexpr long long caseTableLineCount(int processes, int cases) {
    const long long curves =
        1 + rateCurveCount(processes) + powerCurveCount(processes) + kTransportCurveCount;
    return 1 + curves * cases;
}
constexpr long long trailerLineCount(int cases) { return kTrailerValueLines + cases; }
constexpr long long fileLineCount(int processes, int fieldValues, int cases, int points) {
    return headerLineCount(processes, fieldValues) + cases * distributionBlockLineCount(points) +
           caseTableLineCount(processes, cases) + trailerLineCount(cases);
}

}  // namespace vorn::graph_file
