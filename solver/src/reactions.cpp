/*
 * Turns reaction texts into species indices and side keys, stores the deck's reaction cards, and
 * builds a run's process table from those cards or from the working tape. Parsing enters each
 * unknown species into the species table, so the table grows as texts are read. buildProcessTable
 * drops a candidate when both sides have equal keys, when it names no species from the species
 * cards, when neither side is one species plus the electron, or when both partner densities are 0.
 * Each kept entry stores its threshold, type, densities and keys, and the entry after the last
 * holds the momentum-transfer pseudo-process.
 */
#include "solver/src/reactions.h"

#include "common/reaction_text.h"
#include "solver/src/cards.h"

namespace vorn::solver {
namespace {

// A linear search over entries 1..count returns the existing index, so each name maps to one
// index. A new entry starts with amount 0, which gives a process whose only partner it is a
// density sum of 0.
int findOrAddSpecies(const std::string& name, SpeciesTable& species) {
    for (int i = 1; i <= species.count; ++i) {
        if (species.name[i] == name) return i;
    }
    if (species.count >= kMaxSpecies) {
        throw recordio::IoError("species table full (" + std::to_string(kMaxSpecies) +
                                " entries): cannot enter " + recordio::quoted(name) +
                                " from a reaction text");
    }
    int i = ++species.count;
    species.name[i] = name;
    species.amount[i] = 0.0;
    species.energy[i] = 0.0;
    species.mass[i] = 0.0;
    return i;
}

}  // namespace

// Example: indices {1,3,0,0,0} give sum 4 and squares 10, so the key is 4000010. Empty and photon
// slots are 0 and add nothing, so slot order does not change the key.
long long sideKey(const std::array<int, kSlotsPerSide>& indices) {
    long long sum = 0;
    long long squares = 0;
    for (int index : indices) {
        sum += index;
        squares += static_cast<long long>(index) * index;
    }
    return 1000000LL * sum + squares;
}

ParsedReaction parseReaction(std::string_view text, SpeciesTable& species) {
    ParsedReaction result;
    for (auto& side : result.name) side.fill(std::string(kSpeciesNameLength, ' '));
    vorn::reaction_text::forEachName(text, [&](int side, int slot, std::string name) {
        result.index[side][slot] =
            name == vorn::reaction_text::kPhotonName ? 0 : findOrAddSpecies(name, species);
        result.name[side][slot] = std::move(name);
    });
    result.leftKey = sideKey(result.index[0]);
    result.rightKey = sideKey(result.index[1]);
    return result;
}

void clearProcessTable(ProcessTable& processes) {
    // Value-initialises the whole table before the deck slots are blanked, so no entry from an
    // earlier run survives.
    processes = ProcessTable{};
    for (std::string& slot : processes.deckCards) slot.assign(card::kDataColumns, ' ');
}

// Reads on up to the card that ends the group even after kMaxProcesses are stored, so the unit is
// left past the group. The returned count is also the highest slot filled.
int readReactionCards(recordio::RecordUnit& deckGroup, ProcessTable& processes) {
    int stored = 0;
    while (true) {
        Card card = readCard(deckGroup);
        if (card.endsGroup()) return stored;
        if (stored < kMaxProcesses) {
            processes.deckCards[++stored] = card.data;
            processes.deckCardOrigins[stored] = card.origin;
        }
    }
}

namespace {

// What the walk of one side's slots finds.
struct SideWalk {
    int species = 0;
    int electrons = 0;
    int heavy = 0;  // last species that is not the electron
    // A side qualifies only when it holds exactly two species and one of them is the electron, as
    // in "X + E(-)"; the other one is then `heavy`.
    bool qualifies() const { return species == 2 && electrons == 1; }
};

// Walks the slots up to the first empty one; adds each species' energy to
// `energySum` with the side's sign (one running sum over both sides).
SideWalk walkSide(const std::array<int, kSlotsPerSide>& slots, int electronIndex,
                  const SpeciesTable& species, double sign, double& energySum) {
    SideWalk walk;
    for (int index : slots) {
        // The walk stops at the first 0, so a photon ends it as well as an empty slot, and species
        // after it are not counted.
        if (index == 0) break;
        ++walk.species;
        // Left species subtract and right species add, so after both sides energySum is the
        // products' energy minus the reactants'. This becomes the stored threshold.
        if (sign < 0) {
            energySum -= species.energy[index];
        } else {
            energySum += species.energy[index];
        }
        if (index == electronIndex) {
            ++walk.electrons;
        } else {
            walk.heavy = index;
        }
    }
    return walk;
}

// Species 1..cardSpeciesCount are the ones entered from the species cards; names added only by
// reaction texts have higher indices.
bool namesCardSpecies(const ParsedReaction& parsed, int cardSpeciesCount) {
    for (const auto& side : parsed.index) {
        for (int index : side) {
            if (index >= 1 && index <= cardSpeciesCount) return true;
        }
    }
    return false;
}

// Next tape block as a candidate: its header card; the rest of the block
// (reference card, then cards through the first with columns 1-8 blank) is
// skipped. False at a header whose code is below 1.
bool nextTapeCandidate(recordio::RecordUnit& tape, Card& header) {
    header = readHeaderCard(tape);
    if (header.endsGroup()) return false;
    expectBlockCard(tape, header.origin);
    tape.read();  // reference card
    // Reads at least one card after the reference card and stops after the first card whose
    // columns 1-8 are blank.
    do {
        expectBlockCard(tape, header.origin);
    } while (!readCard(tape).blankUpTo(8));
    return true;
}

}  // namespace

void buildProcessTable(int cardsStored, const GasComposition& gas, SpeciesTable& species,
                       recordio::RecordUnit& workingTape, ProcessTable& processes) {
    for (int n = 1; n <= kMaxProcesses; ++n) {
        processes.threshold[n] = 0.0;
        processes.targetDensity[n] = 0.0;
        processes.productDensity[n] = 0.0;
    }
    const bool fromDeck = cardsStored > 0;
    int kept = 0;
    int deckSlot = 0;
    while (true) {
        Card candidate;
        int slot = 0;
        if (fromDeck) {
            // Deck mode visits every slot, including blank ones past cardsStored. A blank slot
            // gives two equal keys and is skipped at the key test.
            if (deckSlot == kMaxProcesses) break;
            slot = ++deckSlot;
            candidate.data = processes.deckCards[slot];
            candidate.origin = processes.deckCardOrigins[slot];
        } else {
            if (!nextTapeCandidate(workingTape, candidate)) break;
            // On the tape, the slot is the position the entry will take, so deck slots are filled
            // from 1 upward and `source` equals the entry number.
            slot = kept + 1;
        }
        // Tested after a candidate is fetched, so in tape mode one block past the limit is read
        // before the loop stops.
        if (kept == kMaxProcesses) break;

        const std::string& text = candidate.data;
        ParsedReaction parsed =
            recordio::atOrigin(candidate.origin, [&] { return parseReaction(text, species); });
        // Equal keys mean both sides give the same index sum and sum of squares, which includes a
        // text that names no species at all.
        if (parsed.leftKey == parsed.rightKey) continue;
        if (!namesCardSpecies(parsed, gas.cardSpeciesCount)) continue;
        double energySum = 0.0;
        SideWalk left = walkSide(parsed.index[0], gas.electronIndex, species, -1.0, energySum);
        SideWalk right = walkSide(parsed.index[1], gas.electronIndex, species, +1.0, energySum);
        // Example: "N2 + E(-) ^ N2(A) + E(-)" qualifies on both sides, so target is the amount of
        // N2 and product is the amount of N2(A).
        if (!left.qualifies() && !right.qualifies()) continue;
        double target = left.qualifies() ? species.amount[left.heavy] : 0.0;
        double product = right.qualifies() ? species.amount[right.heavy] : 0.0;
        if (target + product == 0.0) continue;

        int n = ++kept;
        processes.targetDensity[n] = target;
        processes.productDensity[n] = product;
        processes.threshold[n] = energySum;
        // The type is the change in electron count. Example: one electron on the left and two on
        // the right give 1.
        processes.type[n] = right.electrons - left.electrons;
        processes.name[n] = padded(text, kProcessNameLength);
        processes.source[n] = slot;
        processes.deckCards[slot].replace(0, kReactionTextLength,
                                          padded(text, kReactionTextLength));
        processes.leftKey[n] = parsed.leftKey;
        processes.rightKey[n] = parsed.rightKey;
    }
    processes.count = kept;
    // Rewound in both modes, so the next reader starts the tape from its beginning.
    workingTape.rewind();
    // Written even when no process was kept, in which case it lands at entry 1.
    processes.name[kept + 1] = padded("MOMENTUM TRANSFER COLLISIONS", kProcessNameLength);
}

}  // namespace vorn::solver
