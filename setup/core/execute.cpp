#include "setup/core/execute.h"

#include <string.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string_view>

#include "common/limits.h"
#include "setup/core/output_naming.h"
#include "setup/core/solver_tables.h"
#include "setup/core/summary_page.h"

namespace vorn::setup {
namespace {

// "SIGSEGV (11)": the signal's name does not depend on the user's language.
std::string signalName(int signal) {
    const char* abbreviation = ::sigabbrev_np(signal);
    std::string number = "(" + std::to_string(signal) + ")";
    return abbreviation ? "SIG" + std::string(abbreviation) + " " + number : "signal " + number;
}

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

struct NamedLine {
    std::size_t position;  // in the messages
    const char* file;
    std::size_t line;
};

// Every "<file>, line N" in `messages` whose file name stands alone or ends a path.
void findNamedLines(const std::string& messages, const char* file, std::vector<NamedLine>& found) {
    const std::string pattern = std::string(file) + ", line ";
    for (std::size_t at = messages.find(pattern); at != std::string::npos;
         at = messages.find(pattern, at + 1)) {
        if (at > 0) {
            const char before = messages[at - 1];
            if (std::isalnum(static_cast<unsigned char>(before)) || before == '_' ||
                before == '-' || before == '.')
                continue;
        }
        std::size_t digits = at + pattern.size();
        std::size_t line = 0;
        std::size_t end = digits;
        while (end < messages.size() && end - digits < 9 &&
               std::isdigit(static_cast<unsigned char>(messages[end]))) {
            line = line * 10 + static_cast<std::size_t>(messages[end] - '0');
            ++end;
        }
        if (end > digits) found.push_back({at, file, line});
    }
}

std::string withBankOrigins(const std::string& messages, const FinishedRun& run) {
    const std::string origins = bankOriginsOfNamedLines(messages, run);
    return origins.empty() ? messages : messages + "\n\n" + origins;
}

}  // namespace

std::string bankOriginsOfNamedLines(const std::string& messages, const FinishedRun& run) {
    std::vector<NamedLine> named;
    findNamedLines(messages, "Cross.tmp", named);
    findNamedLines(messages, "React.tmp", named);
    std::sort(named.begin(), named.end(),
              [](const NamedLine& a, const NamedLine& b) { return a.position < b.position; });
    std::string told;
    std::vector<std::string> seen;
    for (const NamedLine& n : named) {
        const std::vector<LineOrigin>& origins =
            std::string_view(n.file) == "Cross.tmp" ? run.tapeOrigins : run.deckOrigins;
        if (n.line < 1 || n.line > origins.size() || origins[n.line - 1].file.empty()) continue;
        const LineOrigin& from = origins[n.line - 1];
        std::string note = std::string(n.file) + ", line " + std::to_string(n.line) +
                           " comes from line " + std::to_string(from.line) + " of " + from.file +
                           ".";
        if (std::find(seen.begin(), seen.end(), note) != seen.end()) continue;
        seen.push_back(note);
        if (!told.empty()) told += '\n';
        told += note;
    }
    return told;
}

std::optional<std::string> solverFailureMessage(const FinishedRun& run) {
    const SolverRun& end = run.end;
    if (end.status == 0 || end.status == -1) return std::nullopt;
    if (end.signal == 0 && end.status == kSolverComputedNoCase) {
        return "The solver computed no case (exit status 3). The reason is in the listing " +
               run.outputBase + ".lst";
    }
    std::string message = end.signal != 0
                              ? "The solver was ended by the signal " + signalName(end.signal)
                              : "The solver ended with exit status " + std::to_string(end.status);
    message += ": the calculation did not finish. " + run.outputBase + ".gdt and " +
               run.outputBase + ".lst may be missing, cut short or left from an earlier run.\n\n";
    if (end.errorOutput.empty()) return message + "The solver wrote no message.";
    std::string lines = end.errorOutput;
    if (lines.back() == '\n') lines.pop_back();
    return message + "The solver's last messages:\n" + withBankOrigins(lines, run);
}

std::optional<std::string> solverWarningMessage(const FinishedRun& run) {
    const SolverRun& end = run.end;
    if (end.status != 0 || end.signal != 0 || end.errorOutput.empty()) return std::nullopt;
    std::string lines = end.errorOutput;
    if (lines.back() == '\n') lines.pop_back();
    return "The solver ended normally but reported:\n" + withBankOrigins(lines, run) +
           "\n\nSee the listing " + run.outputBase + ".lst";
}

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
    if (const std::string base = outputBasePath(model);
        std::any_of(base.begin(), base.end(), isControlByte)) {
        outcome.error =
            "The output folder or file name holds a line break or another control character: " +
            withControlsShown(base) +
            "\nThe solver reads each output file name from one line. Choose another folder or "
            "name.";
        return outcome;
    }
    const std::string longest = outputBasePath(model) + ".gdt";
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
    outcome.started = launcher.start([outputBase = outputBasePath(model), tape = inputs.tapeOrigins,
                                      deck = inputs.deckOrigins,
                                      onFinished = std::move(onFinished)](const SolverRun& end) {
        if (onFinished) onFinished({end, outputBase, tape, deck});
    });
    return outcome;
}

}  // namespace vorn::setup
