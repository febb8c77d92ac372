/*
 * Solves one case: it normalises the distribution held in the grid, then has a DistributionSolver
 * alternate rate passes, which give the net production frequency nu, with row builds and sweeps of
 * the distribution until both settle. It then fills CaseSolution and evaluates transport.
 * CaseCarry links consecutive cases: the entry electron temperature and the last converged
 * production rate are read from it and written back to it. A Maxwellian run (maxIterations < 1)
 * makes one rate pass on the distribution as given and never sweeps.
 */
#include "solver/src/solve_case.h"

#include <cmath>
#include <string>
#include <utility>

#include "solver/src/distribution_solver.h"
#include "solver/src/physical_constants.h"
#include "solver/src/plasma_parameters.h"
#include "solver/src/simpson.h"
#include "solver/src/transport.h"

namespace vorn::solver {

namespace {

// The composition shown on the case pages: up to 15 components, largest fraction
// first (the lowest index wins a tie, a name is taken once), cut below a small
// share of the sum, renormalised by the sum.
void pickListingComposition(const GasComposition& gas, CaseSolution& out) {
    // The sum covers every component, listed or not, and serves both as the base of the cut and as
    // the divisor.
    double sum = 0.0;
    for (int c = 1; c <= gas.count; ++c) sum += gas.fraction[c];
    out.pickedCount = 0;
    // Each pass picks the largest fraction whose name is not yet listed, so the cost grows with
    // count times the number already picked.
    while (out.pickedCount < kMaxComponents) {
        int best = 0;
        double bestValue = 0.0;
        for (int c = 1; c <= gas.count; ++c) {
            bool taken = false;
            // Components are matched by name, so a name that occurs twice is listed once, with its
            // first largest fraction.
            for (int t = 1; t <= out.pickedCount; ++t)
                taken = taken || out.pickedName[t] == gas.name[c];
            // The strict comparison against a start value of 0 means a zero or negative fraction
            // is never picked, and a tie keeps the lower index.
            if (!taken && gas.fraction[c] > bestValue) {
                best = c;
                bestValue = gas.fraction[c];
            }
        }
        // best stays 0 once every remaining name is taken or has no positive fraction.
        if (best == 0 || bestValue < kListingShareCut * sum) break;
        ++out.pickedCount;
        out.pickedName[out.pickedCount] = gas.name[best];
        out.pickedFraction[out.pickedCount] = bestValue;
    }
    // The divisor is the full sum, so when some components are cut the listed fractions add up to
    // less than 1; for example, fractions 2 and 1 give 0.667 and 0.333.
    for (int t = 1; t <= out.pickedCount; ++t) out.pickedFraction[t] /= sum;
}

// Any process with a non-zero type counts as a production process.
bool hasProductionProcess(const ProcessTable& processes) {
    for (int k = 1; k <= processes.count; ++k) {
        if (processes.type[k] != 0) return true;
    }
    return false;
}

}  // namespace

void solveCase(const RunParameters& params, const GasComposition& gas,
               const ProcessTable& processes, double fieldStrength, CaseGrid& grid,
               CaseCarry& carry, CaseSolution& out) {
    // The result is reset first, so the fields skipped on the non-converged exit keep their
    // defaults.
    out = CaseSolution{};
    const double density = gas.gasDensity;
    const double temperature = params.gasTemperature;
    const double electrons = params.electronDensity;
    const int pairs = grid.meshIntervals / 2;
    const double step = grid.energyStep;

    out.fieldStrength = fieldStrength;
    out.plasma = plasmaParameters(density, temperature, electrons, fieldStrength);
    out.gasTemperatureEv = temperature * kBoltzmannErg / kErgPerEv;
    pickListingComposition(gas, out);

    double entryTemperature = carry.electronTemperature;
    // A carried temperature of 0 or below falls back to the gas temperature.
    if (entryTemperature <= 0.0) entryTemperature = temperature;
    const double entryKTe = entryTemperature * kBoltzmannErg;
    // The mean energy is 3/2 kTe, converted to eV.
    const double entryMeanEnergy = 1.5 * entryKTe / kErgPerEv;
    const double eeCoefficient =
        electrons * kTwoPiOverThree * kChargeSquared * kEvPerStatvoltSquared;
    // With NE = 0 the scale falls back to one elementary charge, so the power scaling does not
    // vanish.
    const double powerScale = electrons != 0.0 ? electrons * kElementaryCharge : kElementaryCharge;
    // The carried rate NE*nu is turned back into a frequency; with NE = 0 the start is nu = 0.
    double nu = electrons != 0.0 ? carry.netProductionRate / electrons : 0.0;

    // Normalise the starting distribution: integral of sqrt(u) f = 1. The e-e terms
    // of the first sweep take the integral of f with step 1 in the form every sweep
    // leaves it for the next: the integral of the unnormalised values over I.
    double* f = grid.distribution.data();
    const double* u = grid.energyGrid.data();
    const double norm =
        simpson::integral(pairs, step, [&](int i) { return std::sqrt(u[i]) * f[i]; });
    const double entryIntegralOfF =
        simpson::integral(pairs, 1.0, [&](int i) { return f[i]; }) / norm;
    // The grid is indexed from 1, so points 1..meshIntervals+1 are scaled.
    for (int i = 1; i <= grid.meshIntervals + 1; ++i) f[i] = f[i] / norm;

    DistributionSolver solver(processes, grid,
                              {fieldStrength, out.gasTemperatureEv, electrons, powerScale});
    solver.setElectronState(entryMeanEnergy, entryKTe, entryIntegralOfF);

    double threshold = kStartThreshold;
    int count = 0;
    bool converged = true;
    const bool maxwellian = params.maxIterations < 1;

    if (maxwellian) {
        solver.ratePass(out);
        // The net production frequency is the ionisation frequency minus the attachment frequency.
        nu = out.ionisationFrequency - out.attachmentFrequency;
    } else {
        // The loop opens with a rate pass only when no nu is carried over and some process
        // produces electrons; otherwise the first rows are built with the carried nu, or with 0.
        bool ratePassFirst = nu == 0.0 && hasProductionProcess(processes);
        for (;;) {
            if (ratePassFirst) {
                // Nu step: accept nu once it has settled, and then only at the final threshold.
                solver.ratePass(out);
                const double nuOld = nu;
                const double nuNew = out.ionisationFrequency - out.attachmentFrequency;
                nu = nuNew;
                // nu has settled when its change is at most 1/500 of the new value. For example,
                // 1000 then 1001 differ by 1, which is at most 2.002, so it is settled; 1000 then
                // 1010 differ by 10, more than 2.02, so the next nu is 1005.
                if (std::fabs(nuNew - nuOld) <= std::fabs(nuNew) / 500.0) {
                    // The first settle at the start threshold tightens the threshold to
                    // params.accuracy and iterates again. A settle at or below the accuracy ends
                    // the loop.
                    if (threshold <= params.accuracy) break;
                    threshold = params.accuracy;
                } else {
                    nu = (nuOld + nuNew) / 2.0;
                }
            }
            ratePassFirst = true;
            solver.buildRows(nu);
            // The limit is checked after the rows are built, so a case that reached maxIterations
            // during earlier sweeps exits here unconverged.
            if (count == params.maxIterations) {
                converged = false;
                break;
            }
            bool passed = false;
            // Each sweep counts as one iteration, and sweeps repeat until one passes the current
            // threshold.
            while (!passed) {
                ++count;
                passed = solver.sweep(threshold);
                if (!passed && count == params.maxIterations) break;
            }
            if (!passed) {
                converged = false;
                break;
            }
        }
    }

    out.converged = converged;
    out.iterationCount = count;
    out.negativeFlag = solver.negativeFlag();
    out.netProductionFrequency = nu;
    if (maxwellian) {
        // For a Maxwellian the mean energy is read from the grid, and Te = 2/3 of it, taken back
        // to kelvin.
        out.meanEnergy = meanEnergyOf(grid);
        out.electronTemperature = out.meanEnergy * kTwoThirdsErgPerEv / kBoltzmannErg;
    } else {
        out.meanEnergy = solver.meanEnergy();
        out.electronTemperature = solver.kTe() / kBoltzmannErg;
    }
    // Te is carried over even from a non-converged case.
    carry.electronTemperature = out.electronTemperature;
    // On the limit exit the production values and eePowerSum are not set, and
    // carry.netProductionRate keeps its previous value.
    if (!converged) return;

    out.netProductionRate = electrons * nu;
    out.netProductionCoefficient = nu / density;
    carry.netProductionRate = out.netProductionRate;
    out.eePowerSum = solver.eePowerSum();
    evaluateTransport(grid,
                      {fieldStrength, out.gasTemperatureEv, electrons, params.frequencyOmega,
                       powerScale, eeCoefficient},
                      processes.count, out);
}

}  // namespace vorn::solver
