// The solver's deck reader: the three card groups of React.tmp copied one by
// one, the reaction cards, the species cards with the gas composition, and the
// process table built from them.
#include "fuzz/fuzz_support.h"
#include "solver/recordio/recordio.h"
#include "solver/src/deck.h"
#include "solver/src/gas_composition.h"
#include "solver/src/reactions.h"
#include "solver/src/run_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vorn::recordio::RecordUnit deck = vorn::recordio::RecordUnit::fromText(
        std::string(vorn::solver::kDeckFileName), vorn::fuzz::asText(data, size));
    vorn::recordio::RecordUnit deckGroup("React.tmp card group");
    // A tape holding only its end card (blanks through column 70, then "-1"), so the process table
    // finds no blocks on it.
    vorn::recordio::RecordUnit workingTape = vorn::recordio::RecordUnit::fromText(
        std::string(vorn::solver::kTapeFileName), std::string(70, ' ') + "-1\n");
    // A fixed gas state and one case, set in slot 1 of the lists, which are counted from 1.
    vorn::solver::RunParameters params;
    params.gasPressure = 760.0;
    params.gasTemperature = 300.0;
    params.fieldList[1] = 10.0;
    params.energyRangeList[1] = 10.0;
    vorn::solver::SpeciesTable species;
    vorn::solver::GasComposition gas;
    vorn::solver::ProcessTable processes;
    vorn::solver::clearProcessTable(processes);
    try {
        // The deck's three groups are copied into deckGroup one at a time. The first group, the
        // tape updates, is not read here.
        vorn::solver::copyInputDeck(deck,
                                    deckGroup);  // tape updates: read by the tape-update target
        vorn::solver::copyInputDeck(deck, deckGroup);
        // The reaction count is kept so the process table can be built after the species are read.
        int cards = vorn::solver::readReactionCards(deckGroup, processes);
        vorn::solver::copyInputDeck(deck, deckGroup);
        // The deck must hold nothing after its third group.
        vorn::solver::expectDeckEnd(deck);
        vorn::solver::readSpeciesGroup(deckGroup, params, species, gas);
        vorn::solver::buildProcessTable(cards, gas, species, workingTape, processes);
    } catch (const vorn::recordio::IoError&) {
        return 0;
    }
    // An accepted deck must give at least one species and one component, and a process count
    // within the table.
    if (species.count < 1 || species.count > vorn::solver::kMaxSpecies)
        vorn::fuzz::fail("species count");
    if (gas.count < 1 || gas.count > vorn::solver::kMaxComponents)
        vorn::fuzz::fail("component count");
    if (processes.count < 0 || processes.count > vorn::solver::kMaxProcesses)
        vorn::fuzz::fail("process count");
    return 0;
}
