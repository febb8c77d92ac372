/*
 * Copies one converged case's solution into the run's per-case results. Each forward and reverse
 * rate is floored, the momentum-transfer frequency is divided by gas density, and the power
 * channels become percentage shares of one norm chosen by shareNorm.
 */
#include "solver/src/case_results.h"

#include <algorithm>
#include <cmath>

namespace vorn::solver {

namespace {

double floored(double rate) { return rate < kRateFloor ? kRateFloor : rate; }

// The input power, or the largest loss channel when no power is put in.
double shareNorm(const CaseSolution& s) {
    // Only an exact 0 falls through to the loss channels; a negative discharge power is used as
    // the norm as it stands, sign included.
    if (s.dischargePower != 0.0) return s.dischargePower;
    return std::max(
        {std::fabs(s.inelasticPower), std::fabs(s.storagePower), std::fabs(s.elasticPower)});
}

}  // namespace

void storeCaseResults(int caseNumber, const RunParameters& params,
                      const GasComposition& composition, const ProcessTable& processes,
                      const CaseSolution& solution, CaseResults& results) {
    CaseResults::Case& c = results[caseNumber];
    const int p = processes.count;
    // High-frequency mode records the amplitude Eo and the other modes record E/N, both taken from
    // the case's position in the run order.
    c.fieldValue = params.fieldMode == FieldMode::HighFrequency ? params.amplitudeList[caseNumber]
                                                                : params.fieldList[caseNumber];
    for (int j = 1; j <= p; ++j) {
        c.forwardRate[j] = floored(solution.forwardRate[j]);
        c.reverseRate[j] = floored(solution.reverseRate[j]);
    }
    c.momentumTransferRate = solution.momentumTransferFrequency / composition.gasDensity;
    c.netProductionCoefficient = solution.netProductionCoefficient;

    const double norm = shareNorm(solution);
    // Shares are percent of the norm: a process power of 2.5 against a norm of 10 is stored as 25.
    for (int j = 1; j <= p; ++j) c.powerPartition[j] = solution.processPower[j] * 100.0 / norm;
    c.powerPartition[p + 1] = solution.elasticPower * 100.0 / norm;
    // Row P + 2 holds the accuracy offset by 100, so an accuracy of -0.3 is stored as 99.7.
    c.powerPartition[p + 2] = solution.powerBalanceAccuracy + 100.0;
    c.powerPartition[p + 3] = params.energyRangeList[caseNumber];

    c.storageShare = solution.storageShare;
    c.eeShare = solution.eeShare;
    c.balanceAccuracy = solution.powerBalanceAccuracy;
    c.meanEnergy = solution.meanEnergy;
    c.characteristicEnergy = solution.characteristicEnergy;
    c.diffusionCoefficient = solution.diffusionCoefficient;
    c.secondDiffusionCoefficient = solution.secondDiffusionCoefficient;
    c.driftVelocity = solution.driftVelocity;
    c.mobility = solution.mobility;
    c.secondMobility = solution.secondMobility;
    c.currentPerElectron = solution.currentPerElectron;
}

}  // namespace vorn::solver
