// The species table and the gas composition from the deck's species group, whose
// species cards are laid out as common/card_layout.h says.
#pragma once

#include <vector>

#include "solver/recordio/recordio.h"
#include "solver/src/run_data.h"

namespace vorn::solver {

// Reads the species cards from `deckGroup` (until a code below 1) into the
// cleared `species` table; picks up to 15 gas components; fixes the gas density
// N (from pressure and temperature when the amounts are relative, their sum at
// most 1e8; the sum itself otherwise) and scales relative amounts to
// densities; derives E/N from the amplitudes in mode 1; sets the electron
// density from an electron card; appends the electron as the last entry.
//
// A card with a negative amount or mass (the electron card's amount aside), a
// deck whose cards give no positive amount (saying so when only R-prefixed,
// rotational species have one), or a table with no room left for the electron
// throws recordio::IoError: the run cannot go on with it.
void readSpeciesGroup(recordio::RecordUnit& deckGroup, RunParameters& params, SpeciesTable& species,
                      GasComposition& gas);

// The components the gas lines of the outputs name: those with a fraction of at
// least 1e-5 (in single precision), in component order.
std::vector<int> listedComponents(const GasComposition& gas);

}  // namespace vorn::solver
