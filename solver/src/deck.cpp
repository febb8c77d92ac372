/*
 * Copies the deck's next card group, up to and including its end card, into the deck-group unit.
 * The unit is rewound before the copy and again after it, so the reading stage starts at the
 * group's first card.
 */
#include "solver/src/deck.h"

#include "solver/src/cards.h"

namespace vorn::solver {

void copyInputDeck(recordio::RecordUnit& deck, recordio::RecordUnit& deckGroup) {
    deckGroup.rewind();
    while (true) {
        Card card = readCard(deck);
        if (card.lacksCode()) throw recordio::IoError(missingCodeMessage(deck, "card"));
        writeCard(deckGroup, card.data, card.code, card.origin);
        if (card.endsGroup()) break;
    }
    deckGroup.rewind();
}

void expectDeckEnd(recordio::RecordUnit& deck) {
    expectBlankLinesToTheEnd(deck, "the species group");
}

}  // namespace vorn::solver
