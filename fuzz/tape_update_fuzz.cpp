// The solver's tape update: Cross.tmp merged with the tape-update group of the
// deck. Input: the tape, the separator line, then the deck (its first group is
// the update group).
#include "fuzz/fuzz_support.h"
#include "solver/recordio/recordio.h"
#include "solver/src/deck.h"
#include "solver/src/run_files.h"
#include "solver/src/tape_update.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> files = vorn::fuzz::splitFiles(vorn::fuzz::asText(data, size), 2);
    vorn::recordio::RecordUnit tape =
        vorn::recordio::RecordUnit::fromText(std::string(vorn::solver::kTapeFileName), files[0]);
    vorn::recordio::RecordUnit deck =
        vorn::recordio::RecordUnit::fromText(std::string(vorn::solver::kDeckFileName), files[1]);
    vorn::recordio::RecordUnit deckGroup("React.tmp card group");
    vorn::recordio::RecordUnit workingTape("working tape");
    vorn::recordio::RecordUnit replacedKeys("replaced keys");
    vorn::recordio::MemorySink listing;
    try {
        vorn::solver::copyInputDeck(deck, deckGroup);
        vorn::solver::updateCrossSectionTape(tape, workingTape, replacedKeys, deckGroup, listing);
    } catch (const vorn::recordio::IoError&) {
        return 0;
    }
    // Whatever went in, a written working tape ends with its end card.
    if (workingTape.size() > 0 && workingTape.records().back().substr(70) != "-1") {
        vorn::fuzz::fail("working tape without its end card");
    }
    return 0;
}
