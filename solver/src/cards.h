// Card images of the deck, the tape and the solver's scratch units, read from
// and written to record units. The layout and the rules of the code columns are
// those of common/card_layout.h; in the code columns the solver, like its field
// reading, takes tabs and carriage returns for blanks.
#pragma once

#include <string>
#include <string_view>

#include "common/card_layout.h"
#include "solver/recordio/recordio.h"

namespace vorn::solver {

struct Card {
    std::string data;  // exactly 70 characters (a short line is padded with blanks)
    int code = 0;
    // Data without a code: a card whose code was lost (an editor that strips
    // trailing blanks, tabs for blanks), not a card that ends its group.
    bool codeLost = false;
    recordio::RecordOrigin origin;  // the input line the card came from

    bool endsGroup() const { return card::endsGroup(code); }
    // Whether the first `columns` data columns are all blank.
    bool blankUpTo(std::size_t columns) const;
    bool lacksCode() const { return codeLost; }
};

// Every line of the deck and of the tape is one card image of text, blanks and
// tabs. A control byte (below 32, the tab excepted) anywhere on a line means the
// card is damaged: a carriage return without its line feed joins two cards into
// one line, a NUL cuts a name. Throws recordio::IoError naming the file, the
// line and the column of the first such byte; the run refuses the file before
// it reads or deletes anything.
void expectIntactCards(const recordio::RecordUnit& unit);

// After the card that ends it, a card file holds nothing but blank lines (blanks,
// tabs, carriage returns). Reads `unit` to its end; any other line throws
// recordio::IoError "<file>, line <n>: card after the end of <what>".
void expectBlankLinesToTheEnd(recordio::RecordUnit& unit, std::string_view what);

// Reads the next card; a code that is not an integer or the end of the unit
// throws recordio::IoError naming the unit.
Card readCard(recordio::RecordUnit& unit);

// "React.tmp, line 5: card without a code in columns 71-72".
std::string missingCodeMessage(const recordio::RecordUnit& unit, const char* card);

// Readers of process blocks (the tape, the tape-update group, the working
// tape). Their failures name the file and line a user finds, and what is
// missing, instead of an end of file inside some read.
//
// The next card where a process header or the end card is due. The end of the
// unit, or a header whose code columns are blank while its data columns are
// not, throws recordio::IoError.
Card readHeaderCard(recordio::RecordUnit& unit);
// Throws recordio::IoError when `unit` ends where a header or the end card is due.
void expectHeaderCard(const recordio::RecordUnit& unit);
// Throws recordio::IoError when `unit` ends inside the block whose header came
// from `header`.
void expectBlockCard(const recordio::RecordUnit& unit, const recordio::RecordOrigin& header);

// Writes a card to a scratch unit, keeping the line it came from for messages.
void writeCard(recordio::RecordUnit& unit, std::string_view data, int code,
               recordio::RecordOrigin origin = {});
// Copies the next record of `source` to `target` as it stands.
void copyRecord(recordio::RecordUnit& source, recordio::RecordUnit& target);

using card::padded;

// A species name for an A field of the outputs: names are blank-padded words,
// and a shorter one is padded to 8 here so that the field shows it left-aligned.
inline std::string padded8(std::string_view name) { return padded(name, 8); }

}  // namespace vorn::solver
