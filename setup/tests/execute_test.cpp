/*
 * Tests execute and the messages built from a finished run. execute checks the model, writes the
 * solver's input files Cross.tmp, React.tmp and Param.tmp into the program folder, and starts the
 * solver through SolverLauncher. Each test loads the shared test bank into its own temporary
 * folder. Real starts run the STUB_SOLVER program copied in as Kinrun.prg, shaped by stub_stderr,
 * stub_status and stub_sleep files that the tests write. Every refusal must leave no input file
 * behind. A started run reports through the finished callback, which the tests turn into a future.
 */
#include "setup/core/execute.h"

#include <gtest/gtest.h>

#include <future>

#include "setup/core/mixture_page.h"
#include "setup/core/summary_page.h"
#include "setup/tests/test_support.h"

namespace vorn::setup {
namespace {

using namespace std::chrono_literals;
using test::TempDir;

// Answers every overwrite question with Yes, so only a refusal can stop a run.
const OverwriteQuestion kYes = [](const std::string&) { return true; };

// True when any of the three input files exists; the refusal tests expect none.
bool anyInputFile(const std::string& dir) {
    return test::exists(dir + "/Cross.tmp") || test::exists(dir + "/React.tmp") ||
           test::exists(dir + "/Param.tmp");
}

TEST(ExecuteTest, RefusalsWriteNothing) {
    TempDir dir;
    CalculationModel model = test::loadedTestBank(dir.path());
    SolverLauncher launcher(dir.path());
    // The refusals are checked in turn: no gas checked, then no field values, then an over-long
    // output path.
    ExecuteOutcome outcome = execute(model, launcher, kYes, nullptr);
    EXPECT_EQ("Gas Mixture was not choosen", outcome.error);

    setGasChecked(model, 0, true, '.');
    // A checked gas with Er[0] at 0 gives the field-parameter refusal.
    model.Er[0] = 0;
    outcome = execute(model, launcher, kYes, nullptr);
    EXPECT_EQ("No Electric Field Parameters and Energy Range Values were choosen", outcome.error);

    // The solver reads 200 bytes of the name: 90 letters "ü" take 180 of them.
    model.Er[0] = 10;
    std::string name;
    for (int i = 0; i < 90; ++i) name += "\xC3\xBC";
    model.OutName = name;
    const std::string path = dir.path() + "/" + name + ".gdt";
    // The path is the folder, a slash, 180 bytes of name and ".gdt", so it is always over 200
    // bytes; the message counts bytes, not characters.
    ASSERT_GT(path.size(), 200u);
    outcome = execute(model, launcher, kYes, nullptr);
    EXPECT_EQ("Output file name " + path + " is " + std::to_string(path.size()) +
                  " bytes long; the solver reads at most 200 bytes of it",
              outcome.error);
    EXPECT_FALSE(outcome.started);
    EXPECT_FALSE(anyInputFile(dir.path()));
}

// A line break in the output folder or name would split its line of Param.tmp.
TEST(ExecuteTest, ControlCharactersInTheOutputPathAreRefused) {
    const std::string tail =
        "\nThe solver reads each output file name from one line. Choose "
        "another folder or name.";
    const std::string held =
        "The output folder or file name holds a line break or another control character: ";
    struct Row {
        std::string folder;  // below the start-up directory
        std::string name;
        std::string shown;  // the path as the message shows it, after the start-up directory
    } rows[] = {
        {"", "case\n7", "/case\\n7"},           {"", "tab\there", "/tab\\there"},
        {"", "bell\x07", "/bell\\x07"},         {"", "del\x7F", "/del\\x7F"},
        {"/runs\r", "case7", "/runs\\r/case7"},
    };
    // Each row gets a fresh folder, so a row's check for input files cannot see an earlier row's
    // files.
    for (const Row& row : rows) {
        TempDir dir;
        CalculationModel model = test::loadedTestBank(dir.path());
        setGasChecked(model, 0, true, '.');
        model.OutputDir = dir.path() + row.folder;
        model.OutName = row.name;
        SolverLauncher launcher(dir.path());
        ExecuteOutcome outcome = execute(model, launcher, kYes, nullptr);
        // The message shows each control character escaped: a line feed as \n, a tab as \t, the
        // others as \x plus two hex digits, e.g. "bell\x07".
        EXPECT_EQ(held + dir.path() + row.shown + tail, outcome.error) << row.shown;
        EXPECT_FALSE(outcome.started);
        EXPECT_FALSE(anyInputFile(dir.path())) << row.shown;
    }
}

TEST(ExecuteTest, MissingCrossSectionFileIsRefusedBeforeAnythingIsWritten) {
    TempDir dir;
    CalculationModel model = test::loadedTestBank(dir.path());
    setGasChecked(model, 0, true, '.');
    setGasChecked(model, 1, true, '.');
    std::filesystem::copy_file(STUB_SOLVER, dir.path() + "/Kinrun.prg");
    // Argon's cross-section file is removed only after both gases are checked.
    std::filesystem::remove(dir.path() + "/Gasfiles/Ar.crs");
    SolverLauncher launcher(dir.path());
    ExecuteOutcome outcome =
        execute(model, launcher, kYes, [](const FinishedRun&) { ADD_FAILURE() << "started"; });
    EXPECT_EQ("The cross-section file " + dir.path() +
                  "/Gasfiles/Ar.crs of the checked gas \"Argon\" does not exist. Nothing was "
                  "written and no solver was started.",
              outcome.error);
    EXPECT_FALSE(outcome.started);
    EXPECT_FALSE(anyInputFile(dir.path()));
    EXPECT_FALSE(test::exists(dir.path() + "/stub_record.txt"));
}

// Runs the stand-in solver on Argon and Nitrogen with `stderrText` on its error
// stream and `status` as its exit status.
FinishedRun runStandIn(const std::string& progDir, const std::string& stderrText, int status) {
    CalculationModel model = test::loadedTestBank(progDir);
    setGasChecked(model, 0, true, '.');
    setGasChecked(model, 1, true, '.');
    std::filesystem::copy_file(STUB_SOLVER, progDir + "/Kinrun.prg");
    test::writeFile(progDir + "/stub_stderr", stderrText);
    test::writeFile(progDir + "/stub_status", std::to_string(status));
    SolverLauncher launcher(progDir);
    // The callback runs on the launcher's worker thread; the promise hands the run back to the
    // test thread.
    std::promise<FinishedRun> finished;
    std::future<FinishedRun> result = finished.get_future();
    EXPECT_TRUE(execute(model, launcher, kYes, [&](const FinishedRun& run) {
                    finished.set_value(run);
                }).started);
    // Fails the calling test if no run ends within 30 seconds.
    EXPECT_EQ(std::future_status::ready, result.wait_for(30s));
    return result.get();
}

// A message naming a line of Cross.tmp or React.tmp names the data-bank line too.
TEST(ExecuteTest, FailedRunNamesTheBankLineOfANamedInputLine) {
    TempDir dir;
    const FinishedRun run = runStandIn(dir.path(),
                                       dir.path() +
                                           "/Cross.tmp, line 21: the energies do not increase\n"
                                           "React.tmp, line 4: no such species\n"
                                           "Cross.tmp, line 21: again\n"
                                           "Param.tmp, line 47: untouched\n"
                                           "XCross.tmp, line 2: not this file\n"
                                           "React.tmp, line 1: an end card of its own\n"
                                           "Cross.tmp, line 0: no such line\n"
                                           "React.tmp, line 99999: past the last line\n",
                                       2);
    const std::optional<std::string> message = solverFailureMessage(run);
    ASSERT_TRUE(message.has_value());
    const std::string bank = dir.path() + "/Gasfiles/";
    const std::string origins = "\n\nCross.tmp, line 21 comes from line 2 of " + bank +
                                "N2.crs.\nReact.tmp, line 4 comes from line 2 of " + bank +
                                "N2.rc.";
    // Only the tail of the message is compared, so the text before the origins is free.
    EXPECT_EQ(origins, message->substr(message->size() - std::min(message->size(), origins.size())))
        << *message;
}

TEST(ExecuteTest, NormalEndWithMessagesIsAWarningNamingTheListing) {
    TempDir dir;
    FinishedRun run = runStandIn(
        dir.path(), "NO E-CROSS SECTION DATA WAS FOUND: see " + dir.path() + "/Tmp.lst\n", 0);
    EXPECT_FALSE(solverFailureMessage(run).has_value());
    EXPECT_EQ("The solver ended normally but reported:\nNO E-CROSS SECTION DATA WAS FOUND: see " +
                  dir.path() + "/Tmp.lst\n\nSee the listing " + dir.path() + "/Tmp.lst",
              solverWarningMessage(run));
    run.end.errorOutput.clear();
    EXPECT_FALSE(solverWarningMessage(run).has_value());  // a silent normal end
    run.end.errorOutput = "x\n";
    run.end.status = 2;
    EXPECT_FALSE(solverWarningMessage(run).has_value());  // a failure has its own box
}

TEST(ExecuteTest, WritesAndStartsOnceAndNotWhileRunning) {
    TempDir dir;
    CalculationModel model = test::loadedTestBank(dir.path());
    setGasChecked(model, 0, true, '.');
    std::filesystem::copy_file(STUB_SOLVER, dir.path() + "/Kinrun.prg");
    test::writeFile(dir.path() + "/stub_sleep", "1");
    SolverLauncher launcher(dir.path());
    std::promise<FinishedRun> finished;
    ExecuteOutcome outcome =
        execute(model, launcher, kYes, [&](const FinishedRun& run) { finished.set_value(run); });
    EXPECT_TRUE(outcome.started);
    EXPECT_EQ("", outcome.error);
    EXPECT_TRUE(anyInputFile(dir.path()));

    // A second Execute while the solver runs writes nothing and starts nothing.
    std::filesystem::remove(dir.path() + "/Param.tmp");
    outcome =
        execute(model, launcher, kYes, [](const FinishedRun&) { ADD_FAILURE() << "second start"; });
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ("", outcome.error);
    EXPECT_FALSE(test::exists(dir.path() + "/Param.tmp"));
    // Waits for the first run to end; its output base is the folder plus the default name Tmp.
    FinishedRun run = finished.get_future().get();
    EXPECT_EQ(0, run.end.status);
    EXPECT_EQ(dir.path() + "/Tmp", run.outputBase);  // the files written into Param.tmp
}

TEST(ExecuteTest, NoToOverwriteStartsNothing) {
    TempDir dir;
    CalculationModel model = test::loadedTestBank(dir.path());
    setGasChecked(model, 0, true, '.');
    // An existing listing makes execute ask before overwriting; answering No starts nothing and
    // gives no error.
    test::writeFile(dir.path() + "/Tmp.lst", "earlier run");
    SolverLauncher launcher(dir.path());
    ExecuteOutcome outcome = execute(
        model, launcher, [](const std::string&) { return false; },
        [](const FinishedRun&) { ADD_FAILURE() << "started"; });
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ("", outcome.error);
    EXPECT_TRUE(test::exists(dir.path() + "/Param.tmp"));  // written before the question
}

}  // namespace
}  // namespace vorn::setup
