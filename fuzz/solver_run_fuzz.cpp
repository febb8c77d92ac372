// A whole solver run on three fuzzed input files in a temporary folder.
// Input: Param.tmp, the separator line, React.tmp, the separator line, Cross.tmp.
//
// So that one input takes milliseconds, the harness caps the work the
// parameter file asks for (grid intervals, iterations, number of cases): a file
// over a cap is written again with the capped values. The outputs stay in
// memory: the names in a fuzzed parameter file may point anywhere.
#include <algorithm>
#include <memory>

#include "common/param_file.h"
#include "fuzz/fuzz_support.h"
#include "solver/recordio/recordio.h"
#include "solver/src/params.h"
#include "solver/src/run_driver.h"
#include "solver/src/run_files.h"

namespace {

constexpr int kMeshCap = 100;
constexpr int kIterationCap = 60;
constexpr int kCaseCap = 3;

class FolderInputsMemoryOutputs : public vorn::solver::DirectoryRunFiles {
public:
    using DirectoryRunFiles::DirectoryRunFiles;
    std::unique_ptr<vorn::recordio::RecordSink> createOutput(const std::string&) override {
        return std::make_unique<vorn::recordio::MemorySink>();
    }
};

std::string line(const vorn::recordio::Value& value) {
    if (const long long* i = std::get_if<long long>(&value))
        return vorn::recordio::listDirected(*i) + "\n";
    return vorn::recordio::listDirected(std::get<double>(value)) + "\n";
}

// The parameter file with the harness caps applied, or the file itself when it
// is within them (or unreadable: the run then fails the same way).
std::string cappedParameterFile(const std::string& text) {
    vorn::recordio::RecordUnit unit =
        vorn::recordio::RecordUnit::fromText(std::string(vorn::solver::kParameterFileName), text);
    vorn::solver::RunParameters p;
    try {
        vorn::solver::readRunParameters(unit, p);
    } catch (const vorn::recordio::IoError&) {
        return text;
    }
    int nonZero = 0;
    for (int i = 1; i <= vorn::solver::kMaxFieldValues; ++i) {
        if (p.fieldList[i] != 0.0 || p.amplitudeList[i] != 0.0) ++nonZero;
    }
    if (p.meshIntervals <= kMeshCap && p.maxIterations <= kIterationCap && nonZero <= kCaseCap) {
        return text;
    }
    int kept = 0;
    for (int i = 1; i <= vorn::solver::kMaxFieldValues; ++i) {
        if (p.fieldList[i] == 0.0 && p.amplitudeList[i] == 0.0) continue;
        if (++kept > kCaseCap) p.fieldList[i] = p.amplitudeList[i] = 0.0;
    }
    std::string out = std::string(vorn::param_file::kHeader) + "\n";
    out += line(static_cast<long long>(vorn::fieldModeNumber(p.fieldMode)));
    out += line(p.frequencyOmega);
    out += line(p.magneticField);
    for (int i = 1; i <= vorn::solver::kMaxFieldValues; ++i) out += line(p.fieldList[i]);
    for (int i = 1; i <= vorn::solver::kMaxFieldValues; ++i) out += line(p.amplitudeList[i]);
    out += line(p.gasPressure);
    out += line(p.gasTemperature);
    out += line(p.electronDensity);
    for (int i = 1; i <= vorn::solver::kMaxFieldValues; ++i) out += line(p.energyRangeList[i]);
    out += line(p.startTemperatureAsRead);
    out += line(p.accuracy);
    out += line(static_cast<long long>(std::min(p.meshIntervals, kMeshCap)));
    out += line(0LL);
    out += line(0.0);
    out += line(static_cast<long long>(std::min(p.maxIterations, kIterationCap)));
    out += p.graphFileName + "\n" + p.listingFileName + "\n";
    out += line(static_cast<long long>(p.outputMode));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const vorn::fuzz::TempFolder folder;
    std::vector<std::string> files = vorn::fuzz::splitFiles(vorn::fuzz::asText(data, size), 3);
    folder.clear();
    folder.write("Param.tmp", cappedParameterFile(files[0]));
    folder.write("React.tmp", files[1]);
    folder.write("Cross.tmp", files[2]);
    FolderInputsMemoryOutputs runFiles(folder.path());
    const auto exists = [&](const char* name) {
        return std::filesystem::exists(folder.path() / name);
    };
    vorn::solver::RunOutcome outcome;
    try {
        outcome = vorn::solver::runSolver(runFiles);
    } catch (const vorn::recordio::IoError& error) {
        // A record-I/O failure ends the run with its message (nothing else may
        // escape); the deck and the tape stay for the user.
        if (!exists("React.tmp") || !exists("Cross.tmp"))
            vorn::fuzz::fail("a failed run lost an input file");
        // A damaged card file, or one with cards after the tape's end, is refused
        // when it is read, before the parameter file goes.
        const std::string_view message = error.what();
        const bool cardFileRefused =
            message.find(": damaged card: ") != std::string_view::npos ||
            message.find(": card after the end of the tape") != std::string_view::npos;
        if (cardFileRefused && !exists("Param.tmp"))
            vorn::fuzz::fail("a refused card file cost the parameter file");
        return 0;
    }
    if (exists("Param.tmp")) vorn::fuzz::fail("a finished run left the parameter file");
    // A run that computed no case keeps the deck and the tape; one that computed
    // a case deletes both.
    const bool kept = outcome.casesRun == 0;
    if (exists("React.tmp") != kept || exists("Cross.tmp") != kept) {
        vorn::fuzz::fail(kept ? "a run that computed no case lost an input file"
                              : "a finished run left an input file");
    }
    return 0;
}
