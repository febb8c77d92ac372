// Deck groups and the working tape.
#include "solver/src/deck.h"

#include <gtest/gtest.h>

#include <functional>

#include "solver/src/cards.h"
#include "solver/src/tape_update.h"

using namespace vorn::solver;
using Records = std::vector<std::string>;

namespace {

// Tests for two things: reading the input deck one group at a time, and merging update blocks into
// the cross-section tape. A card is 70 data columns followed by a two-column code. Records go into
// record units either in memory, where failures name the record, or as CRLF text, where failures
// name the line. copyInputDeck copies cards until it reaches a code below 1, and refuses a card
// whose code columns are unreadable or blank while its data is not. expectDeckEnd accepts only
// blank lines after the species group. updateCrossSectionTape matches update blocks to tape blocks
// by their process text; a match is replaced in place, an unmatched block is appended, and an
// update block with no data cards deletes its process.
std::string card(const std::string& data, const char* code) { return padded(data, 70) + code; }
// An end card has blank data columns and code -1. Because its code is below 1, it closes a deck
// group, an update group or the tape.
const std::string kEnd = std::string(70, ' ') + "-1";

// A process block as the data bank writes it; `tag` makes its data distinct.
Records block(const std::string& text, const std::string& tag, bool withData = true) {
    // The header card carries the process text padded to 54 columns, fixed trailing fields and
    // code +1. The second card carries the tag, so two blocks with the same process text still
    // differ.
    Records r{card(padded(text, 54) + " 1000  0" + "01/02/99", "+1"), card("REF " + tag, " 1")};
    if (withData) {
        // Without these data cards the block is empty, and an empty update block deletes its
        // process from the tape.
        r.push_back(card("     0.000     1.000     2.000", " 1"));
        r.push_back(card("     " + tag + "     1.000     1.500", " 1"));
    }
    // A blank card closes the block. A tape block with no blank card before the end of the file is
    // reported as cut short.
    r.push_back(std::string(72, ' '));
    return r;
}

// Cards as the solver writes them again: 70 data columns and the code as I2.
Records rewritten(Records b) {
    for (std::string& r : b) {
        // The code columns are read as an integer and written back through card::image as I2. For
        // example, the header's "+1" comes back as " 1", and the data columns are padded to
        // exactly 70.
        r = vorn::card::image(padded(r, 70), int(vorn::recordio::readInteger(r.substr(70))));
    }
    return b;
}

// A block as the merge writes it: header code 1, the other cards rewritten.
Records merged(Records b) {
    // After rewriting, the header's code columns are set to " 1" while its first 70 columns are
    // kept.
    b = rewritten(b);
    b[0] = b[0].substr(0, 70) + " 1";
    return b;
}

// The parts are concatenated in the order given; this is how tapes and update groups are assembled
// from blocks plus an end card.
Records join(std::initializer_list<Records> parts) {
    Records all;
    for (const Records& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The unit is rewound after writing, so the code under test starts reading at the first record.
// Failures on such a unit name a record, not a line.
vorn::recordio::RecordUnit unitOf(const std::string& name, const Records& records) {
    vorn::recordio::RecordUnit unit(name);
    for (const std::string& r : records) unit.write(r);
    unit.rewind();
    return unit;
}

// A unit read from a file of these lines: every record knows its line.
vorn::recordio::RecordUnit fileOf(const std::string& name, const Records& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return vorn::recordio::RecordUnit::fromText(name, text);
}

// Only the message of an IoError is returned, or "(no failure)" if none is thrown; any other
// exception reaches the test framework.
std::string failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const vorn::recordio::IoError& e) {
        return e.what();
    }
    return "(no failure)";
}

// Holds the outputs of one tape update. run names the tape unit "Cross.tmp", which is the name the
// failure messages use, and checks that the working unit is left rewound at record 0.
struct TapeRun {
    vorn::recordio::RecordUnit working{"working"};
    vorn::recordio::RecordUnit keys{"keys"};
    vorn::recordio::MemorySink listing;
    void run(const Records& tapeCards, const Records& updateGroup) {
        vorn::recordio::RecordUnit tape = unitOf("Cross.tmp", tapeCards);
        vorn::recordio::RecordUnit group = unitOf("group", updateGroup);
        updateCrossSectionTape(tape, working, keys, group, listing);
        EXPECT_EQ(0u, working.position());
    }
};

// These are the listing lines written when the tape was changed: three empty lines, then the two
// message lines. The listing stays empty when the update group holds only an end card.
const Records kUpdateMessage = {
    "",
    "",
    "",
    "                                 ELECTRON CROSSSECTION FILE WAS UPDATED.TIME.RECUIRED WAS  "
    "0.0CP SEC.",
    "                                 CONSULT DAY FILE TO DETERMINE WHETHER THE UPDATED.FILE WAS "
    "RECATALOGUED.",
};

// Three blocks with different process text and different tags, so the expected tapes below can
// tell them apart.
const Records kA = block("AR + E ^ AR* + E", "1.000");
const Records kB = block("N2 + E ^ N2(V1) + E", "2.000");
const Records kC = block("O2 + E ^ O- + O", "3.000");

}  // namespace

// The card rule reads the code columns as the record I/O reads an I2 field, for
// every pair of bytes: the solver refuses a card exactly when its read fails.
TEST(CardCodeTest, CardRuleAgreesWithTheI2FieldReading) {
    // All 65536 byte pairs are tried, covering signs, digits, blanks, tabs and control bytes.
    for (int first = 0; first < 256; ++first) {
        for (int second = 0; second < 256; ++second) {
            const std::string columns{static_cast<char>(first), static_cast<char>(second)};
            // The data columns are filled with 'd' so that only the code columns affect the
            // result.
            const vorn::card::Code code = vorn::card::readCode(
                std::string(70, 'd') + columns, vorn::card::Blanks::SpacesTabsReturns);
            try {
                // Whenever readInteger succeeds, the card rule must also accept the code and give
                // the same value.
                const long long value = vorn::recordio::readInteger(columns);
                ASSERT_NE(vorn::card::CodeKind::Unreadable, code.kind)
                    << vorn::recordio::quoted(columns);
                ASSERT_EQ(value, code.value) << vorn::recordio::quoted(columns);
            } catch (const vorn::recordio::IoError&) {
                // Whenever readInteger throws, the card rule must report the code as Unreadable.
                ASSERT_EQ(vorn::card::CodeKind::Unreadable, code.kind)
                    << vorn::recordio::quoted(columns);
            }
        }
    }
}

TEST(CardCodeTest, CardImageWritesTheCodeAsI2) {
    // The range includes negative codes, zero and codes wider than two columns. In every case the
    // image must match formatI with a width of 2.
    for (int code = -120; code <= 120; ++code) {
        EXPECT_EQ(padded("data", 70) + vorn::recordio::formatI(code, 2),
                  vorn::card::image("data", code));
    }
}

TEST(CopyInputDeckTest, CopiesOneGroupAtATime) {
    // The deck holds three groups. The first is only an end card, the second is one card plus its
    // end, and the third has no end card.
    vorn::recordio::RecordUnit deck = unitOf("React.tmp", {kEnd, card("AR + E ^ AR* + E", "+1"),
                                                           kEnd, card("AR       5.000E-01", "+1")});
    vorn::recordio::RecordUnit group("group");
    copyInputDeck(deck, group);
    // A group made of only an end card is copied as that one card.
    EXPECT_EQ(Records({std::string(70, ' ') + "-1"}), group.records());
    copyInputDeck(deck, group);
    // The "+1" code comes back as " 1" because the copy rewrites each card.
    EXPECT_EQ(Records({card("AR + E ^ AR* + E", " 1"), kEnd}), group.records());
    EXPECT_EQ(0u, group.position());
    // The species group lacks its end card: the copy runs into the end of the file.
    EXPECT_THROW(copyInputDeck(deck, group), vorn::recordio::IoError);
}

TEST(CopyInputDeckTest, NonNumericCodeIsAFailure) {
    vorn::recordio::RecordUnit deck = unitOf("React.tmp", {card("X", "x1")});
    vorn::recordio::RecordUnit group("group");
    EXPECT_THROW(copyInputDeck(deck, group), vorn::recordio::IoError);
}

// A card whose code columns are blank while its data columns are not has lost
// its code (trailing blanks stripped, tabs for blanks): it is refused, not
// taken as the end of its group. A blank card and an explicit code below 1
// still end the group.
TEST(CopyInputDeckTest, CardWithoutItsCodeIsRefused) {
    const std::string species = "AR       1.000E+00     0.000    40.000";
    struct Row {
        const char* what;
        std::string line2;
        std::string message;  // empty: the group ends at line 2
    };
    const Row rows[] = {
        {"trailing blanks stripped", species,
         "React.tmp, line 2: card without a code in columns 71-72"},
        {"code columns blank", card(species, "  "),
         "React.tmp, line 2: card without a code in columns 71-72"},
        {"tabs for blanks", "AR\t1.000E+00\t0.000\t40.000\t+1",
         "React.tmp, line 2: card without a code in columns 71-72"},
        {"blank card", std::string(72, ' '), ""},
        {"empty line", "", ""},
        {"explicit 0", card("", " 0"), ""},
        {"explicit -1 with data", card(species, "-1"), ""},
    };
    for (const Row& row : rows) {
        vorn::recordio::RecordUnit deck =
            fileOf("React.tmp", {card(species, "+1"), row.line2, kEnd});
        vorn::recordio::RecordUnit group("group");
        const std::string message = failureOf([&] { copyInputDeck(deck, group); });
        if (row.message.empty()) {
            EXPECT_EQ("(no failure)", message) << row.what;
            EXPECT_EQ(2u, group.size()) << row.what;
        } else {
            EXPECT_EQ(row.message, message) << row.what;
        }
    }
}

TEST(CopyInputDeckTest, NothingButBlankLinesAfterTheSpeciesGroup) {
    const std::string species = card("AR       1.000E+00     0.000    40.000", "+1");
    struct Row {
        const char* what;
        Records rest;
        std::string message;
    };
    const Row rows[] = {
        {"nothing", {}, "(no failure)"},
        {"blank lines", {"", std::string(72, ' '), "  \t "}, "(no failure)"},
        {"stray end card",
         {species, kEnd},
         "React.tmp, line 6: card after the end of the species group"},
        {"end card", {"", kEnd}, "React.tmp, line 7: card after the end of the species group"},
    };
    for (const Row& row : rows) {
        vorn::recordio::RecordUnit deck =
            fileOf("React.tmp", join({{kEnd, kEnd, species, species, kEnd}, row.rest}));
        vorn::recordio::RecordUnit group("group");
        for (int g = 0; g < 3; ++g) copyInputDeck(deck, group);
        EXPECT_EQ(row.message, failureOf([&] { expectDeckEnd(deck); })) << row.what;
    }
}

TEST(TapeUpdateTest, EmptyUpdateGroupCopiesTheTape) {
    TapeRun t;
    // An update group that is only an end card leaves the tape unchanged apart from its code
    // columns, and nothing is written to the listing.
    t.run(join({kA, kB, {kEnd}}), {kEnd});
    EXPECT_EQ(rewritten(join({kA, kB, {kEnd}})), t.working.records());
    EXPECT_TRUE(t.listing.records.empty());
}

TEST(TapeUpdateTest, UpdateReplacesTheTapeBlockInPlace) {
    TapeRun t;
    // The process text matches kB only when spacing is ignored, and the replacement takes kB's
    // position between kA and kC.
    Records newB = block("N2+E^N2(V1)+E", "9.000");  // same process, other spacing
    t.run(join({kA, kB, kC, {kEnd}}), join({newB, {kEnd}}));
    EXPECT_EQ(join({merged(kA), merged(newB), merged(kC), {kEnd}}), t.working.records());
    EXPECT_EQ(kUpdateMessage, t.listing.records);
}

TEST(TapeUpdateTest, UpdateForANewProcessIsAppended) {
    TapeRun t;
    t.run(join({kA, kB, {kEnd}}), join({kC, {kEnd}}));
    EXPECT_EQ(join({merged(kA), merged(kB), merged(kC), {kEnd}}), t.working.records());
    EXPECT_EQ(kUpdateMessage, t.listing.records);
}

TEST(TapeUpdateTest, EmptyUpdateBlockRemovesTheProcess) {
    TapeRun t;
    // With withData false, the block has no data cards, so the N2 process is removed and kA and kC
    // are kept in order.
    t.run(join({kA, kB, kC, {kEnd}}), join({block("N2 + E ^ N2(V1) + E", "", false), {kEnd}}));
    EXPECT_EQ(join({merged(kA), merged(kC), {kEnd}}), t.working.records());
}

TEST(TapeUpdateTest, ReverseProcessIsNotTheSameBlock) {
    TapeRun t;
    // Swapping the sides of the reaction makes a different process, so it is appended after kB
    // rather than replacing it.
    Records reverse = block("N2(V1) + E ^ N2 + E", "9.000");
    t.run(join({kB, {kEnd}}), join({reverse, {kEnd}}));
    EXPECT_EQ(join({merged(kB), merged(reverse), {kEnd}}), t.working.records());
}

TEST(TapeUpdateTest, EmptyTape) {
    TapeRun withUpdates;
    // When the tape holds only an end card, the update block becomes the whole tape and the update
    // message is written.
    withUpdates.run({kEnd}, join({kA, {kEnd}}));
    EXPECT_EQ(rewritten(join({kA, {kEnd}})), withUpdates.working.records());
    EXPECT_EQ(kUpdateMessage, withUpdates.listing.records);
}

TEST(TapeUpdateTest, TapeEndingInsideABlockIsAFailure) {
    TapeRun t;
    // Header, REF card and the first data card, with no closing blank card.
    Records cut(kA.begin(), kA.begin() + 3);
    EXPECT_THROW(t.run(cut, {kEnd}), vorn::recordio::IoError);
}

// A tape nothing can be read from is refused with the file, the line and what
// is missing, before the run goes on.
TEST(TapeUpdateTest, TapeFailuresNameTheLineAndWhatIsMissing) {
    // The header card without its code columns. Every row that uses it must fail on the header,
    // not on a later card.
    const std::string header = kA[0].substr(0, 70);  // the code columns stripped
    struct Row {
        const char* what;
        Records tape;
        Records updates;
        std::string message;
    };
    const Row rows[] = {
        {"only an end card",
         {kEnd},
         {kEnd},
         "Cross.tmp, line 1: no process block: the first card of the tape is an end card"},
        {"a blank first card",
         {std::string(72, ' '), kEnd},
         {kEnd},
         "Cross.tmp, line 1: no process block: the first card of the tape is an end card"},
        {"empty file",
         {},
         {kEnd},
         "Cross.tmp: the file is empty: no process block and no end card"},
        {"first header without its code",
         join({{header}, Records(kA.begin() + 1, kA.end()), {kEnd}}),
         {kEnd},
         "Cross.tmp, line 1: header card without a code in columns 71-72"},
        {"later header without its code",
         join({kB, {header}, Records(kA.begin() + 1, kA.end()), {kEnd}}),
         {kEnd},
         "Cross.tmp, line 6: header card without a code in columns 71-72"},
        {"header without its code, with updates",
         join({kB, {header}, Records(kA.begin() + 1, kA.end()), {kEnd}}), join({kC, {kEnd}}),
         "Cross.tmp, line 6: header card without a code in columns 71-72"},
        {"no end card",
         join({kA, kB}),
         {kEnd},
         "Cross.tmp: no end card after the last process block (the file ends at line 10)"},
        {"block cut short",
         Records(kA.begin(), kA.begin() + 3),
         {kEnd},
         "Cross.tmp, line 1: the process block that begins on this line has no blank card before "
         "the end of the file"},
        {"block cut short, with updates", join({kB, Records(kA.begin(), kA.begin() + 2)}),
         join({kC, {kEnd}}),
         "Cross.tmp, line 6: the process block that begins on this line has no blank card before "
         "the end of the file"},
    };
    for (const Row& row : rows) {
        // The tape is built from CRLF text so that messages name "Cross.tmp" with a line number;
        // the update group is built in memory.
        vorn::recordio::RecordUnit tape = fileOf("Cross.tmp", row.tape);
        vorn::recordio::RecordUnit group = unitOf("group", row.updates);
        // The working unit is also named "Cross.tmp".
        vorn::recordio::RecordUnit working("Cross.tmp"), keys("keys");
        vorn::recordio::MemorySink listing;
        EXPECT_EQ(row.message,
                  failureOf([&] { updateCrossSectionTape(tape, working, keys, group, listing); }))
            << row.what;
    }
}
