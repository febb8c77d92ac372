/*
 * Finds the results of a converged case that are not positive and writes a warning block for them.
 * nonPositiveResults checks the results that the case's field mode reports and collects each one
 * that is not above 0. writeNonPositiveResultMark returns false and writes nothing when that list
 * is empty. Otherwise it writes a header, the case's field and energy range, one line per result,
 * and a closing hint.
 */
#include "solver/src/result_marks.h"

#include "solver/src/cards.h"  // padded
#include "solver/src/page_records.h"

namespace vorn::solver {

namespace {

// Labels are padded to this width so the "=" of every result line falls in the same column.
constexpr std::size_t kLabelWidth = 24;

void check(std::vector<NonPositiveResult>& found, const char* label, double value,
           const char* unit) {
    // Not "value <= 0": a NaN is no result a gas can have either.
    if (!(value > 0.0)) found.push_back({label, value, unit});
}

}  // namespace

std::vector<NonPositiveResult> nonPositiveResults(FieldMode mode, const CaseSolution& s) {
    std::vector<NonPositiveResult> found;
    // An unconverged case returns an empty list, so it is never marked here.
    if (!s.converged) return found;
    switch (mode) {
    case FieldMode::ReducedField:
        check(found, "DIFFUSION  D", s.diffusionCoefficient, "CM2/SEC");
        check(found, "MOBILITY  MU", s.mobility, "CM2/VOLT/S");
        check(found, "EK = D/MU", s.characteristicEnergy, "EV");
        break;
    case FieldMode::HighFrequency:
        // In this mode the second diffusion coefficient is checked instead of the first, and the
        // characteristic energy is not checked.
        check(found, "DIFFUSION  D", s.secondDiffusionCoefficient, "CM2/SEC");
        check(found, "MOBILITY  MU (IN PHASE)", s.mobility, "CM2/VOLT/S");
        break;
    case FieldMode::CrossedMagnetic:
        check(found, "DIFFUSION  D _|_ E || H", s.secondDiffusionCoefficient, "CM2/SEC");
        check(found, "DIFFUSION  D _|_ E _|_ H", s.diffusionCoefficient, "CM2/SEC");
        check(found, "MOBILITY  MU || E _|_ H", s.mobility, "CM2/VOLT/S");
        check(found, "EK = D/MU", s.characteristicEnergy, "EV");
        break;
    }
    return found;
}

bool writeNonPositiveResultMark(const CasePageInput& in, recordio::RecordSink& sink) {
    using page_records::put;
    const std::vector<NonPositiveResult> found =
        nonPositiveResults(in.params.fieldMode, in.solution);
    if (found.empty()) return false;
    // caseNumber is 1-based, matching the lists' indexing; at() throws std::out_of_range for a
    // number past the array end.
    const auto k = static_cast<std::size_t>(in.caseNumber);
    const double range = in.params.energyRangeList.at(k);
    put(sink, "/,1X,'WARNING-- CASE',I3,' GAVE A RESULT NO GAS CAN HAVE'",
        {static_cast<long long>(in.caseNumber)});
    // Mode 1 cases are defined by amplitudes, so the amplitude Eo is shown instead of E/N.
    if (in.params.fieldMode == FieldMode::HighFrequency) {
        put(sink, "11X,'Eo = ',1PE10.3,' VOLT/CM,  EMAX =',F7.2,' EV'",
            {in.params.amplitudeList.at(k), range});
    } else {
        put(sink, "11X,'E/NTOT = ',1PE10.3,' VOLT CM2,  EMAX =',F7.2,' EV'",
            {in.solution.plasma.fieldOverN, range});
    }
    for (const NonPositiveResult& result : found) {
        put(sink, "11X,A,' = ',1PE10.3,1X,A,' IS NOT POSITIVE'",
            {padded(result.label, kLabelWidth), result.value, result.unit});
    }
    put(sink, "11X,'A LARGER ENERGY RANGE (EMAX) IS THE USUAL CURE.'");
    return true;
}

}  // namespace vorn::solver
