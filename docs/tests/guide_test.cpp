// Keeps the user's guide true: every marked block of docs/*.md is compared with the
// files, the runs and the code it describes, and every marked command is run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

#include "common/card_layout.h"
#include "common/limits.h"
#include "common/param_file.h"
#include "docs/tests/guide_runs.h"
#include "docs/tests/guide_text.h"
#include "setup/core/data_bank.h"
#include "setup/core/execute.h"
#include "setup/core/mixture_page.h"
#include "setup/core/parameter_rules.h"
#include "setup/core/run_report.h"
#include "setup/core/solver_input_writer.h"
#include "setup/core/solver_launcher.h"
#include "setup/core/summary_page.h"

namespace vorn::guide {
namespace {
namespace fs = std::filesystem;

// The source tree's root, given at build time; the guide, examples, sample data bank and solver
// tests are all read below it.
const std::string kSource = VORN_SOURCE_ROOT;

// Rereads every marked block of docs each time it is called and keeps only those of `kind`. They
// are moved out because the vector being read is a temporary. When no block has that kind, the
// result is empty, and the tests below check the counts they need.
std::vector<MarkedBlock> blocksOfKind(const std::string& kind) {
    std::vector<MarkedBlock> result;
    for (MarkedBlock& b : readMarkedBlocks(kSource + "/docs")) {
        if (b.kind == kind) result.push_back(std::move(b));
    }
    return result;
}

// Puts a newline after each line, so {"a","b"} gives "a\nb\n" and an empty vector gives "".
// Comparing joined texts therefore also compares the number of lines.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return text;
}

// Lines a-b (1-based) of `lines`, from an argument "a-b".
std::vector<std::string> lineRange(const std::vector<std::string>& lines, const std::string& arg) {
    // Without a dash, `dash` is npos, so "7" gives first = last = 7; "3-5" gives first 3 and last
    // 5. std::stoul throws on an argument that does not start with a number.
    const std::size_t dash = arg.find('-');
    const std::size_t first = std::stoul(arg.substr(0, dash));
    const std::size_t last = dash == std::string::npos ? first : std::stoul(arg.substr(dash + 1));
    // An impossible range yields one placeholder line. That line cannot equal a real excerpt, so
    // the comparison fails and names the argument instead of reading outside the vector.
    if (first < 1 || last < first || last > lines.size()) return {"(no lines " + arg + ")"};
    return {lines.begin() + static_cast<long>(first) - 1, lines.begin() + static_cast<long>(last)};
}

// The excerpt's lines must appear consecutively and in order somewhere in the output. An empty
// excerpt counts as not found, so it never passes by default.
bool containsRun(const std::vector<std::string>& haystack, const std::vector<std::string>& run) {
    return !run.empty() &&
           std::search(haystack.begin(), haystack.end(), run.begin(), run.end()) != haystack.end();
}

// Drops every backquote, so a Markdown code cell such as `eV` compares as eV.
std::string withoutTicks(std::string cell) {
    cell.erase(std::remove(cell.begin(), cell.end(), '`'), cell.end());
    return cell;
}

// Table rows without the heading and the rule.
std::vector<std::vector<std::string>> bodyRows(const MarkedBlock& table) {
    std::vector<std::vector<std::string>> rows;
    // Index 0 is the heading. The loop starts after it, and any line that tableCells turns into no
    // cells is skipped.
    for (std::size_t i = 1; i < table.lines.size(); ++i) {
        std::vector<std::string> cells = tableCells(table.lines[i]);
        if (!cells.empty()) rows.push_back(cells);
    }
    return rows;
}

// Every kind of marker the guide may use; a misspelt one would check nothing.
TEST(Guide, EveryMarkerIsKnownAndHasItsBlock) {
    // There are fifteen kinds, and each is handled by one of the tests below.
    const std::set<std::string> known = {
        "same-as", "lines-of",   "in-listing", "in-graph",        "written",
        "run",     "program",    "columns",    "param-lines",     "listing-units",
        "units",   "checked-by", "ctest",      "window-messages", "statuses"};
    const std::vector<MarkedBlock> blocks = readMarkedBlocks(kSource + "/docs");
    // A floor on the number of blocks. Without it, a reader that found nothing would let every
    // other test pass on an empty list.
    EXPECT_GE(blocks.size(), 20u);
    for (const MarkedBlock& b : blocks) {
        EXPECT_TRUE(known.count(b.kind)) << b.where << ": unknown check \"" << b.kind << "\"";
        EXPECT_FALSE(b.lines.empty()) << b.where << ": no block after the marker";
    }
}

TEST(Guide, EveryPictureExists) {
    // Matches the Markdown picture syntax ![text](path); group 1 is the path, which is taken
    // relative to docs. Only the .md files directly in docs are scanned, because
    // directory_iterator does not recurse.
    const std::regex picture(R"(!\[[^\]]*\]\(([^)]+)\))");
    for (const auto& entry : fs::directory_iterator(kSource + "/docs")) {
        if (entry.path().extension() != ".md") continue;
        for (const std::string& line : fileLines(entry.path().string())) {
            for (std::sregex_iterator m(line.begin(), line.end(), picture), end; m != end; ++m) {
                EXPECT_TRUE(fs::exists(kSource + "/docs/" + (*m)[1].str()))
                    << entry.path().filename() << ": " << (*m)[1].str();
            }
        }
    }
}

TEST(Guide, FileExcerptsEqualTheFiles) {
    for (const MarkedBlock& b : blocksOfKind("same-as")) {
        // "same-as" names one file that the block must equal whole. "lines-of" names a file and a
        // range, read as lineRange reads it.
        ASSERT_EQ(1u, b.args.size()) << b.where;
        EXPECT_EQ(joined(fileLines(kSource + "/" + b.args[0])), joined(b.lines)) << b.where;
    }
    for (const MarkedBlock& b : blocksOfKind("lines-of")) {
        ASSERT_EQ(2u, b.args.size()) << b.where;
        EXPECT_EQ(joined(lineRange(fileLines(kSource + "/" + b.args[0]), b.args[1])),
                  joined(b.lines))
            << b.where;
    }
}

TEST(Guide, RunsEndAsTheGuideSays) {
    // Runs whose listing holds no warning page say nothing on the error stream.
    for (const char* name : {"example", "maxwell", "toygas", "toygas-maxwellian", "toygas-20000"}) {
        // guideRun makes each run once, so every test that names this run shares its folder and
        // outputs. A listing or graph of more than 100 lines shows the run produced full output
        // rather than a stub.
        const GuideRun& run = guideRun(name);
        EXPECT_EQ(0, run.end.status) << name << ": " << joined(run.end.errorLines);
        EXPECT_TRUE(run.end.errorLines.empty()) << name << ": " << joined(run.end.errorLines);
        EXPECT_GT(run.listing.size(), 100u) << name;
        EXPECT_GT(run.graph.size(), 100u) << name;
    }
    // This run is only required to end with status 0; its error stream is not checked here. The
    // short-table run must end with status 3.
    EXPECT_EQ(0, guideRun("not-converged").end.status);
    EXPECT_EQ(3, guideRun("toygas-short-table").end.status);
}

TEST(Guide, OutputExcerptsAreInTheOutputs) {
    for (const char* kind : {"in-listing", "in-graph"}) {
        for (const MarkedBlock& b : blocksOfKind(kind)) {
            ASSERT_EQ(1u, b.args.size()) << b.where;
            // The block's argument names the run; the kind of marker chooses whether its listing
            // or its graph is searched.
            const GuideRun& run = guideRun(b.args[0]);
            const auto& output = std::string(kind) == "in-listing" ? run.listing : run.graph;
            EXPECT_TRUE(containsRun(output, b.lines))
                << b.where << ": these lines are not in the " << b.args[0] << " run's output:\n"
                << joined(b.lines);
        }
    }
}

// The input files the window writes for the guide's gas.
TEST(Guide, WrittenInputFilesEqualTheExcerpts) {
    for (const MarkedBlock& b : blocksOfKind("written")) {
        // The arguments are the run's name, the input file's name as a key of `written`, and an
        // optional line range.
        ASSERT_GE(b.args.size(), 2u) << b.where;
        const GuideRun& run = guideRun(b.args[0]);
        ASSERT_TRUE(run.written.count(b.args[1])) << b.where;
        std::vector<std::string> lines = textLines(run.written.at(b.args[1]));
        if (b.args.size() > 2) lines = lineRange(lines, b.args[2]);
        EXPECT_EQ(joined(lines), joined(b.lines)) << b.where;
    }
}

// Each command block runs with bash -e from the top of a copy of the clone: the
// examples and docs folders of the source, and a run folder with the solver and a
// copy of the sample data bank.
TEST(Guide, CommandsRun) {
    // The clone's examples and docs are links into the source. The data bank is copied, so changes
    // a command makes to it stay inside the scratch folder.
    const std::string root = scratchFolder("clone");
    fs::create_directory_symlink(kSource + "/examples", root + "/examples");
    fs::create_directory_symlink(kSource + "/docs", root + "/docs");
    fs::create_directories(root + "/build/run");
    fs::create_symlink(KINRUN_PROGRAM, root + "/build/run/Kinrun.prg");
    fs::copy(kSource + "/samples/Gasfiles", root + "/build/run/Gasfiles");
    const std::vector<MarkedBlock> blocks = blocksOfKind("run");
    EXPECT_GE(blocks.size(), 2u);
    for (const MarkedBlock& b : blocks) {
        // With -e, bash stops at the first failing command, so the status is that command's. Every
        // block runs in the same root, so a block sees any files that earlier blocks left there.
        const Finished end = runProgram({"/bin/bash", "-e", "-c", joined(b.lines)}, root);
        EXPECT_EQ(0, end.status) << b.where << ":\n" << joined(b.lines) << joined(end.errorLines);
    }
}

// Commands that open a window are not run here; the programs they name must be built.
TEST(Guide, ProgramsNamedAreBuilt) {
    for (const MarkedBlock& b : blocksOfKind("program")) {
        ASSERT_FALSE(b.args.empty()) << b.where;
        for (const std::string& path : b.args) {
            // rfind with position 0 is a starts-with test. The path must lie below build/, which
            // VORN_BINARY_ROOT stands for.
            ASSERT_EQ(0u, path.rfind("build/", 0)) << b.where << ": " << path;
            // When the window programs are not built, only the build/ prefix and the script names
            // are checked.
            if (!VORN_GUIDE_WINDOWS_BUILT) continue;
            // substr(5) drops "build" but keeps the slash, so "build/x/y" becomes VORN_BINARY_ROOT
            // + "/x/y".
            EXPECT_TRUE(fs::exists(std::string(VORN_BINARY_ROOT) + path.substr(5)))
                << b.where << ": " << path << " is not built";
            const std::string text = joined(b.lines);
            // The block's text must contain the path's last component, the program's file name.
            EXPECT_NE(std::string::npos, text.find(path.substr(path.rfind('/') + 1)))
                << b.where << ": the block does not name " << path;
        }
        // Scripts the block runs are those of the clone.
        const std::regex script(R"(scripts/[A-Za-z0-9_./-]+)");
        const std::string text = joined(b.lines);
        // Every scripts/... path quoted in the block must exist in the source tree, which is what
        // the clone's paths resolve to.
        for (std::sregex_iterator m(text.begin(), text.end(), script), end; m != end; ++m)
            EXPECT_TRUE(fs::exists(kSource + "/" + m->str())) << b.where << ": " << m->str();
    }
}

// An inclusive 1-based range, of card columns or of Param.tmp lines, and the unit its table row
// must give.
struct Columns {
    std::size_t first, last;
    std::string unit;  // what the unit cell must hold; empty: not compared
};

// Formats a range as the tables write it: (5,5) gives "5" and (3,7) gives "3-7".
std::string rangeText(std::size_t first, std::size_t last) {
    return first == last ? std::to_string(first)
                         : std::to_string(first) + "-" + std::to_string(last);
}

// Derives each card's column table from the card layout constants, so the guide must follow any
// change to them. Every card ends with the same field, from kDataColumns+1 to kWidth. An unknown
// card gives an empty list, which the caller rejects.
std::vector<Columns> expectedColumns(const std::string& card) {
    using namespace vorn::card;
    // On a species card, the name comes first, then three fields of the same width with their
    // units in order, then the rest up to kDataColumns.
    const std::size_t name = kSpeciesNameColumns, field = kSpeciesFieldColumns;
    const std::size_t code = kDataColumns + 1;
    if (card == "reaction-card")
        return {{1, kReactionTextColumns, ""},
                {kReactionTextColumns + 1, kDataColumns, ""},
                {code, kWidth, ""}};
    if (card == "species-card")
        return {{1, name, ""},
                {name + 1, name + field, "1 or cm-3"},
                {name + field + 1, name + 2 * field, "eV"},
                {name + 2 * field + 1, name + 3 * field, "amu"},
                {name + 3 * field + 1, kDataColumns, ""},
                {code, kWidth, ""}};
    // The solver reads a header card as A54,F5.3,I3,A8,I2: the reaction text runs one
    // column past a reaction card's.
    if (card == "header-card")
        return {{1, kReactionTextColumns + 1, ""},
                {kReactionTextColumns + 2, kReactionTextColumns + 6, "1e-16 cm2"},
                {kReactionTextColumns + 7, kReactionTextColumns + 9, ""},
                {kReactionTextColumns + 10, kDataColumns, ""},
                {code, kWidth, ""}};
    if (card == "energy-card") return {{1, kDataColumns, "eV"}, {code, kWidth, ""}};
    if (card == "sigma-card") return {{1, kDataColumns, "1e-16 cm2"}, {code, kWidth, ""}};
    return {};
}

TEST(Guide, CardColumnTablesMatchTheCardLayout) {
    const std::vector<MarkedBlock> tables = blocksOfKind("columns");
    // One table for each of the five cards that expectedColumns knows.
    EXPECT_EQ(5u, tables.size());
    for (const MarkedBlock& b : tables) {
        ASSERT_EQ(1u, b.args.size()) << b.where;
        const std::vector<Columns> expected = expectedColumns(b.args[0]);
        const auto rows = bodyRows(b);
        ASSERT_FALSE(expected.empty()) << b.where << ": no card " << b.args[0];
        // Rows are matched to the expected fields by position, so a row added, missing or moved
        // fails the test.
        ASSERT_EQ(expected.size(), rows.size()) << b.where;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_GE(rows[i].size(), 3u) << b.where;
            EXPECT_EQ(rangeText(expected[i].first, expected[i].last), rows[i][0]) << b.where;
            if (!expected[i].unit.empty()) {
                // Units are compared with backquotes removed; rows whose expected unit is empty
                // are not compared.
                EXPECT_EQ(expected[i].unit, withoutTicks(rows[i][2])) << b.where << " row " << i;
            }
        }
    }
}

// The lines of Param.tmp with their units ("-": a number without a unit).
std::vector<Columns> parameterLines() {
    using namespace vorn::param_file;
    // With n = kMaxFieldValues - 1, each repeated group spans first to first+n: kMaxFieldValues
    // consecutive lines.
    const int n = limits::kMaxFieldValues - 1;
    // The order matters: the table's rows are compared by index, and index 12 is the
    // mesh-intervals line that the test below reads. The unit "-" is compared literally, while an
    // empty unit is not compared.
    return {
        {kHeaderLine, kHeaderLine, ""},
        {kFieldModeLine, kFieldModeLine, ""},
        {kFrequencyLine, kFrequencyLine, "MHz"},
        {kMagneticFieldLine, kMagneticFieldLine, "kGs"},
        {kFirstFieldValueLine, kFirstFieldValueLine + n, "Td"},
        {kFirstAmplitudeLine, kFirstAmplitudeLine + n, "V/cm"},
        {kPressureLine, kPressureLine, "Torr"},
        {kGasTemperatureLine, kGasTemperatureLine, "K"},
        {kElectronDensityLine, kElectronDensityLine, "cm-3"},
        {kFirstEnergyRangeLine, kFirstEnergyRangeLine + n, "eV"},
        {kStartTemperatureLine, kStartTemperatureLine, "K"},
        {kAccuracyLine, kAccuracyLine, "-"},
        {kMeshIntervalsLine, kMeshIntervalsLine, "-"},
        {kUnusedIntegerLine, kUnusedIntegerLine, "-"},
        {kUnusedRealLine, kUnusedRealLine, "-"},
        {kMaxIterationsLine, kMaxIterationsLine, "-"},
        {kGraphFileNameLine, kGraphFileNameLine, "-"},
        {kListingFileNameLine, kListingFileNameLine, "-"},
        {kOutputModeLine, kOutputModeLine, "-"},
    };
}

TEST(Guide, ParameterFileTableMatchesTheFileLayout) {
    using namespace vorn::param_file;
    const std::vector<Columns> expected = parameterLines();
    const std::vector<MarkedBlock> tables = blocksOfKind("param-lines");
    ASSERT_EQ(1u, tables.size());
    const auto rows = bodyRows(tables[0]);
    ASSERT_EQ(expected.size(), rows.size()) << tables[0].where;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_GE(rows[i].size(), 4u) << tables[0].where;
        EXPECT_EQ(rangeText(expected[i].first, expected[i].last), rows[i][0]) << "row " << i;
        if (!expected[i].unit.empty()) {
            // Unlike the card tables, this unit cell is compared with any backquotes left in.
            EXPECT_EQ(expected[i].unit, rows[i][2]) << "row " << i;
        }
    }
    // The grid limits the window enforces.
    const std::string meshLimits = rows[12][3];
    EXPECT_NE(std::string::npos, meshLimits.find(std::to_string(limits::kMinMeshIntervals)));
    EXPECT_NE(std::string::npos, meshLimits.find(std::to_string(limits::kMaxMeshIntervals)));
    // The example's Param.tmp has the lines the table numbers.
    const std::vector<std::string> example = fileLines(kSource + "/examples/basic/Param.tmp");
    // The example file must have exactly the line count the layout defines, and its header line
    // must be the fixed header text.
    ASSERT_EQ(static_cast<std::size_t>(kLineCount), example.size());
    EXPECT_EQ(std::string(kHeader), example[kHeaderLine - 1]);
}

// Rows: printed label, meaning, printed unit, unit. The label and the printed unit
// must stand on one line of the run's listing: "label ... = value unit".
TEST(Guide, ListingLabelsAndUnitsAreThoseThePagesPrint) {
    const std::vector<MarkedBlock> tables = blocksOfKind("listing-units");
    ASSERT_FALSE(tables.empty());
    for (const MarkedBlock& b : tables) {
        ASSERT_EQ(1u, b.args.size()) << b.where;
        const GuideRun& run = guideRun(b.args[0]);
        for (const auto& row : bodyRows(b)) {
            ASSERT_GE(row.size(), 4u) << b.where;
            const std::string label = withoutTicks(row[0]);
            const std::string unit = withoutTicks(row[2]);
            // A line matches when the label starts within its first 30 characters and an '='
            // follows it.
            const bool found = std::any_of(run.listing.begin(), run.listing.end(), [&](auto& l) {
                const std::size_t at = l.find(label);
                const std::size_t eq = l.find('=', at == std::string::npos ? 0 : at);
                // For a unit, the line must end with that unit. For "-", no capital letter or
                // slash may appear from 14 characters past the '='. E is left out of the set so
                // that exponents like 1.0E+03 do not count as a unit. A line too short to reach
                // that point passes.
                return at != std::string::npos && at < 30 && eq != std::string::npos &&
                       (unit == "-" ? l.find_first_of("ABCDFGHIJKLMNOPQRSTUVWXYZ/", eq + 14) ==
                                          std::string::npos
                                    : l.size() >= unit.size() && l.compare(l.size() - unit.size(),
                                                                           unit.size(), unit) == 0);
            });
            EXPECT_TRUE(found) << b.where << ": no line \"" << label << " = ... " << unit << "\"";
        }
    }
}

// `run`'s Param.tmp with the lines `changes` (1-based line -> text) replaced.
std::vector<std::string> parametersOf(const GuideRun& run,
                                      const std::map<int, std::string>& changes) {
    // Starts from the Param.tmp that the run's window wrote. `at` throws when the run wrote no
    // Param.tmp or a key lies past the file's last line; keys are 1-based, as the layout constants
    // are.
    std::vector<std::string> lines = textLines(run.written.at("Param.tmp"));
    for (const auto& [line, text] : changes) lines.at(line - 1) = text;
    return lines;
}

// A fresh folder holding `run`'s React.tmp and Cross.tmp, and `parameters` as its
// Param.tmp (none when it is empty).
std::string deckFolder(const std::string& purpose, const GuideRun& run,
                       const std::vector<std::string>& parameters) {
    // Each stream is a temporary, so it is flushed and closed at the end of its statement, before
    // the solver is started in the folder.
    const std::string folder = scratchFolder(purpose);
    // Empty parameters leave the folder without Param.tmp; the missing-file scenario is made this
    // way.
    if (!parameters.empty()) std::ofstream(folder + "/Param.tmp") << joined(parameters);
    for (const char* name : {"React.tmp", "Cross.tmp"})
        std::ofstream(folder + "/" + name) << run.written.at(name);
    return folder;
}

// The table of exit statuses: each scenario's status has a row, and that row quotes
// every line the run writes to the error stream (its folder written /path/of/folder).
TEST(Guide, ExitStatusTableTellsWhatTheSolverSays) {
    const std::vector<MarkedBlock> tables = blocksOfKind("statuses");
    ASSERT_EQ(1u, tables.size());
    const auto rows = bodyRows(tables[0]);
    // A label for the failure messages, the status the solver must end with, and the folder it
    // runs in.
    struct Scenario {
        const char* what;
        int status;
        std::string folder;
    };
    std::vector<Scenario> scenarios;
    const GuideRun& example = guideRun("example");
    // The example is not run again: the loop below reuses guideRun's result for its folder.
    scenarios.push_back({"example", 0, example.folder});
    // No Param.tmp: an input file missing.
    scenarios.push_back({"missing Param.tmp", 2, deckFolder("missing", example, {})});
    // The example with its first E/N set to 0: no case can run.
    const std::vector<std::string> noCase =
        parametersOf(example, {{param_file::kFirstFieldValueLine, "0.00000"}});
    scenarios.push_back({"first E/N 0", 3, deckFolder("no case", example, noCase)});
    // A number that cannot be converted.
    const std::vector<std::string> badNumber =
        parametersOf(example, {{param_file::kPressureLine, "--760"}});
    scenarios.push_back({"bad number", 2, deckFolder("bad number", example, badNumber)});
    // The Maxwell gas at 10 Td over 10 eV: its distribution is cut far inside the range
    // and the results are not positive, a run with warnings.
    const GuideRun& maxwell = guideRun("maxwell");
    // The Maxwell run's own deck, at a field of 10 Td and an energy range of 10 eV, with the graph
    // and listing written under other names.
    const std::string warnings =
        deckFolder("warnings", maxwell,
                   parametersOf(maxwell, {{param_file::kFirstFieldValueLine, "10.0000"},
                                          {param_file::kFirstEnergyRangeLine, "10.0000"},
                                          {param_file::kGraphFileNameLine, "Tmp.gdt"},
                                          {param_file::kListingFileNameLine, "Tmp.lst"}}));
    scenarios.push_back({"warnings", 0, warnings});

    for (const Scenario& s : scenarios) {
        const Finished end =
            s.folder == example.folder ? example.end : runProgram({KINRUN_PROGRAM}, s.folder);
        if (s.folder == warnings) {
            // The warnings run must write exactly one line to the error stream.
            EXPECT_EQ(1u, end.errorLines.size()) << s.what;
        }
        EXPECT_EQ(s.status, end.status) << s.what;
        bool rowFound = false;
        for (const auto& row : rows) {
            // Uses the first row whose status cell equals the status as text. The `break` below
            // stops after that row, so rowFound reports only whether such a row exists.
            if (row.empty() || row[0] != std::to_string(s.status)) continue;
            rowFound = true;
            const std::string text = joined(row);
            for (std::string line : end.errorLines) {
                // The scratch folder's path is replaced by the placeholder the table uses, so the
                // comparison does not depend on where the folder was made.
                for (std::size_t at; (at = line.find(s.folder)) != std::string::npos;)
                    line.replace(at, s.folder.size(), "/path/of/folder");
                // The table quotes a number of messages; each one is quoted whole.
                bool quoted = text.find("`" + line + "`") != std::string::npos;
                if (!quoted) {
                    // A message may be quoted in any row with the same status, not just the first
                    // one.
                    for (const auto& other : rows)
                        quoted |= !other.empty() && other[0] == row[0] &&
                                  joined(other).find("`" + line + "`") != std::string::npos;
                }
                EXPECT_TRUE(quoted) << s.what << ": the table does not quote `" << line << "`";
            }
            break;
        }
        EXPECT_TRUE(rowFound) << "no row for status " << s.status;
    }
}

// The units table: a unit given for a Param.tmp line is that line's; one given for a
// listing label is the one the table of the plasma-parameter page gives.
TEST(Guide, UnitsTableAgreesWithTheFileAndListingTables) {
    const std::vector<MarkedBlock> tables = blocksOfKind("units");
    const std::vector<MarkedBlock> listingTables = blocksOfKind("listing-units");
    ASSERT_EQ(1u, tables.size());
    ASSERT_FALSE(listingTables.empty());
    std::map<std::string, std::string> labelUnits;
    // Only the first listing-units table is read; its fourth cell is the unit that a label's
    // units-table row must equal.
    for (const auto& row : bodyRows(listingTables[0])) labelUnits[withoutTicks(row[0])] = row[3];
    const std::vector<Columns> lines = parameterLines();
    for (const auto& row : bodyRows(tables[0])) {
        ASSERT_GE(row.size(), 4u) << tables[0].where;
        // The cells are the quantity, its unit, a Param.tmp line range and a listing label. At
        // least one of the last two must be filled.
        const std::string& unit = row[1];
        EXPECT_FALSE(row[2].empty() && row[3].empty()) << row[0] << ": neither line nor label";
        if (!row[2].empty()) {
            // The range text must match exactly as rangeText writes it, e.g. "7", or "5-14" for a
            // repeated group.
            const auto line = std::find_if(lines.begin(), lines.end(), [&](const Columns& c) {
                return rangeText(c.first, c.last) == row[2];
            });
            ASSERT_NE(lines.end(), line) << row[0] << ": no Param.tmp line " << row[2];
            EXPECT_EQ(line->unit, unit) << row[0] << ", Param.tmp line " << row[2];
        }
        if (!row[3].empty()) {
            const std::string label = withoutTicks(row[3]);
            ASSERT_TRUE(labelUnits.count(label)) << row[0] << ": no listing label " << label;
            EXPECT_EQ(labelUnits[label], unit) << row[0] << ", listing label " << label;
        }
    }
}

std::string ctestList(const std::string& regex) {
    const std::string folder = scratchFolder("ctest");
    // With sh -c, the first argument after the command string becomes $0, so "$0", "$1" and "$2"
    // are ctest, the build folder and the pattern. -N lists tests without running them. The list
    // goes to the error stream because a Finished keeps only that stream's lines; the exit status
    // is not looked at.
    const Finished end = runProgram({"/bin/sh", "-c", "\"$0\" --test-dir \"$1\" -N -R \"$2\" >&2",
                                     CTEST_PROGRAM, VORN_BINARY_ROOT, regex},
                                    folder);
    return joined(end.errorLines);
}

// Each test the table names exists under ctest, holds every tolerance the row quotes,
// and is selected by the rerun command the guide gives.
TEST(Guide, CheckedByTableNamesTheTestsAndTheirTolerances) {
    const std::vector<MarkedBlock> tables = blocksOfKind("checked-by");
    const std::vector<MarkedBlock> commands = blocksOfKind("ctest");
    ASSERT_EQ(1u, tables.size());
    ASSERT_EQ(1u, commands.size());
    // regex_match needs the whole line to match, so the guide's command must be exactly this form.
    // Group 1 is the pattern between the single quotes.
    const std::regex command(R"(ctest --test-dir build -R '([^']+)')");
    std::smatch m;
    ASSERT_EQ(1u, commands[0].lines.size()) << commands[0].where;
    ASSERT_TRUE(std::regex_match(commands[0].lines[0], m, command)) << commands[0].where;
    const std::string selected = ctestList(m[1].str());
    std::string sources;
    // The top-level .cpp files of solver/tests are joined into one text, which is searched for
    // each test's definition.
    for (const auto& entry : fs::directory_iterator(kSource + "/solver/tests")) {
        if (entry.path().extension() == ".cpp") sources += joined(fileLines(entry.path()));
    }
    const std::regex quoted("`([^`]+)`");
    for (const auto& row : bodyRows(tables[0])) {
        ASSERT_GE(row.size(), 4u) << tables[0].where;
        const std::string name = withoutTicks(row[0]);
        // A name reads Suite.Name; it is split at the first dot to rebuild the TEST(Suite, Name) {
        // head.
        const std::size_t dot = name.find('.');
        ASSERT_NE(std::string::npos, dot) << name;
        EXPECT_NE(std::string::npos, selected.find(name))
            << name << " is not selected by " << commands[0].lines[0];
        const std::string head =
            "TEST(" + name.substr(0, dot) + ", " + name.substr(dot + 1) + ") {";
        const std::size_t start = sources.find(head);
        ASSERT_NE(std::string::npos, start) << "no test " << name;
        // The body runs from the head to the first closing brace at the start of a line. If there
        // is none, find gives npos and substr takes the rest of the text.
        const std::string body = sources.substr(start, sources.find("\n}\n", start) - start);
        const std::string& tolerances = row[3];
        // Each backquoted value in the fourth cell must appear verbatim in the test's body.
        for (std::sregex_iterator q(tolerances.begin(), tolerances.end(), quoted), end; q != end;
             ++q) {
            EXPECT_NE(std::string::npos, body.find((*q)[1].str()))
                << name << " does not use the tolerance " << (*q)[1].str();
        }
    }
}

// Replaces every `from` in `text` by `to`.
std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
    // After each replacement the search resumes past the inserted text, so a `to` that contains
    // `from` is not replaced again. The comma joins both steps into the one loop statement.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to), at += to.size();
    return text;
}

// Text without a newline is returned whole, because substr with npos takes everything.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// The messages that name files of a real folder, made in a scratch folder that the
// guide calls <folder>: a bank of 103 gases, "Execute" with the toy gas's .crs file
// missing and with a line break in the output name.
std::vector<std::string> folderMessages() {
    const std::string folder = scratchFolder("window-messages");
    const std::string bank = folder + "/Gasfiles";
    fs::create_directories(bank);
    // Only the toy gas's .rc file is copied into the bank, so no .crs file exists for it.
    fs::copy_file(kSource + "/docs/gas/toygas.rc", bank + "/toygas.rc");
    // The guide's first name line plus 102 generated ones makes 103 entries. Writing in binary
    // keeps the \r\n endings exactly as built.
    std::string list = fileLines(kSource + "/docs/gas/Gasnames.cnf").front() + "\r\n";
    for (int g = 1; g <= 102; ++g)
        list += "gas" + std::to_string(g) + " Gas " + std::to_string(g) + "\r\n";
    std::ofstream(bank + "/Gasnames.cnf", std::ios::binary) << list;

    std::vector<std::string> messages;
    setup::CalculationModel model = setup::CalculationModel::atStartUp(folder);
    const setup::DataBankLoad load = setup::programDataBank(model);
    // The data bank load may report entries it left out; that message is kept when there is one.
    if (load.leftOut) messages.push_back(*load.leftOut);
    // Gas 0 is checked and its first field values set before the summary page is built, then
    // execute is called twice on the same model. The second call differs only in its output name,
    // which holds a line break.
    setup::setGasChecked(model, 0, true, '.');
    model.EN[0] = 10;
    model.Er[0] = 20;
    setup::buildSummaryPage(model, '.');
    setup::SolverLauncher launcher(folder);
    // The callback given to execute returns true for every text it receives.
    const auto never = [](const std::string&) { return true; };
    messages.push_back(setup::execute(model, launcher, never, nullptr).error);
    model.OutName = "a\nb";
    messages.push_back(setup::execute(model, launcher, never, nullptr).error);
    // Only each message's first line is kept, and the scratch folder's path becomes <folder>, as
    // the guide writes it.
    for (std::string& m : messages) m = replacedAll(firstLine(m), folder, "<folder>");
    return messages;
}

// The window's messages about a calculation, word for word; <folder> and <name>
// stand for the output folder and name.
TEST(Guide, WindowMessagesAreTheWindowsOwn) {
    const std::vector<MarkedBlock> tables = blocksOfKind("window-messages");
    ASSERT_EQ(1u, tables.size());
    std::set<std::string> quoted;
    for (const auto& row : bodyRows(tables[0])) quoted.insert(withoutTicks(row[0]));
    // Status 0 asks for the warning message and any other status for the failure message. The
    // optional is dereferenced, so each of these cases must produce a message.
    auto finished = [](int status, std::string errorOutput) {
        setup::FinishedRun run;
        run.end.status = status;
        run.end.errorOutput = std::move(errorOutput);
        run.outputBase = "<folder>/<name>";
        const std::optional<std::string> text =
            status == 0 ? setup::solverWarningMessage(run) : setup::solverFailureMessage(run);
        return firstLine(*text);
    };
    // Built with the placeholder as its folder, so messages naming the folder carry <folder>. The
    // two runs differ only in the error their start failed with.
    const setup::SolverLauncher launcher("<folder>");
    setup::SolverRun missing, refused;
    missing.startError = ENOENT;
    refused.startError = EACCES;
    std::set<std::string> own = {
        setup::kNoMixture,
        setup::kNoFieldVariant,
        setup::kNoOutputName,
        setup::overwriteQuestion("<folder>/<name>"),
        launcher.notStartedMessage(missing),
        firstLine(launcher.notStartedMessage(refused)),
        finished(3, ""),
        finished(2, ""),
        finished(0, "a warning\n"),
        setup::kMustBeFloat,
        setup::kMustBePositiveFloat,
        setup::kMustBeAboveZero,
        setup::kMustBeNonNegative,
        setup::kAccuracyLimit,
        setup::kGridSizeLimit,
        setup::kTemperatureMustBePositive,
        setup::kPressureMustBePositive,
        setup::kElectronConcMustBeNonNegative,
    };
    // The messages about a real folder join those built from placeholders.
    for (const std::string& m : folderMessages()) own.insert(m);
    // Both directions are checked, as sets, so duplicates collapse: every quoted message must be
    // the window's own, and every message of the window must be quoted.
    for (const std::string& m : quoted) EXPECT_TRUE(own.count(m)) << "not the window's: " << m;
    for (const std::string& m : own) EXPECT_TRUE(quoted.count(m)) << "not in the guide: " << m;
}

}  // namespace
}  // namespace vorn::guide
