// The solver's tape reader: process blocks found by their key pairs, tables
// cleaned and interpolated onto a small grid; and the process table taken from
// the tape's blocks (a deck without reaction cards).
#include <vector>

#include "fuzz/fuzz_support.h"
#include "solver/recordio/recordio.h"
#include "solver/src/cross_section.h"
#include "solver/src/reactions.h"
#include "solver/src/run_files.h"

namespace {

constexpr int kMeshIntervals = 40;
constexpr double kEnergyRange = 20.0;
constexpr std::size_t kBlocksSearched = 8;

vorn::solver::SpeciesTable sampleSpecies() {
    vorn::solver::SpeciesTable species;
    const char* names[] = {"N2      ", "LS      ", "AR      ", "LS*     ", "E(-)    "};
    for (const char* name : names) {
        ++species.count;
        species.name[species.count] = name;
        species.amount[species.count] = 1e17;
        species.mass[species.count] = 28.0;
    }
    species.energy[4] = 2.0;
    return species;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Named as the run names its working tape, whose cards keep their Cross.tmp lines.
    vorn::recordio::RecordUnit unit = vorn::recordio::RecordUnit::fromText(
        std::string(vorn::solver::kTapeFileName), vorn::fuzz::asText(data, size));
    vorn::solver::SpeciesTable species = sampleSpecies();
    vorn::solver::ReactionKeyFunction keysOf = [&species](std::string_view text) {
        vorn::solver::ParsedReaction parsed = vorn::solver::parseReaction(text, species);
        return vorn::solver::ReactionKeys{parsed.leftKey, parsed.rightKey};
    };

    std::vector<double> grid(kMeshIntervals + 2, 0.0);
    for (int i = 1; i <= kMeshIntervals + 1; ++i) grid[i] = (i - 1) * kEnergyRange / kMeshIntervals;
    std::vector<double> sigma(kMeshIntervals + 2, 0.0);
    static vorn::solver::CrossSectionScratch scratch;  // reused, as the solver reuses it
    try {
        vorn::solver::CrossSectionTape tape(unit);
        std::vector<vorn::solver::ReactionKeys> wanted;
        for (std::size_t b = 0; b < kBlocksSearched; ++b) {
            const vorn::solver::CrossSectionTape::Block* block = tape.block(b, keysOf);
            if (block == nullptr) break;
            wanted.push_back(block->keys);
        }
        wanted.push_back(
            {2000004, 2000004});  // a process no tape names: the whole tape is searched
        for (vorn::solver::ReactionKeys keys : wanted) {
            double tableEmax = 0.0;
            for (int order : {1, 2}) {
                vorn::solver::readCrossSection(tape, keysOf, keys, grid, kMeshIntervals + 1, order,
                                               sigma, tableEmax, scratch);
                for (int i = 1; i <= kMeshIntervals + 1; ++i) {
                    if (sigma[i] < 0.0) vorn::fuzz::fail("negative cross section on the grid");
                }
            }
        }
    } catch (const vorn::recordio::IoError&) {
    }

    // The same tape as the candidates of the process table.
    vorn::recordio::RecordUnit again = vorn::recordio::RecordUnit::fromText(
        std::string(vorn::solver::kTapeFileName), vorn::fuzz::asText(data, size));
    vorn::solver::SpeciesTable runSpecies = sampleSpecies();
    vorn::solver::GasComposition gas;
    gas.cardSpeciesCount = 4;
    gas.electronIndex = 5;
    vorn::solver::ProcessTable processes;
    vorn::solver::clearProcessTable(processes);
    try {
        vorn::solver::buildProcessTable(0, gas, runSpecies, again, processes);
    } catch (const vorn::recordio::IoError&) {
    }
    if (processes.count < 0 || processes.count > vorn::solver::kMaxProcesses)
        vorn::fuzz::fail("process count");
    return 0;
}
