// The solver's graph-data files as the viewer reads them, for the runs whose
// files are not the plain end of a run of all cases.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "viewer/core/graph_data.h"

namespace fs = std::filesystem;
using namespace vorn::viewer;

namespace {

// A fresh folder holding a copy of the solver's small test deck.
fs::path deckFolder() {
    std::string pattern = (fs::temp_directory_path() / "viewer-run-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp " + pattern);
    for (const char* name : {"Param.tmp", "React.tmp", "Cross.tmp"}) {
        fs::copy_file(fs::path(SOLVER_TEST_DATA) / "input/basic" / name, fs::path(pattern) / name);
    }
    return pattern;
}

// Replaces line `number` (1-based) of a file whose lines end in CR LF.
void setLine(const fs::path& file, std::size_t number, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    lines.at(number - 1) = text + "\r";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
}

// Runs the solver in `folder`; its exit status.
int runSolver(const fs::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) {
        // The run's error-stream line is not this test's business.
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0) ::dup2(quiet, 2);
        if (::chdir(folder.c_str()) == 0) ::execl(KINRUN_PROGRAM, KINRUN_PROGRAM, nullptr);
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

// A fatal stop at the set-up of case 2 leaves case 1 as a file the viewer opens:
// the header announces both field values, one case follows.
TEST(SolverOutputTest, FatalStopAfterACaseLeavesAFileThatOpens) {
    const fs::path folder = deckFolder();
    setLine(folder / "Param.tmp", 51, "2000.00");  // case 2 reaches past the tape's 1000 eV
    ASSERT_EQ(0, runSolver(folder));
    const ReadResult read = readGraphFile((folder / "out.gdt").string());
    ASSERT_TRUE(read.data.has_value()) << "line " << read.error.line << ": " << read.error.reason;
    const GraphData& data = *read.data;
    EXPECT_EQ(2, data.fieldValueCount);
    EXPECT_EQ(1, data.caseCount);
    EXPECT_EQ(1u, data.distributions.size());
    EXPECT_EQ(1, data.convergedCaseCount());
    ASSERT_EQ(1u, data.balance.size());
    EXPECT_EQ(20.0, data.balance[0].energyRange);
    fs::remove_all(folder);
}
