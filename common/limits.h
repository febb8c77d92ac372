// Every size and limit the three programs must agree on. The solver holds its run
// data in tables of these sizes, the set-up program refuses a calculation that
// would not fit them, and the viewer reads what the solver can write.
#pragma once

#include <cstddef>

namespace vorn::limits {

inline constexpr int kMaxSpecies = 250;     // distinct species names, the electron included
inline constexpr int kMaxComponents = 15;   // gas components of a mixture
inline constexpr int kMaxProcesses = 206;   // reaction cards of the deck that are kept
inline constexpr int kMaxFieldValues = 21;  // field values (and cases) of one run
inline constexpr int kMaxMeshIntervals = 20000;
inline constexpr int kMinMeshIntervals = 100;  // the smallest grid the set-up program offers
inline constexpr int kMaxGases = 100;          // gases of a data bank's gas list
// Bytes of an output name in the parameter file (its graph-data and listing lines).
inline constexpr std::size_t kMaxOutputNameBytes = 200;
// What the viewer accepts in a graph-data file, at least what the solver writes (kMaxProcesses
// processes, graph_file::kMaxPointsWritten points per distribution block).
inline constexpr int kMaxGraphProcesses = 250;  // with the 4 extra curve names, 254 name slots
inline constexpr int kMaxGraphPoints = 2001;    // points of one distribution block

}  // namespace vorn::limits
