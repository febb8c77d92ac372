/*
 * Tests how the gas data bank is loaded into a CalculationModel. programDataBank and loadDataBank
 * read Gasnames.cnf from the bank folder and then each listed gas's .rc file, which fills names,
 * reactions and species. Each test writes its own bank into a temporary folder through the
 * DataBankTest fixture, whose helpers build fixed-column .rc lines. The cases cover a missing or
 * refused list, list parsing and its 100-gas limit, .rc column rules, reports of missing or
 * unreadable files, line ends, byte-order marks and the reset on reload. A last test checks the
 * start-up values and defaults.
 */
#include "setup/core/data_bank.h"

#include <gtest/gtest.h>

#include "setup/tests/fifo_unblocker.h"
#include "setup/tests/test_support.h"

namespace vorn::setup {
namespace {

using test::endCardText;
using test::TempDir;
using test::writeFile;

// A .rc file from its lines, each ended by `eol`.
std::string rcFile(const std::vector<std::string>& lines, const std::string& eol = "\r\n") {
    std::string text;
    // Every line, the last one too, gets `eol`, so the text ends with a line end unless `lines` is
    // empty.
    for (const std::string& line : lines) text += line + eol;
    return text;
}

std::string reactionLine(const std::string& text) {
    std::string line = text;
    // resize pads short texts with blanks and cuts longer ones, so "+1" always sits at columns 71
    // and 72 and the line is 72 characters long.
    line.resize(70, ' ');
    return line + "+1";
}

std::string speciesLine(const std::string& name, const std::string& amountField) {
    // The name is padded or cut to 8 columns and the amount field starts at column 9. "X" with "
    // 1.000E+00" gives X, 7 blanks, the 10-character field, 52 blanks and " 1": 72 characters.
    std::string line = name;
    line.resize(8, ' ');
    line += amountField;
    line.resize(70, ' ');
    return line + " 1";
}

class DataBankTest : public ::testing::Test {
protected:
    TempDir dir;
    // dir is declared before model, so the temporary folder exists before atStartUp takes its
    // path; the bank is then <dir>/Gasfiles/.
    CalculationModel model = CalculationModel::atStartUp(dir.path());
    std::string bank() const { return dir.path() + "/Gasfiles/"; }
    void gasList(const std::string& content) { writeFile(bank() + "Gasnames.cnf", content); }
    void gas(const std::string& base, const std::vector<std::string>& lines,
             const std::string& eol = "\r\n") {
        writeFile(bank() + base + ".rc", rcFile(lines, eol));
    }
    void simpleGas(const std::string& base) {
        // A minimal valid gas with one reaction and one species X of amount 1, each section closed
        // by an end card; it loads with one reaction and one species.
        gas(base, {endCardText(), reactionLine("X + E(-) ^ X* + E(-)"), endCardText(),
                   speciesLine("X", " 1.000E+00"), endCardText()});
    }
};

TEST_F(DataBankTest, GasListMissingGivesTheWarningAndUserDirIsUsed) {
    // Nothing is written, so the default bank lacks Gasnames.cnf and the model stays unloaded.
    DataBankLoad load = programDataBank(model);
    ASSERT_TRUE(load.warning.has_value());
    EXPECT_EQ("File " + bank() + "Gasnames.cnf" +
                  " not found. Use File\\Change DataBank Dir MenuItem to set file path.",
              *load.warning);
    EXPECT_FALSE(model.DataBankLoaded);
    std::string other = dir.path() + "/other/";
    // An empty list in the user folder is enough to load the bank, with zero gases.
    writeFile(other + "Gasnames.cnf", "");
    model.UserBankDir = other;
    load = programDataBank(model);
    EXPECT_FALSE(load.warning.has_value());
    EXPECT_TRUE(model.DataBankLoaded);
    EXPECT_EQ(other, model.DataBankDir);
    // The chosen file's folder comes back with its trailing slash, the same form DataBankDir has.
    EXPECT_EQ(other, bankDirOfChosenFile(other + "Gasnames.cnf"));
}

// A refused "Program" changes nothing: neither the folder nor what was loaded
// from it or set since.
TEST_F(DataBankTest, RefusedProgramLeavesTheModelAsItWas) {
    simpleGas("A");
    gasList("A gas\n");
    ASSERT_FALSE(programDataBank(model).warning.has_value());
    model.GasChecked[0] = true;
    model.SpeciesAmounts[0][0] = 0.25;
    model.Summary.add("X       ", "0.25");
    model.EN[3] = 50;
    model.Er[3] = 30;
    model.Maxwellian = true;
    // The folder exists but holds no Gasnames.cnf, so this "Program" is refused.
    const std::string noBank = dir.path() + "/nothing/";
    std::filesystem::create_directories(noBank);
    model.UserBankDir = noBank;
    DataBankLoad load = programDataBank(model);
    ASSERT_TRUE(load.warning.has_value());
    EXPECT_NE(std::string::npos, load.warning->find(noBank + "Gasnames.cnf not found"))
        << *load.warning;
    // The old bank folder, list path, gases and parameters all stay as they were set before the
    // refusal.
    EXPECT_EQ(bank(), model.DataBankDir);
    EXPECT_EQ(bank() + "Gasnames.cnf", model.GasListPath);
    EXPECT_EQ(noBank, model.UserBankDir);  // the choice stays for the next "Program"
    EXPECT_EQ(1, model.GasCount);
    EXPECT_TRUE(model.GasChecked[0]);
    EXPECT_DOUBLE_EQ(0.25, model.SpeciesAmounts[0][0]);
    EXPECT_FALSE(model.Summary.isEmpty());
    EXPECT_DOUBLE_EQ(50, model.EN[3]);
    EXPECT_DOUBLE_EQ(30, model.Er[3]);
    EXPECT_TRUE(model.Maxwellian);
    EXPECT_TRUE(model.DataBankLoaded);
}

TEST_F(DataBankTest, GasListLinesNamesAndEnds) {
    simpleGas("A");
    simpleGas("B");
    simpleGas("C");
    // The display name is everything after the first blank, with the CR of a CRLF end dropped. The
    // line starting with a blank ends the list, so D and E are never read and three gases load.
    gasList("A Gas A\r\nB  Gas B\nC Gas C\n D ignored\nE never\n");
    std::vector<std::string> errors = loadDataBank(model);
    EXPECT_TRUE(errors.empty());
    ASSERT_EQ(3, model.GasCount);
    EXPECT_EQ("A", model.GasFileNames[0]);
    EXPECT_EQ("Gas A", model.GasDisplayNames[0]);
    EXPECT_EQ(" Gas B", model.GasDisplayNames[1]);  // the second blank belongs to the name
    EXPECT_EQ("Gas C", model.GasDisplayNames[2]);
    // With gases loaded, the first one is selected; an empty list gives -1 instead.
    EXPECT_EQ(0, model.SelectedGas);
    EXPECT_TRUE(model.DataBankLoaded);
    EXPECT_EQ(bank() + "Gasnames.cnf", model.GasListPath);
}

TEST_F(DataBankTest, LastLineWithOrWithoutLineEnd) {
    simpleGas("A");
    simpleGas("B");
    gasList("A one\nB two\n");
    loadDataBank(model);
    EXPECT_EQ(2, model.GasCount);
    // Without the final line end, the last line is still read whole.
    gasList("A one\nB two");
    loadDataBank(model);
    EXPECT_EQ(2, model.GasCount);
    EXPECT_EQ("two", model.GasDisplayNames[1]);
    gasList("A\nB two\n");  // a line without a blank is all base name
    loadDataBank(model);
    EXPECT_EQ(2, model.GasCount);
    EXPECT_EQ("A", model.GasFileNames[0]);
    // A line with no blank gives an empty display name.
    EXPECT_EQ("", model.GasDisplayNames[0]);
    EXPECT_EQ("B", model.GasFileNames[1]);
}

// The list has 101 lines, but only the first 100 are kept; the 101st is dropped without an error
// from loadDataBank.
TEST_F(DataBankTest, HundredAndOneLinesGiveHundredGases) {
    std::string list;
    for (int i = 0; i < 101; ++i) {
        simpleGas("G" + std::to_string(i));
        list += "G" + std::to_string(i) + " Gas " + std::to_string(i) + "\r\n";
    }
    gasList(list);
    EXPECT_TRUE(loadDataBank(model).empty());
    EXPECT_EQ(100, model.GasCount);
    EXPECT_EQ("G99", model.GasFileNames[99]);
}

// "Program" tells how many gases of a longer list were left out.
TEST_F(DataBankTest, GasesBeyondTheHundredthAreCountedAsLeftOut) {
    std::string list;
    for (int i = 0; i < 100; ++i) list += "G" + std::to_string(i) + " Gas\r\n";
    // Each row appends `more` to a list of exactly 100 gases; leftOut is the message expected from
    // programDataBank, if any.
    struct Row {
        std::string more;
        std::optional<std::string> leftOut;
    } rows[] = {
        {"", std::nullopt},
        {" blank ends the list\nX more\n", std::nullopt},
        {"G100 one\nG101 two\nG102 three\n\nG104 after an empty line\n",
         bank() + "Gasnames.cnf lists 103 gases; the program holds 100: the first 100 are "
                  "loaded, the last 3 were left out."},
    };
    // The model is reused across rows. In the third row counting stops at the empty line, so G104
    // is not counted: 103 listed, 3 left out. In the second row the blank-started line ends the
    // list before X.
    for (const Row& row : rows) {
        gasList(list + row.more);
        DataBankLoad load = programDataBank(model);
        EXPECT_EQ(row.leftOut, load.leftOut) << row.more;
        EXPECT_EQ(100u, load.errors.size()) << row.more;  // none of them has a .rc file
        EXPECT_EQ(100, model.GasCount);
        EXPECT_EQ("G99", model.GasFileNames[99]);
    }
}

TEST_F(DataBankTest, EmptyGasListSelectsNothing) {
    gasList("");
    EXPECT_TRUE(loadDataBank(model).empty());
    EXPECT_EQ(0, model.GasCount);
    EXPECT_EQ(-1, model.SelectedGas);
    EXPECT_TRUE(model.DataBankLoaded);
}

TEST_F(DataBankTest, FailedReactionSpeciesFilesAreReportedInOrder) {
    simpleGas("Good");
    // Bad starts with a reaction line before any end card, and Empty is an empty file: both give a
    // read error, not a missing file.
    gas("Bad", {reactionLine("no end card first"), endCardText()});
    gas("Empty", {});
    gasList("Missing m\nBad b\nGood g\nEmpty e\n");
    std::vector<std::string> errors = loadDataBank(model);
    // Errors follow the list's order; a missing file and an unreadable one have different texts.
    ASSERT_EQ(3u, errors.size());
    EXPECT_EQ(bank() + "Missing.rc file is not found", errors[0]);
    EXPECT_EQ(bank() + "Bad.rc file read error", errors[1]);
    EXPECT_EQ(bank() + "Empty.rc file read error", errors[2]);
    EXPECT_EQ(4, model.GasCount);  // failed gases stay in the list
    // Every failed gas (indexes 0, 1 and 3) keeps zero counts and empty data; only Good at index 2
    // has its reaction.
    for (int g : {0, 1, 3}) {
        EXPECT_EQ(0, model.ReactionCount[g]);
        EXPECT_EQ(0, model.SpeciesCount[g]);
        EXPECT_TRUE(model.ReactionTexts[g].empty());
        EXPECT_TRUE(model.SpeciesAmounts[g].empty());
    }
    EXPECT_EQ(1, model.ReactionCount[2]);
}

TEST_F(DataBankTest, ReactionAndSpeciesColumns) {
    std::string longText = "N2 + E(-) ^ N2(A) + E(-)";
    longText.resize(70, 'x');
    std::string longLine = reactionLine("R1") + std::string(100, 'z');  // 172 characters
    // The section order is: end card, a 70-character text with no "+1", a blank line, the
    // 172-character line, then an end card followed by blanks that still closes the reactions.
    // Next come six species lines, an end card, and a line after it that is never read.
    gas("G", {endCardText(), longText, "", longLine, endCardText() + "      ",
              speciesLine("AR", " 1.000E+00"), speciesLine("B", "       1.0"),
              speciesLine("C", "         1"), speciesLine("D", "          "),
              speciesLine("E(-)", " 1.000E+08") + std::string(80, 'q'), "-1", endCardText(),
              "after the last end card"});
    gasList("G gas\n");
    EXPECT_TRUE(loadDataBank(model).empty());
    ASSERT_EQ(3, model.ReactionCount[0]);
    // Reaction texts keep only their first 53 characters, however long the line.
    EXPECT_EQ(longText.substr(0, 53), model.ReactionTexts[0][0]);
    EXPECT_EQ("", model.ReactionTexts[0][1]);  // a blank line is a reaction with an empty text
    EXPECT_EQ(53u, model.ReactionTexts[0][2].size());
    EXPECT_EQ((std::vector<std::uint8_t>{1, 1, 1}), model.ReactionSelected[0]);
    ASSERT_EQ(6, model.SpeciesCount[0]);  // "-1" alone is no end card: a species line
    EXPECT_EQ("AR      ", model.SpeciesNames[0][0]);
    // The fields " 1.000E+00", "       1.0" and "         1" all read as 1. A blank field reads as
    // 0, and so does the "-1" line, which has no field at all.
    EXPECT_EQ((std::vector<double>{1.0, 1.0, 1.0, 0.0, 1e8, 0.0}), model.SpeciesAmounts[0]);
    EXPECT_EQ("E(-)    ", model.SpeciesNames[0][4]);
    // A line shorter than 8 characters keeps its name as it stands, without padding.
    EXPECT_EQ("-1", model.SpeciesNames[0][5]);
}

TEST_F(DataBankTest, UnclosedSectionsEndAtTheEndOfTheFile) {
    gas("OpenSpecies", {endCardText(), reactionLine("R1"), endCardText(),
                        speciesLine("S1", " 2.000E-01"), speciesLine("S2", " 3.000E-01")});
    // A file may end inside the species section or inside the reactions section; whatever was read
    // before the end counts.
    gas("OpenReactions", {endCardText(), reactionLine("R1"), reactionLine("R2")});
    gasList("OpenSpecies a\nOpenReactions b\n");
    EXPECT_TRUE(loadDataBank(model).empty());
    EXPECT_EQ(1, model.ReactionCount[0]);
    ASSERT_EQ(2, model.SpeciesCount[0]);
    EXPECT_DOUBLE_EQ(0.3, model.SpeciesAmounts[0][1]);
    EXPECT_EQ(2, model.ReactionCount[1]);
    EXPECT_EQ(0, model.SpeciesCount[1]);
}

TEST_F(DataBankTest, CrLfAndLfGiveTheSameData) {
    std::vector<std::string> lines = {endCardText(), reactionLine("AR + E(-) ^ AR* + E(-)"),
                                      endCardText(), speciesLine("AR", " 1.000E+00"),
                                      endCardText()};
    gas("Crlf", lines, "\r\n");
    gas("Lf", lines, "\n");
    gasList("Crlf one\r\nLf two\r\n");
    loadDataBank(model);
    // CRLF and LF files give equal texts, names and amounts, so no CR is left in any of them.
    EXPECT_EQ(model.ReactionTexts[0], model.ReactionTexts[1]);
    EXPECT_EQ(model.SpeciesNames[0], model.SpeciesNames[1]);
    EXPECT_EQ(model.SpeciesAmounts[0], model.SpeciesAmounts[1]);
    EXPECT_EQ("one", model.GasDisplayNames[0]);
}

TEST_F(DataBankTest, ReloadResetsChoicesAndParameters) {
    simpleGas("A");
    gasList("A gas\n");
    loadDataBank(model);
    model.GasChecked[0] = true;
    model.ReactionSelected[0][0] = 0;
    model.SpeciesAmounts[0][0] = 0.25;
    model.Summary.add("X       ", "0.25");
    model.GasTemperature = 300;
    model.EN[3] = 50;
    model.FieldMode = FieldMode::CrossedMagnetic;
    model.Maxwellian = true;
    model.OutputMode = 1;
    model.OutName = "kept";
    // Loading again resets each gas's choices and amounts and every calculation parameter to its
    // default. 273 K is the default temperature checked at the end of this file.
    loadDataBank(model);
    EXPECT_FALSE(model.GasChecked[0]);
    EXPECT_EQ(1, model.ReactionSelected[0][0]);
    EXPECT_DOUBLE_EQ(1.0, model.SpeciesAmounts[0][0]);
    EXPECT_TRUE(model.Summary.isEmpty());
    // An emptied summary still reports one row.
    EXPECT_EQ(1u, model.Summary.rows().size());
    EXPECT_DOUBLE_EQ(273.0, model.GasTemperature);
    EXPECT_DOUBLE_EQ(0.0, model.EN[3]);
    EXPECT_EQ(FieldMode::ReducedField, model.FieldMode);
    EXPECT_FALSE(model.Maxwellian);
    EXPECT_EQ(1, model.OutputMode);  // output mode and name are not part of the data bank
    EXPECT_EQ("kept", model.OutName);
}

TEST_F(DataBankTest, GasWhoseFileFailsOnReloadLosesItsData) {
    simpleGas("A");
    gasList("A gas\n");
    loadDataBank(model);
    ASSERT_EQ(1, model.SpeciesCount[0]);
    std::filesystem::remove(bank() + "A.rc");
    // With A.rc removed, the second load reports one error, and the data from the first load is
    // cleared rather than kept.
    ASSERT_EQ(1u, loadDataBank(model).size());
    EXPECT_EQ(0, model.ReactionCount[0]);
    EXPECT_EQ(0, model.SpeciesCount[0]);
    EXPECT_TRUE(model.SpeciesNames[0].empty());
}

// A bank file's name borne by a FIFO, a folder or a device: reported like a
// missing file, at once.
TEST_F(DataBankTest, BankFilesThatAreNoRegularFilesCountAsMissing) {
    simpleGas("Good");
    std::filesystem::create_directories(bank() + "Folder.rc");
    // Device.rc is a link to /dev/null, a character device.
    std::filesystem::create_symlink("/dev/null", bank() + "Device.rc");
    gasList("Fifo f\nFolder d\nDevice n\nGood g\n");
    test::FifoUnblocker unblocker({bank() + "Fifo.rc"}, std::chrono::seconds(5));
    std::vector<std::string> errors = loadDataBank(model);
    // A fired unblocker means the load waited on the FIFO instead of rejecting it at once.
    EXPECT_FALSE(unblocker.fired()) << "the load waited on the FIFO";
    EXPECT_EQ((std::vector<std::string>{bank() + "Fifo.rc file is not found",
                                        bank() + "Folder.rc file is not found",
                                        bank() + "Device.rc file is not found"}),
              errors);
    // The three bad entries stay in the list; Good, at index 3, still loads its one species.
    EXPECT_EQ(4, model.GasCount);
    EXPECT_EQ(1, model.SpeciesCount[3]);
}

// Editors on other systems save a UTF-8 byte-order mark at the start of a file.
TEST_F(DataBankTest, ByteOrderMarkAtTheStartOfABankFileIsSkipped) {
    const std::string mark = "\xEF\xBB\xBF";
    writeFile(bank() + "A.rc",
              mark + rcFile({endCardText(), reactionLine("A + E(-) ^ A* + E(-)"), endCardText(),
                             speciesLine("A", " 5.000E-01"), endCardText()}));
    // The list gets the mark too; the first base name must still come out as exactly "A".
    gasList(mark + "A Gas A\r\n");
    EXPECT_TRUE(loadDataBank(model).empty());
    ASSERT_EQ(1, model.GasCount);
    EXPECT_EQ("A", model.GasFileNames[0]);
    EXPECT_EQ(1, model.ReactionCount[0]);
    ASSERT_EQ(1, model.SpeciesCount[0]);
    EXPECT_EQ("A       ", model.SpeciesNames[0][0]);
    EXPECT_DOUBLE_EQ(0.5, model.SpeciesAmounts[0][0]);
}

TEST(CalculationModelTest, StartUpAndDefaults) {
    CalculationModel model = CalculationModel::atStartUp("/home/user/run/");
    // ProgDir and OutputDir lose the trailing slash, while DataBankDir keeps one.
    EXPECT_EQ("/home/user/run", model.ProgDir);
    EXPECT_EQ("/home/user/run/Gasfiles/", model.DataBankDir);
    EXPECT_EQ("/home/user/run", model.OutputDir);
    EXPECT_EQ("Tmp", model.OutName);
    EXPECT_EQ(0, model.OutNameIndex);
    // Before resetParametersToDefaults, the temperature and frequency are 0.
    EXPECT_EQ(0.0, model.GasTemperature);
    EXPECT_EQ(0.0, model.Freq);
    EXPECT_FALSE(model.DataBankLoaded);
    model.resetParametersToDefaults();
    EXPECT_EQ(1000.0, model.Freq);
    EXPECT_EQ(0.0, model.Magn);
    EXPECT_EQ(10.0, model.EN[0]);
    EXPECT_EQ(10.0, model.Er[0]);
    EXPECT_EQ(10.0, model.Eo[0]);
    // Only the first entry of EN gets 10; later entries such as index 20 stay 0.
    EXPECT_EQ(0.0, model.EN[20]);
    EXPECT_EQ(273.0, model.GasTemperature);
    EXPECT_EQ(760.0, model.GasPressure);
    EXPECT_EQ(0.0, model.ElectronConc);
    EXPECT_EQ(10000.0, model.StartTe);
    EXPECT_EQ(0.001, model.Accuracy);
    EXPECT_EQ(2000.0, model.GridSize);
    EXPECT_EQ(500.0, model.MaxIter);
}

}  // namespace
}  // namespace vorn::setup
