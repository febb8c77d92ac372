/*
 * Reads the species card group into the species table and derives the gas mixture from it. The
 * electron card only sets the electron density. An R-prefixed name enters a rotational species,
 * whose amount is then taken from the molecule it names. Up to kMaxComponents species with the
 * largest amounts become the gas components, with fractions of the summed card amounts. Relative
 * amounts are then scaled to densities from pressure and temperature, the high-frequency field
 * list is filled, and the electron is appended as the last species.
 */
#include "solver/src/gas_composition.h"

#include <cstdio>
#include <vector>

#include "common/card_layout.h"
#include "common/reaction_text.h"
#include "solver/src/cards.h"
#include "solver/src/physical_constants.h"

namespace vorn::solver {
namespace {

// Single-precision constants of the original, widened to double.
constexpr double kComponentFloor = 9.999999747378752e-06;
constexpr double kE16 = 10000000272564224.0;
constexpr double kSqrt2 = 1.4142135381698608;
// A sum of amounts at or below this is taken as relative and rescaled to a density from pressure
// and temperature. A larger sum is taken to be densities already.
constexpr double kRelativeAmountLimit = 1e8;

// Names must match exactly, padding included. A result of 0 means absent, since the table is
// indexed from 1.
int findSpecies(const SpeciesTable& species, const std::string& name) {
    for (int i = 1; i <= species.count; ++i) {
        if (species.name[i] == name) return i;
    }
    return 0;
}

// The name as a message quotes it, without its padding.
std::string quotedName(const std::string& name) {
    // Example: 'N2' followed by six blanks is quoted as N2. An all-blank name gives npos and is
    // quoted as empty.
    const std::size_t end = name.find_last_not_of(' ');
    return recordio::quoted(name.substr(0, end == std::string::npos ? 0 : end + 1));
}

std::string shortNumber(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// No gas has a negative amount or mass; the electron card's amount is the
// electron density, whose negative values become 0 later.
void checkCardValues(const recordio::RecordUnit& deckGroup, const std::string& name, double amount,
                     double mass) {
    // The amount is checked first, so a card with both values negative reports its amount.
    for (auto [what, value] : {std::pair{"amount", amount}, std::pair{"mass", mass}}) {
        if (value < 0.0) {
            throw recordio::IoError(deckGroup.where() + ": the " + what + " of species " +
                                    quotedName(name) + " is negative (" + shortNumber(value) + ")");
        }
    }
}

// `cardLine[i]` is where the card that entered species i was read.
void readCards(recordio::RecordUnit& deckGroup, RunParameters& params, SpeciesTable& species,
               std::vector<std::string>& cardLine) {
    // The species card: name, amount, energy and mass, the rest of the data skipped, code.
    static_assert(card::kSpeciesNameColumns == 8 && card::kSpeciesFieldColumns == 10 &&
                  8 + 3 * 10 + 32 == card::kDataColumns && card::kCodeColumns == 2);
    // The fields come back as f[0] name, f[1..3] amount, energy and mass, and f[4] code.
    static const recordio::Format speciesCard("A8,3E10.3,32X,I2");
    while (true) {
        std::vector<recordio::Value> f = deckGroup.read(speciesCard);
        // The end card is recognised before any field is used, so its data are ignored.
        if (card::endsGroup(static_cast<int>(std::get<long long>(f[4])))) return;
        const std::string& name = std::get<std::string>(f[0]);
        double amount = std::get<double>(f[1]);
        double energy = std::get<double>(f[2]);
        double mass = std::get<double>(f[3]);
        if (!vorn::reaction_text::isElectronName(name))
            checkCardValues(deckGroup, name, amount, mass);
        // This check comes before the electron test, so once the table is full even the electron
        // card is only validated. readSpeciesGroup then throws because no slot is left.
        if (species.count >= kMaxSpecies) continue;  // a full table ignores further cards
        if (vorn::reaction_text::isElectronName(name)) {
            params.electronDensity = amount;
            continue;
        }
        int i = findSpecies(species, name);
        // A repeated name reuses its entry: the later card's energy, amount and mass overwrite the
        // earlier ones, while cardLine keeps the line of the card that entered it.
        if (i == 0) {
            i = ++species.count;
            species.name[i] = name;
            cardLine.resize(static_cast<std::size_t>(i) + 1);
            cardLine[static_cast<std::size_t>(i)] = deckGroup.where();
            // A new R-prefixed species keeps its card values in the rotational fields and enters
            // with amount 0, so it adds nothing to the sum of amounts.
            if (name[0] == 'R') {
                species.isRotational[i] = 1;
                species.rotationalEnergy[i] = energy;
                species.rotationalAmount[i] = amount;
                species.rotationalMass[i] = mass;
                amount = 0.0;
            }
        }
        species.energy[i] = energy;
        species.amount[i] = amount;
        species.mass[i] = mass;
    }
}

// An R-prefixed species carries the amount of the molecule its name names.
void linkRotationalAmounts(SpeciesTable& species) {
    for (int i = 1; i <= species.count; ++i) {
        if (species.name[i][0] != 'R') continue;
        // Dropping the R and adding one blank keeps the name eight columns long: 'RN2' with five
        // blanks looks for 'N2' with six.
        std::string molecule = species.name[i].substr(1) + " ";
        for (int j = 1; j <= species.count; ++j) {
            if (species.name[j] == molecule) species.rotationalAmount[i] = species.amount[j];
        }
    }
}

void chooseComponents(const SpeciesTable& species, double sum, GasComposition& gas,
                      const std::string& file, const std::vector<std::string>& cardLine) {
    std::array<bool, kMaxSpecies + 1> chosen{};
    gas.count = 0;
    // Each round takes the unchosen species with the largest amount plus rotational amount. Ties
    // keep the lower index, because the test is strict.
    for (int round = 1; round <= kMaxComponents; ++round) {
        double best = 0.0;
        int pick = 0;
        for (int i = 1; i <= species.count; ++i) {
            double v = species.amount[i] + species.rotationalAmount[i];
            if (!chosen[i] && v > best) {
                best = v;
                pick = i;
            }
        }
        // Round 1 has no floor. Later rounds stop once the best value is below kComponentFloor, so
        // fewer than kMaxComponents components can result.
        if (round >= 2 && best < kComponentFloor) break;
        // Both throws can happen only in round 1. Later rounds either break or find a positive
        // best, and the sum was already checked in round 1.
        if (pick != 0 && sum <= 0.0) {
            // Only R-prefixed species have an amount: each counts as the rotational
            // part of the molecule its name names, and no gas remains.
            const auto line = static_cast<std::size_t>(pick);
            throw recordio::IoError(
                (line < cardLine.size() ? cardLine[line] : file) + ": species " +
                quotedName(species.name[pick]) +
                " is read as a rotational species (its name begins with R), whose amount gives no "
                "gas of its own; no species card gives a positive amount to a species that is not "
                "rotational");
        }
        if (pick == 0 || sum <= 0.0) {
            throw recordio::IoError(file + ": no species card gives a positive amount");
        }
        chosen[pick] = true;
        int c = ++gas.count;
        gas.species[c] = pick;
        gas.name[c] = species.name[pick];
        // Fractions divide by the sum of all card amounts. Example: amounts 78, 21 and 1 give the
        // first component 0.78.
        gas.fraction[c] = species.amount[pick] / sum;
        gas.rotationalFraction[c] = species.rotationalAmount[pick] / sum;
        gas.mass[c] = species.mass[pick];
        gas.isRotational[c] = species.isRotational[pick];
        gas.rotationalEnergy[c] = species.rotationalEnergy[pick];
        gas.rotationalMass[c] = species.rotationalMass[pick];
    }
}

}  // namespace

void readSpeciesGroup(recordio::RecordUnit& deckGroup, RunParameters& params, SpeciesTable& species,
                      GasComposition& gas) {
    std::vector<std::string> cardLine;
    readCards(deckGroup, params, species, cardLine);
    // A failure of the group as a whole names the lines the group spans.
    const recordio::RecordOrigin& first = deckGroup.origin(1);
    const recordio::RecordOrigin& last = deckGroup.origin();
    const std::string file = first.known() && last.known()
                                 ? *first.file + ", lines " + std::to_string(first.line) + "-" +
                                       std::to_string(last.line) + " (species cards)"
                                 : "React.tmp (species cards)";
    linkRotationalAmounts(species);

    double sum = 0.0;
    for (int i = 1; i <= species.count; ++i) sum += species.amount[i];
    chooseComponents(species, sum, gas, file, cardLine);

    double density = sum;
    // sum is positive here, because chooseComponents throws otherwise. Example: amounts 78, 21 and
    // 1 become 0.78, 0.21 and 0.01 of the density.
    if (sum <= kRelativeAmountLimit) {
        density = params.gasPressure * kLoschmidtTorr / params.gasTemperature;
        for (int i = 1; i <= species.count; ++i) species.amount[i] *= density / sum;
    }
    gas.gasDensity = density;
    // The high-frequency cases run on the effective (root-mean-square) E/N of the
    // amplitudes, also when the amounts are densities already.
    if (params.fieldMode == FieldMode::HighFrequency) {
        for (int i = 1; i <= kMaxFieldValues; ++i) {
            // Every entry of the list is converted, whether used or not, from the amplitude
            // divided by the gas density.
            params.fieldList[i] = params.amplitudeList[i] / density * kE16 / kSqrt2;
        }
    }
    if (params.electronDensity <= 0.0) params.electronDensity = 0.0;

    if (species.count >= kMaxSpecies) {
        throw recordio::IoError(file + ": " + std::to_string(species.count) +
                                " species fill the table; no room is left for the electron");
    }
    // The electron takes the slot after the card species. cardSpeciesCount keeps the count without
    // it, and electronIndex points to it.
    gas.cardSpeciesCount = species.count;
    int e = ++species.count;
    species.name[e] = vorn::reaction_text::kElectronName;
    species.energy[e] = 0.0;
    gas.electronIndex = e;
}

// Returns the 1-based component indices, in order, whose fraction reaches the floor; the
// rotational fraction is not considered. Example: a fraction of 5e-6 is left out.
std::vector<int> listedComponents(const GasComposition& gas) {
    constexpr double kListedFraction = 9.999999747378752e-06;  // 1e-5 in single precision
    std::vector<int> listed;
    for (int c = 1; c <= gas.count; ++c) {
        if (gas.fraction[c] >= kListedFraction) listed.push_back(c);
    }
    return listed;
}

}  // namespace vorn::solver
