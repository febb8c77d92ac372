// The parameter file (Param.tmp) that the set-up program writes and the solver
// reads. The set-up program writes one item per line, so an item's line number is
// fixed and the solver's messages name it ("Param.tmp, line 47" is the pressure):
//
//   line  1      the header text, not checked by the solver
//   line  2      field mode (integer: 0 E/N, 1 high frequency, 2 magnetic field)
//   line  3      f, MHz
//   line  4      H, kGs
//   lines 5-25   the 21 E/N, Td
//   lines 26-46  the 21 Eo, V/cm
//   line  47     gas pressure, Torr
//   line  48     gas temperature, K
//   line  49     electron density, cm-3
//   lines 50-70  the 21 energy ranges, eV
//   line  71     start temperature, K
//   line  72     accuracy
//   line  73     mesh intervals (integer)
//   line  74     an integer that is not used
//   line  75     a real that is not used
//   line  76     maximum iterations (integer; -1 for a Maxwellian distribution)
//   line  77     the graph-data file name, as it stands (its first 200 bytes are read)
//   line  78     the listing file name, the same way
//   line  79     output mode (integer: 0 brief, 1 full)
//
// Lines 2-76 are read as one list-directed read of 75 numbers, so the solver also
// takes them spread over fewer lines; lines 77-79 follow the line the last of them
// ends on.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/limits.h"

namespace vorn::param_file {

inline constexpr std::string_view kHeader = "ZOLBEX PARAMETER FILE";

inline constexpr int kHeaderLine = 1;
inline constexpr int kFieldModeLine = 2;
inline constexpr int kFrequencyLine = 3;
inline constexpr int kMagneticFieldLine = 4;
inline constexpr int kFirstFieldValueLine = 5;                                              // E/N
inline constexpr int kFirstAmplitudeLine = kFirstFieldValueLine + limits::kMaxFieldValues;  // Eo
inline constexpr int kPressureLine = kFirstAmplitudeLine + limits::kMaxFieldValues;
inline constexpr int kGasTemperatureLine = kPressureLine + 1;
inline constexpr int kElectronDensityLine = kGasTemperatureLine + 1;
inline constexpr int kFirstEnergyRangeLine = kElectronDensityLine + 1;
inline constexpr int kStartTemperatureLine = kFirstEnergyRangeLine + limits::kMaxFieldValues;
inline constexpr int kAccuracyLine = kStartTemperatureLine + 1;
inline constexpr int kMeshIntervalsLine = kAccuracyLine + 1;
inline constexpr int kUnusedIntegerLine = kMeshIntervalsLine + 1;
inline constexpr int kUnusedRealLine = kUnusedIntegerLine + 1;
inline constexpr int kMaxIterationsLine = kUnusedRealLine + 1;
inline constexpr int kGraphFileNameLine = kMaxIterationsLine + 1;
inline constexpr int kListingFileNameLine = kGraphFileNameLine + 1;
inline constexpr int kOutputModeLine = kListingFileNameLine + 1;
inline constexpr int kLineCount = kOutputModeLine;

// The numbers of the list-directed read: lines kFirstNumberLine..kLastNumberLine.
inline constexpr int kFirstNumberLine = kFieldModeLine;
inline constexpr int kLastNumberLine = kMaxIterationsLine;
inline constexpr int kNumberCount = kLastNumberLine - kFirstNumberLine + 1;

// Whether the number on `line` is an integer; the others are reals.
constexpr bool isIntegerLine(int line) {
    return line == kFieldModeLine || line == kMeshIntervalsLine || line == kUnusedIntegerLine ||
           line == kMaxIterationsLine;
}

// The kinds of the numbers in file order, one letter each: 'i' integer, 'r' real.
inline std::string numberKinds() {
    std::string kinds;
    for (int line = kFirstNumberLine; line <= kLastNumberLine; ++line) {
        kinds += isIntegerLine(line) ? 'i' : 'r';
    }
    return kinds;
}

// Position of the number of `line` in the list-directed read (0 for line 2).
constexpr std::size_t numberIndex(int line) {
    return static_cast<std::size_t>(line - kFirstNumberLine);
}

}  // namespace vorn::param_file
