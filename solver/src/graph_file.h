// The graph-data file's writer: the solver's machine-readable result, read line by line by
// the results viewer. Its layout (lines, order, widths, names) is common/graph_file_layout.h.
#pragma once

#include <string>

#include "solver/recordio/recordio.h"
#include "solver/src/case_results.h"
#include "solver/src/run_data.h"

namespace vorn::solver {

// Distribution values below this are written (and kept) as this value.
inline constexpr double kDistributionFloor = 1e-50;

// The gas line: components with a fraction of at least 1e-5, in component order.
// An empty text when none qualifies (the line is still written, so that the
// lines after it stay in place).
std::string graphGasLine(const GasComposition& composition);

// Writes the header. `fieldValueCount` is NF, the number of field values of the
// run (all of them are listed, also when the run stops early).
void writeGraphHeader(const RunParameters& params, const GasComposition& composition,
                      const ProcessTable& processes, int fieldValueCount,
                      recordio::RecordSink& sink);

// Writes the distribution block of the case just solved, converged or not.
// Values of grid.distribution below kDistributionFloor are raised to it in place.
void writeDistributionBlock(CaseGrid& grid, recordio::RecordSink& sink);

// Writes the case table and the trailer after the case loop. `caseCount` is NC,
// the number of the case at which the loop ended (the non-converged one counts).
// The floors and zeroing applied to the momentum-transfer rate, the net
// production coefficient and the shares are stored back into `results`, so the
// summary tables print the adjusted values.
void writeCaseTableAndTrailer(const RunParameters& params, const ProcessTable& processes,
                              int caseCount, CaseResults& results, recordio::RecordSink& sink);

}  // namespace vorn::solver
