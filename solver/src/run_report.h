// The one line a run that computed cases writes on its error stream when its
// listing holds something the user must look at: the set-up program shows every
// error-stream line of a status-0 run as a warning, so a clean run writes none.
#pragma once

#include <string>

#include "solver/src/run_driver.h"

namespace vorn::solver {

// For a run that computed at least one case: empty when the listing holds
// nothing but results (a threshold above the energy range is physics, not a
// fault); otherwise one line, without its line end, naming the listing:
//   "The run stopped after case 2 (FATAL ERROR); its complete cases and the
//    reason are in the listing /abs/Tmp.lst"
//   "The listing /abs/Tmp.lst holds warnings on the results: <kinds>"
//   "The run stopped after case 2 (FATAL ERROR); its complete cases, the reason
//    and warnings on the results (<kinds>) are in the listing /abs/Tmp.lst"
// <kinds>, in this order, those that apply, joined by ", ": "a process without
// cross-section data", "erroneous cross-section data", "a momentum-transfer
// table that does not span the energy range", "a result that is not positive".
std::string runWarningLine(const RunOutcome& outcome);

}  // namespace vorn::solver
