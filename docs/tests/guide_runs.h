// The runs the user's guide shows, made once per test program in a temporary folder:
// the example calculation run by hand; the guide's first calculation and its
// hand-made gas, prepared as the set-up window prepares them ("Program", the gas
// checked, the field values typed, "Execute") and run by the solver; and variants of
// these that show what the guide explains.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vorn::guide {

// A finished program: its exit status (-1 when it was ended by a signal) and the
// lines of its error stream.
struct Finished {
    int status = -1;
    std::vector<std::string> errorLines;
};

// Runs `argv` (argv[0] a path) in `folder` and waits for it.
Finished runProgram(const std::vector<std::string>& argv, const std::string& folder);

struct GuideRun {
    std::string folder;                          // where it ran
    Finished end;                                // the solver's end
    std::map<std::string, std::string> written;  // input file name -> contents
    std::vector<std::string> listing, graph;     // the outputs' lines
};

// "example", "maxwell", "maxwell-cut" (at 10 Td and 10 eV), "toygas", "toygas-maxwellian",
// "toygas-20000", "toygas-short-table" or "not-converged" (the example deck at 10 Td and 10 eV);
// made on first use, in a folder that lives until the program ends.
const GuideRun& guideRun(const std::string& name);

// A fresh folder below the temporary folder, removed when the program ends.
std::string scratchFolder(const std::string& purpose);

}  // namespace vorn::guide
