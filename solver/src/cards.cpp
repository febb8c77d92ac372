/*
 * Reads, checks and writes cards, which are records of data columns followed by code columns.
 * readCard reads through a cached A/I format, so a code that is not an integer fails with a
 * message naming the line. It then takes the code again from the raw record, treating tabs and
 * returns as blanks. The expect* checks run before or after reads to turn a plain end of file,
 * stray bytes or extra cards into specific IoError messages. Written and copied cards carry an
 * origin, so later messages still point at input lines.
 */
#include "solver/src/cards.h"

namespace vorn::solver {

// All-blank data gives npos, which is at least any column count, so it counts as blank.
bool Card::blankUpTo(std::size_t columns) const { return data.find_first_not_of(' ') >= columns; }

namespace {

constexpr card::Blanks kCodeBlanks = card::Blanks::SpacesTabsReturns;

// The card as a record of an A field and an I field: the record read refuses a
// code that is not an integer with its conversion message, naming the line.
const recordio::Format& cardFormat() {
    // Built once, on the first call, from the card column constants.
    static const recordio::Format format("A" + std::to_string(card::kDataColumns) + ",I" +
                                         std::to_string(card::kCodeColumns));
    return format;
}

}  // namespace

Card readCard(recordio::RecordUnit& unit) {
    std::vector<recordio::Value> fields = unit.read(cardFormat());
    // position() - 1 is the index of the record just read; the raw text is needed for the code
    // columns.
    const std::string& record = unit.records()[unit.position() - 1];
    Card card;
    card.data = std::get<std::string>(fields[0]);
    card.code = card::readCode(record, kCodeBlanks).value;
    card.codeLost = card::lacksCode(record, kCodeBlanks);
    card.origin = unit.origin();
    return card;
}

void expectIntactCards(const recordio::RecordUnit& unit) {
    const std::vector<std::string>& lines = unit.records();
    for (std::size_t number = 1; number <= lines.size(); ++number) {
        const std::string& line = lines[number - 1];
        for (std::size_t column = 1; column <= line.size(); ++column) {
            const auto byte = static_cast<unsigned char>(line[column - 1]);
            // Tabs and all bytes from 0x20 up pass, including UTF-8. A CR can only remain here
            // when it was not at a line end, since fromText strips that one.
            if (byte >= 0x20 || byte == '\t') continue;
            const std::string what =
                byte == '\r' ? std::string("a carriage return without a line feed")
                             : "the control byte " + recordio::quoted(line.substr(column - 1, 1));
            throw recordio::IoError(unit.where(number) + ": damaged card: " + what + " in column " +
                                    std::to_string(column));
        }
    }
}

void expectBlankLinesToTheEnd(recordio::RecordUnit& unit, std::string_view what) {
    while (!unit.atEnd()) {
        // Any remaining line with content other than spaces, tabs or CR throws, naming that line.
        if (unit.read().find_first_not_of(" \t\r") != std::string::npos) {
            throw recordio::IoError(unit.where() + ": card after the end of " + std::string(what));
        }
    }
}

std::string missingCodeMessage(const recordio::RecordUnit& unit, const char* card) {
    return unit.where() + ": " + card + " without a code in columns 71-72";
}

void expectHeaderCard(const recordio::RecordUnit& unit) {
    // Acts only at the end of the unit, and tells an empty file apart from a missing end card.
    if (!unit.atEnd()) return;
    if (unit.size() == 0) {
        throw recordio::IoError(unit.name() +
                                ": the file is empty: no process block and no end card");
    }
    const recordio::RecordOrigin& last = unit.origin(unit.size());
    // The last origin may name a different file than the unit, as for a scratch copy.
    const std::string file = last.known() ? *last.file : unit.name();
    const std::string after =
        last.known() ? " (the file ends at line " + std::to_string(last.line) + ")" : "";
    throw recordio::IoError(file + ": no end card after the last process block" + after);
}

Card readHeaderCard(recordio::RecordUnit& unit) {
    expectHeaderCard(unit);
    Card header = readCard(unit);
    if (header.lacksCode()) throw recordio::IoError(missingCodeMessage(unit, "header card"));
    return header;
}

void expectBlockCard(const recordio::RecordUnit& unit, const recordio::RecordOrigin& header) {
    if (!unit.atEnd()) return;
    // The message points at the header line where the unfinished block begins, not at the end of
    // the file.
    const std::string where = header.known() ? recordio::describe(header) : unit.name();
    throw recordio::IoError(where +
                            ": the process block that begins on this line has no blank card before "
                            "the end of the file");
}

void writeCard(recordio::RecordUnit& unit, std::string_view data, int code,
               recordio::RecordOrigin origin) {
    // Writes at the unit's current position, so any records after it are dropped.
    unit.write(card::image(data, code), std::move(origin));
}

void copyRecord(recordio::RecordUnit& source, recordio::RecordUnit& target) {
    const std::string& record = source.read();
    // The origin of the record just read goes with the copy, so errors found later still name the
    // input line.
    target.write(record, source.origin());
}

}  // namespace vorn::solver
