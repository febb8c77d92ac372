/*
 * Tests for the code that turns a CalculationModel into the solver's input files, Cross.tmp,
 * React.tmp and Param.tmp. The writers are tested in four ways: writeSolverInputs writes the files
 * and asks before overwriting existing output; writeInputDeck, writeCrossSectionTape and
 * writeParameterFile write to streams; and renderSolverInputs returns the texts with the bank file
 * and line behind each line. Most cases start from test::loadedTestBank, whose bank files live
 * under the temp folder's Gasfiles, then check gases and reactions through the mixture-page
 * functions. Golden cases compare whole files byte for byte. Other cases check card layout,
 * refusal messages when a checked gas's bank file cannot be used, the parameter line map, and the
 * overwrite question.
 */
#include "setup/core/solver_input_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <sstream>

#include "common/card_layout.h"
#include "common/param_file.h"
#include "setup/core/mixture_page.h"
#include "setup/core/numbers.h"
#include "setup/tests/fifo_unblocker.h"
#include "setup/tests/test_support.h"

namespace vorn::setup {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

// Splits on '\n' only, so each line keeps its '\r' for the tests to check. A trailing newline adds
// no empty last line: "a\r\nb\r\n" gives {"a\r", "b\r"}, and empty text gives no lines.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// Byte comparison that names the first differing line.
void expectSameFile(const std::string& expected, const std::string& actual,
                    const std::string& what) {
    // Most comparisons pass here. The line-by-line search only runs to make a failure readable.
    if (expected == actual) return;
    std::vector<std::string> e = splitLines(expected);
    std::vector<std::string> a = splitLines(actual);
    // Runs to the longer of the two. The side that ran out shows "<end of file>", so a missing or
    // extra last line is reported at its line number.
    for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
        std::string el = i < e.size() ? e[i] : "<end of file>";
        std::string al = i < a.size() ? a[i] : "<end of file>";
        if (el != al) {
            ADD_FAILURE() << what << ": line " << i + 1 << " differs\n expected [" << el
                          << "]\n   actual [" << al << "]";
            return;
        }
    }
    // Reached when every line matches but the bytes differ, for example when only a final newline
    // is missing.
    ADD_FAILURE() << what << " differs";
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not expanded again.
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Answer callback for cases where no question may be asked: being called fails the test, and it
// answers no.
const OverwriteQuestion kNeverAsked = [](const std::string& question) {
    ADD_FAILURE() << "unexpected question: " << question;
    return false;
};

// name picks the folder expected/<name>/ of golden files, and prepare adjusts the freshly loaded
// model before writing.
struct GoldenCase {
    const char* name;
    void (*prepare)(CalculationModel&);
};

// In the test bank, gas 0 is Argon, whose files are Ar.crs and Ar.rc.
void argonOnly(CalculationModel& m) { setGasChecked(m, 0, true, '.'); }

const GoldenCase kGoldenCases[] = {
    {"defaults", argonOnly},
    {"two_gases",
     [](CalculationModel& m) {
         setGasChecked(m, 0, true, '.');
         setGasChecked(m, 1, true, '.');
         // Drops Nitrogen's first reaction and sets Argon's first species amount from the text
         // "0.5".
         setReactionSelected(m, 1, 0, false);
         commitConcentration(m, 0, 0, "0.5", '.');
     }},
    {"maxwellian",
     [](CalculationModel& m) {
         argonOnly(m);
         m.Maxwellian = true;
     }},
    {"high_frequency",
     [](CalculationModel& m) {
         // Only Nitrogen is checked, and the field lists are set in their high-frequency roles.
         setGasChecked(m, 1, true, '.');
         m.FieldMode = FieldMode::HighFrequency;
         m.Freq = 2450;
         m.EN[1] = 123.4567;
         m.Eo[0] = 100;
         m.Eo[1] = 2.5e6;
         m.Er[0] = 30;
         m.Er[1] = 50;
         m.ElectronConc = 1e8;
         m.Accuracy = 0.0001;
         m.GridSize = 2000.9;
     }},
    {"output_name",
     [](CalculationModel& m) {
         argonOnly(m);
         // The output folder lies under ProgDir, so the golden file can spell it with @PROGDIR@.
         m.OutputDir = m.ProgDir + "/runs";
         m.OutName = "case7";
         m.OutputMode = 1;
         // Far above the int range that ParameterLines shows written as 2147483647.
         m.MaxIter = 1e12;
     }},
};

TEST(SolverInputFiles, GoldenFiles) {
    for (const GoldenCase& golden : kGoldenCases) {
        TempDir dir;
        // A fresh folder per case, so output files from a previous case cannot raise the overwrite
        // question.
        CalculationModel model = test::loadedTestBank(dir.path());
        golden.prepare(model);
        WriteResult result = writeSolverInputs(model, kNeverAsked);
        EXPECT_TRUE(result.startSolver) << golden.name;
        EXPECT_EQ("", result.error) << golden.name;
        for (const char* file : {"Cross.tmp", "React.tmp", "Param.tmp"}) {
            std::string expected =
                readFile(std::string(SETUP_TEST_DATA) + "/expected/" + golden.name + "/" + file);
            // Stops a missing golden file from passing as a comparison against empty text.
            ASSERT_FALSE(expected.empty()) << golden.name << "/" << file;
            // Paths written into the files depend on the temp folder, so the golden files carry a
            // placeholder in their place.
            expected = replaceAll(expected, "@PROGDIR@", dir.path());
            expectSameFile(expected, readFile(dir.path() + "/" + file),
                           std::string(golden.name) + "/" + file);
        }
    }
}

TEST(SolverInputFiles, DeckOfOneGasTwoReactionsThreeSpeciesHasEightCards) {
    TempDir dir;
    CalculationModel model = test::loadedTestBank(dir.path());
    argonOnly(model);
    std::ostringstream deck;
    ASSERT_TRUE(writeInputDeck(model, deck));
    std::vector<std::string> lines = splitLines(deck.str());
    // One end card, Argon's 2 reactions, an end card, its 3 species and a final end card:
    // 1+2+1+3+1 = 8 cards.
    ASSERT_EQ(8u, lines.size());
    for (const std::string& line : lines) {
        EXPECT_EQ(73u, line.size()) << line;  // 72 columns and the CR
        EXPECT_EQ('\r', line.back());
    }
}

TEST(SolverInputFiles, NothingSelectedGivesEmptyGroups) {
    TempDir dir;
    CalculationModel model = test::loadedTestBank(dir.path());
    std::ostringstream deck, tape;
    writeInputDeck(model, deck);  // no gas checked
    writeCrossSectionTape(model, tape);
    std::string end = card::endCard() + "\r\n";
    // With nothing checked, each of the deck's three groups is just its end card, and the tape is
    // a single end card.
    EXPECT_EQ(end + end + end, deck.str());
    EXPECT_EQ(end, tape.str());

    argonOnly(model);
    setReactionSelected(model, 0, 0, false);
    setReactionSelected(model, 0, 1, false);
    std::ostringstream unselected;
    writeInputDeck(model, unselected);
    // With both reactions deselected, the reaction group's end card follows the first end card
    // directly, at offset 0.
    EXPECT_EQ(0u, unselected.str().find(end + end));  // the reaction group is empty
}

TEST(SolverInputFiles, HiddenSpeciesZeroAmountAndFilesThatChanged) {
    TempDir dir;
    std::string bank = dir.path() + "/Gasfiles/";
    std::string end = card::endCard();
    auto species = [](const std::string& name, const std::string& tail) {
        std::string line = name;
        line.resize(8, ' ');
        // Each species line is the name padded to 8 columns, then " 9.000E+00", then the tail.
        // Tails of 42 and 182 characters give lines of 60 and 200 characters.
        return line + " 9.000E+00" + tail;
    };
    // Species lines of 60 and 200 characters; the .crs is missing.
    writeFile(bank + "Gasnames.cnf", "H hidden\n");
    writeFile(bank + "H.rc", end + "\n" + end + "\n" + species("ARv1", std::string(42, '.')) +
                                 "\n" + species("X", std::string(182, '.')) + "\n" + end + "\n");
    CalculationModel model = CalculationModel::atStartUp(dir.path());
    loadDataBank(model);
    setGasChecked(model, 0, true, '.');
    commitConcentration(model, 0, 0, "5", '.');  // hidden: committed as 0
    ASSERT_DOUBLE_EQ(0.0, model.SpeciesAmounts[0][0]);
    // The file gains a species line after the load: it keeps its own amount.
    writeFile(bank + "H.rc", readFile(bank + "H.rc").substr(0, 73 * 2) +
                                 species("ARv1", std::string(42, '.')) + "\n" +
                                 species("X", std::string(182, '.')) + "\n" +
                                 species("EXTRA", std::string(10, '.')) + "\n");
    std::ostringstream deck, tape;
    writeInputDeck(model, deck);
    writeCrossSectionTape(model, tape);
    std::vector<std::string> lines = splitLines(deck.str());
    // End card, empty reaction group's end card, three species, and the end card the writer adds
    // itself.
    ASSERT_EQ(6u, lines.size());
    // ARv1 takes the committed 0 and is padded with 12 blanks to 72 columns.
    EXPECT_EQ("ARv1     0.000E+00" + std::string(42, '.') + std::string(12, ' ') + "\r", lines[2]);
    // X keeps the file's 9.000E+00 and is cut at column 72: 8 + 10 + 54 characters.
    EXPECT_EQ("X        9.000E+00" + std::string(54, '.') + "\r", lines[3]);
    EXPECT_EQ("EXTRA    9.000E+00" + std::string(10, '.') + std::string(44, ' ') + "\r", lines[4]);
    // The missing .crs adds nothing to the tape beyond its closing end card.
    EXPECT_EQ(card::endCard() + "\r\n", tape.str());
}

bool anyInputFileIn(const std::string& dir) {
    // True if any of the three input files exists, which shows that a refusal wrote nothing at
    // all.
    return test::exists(dir + "/Cross.tmp") || test::exists(dir + "/React.tmp") ||
           test::exists(dir + "/Param.tmp");
}

std::string refusal(const std::string& role, const std::string& path, const std::string& gas,
                    const std::string& problem) {
    // Builds the exact refusal text expected for a bank file of a checked gas.
    return "The " + role + " file " + path + " of the checked gas \"" + gas + "\" " + problem +
           ". Nothing was written and no solver was started.";
}

// Argon has a cross-section file that cannot be used; Nitrogen is checked as
// well, so that the solver would run and take Argon's cross sections as zero.
TEST(SolverInputFiles, UnusableCrossSectionFileRefusesEveryFile) {
    const std::string end = card::endCard();
    struct Row {
        const char* what;
        std::function<void(const std::string& crs)> spoil;
        const char* problem;
    } rows[] = {
        {"missing", [](const std::string& crs) { std::filesystem::remove(crs); }, "does not exist"},
        {"a folder",
         [](const std::string& crs) {
             std::filesystem::remove(crs);
             std::filesystem::create_directory(crs);
         },
         "is not a regular file"},
        {"a link to a device",
         [](const std::string& crs) {
             std::filesystem::remove(crs);
             std::filesystem::create_symlink("/dev/null", crs);
         },
         "is not a regular file"},
        {"empty", [](const std::string& crs) { writeFile(crs, ""); },
         "holds no process block before its first end card"},
        {"an end card first", [&](const std::string& crs) { writeFile(crs, end + "\r\n"); },
         "holds no process block before its first end card"},
        {"a blank card first",  // the solver would end the whole tape there
         [](const std::string& crs) { writeFile(crs, "\r\n" + readFile(crs)); },
         "holds no process block before its first end card"},
        {"a header of code 0",
         [](const std::string& crs) {
             std::string text = readFile(crs);
             // Overwrites columns 71 and 72 of the first card with " 0".
             text.replace(70, 2, " 0");
             writeFile(crs, text);
         },
         "holds no process block before its first end card"},
    };
    for (const Row& row : rows) {
        TempDir dir;
        CalculationModel model = test::loadedTestBank(dir.path());
        setGasChecked(model, 0, true, '.');
        setGasChecked(model, 1, true, '.');
        const std::string crs = dir.path() + "/Gasfiles/Ar.crs";
        // Each row spoils Ar.crs in its own fresh copy of the bank, so the rows cannot affect one
        // another.
        row.spoil(crs);
        WriteResult result = writeSolverInputs(model, kNeverAsked);
        // Only Argon is named, although Nitrogen's files are fine.
        EXPECT_EQ(refusal("cross-section", crs, "Argon", row.problem), result.error) << row.what;
        EXPECT_FALSE(result.startSolver) << row.what;
        EXPECT_FALSE(anyInputFileIn(dir.path())) << row.what;
    }
    if (::geteuid() != 0) {  // the superuser reads any file
        TempDir dir;
        CalculationModel model = test::loadedTestBank(dir.path());
        setGasChecked(model, 0, true, '.');
        const std::string crs = dir.path() + "/Gasfiles/Ar.crs";
        // With every permission bit cleared, opening fails, and the error text is carried into the
        // message.
        std::filesystem::permissions(crs, std::filesystem::perms::none);
        EXPECT_EQ(refusal("cross-section", crs, "Argon", "cannot be read (Permission denied)"),
                  writeSolverInputs(model, kNeverAsked).error);
        EXPECT_FALSE(anyInputFileIn(dir.path()));
    }
}

TEST(SolverInputFiles, ReactionSpeciesFileNoLongerReadableRefusesEveryFile) {
    TempDir dir;
    CalculationModel model = test::loadedTestBank(dir.path());
    setGasChecked(model, 1, true, '.');
    const std::string rc = dir.path() + "/Gasfiles/N2.rc";
    // The file is removed after the bank was loaded, so only the writer's own check sees it
    // missing.
    std::filesystem::remove(rc);
    WriteResult result = writeSolverInputs(model, kNeverAsked);
    EXPECT_EQ(refusal("reaction and species", rc, "Nitrogen", "does not exist"), result.error);
    EXPECT_FALSE(anyInputFileIn(dir.path()));
    // An unchecked gas's files are not read.
    setGasChecked(model, 1, false, '.');
    setGasChecked(model, 0, true, '.');
    // Nitrogen is unchecked, so its missing N2.rc stops nothing.
    EXPECT_EQ("", writeSolverInputs(model, kNeverAsked).error);
}

TEST(SolverInputFiles, BankFilesThatAreNoRegularFilesAreRefusedAtOnce) {
    TempDir dir;
    CalculationModel model = test::loadedTestBank(dir.path());
    argonOnly(model);
    const std::string bank = dir.path() + "/Gasfiles/";
    std::filesystem::remove(bank + "Ar.crs");
    std::filesystem::remove(bank + "Ar.rc");
    // Both bank files now exist as non-regular files. Opening a FIFO for reading blocks until a
    // writer appears, so the file type must be judged without opening it.
    test::FifoUnblocker unblocker({bank + "Ar.crs", bank + "Ar.rc"}, std::chrono::seconds(5));
    WriteResult result = writeSolverInputs(model, kNeverAsked);
    // fired() being set means the unblocker had to act within its five seconds, which the message
    // reports as the writer having waited.
    EXPECT_FALSE(unblocker.fired()) << "Execute waited on a FIFO";
    // Only the .crs is reported: the first unusable file ends the checks.
    EXPECT_EQ(refusal("cross-section", bank + "Ar.crs", "Argon", "is not a regular file"),
              result.error);
    EXPECT_FALSE(anyInputFileIn(dir.path()));
}

// Every line of the tape and the deck knows the data-bank line it came from.
TEST(SolverInputFiles, WrittenLinesKnowTheirBankFileAndLine) {
    TempDir dir;
    CalculationModel model = test::loadedTestBank(dir.path());
    setGasChecked(model, 0, true, '.');
    setGasChecked(model, 1, true, '.');
    setReactionSelected(model, 0, 0, false);
    const std::string ar = dir.path() + "/Gasfiles/Ar.";
    const std::string n2 = dir.path() + "/Gasfiles/N2.";
    // Renders the texts and their origins in memory, with no files written and no question asked.
    const SolverInputs inputs = renderSolverInputs(model);
    EXPECT_EQ("", inputs.bankError);
    auto described = [](const std::vector<LineOrigin>& origins) {
        std::vector<std::string> lines;
        for (const LineOrigin& o : origins)
            lines.push_back(o.file.empty() ? "-" : o.file + ":" + std::to_string(o.line));
        return lines;
    };
    // Ar.crs: 19 cards before its end card; N2.crs: 17.
    std::vector<std::string> tape;
    for (int i = 1; i <= 19; ++i) tape.push_back(ar + "crs:" + std::to_string(i));
    for (int i = 1; i <= 17; ++i) tape.push_back(n2 + "crs:" + std::to_string(i));
    tape.push_back("-");
    EXPECT_EQ(tape, described(inputs.tapeOrigins));
    // Exactly one origin per tape line.
    EXPECT_EQ(splitLines(inputs.tape).size(), inputs.tapeOrigins.size());
    // End card; Ar's second reaction, N2's two (lines 2-3 of a .rc); end card; three
    // species each (lines 5-7); end card.
    const std::vector<std::string> deck = {"-",         ar + "rc:3", n2 + "rc:2", n2 + "rc:3",
                                           "-",         ar + "rc:5", ar + "rc:6", ar + "rc:7",
                                           n2 + "rc:5", n2 + "rc:6", n2 + "rc:7", "-"};
    EXPECT_EQ(deck, described(inputs.deckOrigins));
}

TEST(SolverInputFiles, ByteOrderMarkOfACrossSectionFileIsNotCopied) {
    TempDir dir;
    CalculationModel model = test::loadedTestBank(dir.path());
    argonOnly(model);
    const std::string crs = dir.path() + "/Gasfiles/Ar.crs";
    std::ostringstream plain;
    writeCrossSectionTape(model, plain);
    // Prepends the UTF-8 byte order mark.
    writeFile(crs, "\xEF\xBB\xBF" + readFile(crs));
    std::ostringstream marked;
    writeCrossSectionTape(model, marked);
    EXPECT_EQ(plain.str(), marked.str());
}

// The solver moves field-list entries on their energy range alone and runs the
// leading ones with a field value: Param.tmp holds the listed variants first.
TEST(SolverInputFiles, ParameterFileHoldsTheListedVariantsFirst) {
    struct Row {
        const char* what;
        FieldMode mode;
        // In each pair, first goes to the list in use, and second to Er at the same index.
        std::vector<std::pair<double, double>> rows;  // (field value, energy range) per variant row
        std::vector<const char*> fieldLines;          // the list in use, the rest "0.00000"
        std::vector<const char*> rangeLines;
    } rows[] = {
        {"gaps in both columns",
         FieldMode::ReducedField,
         {{10, 10}, {0, 5}, {20, 0}, {30, 15}},
         {"10.0000", "30.0000"},
         {"10.0000", "15.0000"}},
        {"listed ones after a gap",
         FieldMode::ReducedField,
         {{0, 0}, {0, 0}, {100, 40}, {0, 0}, {300, 80}},
         {"100.000", "300.000"},
         {"40.0000", "80.0000"}},
        {"high frequency",
         FieldMode::HighFrequency,
         {{0, 7}, {2.5e6, 50}},
         {"2.50000e+06"},
         {"50.0000"}},
    };
    for (const Row& row : rows) {
        CalculationModel model = CalculationModel::atStartUp("/p");
        model.resetParametersToDefaults();
        model.FieldMode = row.mode;
        // Every list starts at zero, so only the row's pairs can reach the file.
        model.EN.fill(0);
        model.Eo.fill(0);
        model.Er.fill(0);
        for (std::size_t i = 0; i < row.rows.size(); ++i) {
            model.fieldValues()[i] = row.rows[i].first;
            model.Er[i] = row.rows[i].second;
        }
        // The list not in use is written as it stands.
        std::array<double, kMaxFieldValues>& other =
            row.mode == FieldMode::HighFrequency ? model.EN : model.Eo;
        other[0] = 0;
        other[1] = 12;
        other[2] = 5;
        std::ostringstream out;
        writeParameterFile(model, out);
        std::vector<std::string> lines = splitLines(out.str());
        // 79 lines, each ending in '\r'.
        ASSERT_EQ(79u, lines.size()) << row.what;
        auto expected = [](const std::vector<const char*>& leading) {
            std::vector<std::string> list(kMaxFieldValues, "0.00000\r");
            for (std::size_t i = 0; i < leading.size(); ++i)
                list[i] = std::string(leading[i]) + "\r";
            return list;
        };
        std::vector<std::string> otherLines = expected({"0.00000", "12.0000", "5.00000"});
        // The 21 lines starting at 1-based line first. E/N is on 5-25, Eo on 26-46 and the energy
        // ranges on 50-70.
        auto at = [&](int first) {
            return std::vector<std::string>(lines.begin() + first - 1,
                                            lines.begin() + first - 1 + 21);
        };
        const bool hf = row.mode == FieldMode::HighFrequency;
        EXPECT_EQ(hf ? otherLines : expected(row.fieldLines), at(5)) << row.what;   // E/N
        EXPECT_EQ(hf ? expected(row.fieldLines) : otherLines, at(26)) << row.what;  // Eo
        // Only pairs with both values non-zero are moved up. In the first row, (10, 10) and (30,
        // 15) lead, and the ranges 5 and 0 of the other rows are not written. In the third row,
        // (0, 7) is dropped, leaving 2.50000e+06 and 50.0000.
        EXPECT_EQ(expected(row.rangeLines), at(50)) << row.what;                    // energy ranges
    }
}

// The writer's output read back by the line map both programs share: every
// item stands on its own line, each given a value of its own.
TEST(SolverInputFiles, ParameterFileFollowsTheLineMap) {
    namespace pf = vorn::param_file;
    CalculationModel model = CalculationModel::atStartUp("/p");
    model.resetParametersToDefaults();
    model.FieldMode = FieldMode::CrossedMagnetic;
    model.Freq = 3;
    model.Magn = 4;
    for (int i = 0; i < kMaxFieldValues; ++i) {
        model.EN[i] = 100 + i;
        model.Eo[i] = 200 + i;
        model.Er[i] = 300 + i;
    }
    model.GasPressure = 47;
    model.GasTemperature = 48;
    model.ElectronConc = 49;
    model.StartTe = 71;
    model.Accuracy = 0.0005;
    model.GridSize = 7300;
    model.MaxIter = 76;
    model.OutputMode = 1;
    std::ostringstream out;
    writeParameterFile(model, out);
    std::vector<std::string> lines = splitLines(out.str());
    // The shared line map and the writer agree on 79 lines.
    ASSERT_EQ(std::size_t(pf::kLineCount), lines.size());
    // 1-based line with its '\r' removed.
    auto line = [&](int n) { return lines.at(n - 1).substr(0, lines.at(n - 1).size() - 1); };
    EXPECT_EQ(pf::kHeader, line(pf::kHeaderLine));
    // CrossedMagnetic is written as "2".
    EXPECT_EQ("2", line(pf::kFieldModeLine));
    EXPECT_EQ(parameterReal(3), line(pf::kFrequencyLine));
    EXPECT_EQ(parameterReal(4), line(pf::kMagneticFieldLine));
    for (int i = 0; i < kMaxFieldValues; ++i) {
        EXPECT_EQ(parameterReal(100 + i), line(pf::kFirstFieldValueLine + i));
        EXPECT_EQ(parameterReal(200 + i), line(pf::kFirstAmplitudeLine + i));
        EXPECT_EQ(parameterReal(300 + i), line(pf::kFirstEnergyRangeLine + i));
    }
    EXPECT_EQ(parameterReal(47), line(pf::kPressureLine));
    EXPECT_EQ(parameterReal(48), line(pf::kGasTemperatureLine));
    EXPECT_EQ(parameterReal(49), line(pf::kElectronDensityLine));
    EXPECT_EQ(parameterReal(71), line(pf::kStartTemperatureLine));
    EXPECT_EQ(parameterReal(0.0005), line(pf::kAccuracyLine));
    // GridSize is written as a whole number, not through parameterReal.
    EXPECT_EQ("7300", line(pf::kMeshIntervalsLine));
    EXPECT_EQ("0", line(pf::kUnusedIntegerLine));
    EXPECT_EQ("0.001", line(pf::kUnusedRealLine));
    EXPECT_EQ("76", line(pf::kMaxIterationsLine));
    // Both output file names are built from ProgDir, not OutputDir.
    EXPECT_EQ("/p/Tmp.gdt", line(pf::kGraphFileNameLine));
    EXPECT_EQ("/p/Tmp.lst", line(pf::kListingFileNameLine));
    EXPECT_EQ("1", line(pf::kOutputModeLine));
}

TEST(SolverInputFiles, ParameterLines) {
    CalculationModel model = CalculationModel::atStartUp("/p");
    model.resetParametersToDefaults();
    auto line = [&](int n) {
        // Writes the file again on each call, so each check sees the model as it stands at that
        // point.
        std::ostringstream out;
        writeParameterFile(model, out);
        std::vector<std::string> lines = splitLines(out.str());
        EXPECT_EQ(79u, lines.size());
        return lines.at(n - 1).substr(0, lines.at(n - 1).size() - 1);
    };
    EXPECT_EQ("/p/Tmp.gdt", line(77));
    EXPECT_EQ("/p/Tmp.lst", line(78));
    model.MaxIter = 0.5;
    // MaxIter is cut down to an int: 0.5 gives 0.
    EXPECT_EQ("0", line(76));
    model.MaxIter = 3e9;
    // 3e9 does not fit an int and is written as 2147483647.
    EXPECT_EQ("2147483647", line(76));
    model.Maxwellian = true;
    // Maxwellian overrides MaxIter and writes -1.
    EXPECT_EQ("-1", line(76));
    model.GridSize = 2000.9;
    // 2000.9 is truncated to 2000, not rounded.
    EXPECT_EQ("2000", line(73));
    model.StartTe = 100000;
    // Large values keep a trailing point: 100000 is written as "100000.".
    EXPECT_EQ("100000.", line(71));
    model.FieldMode = FieldMode::CrossedMagnetic;
    model.Magn = 2.5;
    EXPECT_EQ("2", line(2));
    // Magn of 2.5 is written as "2.50000".
    EXPECT_EQ("2.50000", line(4));
}

TEST(OverwriteQuestion, AskedWhenAnOutputFileExists) {
    struct Row {
        // gdt and lst say which output files exist beforehand, answer is the reply to the
        // question, and asked and start are the expected outcomes.
        bool gdt, lst;
        bool answer;
        bool asked, start;
    } rows[] = {
        {false, false, false, false, true},
        {true, false, true, true, true},
        {false, true, false, true, false},
        {true, true, false, true, false},
    };
    for (const Row& row : rows) {
        TempDir dir;
        CalculationModel model = test::loadedTestBank(dir.path());
        argonOnly(model);
        std::string base = dir.path() + "/Tmp";
        if (row.gdt) writeFile(base + ".gdt", "x");
        if (row.lst) writeFile(base + ".lst", "x");
        std::vector<std::string> questions;
        WriteResult result = writeSolverInputs(model, [&](const std::string& q) {
            questions.push_back(q);
            return row.answer;
        });
        EXPECT_EQ(row.start, result.startSolver);
        ASSERT_EQ(row.asked ? 1u : 0u, questions.size());
        if (row.asked) {
            // The question names the shared base with ".*", not each file.
            EXPECT_EQ("Output Files " + base + ".* are already exist.  Overwrite?", questions[0]);
        }
        // The input files are written before the question, whatever the answer.
        for (const char* file : {"/Cross.tmp", "/React.tmp", "/Param.tmp"}) {
            EXPECT_TRUE(test::exists(dir.path() + file)) << file;
        }
    }
}

TEST(OverwriteQuestion, FileThatCannotBeCreatedIsReportedAndNothingAsked) {
    TempDir dir;
    CalculationModel model = test::loadedTestBank(dir.path());
    argonOnly(model);
    writeFile(dir.path() + "/Tmp.gdt", "x");
    // Tmp.gdt exists, but writing fails first, so the question is never reached and kNeverAsked
    // stays silent.
    std::filesystem::create_directory(dir.path() + "/Cross.tmp");  // cannot be opened as a file
    WriteResult result = writeSolverInputs(model, kNeverAsked);
    EXPECT_FALSE(result.startSolver);
    // The error names the file that could not be written.
    EXPECT_NE(std::string::npos, result.error.find(dir.path() + "/Cross.tmp")) << result.error;
}

TEST(OverwriteQuestion, FullDeviceIsReported) {
    // Needs a device on which every write fails for lack of space.
    if (!test::exists("/dev/full")) GTEST_SKIP();
    TempDir dir;
    CalculationModel model = test::loadedTestBank(dir.path());
    argonOnly(model);
    ::symlink("/dev/full", (dir.path() + "/React.tmp").c_str());
    WriteResult result = writeSolverInputs(model, kNeverAsked);
    EXPECT_FALSE(result.startSolver);
    EXPECT_NE(std::string::npos, result.error.find(dir.path() + "/React.tmp")) << result.error;
}

}  // namespace
}  // namespace vorn::setup
