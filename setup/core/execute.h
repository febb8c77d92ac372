// The "Execute" button: checks the prepared calculation, writes the solver input
// files and starts the solver.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "setup/core/calculation_model.h"
#include "setup/core/solver_input_writer.h"
#include "setup/core/solver_launcher.h"

namespace vorn::setup {

inline constexpr const char* kNoMixture = "Gas Mixture was not choosen";
inline constexpr const char* kNoFieldVariant =
    "No Electric Field Parameters and Energy Range Values were choosen";
inline constexpr const char* kNoOutputName =
    "The name of the output files is empty. Type a name or use \"Set  Directory/FileName\".";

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

struct ExecuteOutcome {
    std::string error;     // error box to show (OK), or empty
    bool started = false;  // a solver run was started
};

// In order: no mixture -> kNoMixture; no counting field variant -> kNoFieldVariant;
// a solver running -> nothing (no message, nothing written); an empty output name
// -> kNoOutputName; an output folder or name holding a control character (a line
// break would split Param.tmp) -> error; an output path longer than the solver
// reads -> error; a checked gas's .crs or .rc file that cannot be used -> error
// naming it; more reactions or species names than the solver's tables hold ->
// error; write the
// files (a write error -> its message; No to the overwrite question -> stop);
// start the solver; `onFinished` gets its end. Every refusal writes nothing.
// Call it with the summary page freshly built (that fixes OutName).
ExecuteOutcome execute(const CalculationModel& model, SolverLauncher& launcher,
                       const OverwriteQuestion& ask, RunFinished onFinished);

}  // namespace vorn::setup
