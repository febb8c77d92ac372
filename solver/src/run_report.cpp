/*
 * Builds the single warning line from a run's outcome: the kinds of warning that apply, in fixed
 * order, and whether a fatal set-up stopped the run.
 */
#include "solver/src/run_report.h"

namespace vorn::solver {

std::string runWarningLine(const RunOutcome& outcome) {
    std::string kinds;
    // Appends a kind only when it applies, with ", " between kinds.
    const auto add = [&kinds](bool applies, const char* kind) {
        if (!applies) return;
        if (!kinds.empty()) kinds += ", ";
        kinds += kind;
    };
    add(outcome.dataWarnings.missingData, "a process without cross-section data");
    add(outcome.dataWarnings.dataError, "erroneous cross-section data");
    add(outcome.dataWarnings.shortMomentumTable,
        "a momentum-transfer table that does not span the energy range");
    add(outcome.nonPositiveResult, "a result that is not positive");

    const std::string listing = outcome.listing.string();
    // Without a stop, a run with no warning kinds gives the empty string, so nothing is written.
    if (!outcome.stoppedAfterCases) {
        return kinds.empty()
                   ? std::string()
                   : "The listing " + listing + " holds warnings on the results: " + kinds;
    }
    // The case number is casesRun, the count of complete cases before the stop.
    const std::string stop =
        "The run stopped after case " + std::to_string(outcome.casesRun) + " (FATAL ERROR); ";
    if (kinds.empty()) {
        return stop + "its complete cases and the reason are in the listing " + listing;
    }
    return stop + "its complete cases, the reason and warnings on the results (" + kinds +
           ") are in the listing " + listing;
}

}  // namespace vorn::solver
