#include "setup/core/execute.h"

#include <algorithm>
#include <cstdio>

#include "common/limits.h"
#include "setup/core/output_naming.h"
#include "setup/core/solver_tables.h"
#include "setup/core/summary_page.h"

namespace vorn::setup {
namespace {

// Bytes below a blank and DEL: a line break among them would split the name's line
// of Param.tmp, and the solver would read the rest as the next parameter.
bool isControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

// `text` with every control byte shown as "\n", "\r", "\t" or "\xHH".
std::string withControlsShown(const std::string& text) {
    std::string shown;
    for (char c : text) {
        if (!isControlByte(c)) {
            shown += c;
        } else if (c == '\n') {
            shown += "\\n";
        } else if (c == '\r') {
            shown += "\\r";
        } else if (c == '\t') {
            shown += "\\t";
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            shown += hex;
        }
    }
    return shown;
}

}  // namespace

ExecuteOutcome execute(const CalculationModel& model, SolverLauncher& launcher,
                       const OverwriteQuestion& ask, RunFinished onFinished) {
    ExecuteOutcome outcome;
    if (model.Summary.isEmpty()) {
        outcome.error = kNoMixture;
        return outcome;
    }
    if (countingVariants(model) == 0) {
        outcome.error = kNoFieldVariant;
        return outcome;
    }
    // The running solver still reads these files and deletes them at its end.
    if (launcher.running()) return outcome;
    if (model.OutName.empty()) {
        outcome.error = kNoOutputName;
        return outcome;
    }
    const std::string base = outputBasePath(model);
    if (std::any_of(base.begin(), base.end(), isControlByte)) {
        outcome.error =
            "The output folder or file name holds a line break or another control character: " +
            withControlsShown(base) +
            "\nThe solver reads each output file name from one line. Choose another folder or "
            "name.";
        return outcome;
    }
    const std::string longest = base + ".gdt";
    // The solver reads at most this many bytes of each output file name (a letter
    // such as "ü" takes two of them in UTF-8).
    if (longest.size() > limits::kMaxOutputNameBytes) {
        outcome.error = "Output file name " + longest + " is " + std::to_string(longest.size()) +
                        " bytes long; the solver reads at most " +
                        std::to_string(limits::kMaxOutputNameBytes) + " bytes of it";
        return outcome;
    }
    // Rendered once: counted for the solver's tables, then written as counted.
    const SolverInputs inputs = renderSolverInputs(model);
    if (!inputs.bankError.empty()) {
        outcome.error = inputs.bankError;
        return outcome;
    }
    if (auto beyond = solverTableLimitError(countSolverTables(inputs))) {
        outcome.error = *beyond;
        return outcome;
    }
    WriteResult written = writeSolverInputs(model, inputs, ask);
    if (!written.error.empty()) {
        outcome.error = written.error;
        return outcome;
    }
    if (!written.startSolver) return outcome;
    outcome.started =
        launcher.start([outputBase = base, tape = inputs.tapeOrigins, deck = inputs.deckOrigins,
                        onFinished = std::move(onFinished)](const SolverRun& end) {
            if (onFinished) onFinished({end, outputBase, tape, deck});
        });
    return outcome;
}

}  // namespace vorn::setup
