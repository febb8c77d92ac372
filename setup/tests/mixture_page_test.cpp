/*
 * Tests the mixture page functions against a small two-gas CalculationModel and the SummaryList
 * those functions fill. The SummaryList tests fix its row rules: add rewrites the row with the
 * same exact name, fills the one empty row, or appends, and remove shifts later rows up and leaves
 * one empty row once the last row goes. In the fixture, both gases hold "AR      ", and gas 0 also
 * holds a name that isHiddenSpecies marks. That lets the tests check three things: checking a gas
 * copies only its visible nonzero amounts into the summary, unchecking removes its names, and
 * commits keep the summary in step with the stored amounts. Every call passes the decimal
 * separator explicitly.
 */
#include "setup/core/mixture_page.h"

#include <gtest/gtest.h>

#include <cmath>

#include "setup/core/summary_list.h"

namespace vorn::setup {
namespace {

// Flattens the list into (name, text) pairs, so a whole list can be compared with one EXPECT_EQ
// and a failure prints every row.
std::vector<std::pair<std::string, std::string>> cells(const SummaryList& list) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const SummaryRow& row : list.rows()) out.emplace_back(row.name, row.text);
    return out;
}

using Cells = std::vector<std::pair<std::string, std::string>>;

// Names are padded to eight characters, as in the fixture. A second add of "AR      " rewrites its
// text but keeps its first position. "ar      " differs only by case, so it becomes a third row.
TEST(SummaryList, AddUpdatesInPlaceFillsTheEmptyRowOrAppends) {
    SummaryList list;
    EXPECT_TRUE(list.isEmpty());
    list.add("AR      ", "1");
    EXPECT_EQ((Cells{{"AR      ", "1"}}), cells(list));
    list.add("N2      ", "0.5");
    list.add("AR      ", "2");
    EXPECT_EQ((Cells{{"AR      ", "2"}, {"N2      ", "0.5"}}), cells(list));
    list.add("ar      ", "3");  // names are compared exactly
    EXPECT_EQ(3u, list.rows().size());
}

// No gaps are left: once "B" goes, "C" moves up into the second position. An unknown name changes
// nothing. Removing the last two rows leaves a single empty row, which isEmpty still reports as
// empty, and the next add reuses that row.
TEST(SummaryList, RemoveShiftsUpAndEmptiesTheLastRow) {
    SummaryList list;
    list.add("A", "1");
    list.add("B", "2");
    list.add("C", "3");
    list.remove("B");  // the second of three
    EXPECT_EQ((Cells{{"A", "1"}, {"C", "3"}}), cells(list));
    list.remove("unknown");
    EXPECT_EQ(2u, list.rows().size());
    list.remove("A");
    list.remove("C");
    EXPECT_EQ((Cells{{"", ""}}), cells(list));
    EXPECT_TRUE(list.isEmpty());
    list.add("D", "4");  // fills the empty row instead of appending
    EXPECT_EQ((Cells{{"D", "4"}}), cells(list));
}

// Each hidden entry is paired with near misses that differ only by case ("rN2     ", "Arv     ",
// "ARV1    ", "arv     ") or by form. This shows the rule is case sensitive and that an empty name
// stays visible.
TEST(HiddenSpeciesRule, NamesThatHideTheirRow) {
    struct Row {
        const char* name;
        bool hidden;
    } rows[] = {
        {"RN2     ", true},  {"R", true},         {"ARv1    ", true},  {"HEv     ", true},
        {"NEv2    ", true},  {"XEv     ", true},  {"KRv     ", true},  {"rN2     ", false},
        {"Arv     ", false}, {"ARV1    ", false}, {"AR      ", false}, {"", false},
        {"N2(v)   ", false}, {"arv     ", false},
    };
    // The name is streamed into the failure message, so a failing row identifies itself.
    for (const Row& row : rows) EXPECT_EQ(row.hidden, isHiddenSpecies(row.name)) << row.name;
}

// One gas with a visible and a hidden species, a second gas sharing a name.
class MixturePageTest : public ::testing::Test {
protected:
    // Gas 0 holds three species. "AR      " is visible and has more than six significant digits,
    // so display rounding can be tested. "ARv1    " is hidden by the rule above and has a nonzero
    // amount. "AR*     " is zero. Gas 1 repeats "AR      ", so summary rows from the two gases
    // collide by name. Each count is set to match its vectors.
    void SetUp() override {
        model.GasCount = 2;
        model.GasDisplayNames = {"Argon", "Mix"};
        model.ReactionCount[0] = 2;
        model.ReactionTexts[0] = {"R1", "R2"};
        model.ReactionSelected[0] = {1, 1};
        model.SpeciesCount[0] = 3;
        model.SpeciesNames[0] = {"AR      ", "ARv1    ", "AR*     "};
        model.SpeciesAmounts[0] = {0.123456789, 0.5, 0.0};
        model.SpeciesCount[1] = 2;
        model.SpeciesNames[1] = {"AR      ", "N2      "};
        model.SpeciesAmounts[1] = {2.0, 3.0};
        model.SelectedGas = 0;
    }
    CalculationModel model;
};

// The display form rounds 0.123456789 to six significant digits, giving "0.123457". The hidden row
// shows "0" while its stored 0.5 is left untouched. Gas indices outside 0..GasCount-1 (5 and -1)
// give an empty list rather than failing.
TEST_F(MixturePageTest, ConcentrationRowsShowDisplayFormAndHideSpecies) {
    std::vector<ConcentrationRow> rows = concentrationRows(model, 0, '.');
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ("0.123457", rows[0].text);
    EXPECT_FALSE(rows[0].hidden);
    EXPECT_EQ("0", rows[1].text);  // hidden: shows 0, the stored amount stays
    EXPECT_TRUE(rows[1].hidden);
    EXPECT_DOUBLE_EQ(0.5, model.SpeciesAmounts[0][1]);
    EXPECT_TRUE(concentrationRows(model, 5, '.').empty());
    EXPECT_TRUE(concentrationRows(model, -1, '.').empty());
}

// Checking gas 1 also selects it. Its "AR      " amount of 2 replaces gas 0's text in the shared
// row, because summary names are unique. Unchecking gas 1 removes all of its names, the shared one
// included, so the summary ends empty even though gas 0 stays checked. Stored amounts are never
// touched. Gas 7 is past GasCount and is ignored.
TEST_F(MixturePageTest, CheckingAndUncheckingAGas) {
    setGasChecked(model, 0, true, '.');
    EXPECT_EQ((Cells{{"AR      ", "0.123457"}}), cells(model.Summary));  // hidden and zero stay out
    setGasChecked(model, 1, true, '.');
    EXPECT_EQ(1, model.SelectedGas);
    EXPECT_EQ((Cells{{"AR      ", "2"}, {"N2      ", "3"}}), cells(model.Summary));
    setGasChecked(model, 1, false, '.');  // removes the shared name too
    EXPECT_TRUE(model.Summary.isEmpty());
    EXPECT_FALSE(model.GasChecked[1]);
    EXPECT_TRUE(model.GasChecked[0]);
    EXPECT_DOUBLE_EQ(2.0, model.SpeciesAmounts[1][0]);
    setGasChecked(model, 7, true, '.');  // no such gas: nothing happens
    EXPECT_EQ(1, model.SelectedGas);
}

// Reaction flags are stored as 0/1 bytes. Index 2 is past ReactionCount 2, so that call is
// ignored.
TEST_F(MixturePageTest, ReactionCheckMarks) {
    setReactionSelected(model, 0, 1, false);
    EXPECT_EQ((std::vector<std::uint8_t>{1, 0}), model.ReactionSelected[0]);
    setReactionSelected(model, 0, 1, true);
    setReactionSelected(model, 0, 2, false);  // out of range: ignored
    EXPECT_EQ((std::vector<std::uint8_t>{1, 1}), model.ReactionSelected[0]);
}

// Empty text and complete numbers get no message. A lone sign, a dangling exponent, "inf", and a
// comma under a '.' separator all fail as non-numbers. "-1" parses but breaks the nonnegative
// rule, so it gets the ">= 0" message instead. The last check accepts the same "0,5" once ',' is
// the separator.
TEST_F(MixturePageTest, TypingMessages) {
    struct Row {
        const char* text;
        const char* message;  // nullptr: none
    } rows[] = {
        {"", nullptr},
        {"-", "This value must be nonnegative float (e format is acceptable)"},
        {"-1", "This value must be >= 0"},
        {"1e", "This value must be nonnegative float (e format is acceptable)"},
        {"1e-3", nullptr},
        {"0", nullptr},
        {"inf", "This value must be nonnegative float (e format is acceptable)"},
        {"0,5", "This value must be nonnegative float (e format is acceptable)"},
    };
    for (const Row& row : rows) {
        std::optional<std::string> message = checkConcentrationTyping(row.text, '.');
        if (row.message == nullptr) {
            EXPECT_FALSE(message.has_value()) << row.text;
        } else {
            EXPECT_EQ(row.message, message.value_or("")) << row.text;
        }
    }
    EXPECT_FALSE(checkConcentrationTyping("0,5", ',').has_value());
}

// Each row resets the stored amount first, so every commit starts from 0.123456789. Rejected text
// (not a number, empty, or negative) puts back the plain form with all digits, not the six-digit
// display form. Accepted text keeps its typed spelling, such as "2.5e-1", and its value is stored.
// "-0" keeps its typed cell text, but signbit proves the stored zero carries no minus sign.
TEST_F(MixturePageTest, CommitAcceptsOrPutsTheStoredAmountBack) {
    setGasChecked(model, 0, true, '.');
    struct Row {
        const char* text;
        const char* cell;  // cell text after the commit
        double amount;     // stored afterwards
    } rows[] = {
        {"abc", "0.123456789", 0.123456789},  // plain form, not the display form
        {"", "0.123456789", 0.123456789},
        {"-2", "0.123456789", 0.123456789},
        {"2.5e-1", "2.5e-1", 0.25},
        {"0", "0", 0.0},
        {"-0", "-0", 0.0},
    };
    for (const Row& row : rows) {
        model.SpeciesAmounts[0][0] = 0.123456789;
        EXPECT_EQ(row.cell, commitConcentration(model, 0, 0, row.text, '.')) << row.text;
        EXPECT_DOUBLE_EQ(row.amount, model.SpeciesAmounts[0][0]) << row.text;
        EXPECT_FALSE(std::signbit(model.SpeciesAmounts[0][0])) << row.text;
    }
}

// Checking gas 0 puts only "AR      " in the summary. Committing 0.7 to the zero "AR*     "
// appends that row with the typed text. Committing 0 removes a row, or empties it when it is the
// last one. A rejected "x" restores the stored 0, which keeps the summary empty, and a later 3
// fills the empty row.
TEST_F(MixturePageTest, CommitKeepsTheSummary) {
    setGasChecked(model, 0, true, '.');
    commitConcentration(model, 0, 2, "7e-1", '.');
    EXPECT_EQ((Cells{{"AR      ", "0.123457"}, {"AR*     ", "7e-1"}}), cells(model.Summary));
    commitConcentration(model, 0, 0, "0", '.');
    EXPECT_EQ((Cells{{"AR*     ", "7e-1"}}), cells(model.Summary));
    commitConcentration(model, 0, 2, "0", '.');  // the only row: emptied, not removed
    EXPECT_EQ((Cells{{"", ""}}), cells(model.Summary));
    commitConcentration(model, 0, 0, "x", '.');  // rejected: the stored 0 is put back
    EXPECT_TRUE(model.Summary.isEmpty());
    commitConcentration(model, 0, 0, "3", '.');
    EXPECT_EQ((Cells{{"AR      ", "3"}}), cells(model.Summary));
}

// Whatever is typed, the hidden species ends with a stored amount of 0: first 0.5 becomes 0, then
// "4" also leaves 0. No summary row appears, because gas 0 was never checked.
TEST_F(MixturePageTest, CommittingAHiddenRowZeroesItsAmount) {
    EXPECT_DOUBLE_EQ(0.5, model.SpeciesAmounts[0][1]);
    commitConcentration(model, 0, 1, "0", '.');
    EXPECT_DOUBLE_EQ(0.0, model.SpeciesAmounts[0][1]);
    commitConcentration(model, 0, 1, "4", '.');
    EXPECT_DOUBLE_EQ(0.0, model.SpeciesAmounts[0][1]);
    EXPECT_TRUE(model.Summary.isEmpty());
}

// Species 3 of a three-species gas and gas 9 of a two-gas model each echo the typed text back
// without touching the summary. selectGas ignores 4, which is past GasCount 2, so SelectedGas
// stays -1; it accepts 1.
TEST_F(MixturePageTest, CommitOutsideTheGasChangesNothing) {
    EXPECT_EQ("5", commitConcentration(model, 0, 3, "5", '.'));
    EXPECT_EQ("5", commitConcentration(model, 9, 0, "5", '.'));
    EXPECT_TRUE(model.Summary.isEmpty());
    model.SelectedGas = -1;
    selectGas(model, 4);
    EXPECT_EQ(-1, model.SelectedGas);
    selectGas(model, 1);
    EXPECT_EQ(1, model.SelectedGas);
}

}  // namespace
}  // namespace vorn::setup
