// How the field of a run is given. The parameter file and the graph-data file
// carry it as its number (0, 1, 2); every program reads and writes it through
// this one mapping.
#pragma once

#include <optional>

namespace vorn {

enum class FieldMode {
    ReducedField = 0,     // E/N in Td
    HighFrequency = 1,    // amplitude Eo in V/cm at a frequency f in MHz
    CrossedMagnetic = 2,  // E/N in Td with a crossed magnetic field H in kGs
};

inline constexpr FieldMode kFieldModes[] = {FieldMode::ReducedField, FieldMode::HighFrequency,
                                            FieldMode::CrossedMagnetic};

// The mode a file's number stands for; nothing for a number that names none.
std::optional<FieldMode> fieldModeFromNumber(long long number);

// The number a file carries for the mode.
constexpr int fieldModeNumber(FieldMode mode) { return static_cast<int>(mode); }

// The numbers of the modes run from the first to the last without a gap.
inline constexpr int kFirstFieldModeNumber = fieldModeNumber(FieldMode::ReducedField);
inline constexpr int kLastFieldModeNumber = fieldModeNumber(FieldMode::CrossedMagnetic);

}  // namespace vorn
