/*
 * Derives one case's plasma parameters from N, T, NE and E: pressure in Torr and atm, NE/N, E/N,
 * E/P in two units, and the label that gives the unit of the powers.
 */
#include "solver/src/plasma_parameters.h"

#include "solver/src/physical_constants.h"

namespace vorn::solver {

PlasmaParameters plasmaParameters(double gasDensity, double gasTemperature, double electronDensity,
                                  double fieldStrength) {
    PlasmaParameters p;
    p.pressureTorr = gasDensity * gasTemperature / kLoschmidtTorr;
    p.pressureAtm = p.pressureTorr / solver::kTorrPerAtm;
    p.electronFraction = electronDensity / gasDensity;
    p.fieldOverN = fieldStrength / gasDensity;
    // Divides by the pressure computed above, so this line must stay after it.
    p.fieldOverP = fieldStrength / p.pressureTorr;
    p.fieldOverPAtm = p.fieldOverP * solver::kKvPerCmAtmPerVPerCmTorr;
    p.powerUnitLabel = electronDensity != 0.0 ? "W/CM3   " : "W/EL    ";
    return p;
}

}  // namespace vorn::solver
