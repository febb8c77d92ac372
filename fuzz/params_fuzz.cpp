// The solver's parameter-file reader: the read, the compaction and sort of the
// field list and the derived values, on any Param.tmp.
#include "fuzz/fuzz_support.h"
#include "solver/recordio/recordio.h"
#include "solver/src/params.h"
#include "solver/src/run_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorn::recordio::RecordUnit file = vorn::recordio::RecordUnit::fromText(
        std::string(vorn::solver::kParameterFileName), vorn::fuzz::asText(data, size));
    vorn::solver::RunParameters params;
    try {
        vorn::solver::readRunParameters(file, params);
    } catch (const vorn::recordio::IoError&) {
        return 0;  // the run ends with its record-I/O message
    }
    vorn::solver::compactAndSortFieldList(params);
    vorn::solver::deriveRunValues(params);
    if (params.meshIntervals < 2 || params.meshIntervals > vorn::solver::kMaxMeshIntervals) {
        vorn::fuzz::fail("mesh intervals outside 2..20000");
    }
    if (params.meshPoints != params.meshIntervals + 1) vorn::fuzz::fail("mesh points");
    if (!vorn::fieldModeFromNumber(vorn::fieldModeNumber(params.fieldMode)))
        vorn::fuzz::fail("field mode");
    int cases = vorn::solver::caseCount(params);
    if (cases < 0 || cases > vorn::solver::kMaxFieldValues) vorn::fuzz::fail("case count");
    for (int k = 1; k <= cases; ++k) {
        if (!(params.energyRangeList[k] > 0.0)) vorn::fuzz::fail("a case without an energy range");
    }
    return 0;
}
