/*
 * Turns a case grid's electron distribution into averages by Simpson sums over meshIntervals/2
 * pairs, reading every array 1-based over the points 1..meshIntervals+1. meanEnergyOf is a ratio
 * of two such sums. evaluateTransport derives the momentum-transfer frequency, the diffusion
 * coefficient and mobility, everything computed from those two, and the power channels with their
 * percentage shares. It also reads results already stored in its CaseSolution (meanEnergy,
 * netProductionFrequency, inelasticPower, processPower, eePowerSum), so those must be filled
 * before the call.
 */
#include "solver/src/transport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "solver/src/physical_constants.h"
#include "solver/src/simpson.h"

namespace vorn::solver {

double meanEnergyOf(const CaseGrid& grid) {
    const int pairs = grid.meshIntervals / 2;
    const double* u = grid.energyGrid.data();
    const double* f = grid.distribution.data();
    const double h = grid.energyStep;
    const double upper =
        simpson::integral(pairs, h, [&](int i) { return std::sqrt(u[i]) * f[i] * u[i]; });
    const double lower = simpson::integral(pairs, h, [&](int i) { return std::sqrt(u[i]) * f[i]; });
    return upper / lower;
}

void evaluateTransport(const CaseGrid& grid, const TransportInputs& in, int processCount,
                       CaseSolution& out) {
    const int n = grid.meshIntervals;
    // m is the point count, so index m is the top of the grid and n is the start of the last
    // interval.
    const int m = n + 1;
    const int pairs = n / 2;
    const double h = grid.energyStep;
    const double* u = grid.energyGrid.data();
    const double* f = grid.distribution.data();
    const double* freePath = grid.inverseFreePath.data();
    const double* field = grid.fieldCoefficient.data();
    const double* elastic = grid.elasticCoefficient.data();
    const double cv = kVelocityConstant;
    const double e = in.fieldStrength;
    const double omega = in.frequencyOmega;
    const double top = u[m];  // EMAX as the running sum left it

    out.momentumTransferFrequency =
        cv * simpson::integral(pairs, h, [&](int i) { return f[i] * u[i] * freePath[i]; });

    // Fluxes at the half steps: mean and difference of f between neighbours, with
    // the last point standing for itself.
    const auto mean = [&](int i) { return i < m ? (f[i] + f[i + 1]) / 2.0 : f[m]; };
    // Point m has no right neighbour, so its difference repeats the last interval's f[m] - f[n].
    const auto slope = [&](int i) { return i < m ? f[i + 1] - f[i] : f[m] - f[n]; };
    const double diffusion =
        cv * simpson::integral(pairs, h, [&](int i) { return mean(i) * field[i]; }) / 3.0;
    const double lastSlopeTerm = slope(m) * field[m];
    // These sums use step 1.0 rather than h because each term is already a difference of f across
    // one step, which is the derivative times h.
    const double slopeIntegral =
        simpson::integral(pairs, 1.0, [&](int i) { return slope(i) * field[i]; });
    // The boundary term top * slope(m) * field[m] / h is taken off the slope sum before the factor
    // -cv/3 is applied.
    const double mobility = -cv * (slopeIntegral - top * lastSlopeTerm / h) / 3.0;

    out.diffusionCoefficient = diffusion;
    out.mobility = mobility;
    // For D = 1e5 and mu = 4e5 the characteristic energy is 0.25, and with E = 10 the drift
    // velocity is 4e6.
    out.characteristicEnergy = diffusion / mobility;
    out.driftVelocity = mobility * e;
    out.currentPerElectron = out.driftVelocity * kElementaryCharge;
    out.conductivityPerElectron = mobility * kElementaryCharge;
    out.conductivity = out.conductivityPerElectron * in.electronDensity;
    out.resistivityTimesNe = 1.0 / out.conductivityPerElectron;

    // Static-collision forms.
    const auto secondA = [&](int i) {
        return i < m ? f[i] * u[i] / freePath[i] : f[m] * top / freePath[m];
    };
    out.secondDiffusionCoefficient = cv * simpson::integral(pairs, h, secondA) / 3.0;
    // x is 0 wherever freePath or u is 0, so with omega 0 secondB would give 0/0 there. The else
    // branch sums zeros instead, giving a zero secondMobility.
    if (omega != 0.0) {
        const auto secondB = [&](int i) {
            // The last point has no f[i + 1], so it adds nothing.
            if (i == m) return 0.0;
            const double x = freePath[i] * freePath[i] * u[i] * kCollisionFrequencyFactor;
            return std::sqrt(x) * omega * (f[i + 1] - f[i]) * u[i] / freePath[i] /
                   (omega * omega + x);
        };
        out.secondMobility = -cv * simpson::integral(pairs, 1.0, secondB) / 3.0;
    } else {
        out.secondMobility = -cv * simpson::integral(pairs, 1.0, [](int) { return 0.0; }) / 3.0;
    }

    const double scale = in.powerScale;
    out.dischargePower = scale * mobility * (e * e);
    // The second sum weights the differences of f (step 1.0, as for the mobility) by the gas
    // temperature kTg and is added to the sum over the half-step means.
    out.elasticPower =
        scale * cv * simpson::integral(pairs, h, [&](int i) { return mean(i) * elastic[i]; }) +
        in.gasTemperatureEv * scale * cv *
            simpson::integral(pairs, 1.0, [&](int i) { return slope(i) * elastic[i]; });
    out.storagePower = scale * out.meanEnergy * out.netProductionFrequency;
    out.eePower = h * in.eeCoefficient * scale * cv * out.eePowerSum;
    out.dissipatedPower = out.inelasticPower + out.elasticPower + out.storagePower;
    out.totalPower = out.inelasticPower + out.elasticPower + out.storagePower + out.eePower;

    const double w = out.dischargePower;
    // Shares are percentages of the input power w. With w = 4e-12 and elasticPower = 1e-12 the
    // elastic share is 25, and dischargeShare is 100. The accuracy is how far the four shares miss
    // 100.
    if (w != 0.0) {
        out.elasticShare = out.elasticPower * 100.0 / w;
        out.inelasticShare = out.inelasticPower * 100.0 / w;
        out.storageShare = out.storagePower * 100.0 / w;
        out.eeShare = out.eePower * 100.0 / w;
        out.dischargeShare = w * 100.0 / w;
        out.totalShare = out.elasticShare + out.inelasticShare + out.storageShare + out.eeShare;
        out.powerBalanceAccuracy = out.totalShare - 100.0;
        for (int k = 1; k <= processCount; ++k)
            out.processShare[k] = out.processPower[k] * 100.0 / w;
        out.shareNorm = w;
    } else {
        // No input power: the balance is taken relative to the largest loss channel
        // (0/0 gives NaN when every channel is 0) and no share is computed.
        const double largest = std::max({std::fabs(out.inelasticPower), std::fabs(out.storagePower),
                                         std::fabs(out.elasticPower)});
        out.powerBalanceAccuracy =
            (out.eePower + out.elasticPower + out.inelasticPower + out.storagePower) * 100.0 /
            largest;
        out.shareNorm = largest;
    }
}

}  // namespace vorn::solver
