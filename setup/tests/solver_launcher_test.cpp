/*
 * Runs SolverLauncher against a stub program that each test copies into a fresh temporary folder
 * as Kinrun.prg. Small files in that folder steer the stub: stub_status, stub_signal, stub_stderr
 * and stub_sleep. The stub writes stub_record.txt, holding its argument count, argv[0], working
 * directory and process id, one per line. Each test builds a launcher on the folder and starts it
 * with a callback that fulfils a promise, then waits on the matching future. The tests cover the
 * start-up folder and arguments, failed starts and their messages, how the error stream is
 * trimmed, a refused second start, and a child that goes on after the launcher is destroyed.
 */
#include "setup/core/solver_launcher.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "setup/tests/test_support.h"

namespace vorn::setup {
namespace {

using namespace std::chrono_literals;
using test::readFile;
using test::TempDir;
using test::writeFile;

// Puts the stand-in solver into `dir` as Kinrun.prg.
void installStub(const std::string& dir) {
    // copy_file without options throws when the target already exists, so this is called at most
    // once per fresh folder.
    std::filesystem::copy_file(STUB_SOLVER, dir + "/Kinrun.prg");
}

// Polls every 20 ms until the file is present, non-empty and ends in a newline, or the time limit
// passes; returns false on timeout.
bool waitFor(const std::string& path, std::chrono::seconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        // The stub writes the process id last, followed by a newline, so a trailing newline shows
        // the record is complete and not partly written.
        if (test::exists(path) && !readFile(path).empty() && readFile(path).back() == '\n')
            return true;
        std::this_thread::sleep_for(20ms);
    }
    return false;
}

// Starts a run and waits for its end.
SolverRun runOnce(SolverLauncher& launcher) {
    // The callback fulfils this promise; a second call of the callback would make set_value throw.
    std::promise<SolverRun> end;
    std::future<SolverRun> result = end.get_future();
    // The promise is captured by reference; result.get() below blocks until it is set, so the
    // promise lives as long as the callback can use it.
    EXPECT_TRUE(launcher.start([&](const SolverRun& run) { end.set_value(run); }));
    // A run that has not ended within 30 s is reported as a test failure.
    EXPECT_EQ(std::future_status::ready, result.wait_for(30s));
    return result.get();
}

TEST(SolverLauncherTest, RunsWithoutArgumentsInTheStartUpDirectory) {
    TempDir dir;
    installStub(dir.path());
    writeFile(dir.path() + "/stub_status", "3");
    SolverLauncher launcher(dir.path());
    EXPECT_EQ(dir.path() + "/Kinrun.prg", launcher.programPath());
    // The test itself runs elsewhere: the working directory must come from the launcher.
    ASSERT_NE(std::filesystem::current_path().string(), dir.path());
    // 3 is the value written to stub_status, passed through unchanged as the run's status.
    EXPECT_EQ(3, runOnce(launcher).status);
    EXPECT_FALSE(launcher.running());
    // The record holds, in order, the argument count, argv[0], the working directory and the
    // process id.
    std::istringstream record(readFile(dir.path() + "/stub_record.txt"));
    std::string arguments, argv0, cwd;
    std::getline(record, arguments);
    std::getline(record, argv0);
    std::getline(record, cwd);
    EXPECT_EQ("0", arguments);
    EXPECT_EQ(dir.path() + "/Kinrun.prg", argv0);
    // The stub reports its folder through getcwd, which gives the resolved path, while the
    // temporary folder's path may pass through a symbolic link.
    EXPECT_EQ(std::filesystem::canonical(dir.path()).string(), cwd);
}

// Only a program that does not exist is "not found"; for one that exists the
// system's reason is told, and that the input files stay.
TEST(SolverLauncherTest, MissingOrNotExecutableProgramGivesMinusOneAndTheReason) {
    TempDir dir;
    const std::string program = dir.path() + "/Kinrun.prg";
    // Tail of every "cannot be started" message; it begins with the period that ends the system's
    // reason.
    const std::string kept =
        ".\nThe input files Cross.tmp, React.tmp and Param.tmp were written "
        "and stay in " +
        dir.path() + ".";
    SolverLauncher launcher(dir.path());
    // No program has been installed yet, so this start finds nothing at the program path.
    SolverRun run = runOnce(launcher);  // missing
    EXPECT_EQ(-1, run.status);
    EXPECT_EQ(program + " - file is not found!", launcher.notStartedMessage(run));

    // The rows run in order on the same path, and each make step builds on the one before: the
    // third row removes the file the second row wrote.
    struct Row {
        const char* what;
        std::function<void()> make;
        const char* reason;
    } rows[] = {
        {"no execute permission",
         [&] {
             // A valid script whose mode lacks any execute bit, so exec fails with EACCES.
             writeFile(program, "#!/bin/sh\nexit 0\n");
             ::chmod(program.c_str(), 0644);
         },
         "Permission denied"},
        {"not an executable image",
         [&] {
             // Executable mode, but neither a binary image nor a script with a "#!" line, so exec
             // fails with ENOEXEC.
             writeFile(program, "not a program at all\n");
             ::chmod(program.c_str(), 0755);
         },
         "Exec format error"},
        {"a folder",
         [&] {
             // The file must be removed first, because create_directory cannot make a folder where
             // a file already stands.
             std::filesystem::remove(program);
             std::filesystem::create_directory(program);
         },
         "Permission denied"},
    };
    for (const Row& row : rows) {
        row.make();
        // The same launcher is reused, so a failed start must leave it ready for the next start.
        run = runOnce(launcher);
        EXPECT_EQ(-1, run.status) << row.what;
        EXPECT_EQ(program + " cannot be started: " + row.reason + kept,
                  launcher.notStartedMessage(run))
            << row.what;
    }
    EXPECT_FALSE(launcher.running());
}

// What the solver writes to its error stream is kept: the last 20 lines, without
// trailing blank lines; a signal that ends it is told apart from an exit status.
TEST(SolverLauncherTest, KeepsTheEndOfTheErrorStreamAndTheSignal) {
    std::string lines25;
    std::string last20;
    for (int i = 1; i <= 25; ++i) {
        lines25 += "message " + std::to_string(i) + "\r\n";
        if (i > 5) last20 += "message " + std::to_string(i) + "\n";
    }
    // 300 lines of 100 bytes make about 30 KB; the last 20 kept lines are 19 of these plus "the
    // end".
    const std::string filler(100, 'x');
    std::string long300;
    for (int i = 0; i < 300; ++i) long300 += filler + "\n";
    // status and signal are the texts written to the stub's files; expectedStatus and
    // expectedSignal are the numbers the launcher should report.
    struct Row {
        const char* what;
        std::string errors;
        const char* status;
        const char* signal;
        int expectedStatus;
        int expectedSignal;
        std::string kept;
    } rows[] = {
        {"none", "", "0", "", 0, 0, ""},
        {"two lines", "first\nsecond", "2", "", 2, 0, "first\nsecond\n"},
        {"25 lines and blank ones", lines25 + "\n  \n", "2", "", 2, 0, last20},
        // Only the blank lines at the end are dropped; those between messages stay.
        {"blank lines between", "first\n\n \r\nsecond\n\n", "2", "", 2, 0, "first\n\n \nsecond\n"},
        {"30 KB", long300 + "the end\n", "7", "", 7, 0,
         [&] {
             // 19 filler lines plus the last line "the end" give 20 kept lines.
             std::string kept;
             for (int i = 0; i < 19; ++i) kept += filler + "\n";
             return kept + "the end\n";
         }()},
        {"signal", "going\n", "0", "9", 128 + 9, 9, "going\n"},
        // Long lines: still the last 20, each cut after 200 bytes, not inside a
        // letter of two bytes; a CR LF line end is no part of a line.
        {"25 lines of 1000 bytes",
         [] {
             std::string text;
             for (int i = 1; i <= 25; ++i) text += std::string(1000, char('a' + i)) + "\n";
             return text;
         }(),
         "2", "", 2, 0,
         [] {
             std::string kept;
             for (int i = 6; i <= 25; ++i) kept += std::string(200, char('a' + i)) + "...\n";
             return kept;
         }()},
        {"cut letters and a CR",
         "x" +
             [] {
                 // 150 two-byte letters plus the leading "x" make a 301-byte line. Bytes 1 to 199
                 // are "x" and 99 letters; the 100th letter would take bytes 200 and 201, so it is
                 // dropped whole.
                 std::string letters;
                 for (int i = 0; i < 150; ++i) letters += "\xC3\xBC";
                 return letters;
             }() +
             "\n" + std::string(200, 'y') + "\r\n" + std::string(201, 'z') + "\n" +
             std::string(5000000, ' ') + "\n\n",
         "2", "", 2, 0,
         [] {
             // The y line is exactly 200 bytes once its CR LF is removed, so it gets no "..."; the
             // z line is 201 bytes, so it is cut to 200. The 5,000,000-space line and the empty
             // line after it are trailing blanks and are dropped.
             std::string kept = "x";
             for (int i = 0; i < 99; ++i) kept += "\xC3\xBC";
             return kept + "...\n" + std::string(200, 'y') + "\n" + std::string(200, 'z') + "...\n";
         }()},
    };
    for (const Row& row : rows) {
        TempDir dir;
        installStub(dir.path());
        // For the "none" row no stub_stderr file is written at all, and the stub copies that file
        // only when it exists.
        if (!row.errors.empty()) writeFile(dir.path() + "/stub_stderr", row.errors);
        writeFile(dir.path() + "/stub_status", row.status);
        // An empty stub_signal file reads as 0 in the stub, so the stub does not raise a signal.
        writeFile(dir.path() + "/stub_signal", row.signal);
        SolverLauncher launcher(dir.path());
        SolverRun run = runOnce(launcher);
        EXPECT_EQ(row.expectedStatus, run.status) << row.what;
        EXPECT_EQ(row.expectedSignal, run.signal) << row.what;
        EXPECT_EQ(row.kept, run.errorOutput) << row.what;
    }
}

// The stub sleeps one second, so the first run is still going when the second start is tried.
TEST(SolverLauncherTest, SecondStartWhileRunningIsRefused) {
    TempDir dir;
    installStub(dir.path());
    writeFile(dir.path() + "/stub_sleep", "1");
    SolverLauncher launcher(dir.path());
    std::promise<int> status;
    ASSERT_TRUE(launcher.start([&](const SolverRun& run) { status.set_value(run.status); }));
    EXPECT_TRUE(launcher.running());  // set before the worker runs
    // The refused start must never call its callback; ADD_FAILURE marks the test if it does.
    EXPECT_FALSE(launcher.start([](const SolverRun&) { ADD_FAILURE() << "second run started"; }));
    EXPECT_EQ(0, status.get_future().get());
    // stub_done.txt is written only after the full sleep, so its presence shows the first run went
    // to its end.
    EXPECT_TRUE(test::exists(dir.path() + "/stub_done.txt"));
    EXPECT_FALSE(launcher.running());
}

// The launcher is destroyed while the stub is in a two-second sleep. The callback holds the
// promise through a shared_ptr, so the promise stays alive for a callback delivered after the
// launcher is gone.
TEST(SolverLauncherTest, ChildOutlivesTheLauncher) {
    TempDir dir;
    installStub(dir.path());
    writeFile(dir.path() + "/stub_sleep", "2");
    auto finished = std::make_shared<std::promise<int>>();
    std::future<int> result = finished->get_future();
    {
        SolverLauncher launcher(dir.path());
        ASSERT_TRUE(
            launcher.start([finished](const SolverRun& run) { finished->set_value(run.status); }));
        // Waiting for the complete record makes sure the child has started and written its pid
        // before the launcher is destroyed.
        ASSERT_TRUE(waitFor(dir.path() + "/stub_record.txt", 10s));
    }  // the launcher is gone; the child must go on
    std::istringstream record(readFile(dir.path() + "/stub_record.txt"));
    std::string line;
    // After four getline calls, line holds the fourth record line, the stub's process id.
    for (int i = 0; i < 4; ++i) std::getline(record, line);
    pid_t pid = std::stoi(line);
    // kill with signal 0 sends nothing and only checks that the process still exists.
    EXPECT_EQ(0, ::kill(pid, 0)) << "the child was stopped with the launcher";
    // The two-second sleep has not ended yet, so the stub has not written stub_done.txt.
    EXPECT_FALSE(test::exists(dir.path() + "/stub_done.txt"));
    // The callback is still delivered after the launcher's destruction.
    ASSERT_EQ(std::future_status::ready, result.wait_for(30s));
    EXPECT_EQ(0, result.get());
    EXPECT_TRUE(test::exists(dir.path() + "/stub_done.txt"));  // it ran to its own end
}

}  // namespace
}  // namespace vorn::setup
