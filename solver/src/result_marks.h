// The mark a converged case gets in the listing when a transport result is one
// no gas can have: a mobility, diffusion coefficient or characteristic energy
// that is zero or negative. It comes mostly from an energy range too small for
// the field, which cuts the distribution off where it is still large.
#pragma once

#include <string>
#include <vector>

#include "solver/recordio/recordio.h"
#include "solver/src/listing_pages.h"
#include "solver/src/run_data.h"

namespace vorn::solver {

// A result as the listing names it, with its value and unit.
struct NonPositiveResult {
    std::string label;
    double value = 0.0;
    std::string unit;
};

// The results of a converged case, among those its field mode reports (mode 0:
// D, MU and D/MU; mode 1: D of the static form and the in-phase MU; mode 2: both
// D, MU and D/MU), that are not positive, in the order of the plasma page. Empty
// for a case that did not converge.
std::vector<NonPositiveResult> nonPositiveResults(FieldMode mode, const CaseSolution& solution);

// When the case has such results: an empty record, then
//    " WARNING-- CASE" I3 " GAVE A RESULT NO GAS CAN HAVE"
//   11X "E/NTOT = " 1PE10.3 " VOLT CM2,  EMAX =" F7.2 " EV"   (mode 1: "Eo = " ... " VOLT/CM")
//   per result: 11X label (24 columns) " = " 1PE10.3 1X unit " IS NOT POSITIVE"
//   11X "A LARGER ENERGY RANGE (EMAX) IS THE USUAL CURE."
// Writes nothing otherwise. Written after the case pages whatever the print
// switches: brief output leaves the case pages out, not this mark. Returns
// whether the case got the mark.
bool writeNonPositiveResultMark(const CasePageInput& in, recordio::RecordSink& sink);

}  // namespace vorn::solver
