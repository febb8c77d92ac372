/*
 * Builds the texts of the boxes shown after a run from a FinishedRun. The failure and warning
 * texts both add the solver's error lines through errorLinesWithBankOrigins. That helper scans the
 * lines for "Cross.tmp, line N" and "React.tmp, line N" and maps each N through tapeOrigins or
 * deckOrigins to the data-bank file and line recorded for it. Status 0 and -1 never give a failure
 * box. A warning box needs status 0, no signal and some error output, so the two boxes never apply
 * to the same run.
 */
#include "setup/core/run_report.h"

#include <string.h>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace vorn::setup {
namespace {

// "SIGSEGV (11)": the signal's name does not depend on the user's language.
std::string signalName(int signal) {
    // sigabbrev_np returns the name without the "SIG" prefix, or null for an unknown signal, which
    // then reads "signal (N)".
    const char* abbreviation = ::sigabbrev_np(signal);
    std::string number = "(" + std::to_string(signal) + ")";
    return abbreviation ? "SIG" + std::string(abbreviation) + " " + number : "signal " + number;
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
        // A letter, digit, '_', '-' or '.' just before the match means it is the tail of a longer
        // file name, so it is skipped. A '/', a space or the start of the text is accepted, which
        // admits full paths.
        if (at > 0) {
            const char before = messages[at - 1];
            if (std::isalnum(static_cast<unsigned char>(before)) || before == '_' ||
                before == '-' || before == '.')
                continue;
        }
        std::size_t digits = at + pattern.size();
        std::size_t line = 0;
        std::size_t end = digits;
        // At most nine digits are read, so the number cannot overflow. "line x" has no digits and
        // records nothing.
        while (end < messages.size() && end - digits < 9 &&
               std::isdigit(static_cast<unsigned char>(messages[end]))) {
            line = line * 10 + static_cast<std::size_t>(messages[end] - '0');
            ++end;
        }
        if (end > digits) found.push_back({at, file, line});
    }
}

// The solver's kept error lines (without the last line end), followed by the
// data-bank lines they name.
std::string errorLinesWithBankOrigins(const FinishedRun& run) {
    std::string lines = run.end.errorOutput;
    if (!lines.empty() && lines.back() == '\n') lines.pop_back();
    const std::string origins = bankOriginsOfNamedLines(lines, run);
    return origins.empty() ? lines : lines + "\n\n" + origins;
}

}  // namespace

std::string bankOriginsOfNamedLines(const std::string& messages, const FinishedRun& run) {
    std::vector<NamedLine> named;
    findNamedLines(messages, "Cross.tmp", named);
    findNamedLines(messages, "React.tmp", named);
    // Each file name is scanned separately, so sorting by position restores the order in which the
    // references appear in the text.
    std::sort(named.begin(), named.end(),
              [](const NamedLine& a, const NamedLine& b) { return a.position < b.position; });
    std::string told;
    std::vector<std::string> seen;
    for (const NamedLine& n : named) {
        const std::vector<LineOrigin>& origins =
            std::string_view(n.file) == "Cross.tmp" ? run.tapeOrigins : run.deckOrigins;
        // N counts from 1. A number past the recorded origins, or a line with no recorded file,
        // gives no note.
        if (n.line < 1 || n.line > origins.size() || origins[n.line - 1].file.empty()) continue;
        const LineOrigin& from = origins[n.line - 1];
        std::string note = std::string(n.file) + ", line " + std::to_string(n.line) +
                           " comes from line " + std::to_string(from.line) + " of " + from.file +
                           ".";
        // A reference repeated in the messages produces its note only once, at its first
        // appearance.
        if (std::find(seen.begin(), seen.end(), note) != seen.end()) continue;
        seen.push_back(note);
        if (!told.empty()) told += '\n';
        told += note;
    }
    return told;
}

std::optional<std::string> solverFailureMessage(const FinishedRun& run) {
    const SolverRun& end = run.end;
    // Status -1 is a run that never started, which has its own box elsewhere.
    if (end.status == 0 || end.status == -1) return std::nullopt;
    // A run ended by a signal never counts as "computed no case", even if its status is 3.
    if (end.signal == 0 && end.status == kSolverComputedNoCase) {
        return "The solver computed no case (exit status 3). The reason is in the listing " +
               run.outputBase + ".lst";
    }
    std::string message = end.signal != 0
                              ? "The solver was ended by the signal " + signalName(end.signal)
                              : "The solver ended with exit status " + std::to_string(end.status);
    message += ": the calculation did not finish. " + run.outputBase + ".gdt and " +
               run.outputBase + ".lst may be missing, cut short or left from an earlier run.\n\n";
    // The status or signal sentence is always kept; only the list of messages is replaced when the
    // solver wrote nothing.
    if (end.errorOutput.empty()) return message + "The solver wrote no message.";
    return message + "The solver's last messages:\n" + errorLinesWithBankOrigins(run);
}

std::optional<std::string> solverWarningMessage(const FinishedRun& run) {
    const SolverRun& end = run.end;
    if (end.status != 0 || end.signal != 0 || end.errorOutput.empty()) return std::nullopt;
    return "The solver ended normally but reported:\n" + errorLinesWithBankOrigins(run) +
           "\n\nSee the listing " + run.outputBase + ".lst";
}

}  // namespace vorn::setup
