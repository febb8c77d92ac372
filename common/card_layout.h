// The card image of the deck (React.tmp), the cross-section tape (Cross.tmp) and
// the data bank's .rc and .crs files: the set-up program writes and counts these
// files and the solver reads them, both by the rules here. A card is a line of 72
// columns, a column being a byte:
//
//   columns  1-70  data
//   columns 71-72  the card code, an integer as I2 ("-1", " 1"; the data bank
//                  and the deck spell the code of a reaction card "+1")
//
// Reaction card: columns 1-53 the reaction text; the set-up program writes the
// rest of the data blank.
// Species card: columns 1-8 the name, 9-18 the amount, 19-28 the energy of the
// state (eV), 29-38 the mass (amu), each E10.3 (three implied decimals when
// written without a point); columns 39-70 are not read.
//
// A code of 1 or more marks a card of the current group; a code below 1 ends the
// group (a deck group, a data-bank section, the tape). A line shorter than 72
// columns reads as if padded with blanks; columns after 72 are not read.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/reaction_text.h"

namespace vorn::card {

inline constexpr std::size_t kDataColumns = 70;
inline constexpr std::size_t kCodeColumns = 2;
inline constexpr std::size_t kWidth = kDataColumns + kCodeColumns;

inline constexpr std::size_t kReactionTextColumns = 53;
inline constexpr std::size_t kSpeciesNameColumns = vorn::reaction_text::kNameLength;
inline constexpr std::size_t kSpeciesFieldColumns = 10;  // amount, energy, mass

inline constexpr int kEndCode = -1;

// What columns 71-72 hold.
enum class CodeKind {
    Blank,       // nothing but blanks, or the line ends before them: the code reads 0
    Number,      // a sign and digits, or digits alone ("+1", " 1", "-1", "12")
    Unreadable,  // anything else ("x1", "+ ", "1-"): the solver refuses the card, the
                 // set-up program's counting reads 0 and so ends the group there
};

struct Code {
    CodeKind kind = CodeKind::Blank;
    int value = 0;  // 0 unless kind is Number
};

// The bytes that count as blanks in the code columns. The solver's field reading
// passes over tabs and carriage returns as well; the set-up program's counting
// takes only the space, so a tab there makes the code unreadable to it.
enum class Blanks { Spaces, SpacesTabsReturns };

// The code of the card `line`; blanks may stand anywhere in the two columns.
Code readCode(std::string_view line, Blanks blanks);

// A code below 1 ends the group: the end card, a blank or an unreadable code (0).
constexpr bool endsGroup(int code) { return code < 1; }

// Code columns blank while the data columns are not: the code was lost (an
// editor that strips trailing blanks, tabs for blanks), the card is not an end.
bool lacksCode(std::string_view line, Blanks blanks);

// The card as written: data cut or blank-padded to 70 columns, the code as I2
// (right-justified; "**" for a code that does not fit in two columns).
std::string image(std::string_view data, int code);

// `text` cut or blank-padded to `width` columns, as a card's fields are.
std::string padded(std::string_view text, std::size_t width);

// The first 72 columns of a line, blank-padded to 72.
std::string fromLine(std::string_view line);

// 70 blanks and "-1": ends a section of the data bank, a deck group, the tape.
const std::string& endCard();

// A data-bank line is an end card when its first 72 columns are exactly the end
// card; columns after 72 are ignored, a shorter line is none.
bool isEndCard(std::string_view line);

// 70 blanks and "+1": the base of every reaction card the set-up program writes.
const std::string& reactionCardTail();

// The reaction-card tail with the text (at most its first 53 columns) laid over
// its first columns.
std::string reactionCard(std::string_view reactionText);

}  // namespace vorn::card
