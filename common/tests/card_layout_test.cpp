// The card image both programs read and write: code columns, group ends, lost
// codes, the cards the set-up program writes.
#include "common/card_layout.h"

#include <gtest/gtest.h>

#include <string>

namespace vorn::card {
namespace {

// Seventy columns of data, so text appended to kData falls in columns 71 and 72, the code columns
// that readCode reads.
const std::string kData = "AR + E(-) ^ AR* + E(-)" + std::string(48, ' ');  // 70 columns

// Each row is read under both blank rules. The two expected codes differ only where a tab or
// carriage return stands in the code columns: SpacesTabsReturns reads it as a blank, Spaces as
// unreadable. Columns past 72 are ignored, so "-1 1" reads as -1, and a line too short to reach
// the code columns reads as blank.
TEST(CardCode, ReadingOfTheCodeColumns) {
    struct Row {
        const char* what;
        std::string line;
        Code spaces;             // the set-up program's counting
        Code spacesTabsReturns;  // the solver's reading
    };
    // Blank and unreadable codes both carry the value 0, so endsGroup, which sees only the value,
    // treats them like a zero code.
    const Code blank{CodeKind::Blank, 0};
    const Code unreadable{CodeKind::Unreadable, 0};
    auto number = [](int value) { return Code{CodeKind::Number, value}; };
    const Row rows[] = {
        {"plus one", kData + "+1", number(1), number(1)},
        {"blank and one", kData + " 1", number(1), number(1)},
        {"one and blank", kData + "1 ", number(1), number(1)},
        {"minus one", kData + "-1", number(-1), number(-1)},
        {"two digits", kData + "12", number(12), number(12)},
        {"minus zero", kData + "-0", number(0), number(0)},
        {"blank", kData + "  ", blank, blank},
        {"letter", kData + "x1", unreadable, unreadable},
        {"sign alone", kData + "+ ", unreadable, unreadable},
        {"two signs", kData + "--", unreadable, unreadable},
        {"sign after the digit", kData + "1-", unreadable, unreadable},
        {"short line", kData.substr(0, 40), blank, blank},
        {"line ends after column 71", kData + "5", number(5), number(5)},
        {"columns after 72 are not read", kData + "-1 1", number(-1), number(-1)},
        {"tab before the digit", kData + "\t1", unreadable, number(1)},
        {"tab and carriage return", kData + "\t\r", unreadable, blank},
    };
    for (const Row& row : rows) {
        for (auto [blanks, expected] :
             {std::pair{Blanks::Spaces, row.spaces},
              std::pair{Blanks::SpacesTabsReturns, row.spacesTabsReturns}}) {
            const Code code = readCode(row.line, blanks);
            EXPECT_EQ(expected.kind, code.kind) << row.what;
            EXPECT_EQ(expected.value, code.value) << row.what;
        }
    }
}

// The end card's -1, a missing code, an unreadable code and 0 all end a group; 1 and 2 do not.
TEST(CardCode, CodesBelowOneEndTheGroup) {
    EXPECT_TRUE(endsGroup(readCode(endCard(), Blanks::Spaces).value));
    EXPECT_TRUE(endsGroup(readCode(kData, Blanks::Spaces).value));         // no code
    EXPECT_TRUE(endsGroup(readCode(kData + "x1", Blanks::Spaces).value));  // unreadable
    EXPECT_TRUE(endsGroup(readCode(kData + " 0", Blanks::Spaces).value));
    EXPECT_FALSE(endsGroup(readCode(kData + "+1", Blanks::Spaces).value));
    EXPECT_FALSE(endsGroup(readCode(kData + " 2", Blanks::Spaces).value));
}

// A card is lost when it has data but its code columns are blank. A line that ends before column
// 71, as with stripped trailing blanks, counts as blank there. Lines with no data at all, and
// cards with any code, even an unreadable one, are not lost.
TEST(CardCode, LostCodeIsDataWithoutACode) {
    struct Row {
        const char* what;
        std::string line;
        bool lost;
    };
    const Row rows[] = {
        {"trailing blanks stripped", "AR        1.000E+00", true},
        {"code columns blank", kData + "  ", true},
        {"tabs for blanks", "AR\t1.000E+00\t0.000\t40.000\t+1", true},
        {"data in column 70 only", std::string(69, ' ') + "X", true},
        {"a blank line", "", false},
        {"blank data and code", std::string(72, ' '), false},
        {"end card", endCard(), false},
        {"card with a code", kData + " 1", false},
        {"unreadable code", kData + "x1", false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.lost, lacksCode(row.line, Blanks::SpacesTabsReturns)) << row.what;
    }
    // A tab in the code columns is a blank only where tabs are blanks.
    EXPECT_TRUE(lacksCode(kData + "\t ", Blanks::SpacesTabsReturns));
    EXPECT_FALSE(lacksCode(kData + "\t ", Blanks::Spaces));
}

// image pads or cuts the data to 70 columns and right-aligns the code in two columns. A code that
// needs three characters, such as 100 or -10, is written as "**". The last check ties kEndCode to
// the end card's -1.
TEST(CardImage, DataPaddedOrCutTo70AndTheCodeAsI2) {
    EXPECT_EQ("AB" + std::string(68, ' ') + " 1", image("AB", 1));
    EXPECT_EQ(std::string(70, 'd') + "-1", image(std::string(75, 'd'), -1));
    EXPECT_EQ(std::string(70, ' ') + " 0", image("", 0));
    EXPECT_EQ(std::string(70, ' ') + "99", image("", 99));
    EXPECT_EQ(std::string(70, ' ') + "**", image("", 100));
    EXPECT_EQ(std::string(70, ' ') + "**", image("", -10));
    EXPECT_EQ(std::string(70, ' ') + "-1", endCard());
    EXPECT_EQ(image("", kEndCode), endCard());
}

// Only the first 72 columns are compared: text after column 72 is allowed, but a 71-column line, a
// -1 shifted left by one column, or +1 is not an end card.
TEST(CardImage, EndCardNeedsTheExactFirst72Columns) {
    std::string card = std::string(70, ' ') + "-1";
    EXPECT_TRUE(isEndCard(card));
    EXPECT_TRUE(isEndCard(card + "   trailing"));
    EXPECT_FALSE(isEndCard(card.substr(0, 71)));
    EXPECT_FALSE(isEndCard("-1"));
    EXPECT_FALSE(isEndCard(std::string(69, ' ') + "-1 "));
    EXPECT_FALSE(isEndCard(std::string(70, ' ') + "+1"));
}

// fromLine pads or cuts to 72 columns. reactionCard keeps at most the first 53 columns of the
// text, pads to 70 and adds the +1 code. reactionCardTail is that card with no text.
TEST(CardImage, CardsAreSeventyTwoColumns) {
    EXPECT_EQ(std::string(60, 'a') + std::string(12, ' '), fromLine(std::string(60, 'a')));
    EXPECT_EQ(std::string(72, 'b'), fromLine(std::string(80, 'b')));
    std::string card = reactionCard("AR + E(-) ^ AR* + E(-)");
    EXPECT_EQ(72u, card.size());
    EXPECT_EQ("AR + E(-) ^ AR* + E(-)" + std::string(48, ' ') + "+1", card);
    std::string full = reactionCard(std::string(60, 'r'));
    EXPECT_EQ(std::string(53, 'r') + std::string(17, ' ') + "+1", full);
    EXPECT_EQ(std::string(70, ' ') + "+1", reactionCardTail());
}

}  // namespace
}  // namespace vorn::card
