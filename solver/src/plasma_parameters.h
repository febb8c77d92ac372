// The plasma parameters of a case that follow from its inputs alone: pressure,
// E/N, E/P and the unit of the powers. The case pages show them and the case
// solution keeps them, computed here once when the case is entered.
#pragma once

#include <string>

namespace vorn::solver {

struct PlasmaParameters {
    double pressureTorr = 0.0;
    double pressureAtm = 0.0;
    double electronFraction = 0.0;  // NE/N
    double fieldOverN = 0.0;        // E/N, V cm2
    double fieldOverP = 0.0;        // V/cm/Torr
    double fieldOverPAtm = 0.0;     // kV/cm/atm
    // "W/CM3   " when an electron density is given (powers per cm3), else
    // "W/EL    " (powers per electron); 8 characters.
    std::string powerUnitLabel;
};

// From the gas density N (cm-3), the gas temperature (K), the electron density
// NE (cm-3) and the field E (V/cm) of the case.
PlasmaParameters plasmaParameters(double gasDensity, double gasTemperature, double electronDensity,
                                  double fieldStrength);

}  // namespace vorn::solver
