// What the window tells at the end of a run started by "Execute": the error box
// of a failed run, the warning box of a run that ended normally with messages, and
// for every line of Cross.tmp or React.tmp those messages name, the data-bank file
// and line it came from.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "setup/core/solver_input_writer.h"
#include "setup/core/solver_launcher.h"

namespace vorn::setup {

// Exit status of a solver run that computed no case (the reason is in its listing).
inline constexpr int kSolverComputedNoCase = 3;

// A run started by "Execute" that is over: how the solver ended, and the base
// path of the output files written into Param.tmp for it (<folder>/<name>,
// without ".gdt" or ".lst").
struct FinishedRun {
    SolverRun end;
    std::string outputBase;
    // Where each line of the run's Cross.tmp and React.tmp came from.
    std::vector<LineOrigin> tapeOrigins;
    std::vector<LineOrigin> deckOrigins;
};
using RunFinished = std::function<void(const FinishedRun& run)>;

// The error box (OK) to show for a finished run, or none: none after a normal end
// (status 0) and for a run that could not be started, which has its own box
// (SolverLauncher::notStartedMessage). A run that computed no case names its
// listing; any other failure gives the status or the signal and the solver's last
// messages. A message that names a line of Cross.tmp or React.tmp is followed by
// the data-bank file and line it came from.
std::optional<std::string> solverFailureMessage(const FinishedRun& run);

// The warning box (OK) to show for a run that ended with status 0 but wrote lines
// on its error stream (a listing that warns of missing cross-section data, a fatal
// stop after complete cases, a result no gas can have): those lines and the
// listing's name. None for any other run.
std::optional<std::string> solverWarningMessage(const FinishedRun& run);

// For every "Cross.tmp, line N" and "React.tmp, line N" in `messages` (the file
// name alone or at the end of a path), once each in order: the data-bank file and
// line that written line came from; empty when none names such a line.
std::string bankOriginsOfNamedLines(const std::string& messages, const FinishedRun& run);

}  // namespace vorn::setup
