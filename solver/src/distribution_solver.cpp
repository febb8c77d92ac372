/*
 * Discretises one case's kinetic equation for f on the energy grid and solves it by repeated
 * sweeps. The constructor fixes each process's column, shift and non-zero span, and the diffusion,
 * drift and loss terms. buildRows turns these into tridiagonal rows for a production frequency and
 * pre-eliminates them, so it must run before sweep. Each sweep takes gains from the current f,
 * adds the electron-electron terms to the rows when the electron density is non-zero, eliminates,
 * normalises and overwrites f. ratePass integrates each process over f and keeps the ionisation
 * frequency that the next gains use at point 2.
 */
#include "solver/src/distribution_solver.h"

#include <algorithm>
#include <cmath>

#include "solver/src/physical_constants.h"
#include "solver/src/simpson.h"
#include "solver/src/sweep_kernels.h"

namespace vorn::solver {

// Example: threshold 2.5 with step 1.0 and 100 points gives 2, and -3.7 gives -3 because the
// division is truncated toward zero. A threshold of 500 gives 101, one step past the grid.
int thresholdShift(double threshold, double step, int points) {
    const double steps = std::trunc(threshold / step);
    // Beyond +-points every shifted index lies outside the grid, as it would with
    // the exact count; NaN is treated the same way.
    if (!(std::fabs(steps) <= points)) return steps < 0.0 ? -(points + 1) : points + 1;
    return static_cast<int>(steps);
}

namespace {

// The rule for an integrand whose interior points were added over lo..hi only:
// its end points count where they lie in lo..hi, as zero elsewhere.
template <class Term>
double finishOver(const simpson::Sums& sums, Term term, int lo, int hi, int pairs, double h) {
    // term is called only inside lo..hi, so reverseTerm's col[i + n] is read only at indices that
    // its span allows.
    const auto at = [&](int i) { return i >= lo && i <= hi ? term(i) : 0.0; };
    // The end points are 1 and 2*pairs + 1. With pairs 100 and a span of 5..40, both end points
    // count as zero.
    return simpson::finish(sums, at(1), at(2 * pairs + 1), h);
}

}  // namespace

// Arrays are sized M + 1 and indexed 1..M, and element 0 is unused. Example: 200 mesh intervals
// give M = 201 points and 100 Simpson pairs; 201 intervals give M = 202 and still 100 pairs.
DistributionSolver::DistributionSolver(const ProcessTable& processes, CaseGrid& grid,
                                       const OperatorInputs& inputs)
    : m_points(grid.meshIntervals + 1),
      m_pairs(grid.meshIntervals / 2),
      m_step(grid.energyStep),
      m_inputs(inputs),
      m_grid(grid) {
    const int m = m_points;
    const std::size_t size = static_cast<std::size_t>(m) + 1;
    const std::vector<double>& u = grid.energyGrid;

    m_processes.resize(static_cast<std::size_t>(processes.count));
    for (int k = 1; k <= processes.count; ++k) {
        Process& p = m_processes[static_cast<std::size_t>(k - 1)];
        // Process k's column is the k-th block of M + 1 values in crossSectionGrid, so column[i]
        // is its value at point i.
        p.column = grid.crossSectionGrid.data() + static_cast<std::size_t>(k - 1) * size;
        p.threshold = processes.threshold[k];
        p.target = processes.targetDensity[k];
        p.product = processes.productDensity[k];
        p.type = processes.type[k];
        p.shift = thresholdShift(p.threshold, m_step, m);
        // The span starts empty (first M + 1, last 0) and the loop widens it to the first and last
        // non-zero values.
        p.first = m + 1;
        p.last = 0;
        for (int i = 1; i <= m; ++i) {
            if (p.column[i] != 0.0) {
                if (p.first > m) p.first = i;
                p.last = i;
            }
        }
    }

    m_sqrtU.assign(size, 0.0);
    m_halfStepPower.assign(size, 0.0);
    for (int i = 1; i <= m; ++i) {
        m_sqrtU[i] = std::sqrt(u[i]);
        // These are the midpoints of the cells: with DE 0.1, point 1 uses x = 0.05 and point 2
        // uses x = 0.15.
        const double x = m_step / 2.0 + (i - 1) * m_step;
        m_halfStepPower[i] = std::pow(x, 1.5);
    }

    m_diffusion.assign(size, 0.0);
    m_drift.assign(size, 0.0);
    const double fieldTerm = inputs.fieldStrength * inputs.fieldStrength / 3.0;
    for (int j = 1; j <= m; ++j) {
        // D_j is the gas-temperature part plus the field part of cell j, divided by DE. H_j is
        // half the elastic coefficient.
        m_diffusion[j] = (inputs.gasTemperatureEv * grid.elasticCoefficient[j] +
                          fieldTerm * grid.fieldCoefficient[j]) /
                         m_step;
        m_drift[j] = grid.elasticCoefficient[j] / 2.0;
    }

    m_loss.assign(size, 0.0);
    for (const Process& p : m_processes) {
        for (int i = 1; i <= m; ++i) {
            // Each process removes electrons at point i at its target density. With a product
            // density it also removes them through the column value one shift above, when that
            // point lies on the grid.
            m_loss[i] += p.target * p.column[i];
            const int j = i + p.shift;
            if (j >= 1 && j <= m) m_loss[i] += p.product * p.column[j];
        }
    }

    m_lower.assign(size, 0.0);
    m_diagonal.assign(size, 0.0);
    m_upper.assign(size, 0.0);
    m_gainTarget.assign(size, 0.0);
    m_gainProduct.assign(size, 0.0);
    m_gain.assign(size, 0.0);
    m_p.assign(size, 0.0);
    m_denominator.assign(size, 0.0);
    m_upperRatio.assign(size, 0.0);
    // When no type-0 process has a product density, the product sums stay zero from this assign,
    // so computeGains does not clear them.
    for (const Process& p : m_processes)
        m_hasSuperelastic = m_hasSuperelastic || (p.type == 0 && p.product != 0.0);
    m_q.assign(size, 0.0);
    m_x.assign(size, 0.0);
    // This is zero when the electron density is zero, which is also the case in which sweep skips
    // the e-e terms.
    m_eeCoefficient =
        inputs.electronDensity * kTwoPiOverThree * kChargeSquared * kEvPerStatvoltSquared;
}

void DistributionSolver::buildRows(double nu) {
    const int m = m_points;
    // Row 1 reads x_1 - x_2 = g_1 with g_1 = 0, so the solution is flat at the lowest point.
    m_lower[1] = 0.0;
    m_diagonal[1] = 1.0;
    m_upper[1] = -1.0;
    for (int i = 2; i <= m; ++i) {
        m_lower[i] = m_diffusion[i - 1] - m_drift[i - 1];
        // The last row's upper coefficient has no x_(M+1) to act on. Back-substitution starts from
        // x_M = q_M and never uses it.
        m_upper[i] = m_diffusion[i] + m_drift[i];
        m_diagonal[i] = m_drift[i] - m_diffusion[i] - m_diffusion[i - 1] - m_drift[i - 1] -
                        m_step * (nu / kVelocityConstant * m_sqrtU[i] + m_loss[i]);
    }
    // The part of the elimination that does not depend on the gains.
    m_upperRatio[1] = m_upper[1] / m_diagonal[1];
    // These are Thomas elimination coefficients: denominator_i = B_i - A_i ratio_(i-1), and
    // ratio_i = C_i / denominator_i. sweep reuses them when the electron density is zero, so
    // buildRows must run again whenever nu changes.
    for (int i = 2; i <= m; ++i) {
        m_denominator[i] = m_diagonal[i] - m_lower[i] * m_upperRatio[i - 1];
        m_upperRatio[i] = m_upper[i] / m_denominator[i];
    }
}

void DistributionSolver::setElectronState(double meanEnergy, double kTe, double integralOfF) {
    m_meanEnergy = meanEnergy;
    m_kTe = kTe;
    m_integralOfF = integralOfF;
}

void DistributionSolver::computeGains() {
    const int m = m_points;
    const double* f = m_grid.distribution.data();
    std::fill(m_gainTarget.begin(), m_gainTarget.end(), 0.0);
    // Only the target sums need clearing on every call, because the product sums are written only
    // when a superelastic process exists.
    if (m_hasSuperelastic) std::fill(m_gainProduct.begin(), m_gainProduct.end(), 0.0);
    double* s1 = m_gainTarget.data();
    double* s2 = m_gainProduct.data();

    // Points are taken in blocks so that the block's sums stay in the first-level
    // cache while every process adds to them; within a point the processes still
    // add in their order.
    constexpr int kBlock = 1024;
    // Blocks start at point 2, because point 1 is the boundary row and its gain stays zero.
    for (int blockStart = 2; blockStart <= m; blockStart += kBlock) {
        const int blockEnd = std::min(m, blockStart + kBlock - 1);
        // Scattered electrons land at u - U: point i gains from point j = i + n.
        for (const Process& p : m_processes) {
            if (p.type < 0 || p.target == 0.0) continue;
            const int n = p.shift;
            // from..to covers donor points j inside the column span and the grid whose receiver j
            // - n lies in this block. The pointers are offset so that the sum at j - n pairs with
            // the column and f at j. Example: n = 3, block 2..1025, span 5..200 and M = 201 give j
            // = 5..200, feeding points 2..197.
            const int from = std::max({p.first, 1, blockStart + n});
            const int to = std::min({p.last, m, blockEnd + n});
            if (from <= to) {
                accumulateProducts(s1 + from - n, p.column + from, f + from, p.target,
                                   to - from + 1);
            }
        }
        // Superelastic collisions of the populated upper state land at u + U.
        for (const Process& p : m_processes) {
            if (p.type != 0 || p.product == 0.0) continue;
            const int n = p.shift;
            // Here the receiver i must lie in the block and in the span, and the donor i - n must
            // be on the grid, so i runs from 1 + n to M + n. The sum and column pair at i with f
            // at i - n.
            const int from = std::max({p.first, blockStart, 1 + n});
            const int to = std::min({p.last, blockEnd, m + n});
            if (from <= to) {
                accumulateProducts(s2 + from, p.column + from, f + from - n, p.product,
                                   to - from + 1);
            }
        }
    }

    double* g = m_gain.data();
    g[1] = 0.0;
    // Gains enter the right-hand side as minus DE times the sums, matching the -DE factor of the
    // loss on the diagonal.
    for (int i = 2; i <= m; ++i) g[i] = -m_step * (s1[i] + s2[i]);
    // Point 2 also receives the ionisation frequency of the last rate pass, divided by the
    // velocity constant. That frequency is zero before any rate pass.
    if (m >= 2) g[2] = g[2] - m_ionisation / kVelocityConstant;
}

bool DistributionSolver::sweep(double threshold) {
    const int m = m_points;
    double* f = m_grid.distribution.data();
    const double* u = m_grid.energyGrid.data();
    const double* sqrtU = m_sqrtU.data();
    double* p = m_p.data();
    double* q = m_q.data();
    double* x = m_x.data();
    const double* a = m_lower.data();
    const double* b = m_diagonal.data();
    const double* c = m_upper.data();
    const double* g = m_gain.data();

    // Gains are taken from f before this sweep overwrites it.
    computeGains();
    // The boundary row gives p_1 = -1 and q_1 = 0.
    p[1] = c[1] / b[1];
    q[1] = g[1] / b[1];

    m_eePowerSum = 0.0;
    const double ne = m_inputs.electronDensity;
    if (ne != 0.0) {
        // lnL comes from kTe and the mean energy left by setElectronState or by the previous
        // sweep. setElectronState must therefore precede the first sweep when the electron density
        // is non-zero.
        const double lnL = std::log(std::sqrt(m_kTe / (ne * kFourPi * kChargeSquared)) *
                                    m_meanEnergy / kChargeSquaredOverEv);
        const double scale = m_eeCoefficient * lnL;
        const double* power = m_halfStepPower.data();
        const double halfF1 = f[1] / 2.0;
        const double zFactor = 1.5 * m_step;
        // Running sums of the previous f from point 1 on.
        double sumF = f[1];
        double sumH = sqrtU[1] * f[1];
        double sum3 = sqrtU[1] * u[1] * f[1];
        // y uses the running sums and x_i^1.5 times the stored integral of f minus the running f
        // sum less half of f_1. z is 1.5 DE times the running sum of sqrt(u) f.
        double y = 2.0 * (sum3 + power[1] * (m_integralOfF - (sumF - halfF1)));
        double z = zFactor * sumH;
        double upPrev = scale * (y + z);
        double downPrev = scale * (y - z);
        double fluxPrev = m > 1 ? lnL * (y * (f[2] - f[1]) + z * (f[2] + f[1])) : 0.0;
        // eePowerSum is a trapezoid over the fluxes, taking zero before point 1 and at M. Example
        // for M = 3: flux_1/2 + (flux_1 + flux_2)/2 + flux_2/2 = flux_1 + flux_2.
        m_eePowerSum += (fluxPrev + 0.0) / 2.0;
        for (int i = 2; i <= m; ++i) {
            sumF += f[i];
            sumH += sqrtU[i] * f[i];
            sum3 += sqrtU[i] * u[i] * f[i];
            y = 2.0 * (sum3 + power[i] * (m_integralOfF - (sumF - halfF1)));
            z = zFactor * sumH;
            const double up = scale * (y + z);
            const double down = scale * (y - z);
            const double flux = i < m ? lnL * (y * (f[i + 1] - f[i]) + z * (f[i + 1] + f[i])) : 0.0;
            m_eePowerSum += (flux + fluxPrev) / 2.0;

            // Row i adds down_(i-1) to its lower coefficient and up_i to its upper one, and
            // subtracts up_(i-1) and down_i from its diagonal.
            const double ai = a[i] + downPrev;
            const double bi = b[i] - upPrev - down;
            const double ci = c[i] + up;
            // The e-e terms change with f, so the elimination is redone here row by row instead of
            // reusing the denominators from buildRows.
            const double den = bi - ai * p[i - 1];
            q[i] = (g[i] - ai * q[i - 1]) / den;
            p[i] = ci / den;
            upPrev = up;
            downPrev = down;
            fluxPrev = flux;
        }
    } else {
        // Without e-e terms the matrix is that of the last build: its denominators
        // and upper coefficients were eliminated there.
        const double* den = m_denominator.data();
        // The previous value stays in a register: the chain of divisions is the
        // critical path of a sweep.
        double qPrevious = q[1];
        for (int i = 2; i <= m; ++i) {
            qPrevious = (g[i] - a[i] * qPrevious) / den[i];
            q[i] = qPrevious;
        }
        // Back-substitution then reads the upper ratios from buildRows, whose first entry equals
        // p_1 above.
        p = m_upperRatio.data();
    }

    // Back-substitution sets x_M = q_M, then x_i = q_i - p_i x_(i+1) going downward.
    double xNext = q[m];
    x[m] = xNext;
    for (int i = m - 1; i >= 1; --i) {
        xNext = q[i] - p[i] * xNext;
        x[i] = xNext;
    }

    // Three integrals of x in one pass: sqrt(u) x and sqrt(u) x u with step DE, x
    // with step 1.
    const int last = 2 * m_pairs + 1;
    simpson::Sums rootSums;
    simpson::Sums plainSums;
    simpson::Sums energySums;
    simpson::addInterior(m_pairs, 2, last - 1,
                         simpson::into(rootSums, [&](int i) { return sqrtU[i] * x[i]; }),
                         simpson::into(plainSums, [&](int i) { return x[i]; }),
                         simpson::into(energySums, [&](int i) { return sqrtU[i] * x[i] * u[i]; }));
    // norm is the integral of sqrt(u) x. Dividing by it makes the step-1 integral and the mean
    // energy independent of the scale of x.
    const double norm = simpson::finish(rootSums, sqrtU[1] * x[1], sqrtU[last] * x[last], m_step);
    const double nextIntegralOfF = simpson::finish(plainSums, x[1], x[last], 1.0) / norm;
    const double energyIntegral = simpson::finish(energySums, sqrtU[1] * x[1] * u[1],
                                                  sqrtU[last] * x[last] * u[last], m_step);

    // The sweep passes only if replaceAndCompare reports that every point passed and m_negative is
    // left false.
    const bool allPassed = replaceAndCompare(f + 1, x + 1, norm, threshold, m, m_negative);

    // The mean energy is the ratio of the two sqrt(u)-weighted integrals. Together with kTe and
    // the step-1 integral, it feeds the next sweep's e-e terms.
    m_meanEnergy = energyIntegral / norm;
    m_kTe = m_meanEnergy * kTwoThirdsErgPerEv;
    m_integralOfF = nextIntegralOfF;
    return allPassed && !m_negative;
}

void DistributionSolver::ratePass(CaseSolution& out) {
    const int m = m_points;
    const double* f = m_grid.distribution.data();
    const double* u = m_grid.energyGrid.data();
    double ionisation = 0.0;
    double attachment = 0.0;
    double inelastic = 0.0;
    for (std::size_t k = 0; k < m_processes.size(); ++k) {
        const Process& p = m_processes[k];
        const double* col = p.column;
        const int n = p.shift;
        // Forward terms f_i col_i over the column's span, reverse terms f_i col_(i+n)
        // over the span shifted back by n (outside them every term is a product with
        // an exact zero): the common part in one pass.
        const int forwardLo = p.first;
        const int forwardHi = p.last;
        // The reverse term at i reads the column at i + n, so its span is the column span shifted
        // down by n and clipped to 1..M. Example: span 10..100, n = 5 and M = 201 give reverse
        // 5..95, common part 10..95, forward tail 96..100 and reverse head 5..9.
        const int reverseLo = std::max(1, p.first - n);
        const int reverseHi = std::min(m, p.last - n);
        const auto forwardTerm = [&](int i) { return f[i] * col[i]; };
        const auto reverseTerm = [&](int i) { return f[i] * col[i + n]; };
        simpson::Sums forwardSums;
        simpson::Sums reverseSums;
        const auto forwardPart = [&](int lo, int hi) {
            simpson::addInterior(m_pairs, lo, hi, simpson::into(forwardSums, forwardTerm));
        };
        const auto reversePart = [&](int lo, int hi) {
            simpson::addInterior(m_pairs, lo, hi, simpson::into(reverseSums, reverseTerm));
        };
        const int commonLo = std::max(forwardLo, reverseLo);
        const int commonHi = std::min(forwardHi, reverseHi);
        if (commonLo <= commonHi) {
            forwardPart(forwardLo, commonLo - 1);
            reversePart(reverseLo, commonLo - 1);
            simpson::addInterior(m_pairs, commonLo, commonHi,
                                 simpson::into(forwardSums, forwardTerm),
                                 simpson::into(reverseSums, reverseTerm));
            forwardPart(commonHi + 1, forwardHi);
            reversePart(commonHi + 1, reverseHi);
        } else {
            // When the two spans do not overlap, each one is summed in its own pass.
            forwardPart(forwardLo, forwardHi);
            reversePart(reverseLo, reverseHi);
        }
        const double forward = kVelocityConstant * finishOver(forwardSums, forwardTerm, forwardLo,
                                                              forwardHi, m_pairs, m_step);
        const double reverse = kVelocityConstant * finishOver(reverseSums, reverseTerm, reverseLo,
                                                              reverseHi, m_pairs, m_step);
        double energyForward = 0.0;
        double energyReverse = 0.0;
        // Negative types integrate u f times the column directly and have no reverse energy. Other
        // types carry their threshold energy per event.
        if (p.type < 0) {
            const auto energyTerm = [&](int i) { return u[i] * f[i] * col[i]; };
            simpson::Sums energySums;
            simpson::addInterior(m_pairs, p.first, p.last, simpson::into(energySums, energyTerm));
            energyForward = kVelocityConstant *
                            finishOver(energySums, energyTerm, p.first, p.last, m_pairs, m_step);
        } else {
            energyForward = p.threshold * forward;
            energyReverse = p.threshold * reverse;
        }
        // Power is the forward energy at the target density minus the reverse energy at the
        // product density, scaled by powerScale.
        const double power =
            (energyForward * p.target - energyReverse * p.product) * m_inputs.powerScale;
        // Type 1 adds to ionisation and type -1 adds to attachment, each at its target density.
        // Every process adds its power to the inelastic sum.
        if (p.type == 1) ionisation += p.target * forward;
        if (p.type == -1) attachment += p.target * forward;
        inelastic += power;
        // Results are indexed from 1, like the process table.
        out.forwardRate[k + 1] = forward;
        out.reverseRate[k + 1] = reverse;
        out.processPower[k + 1] = power;
    }
    out.ionisationFrequency = ionisation;
    out.attachmentFrequency = attachment;
    out.inelasticPower = inelastic;
    // The ionisation frequency is kept for the next computeGains, which subtracts it at point 2.
    m_ionisation = ionisation;
}

}  // namespace vorn::solver
