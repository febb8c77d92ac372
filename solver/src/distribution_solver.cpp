#include "src/distribution_solver.h"

#include <algorithm>
#include <cmath>

#include "src/physical_constants.h"
#include "src/simpson.h"
#include "src/sweep_kernels.h"

namespace kinetics {

int thresholdShift(double threshold, double step, int points) {
  const double steps = std::trunc(threshold / step);
  // Beyond +-points every shifted index lies outside the grid, as it would with
  // the exact count; NaN is treated the same way.
  if (!(std::fabs(steps) <= points)) return steps < 0.0 ? -(points + 1) : points + 1;
  return static_cast<int>(steps);
}

namespace simpson = vorn::simpson;

namespace {

// The rule for an integrand whose interior points were added over lo..hi only:
// its end points count where they lie in lo..hi, as zero elsewhere.
template <class Term>
double finishOver(const simpson::Sums& sums, Term term, int lo, int hi, int pairs, double h) {
  const auto at = [&](int i) { return i >= lo && i <= hi ? term(i) : 0.0; };
  return simpson::finish(sums, at(1), at(2 * pairs + 1), h);
}

}  // namespace

DistributionSolver::DistributionSolver(const ProcessTable& processes, CaseGrid& grid,
                                       const OperatorInputs& inputs)
    : points_(grid.meshIntervals + 1),
      pairs_(grid.meshIntervals / 2),
      step_(grid.energyStep),
      inputs_(inputs),
      grid_(grid) {
  const int m = points_;
  const std::size_t size = static_cast<std::size_t>(m) + 1;
  const std::vector<double>& u = grid.energyGrid;

  processes_.resize(static_cast<std::size_t>(processes.count));
  for (int k = 1; k <= processes.count; ++k) {
    Process& p = processes_[static_cast<std::size_t>(k - 1)];
    p.column = grid.crossSectionGrid.data() + static_cast<std::size_t>(k - 1) * size;
    p.threshold = processes.threshold[k];
    p.target = processes.targetDensity[k];
    p.product = processes.productDensity[k];
    p.type = processes.type[k];
    p.shift = thresholdShift(p.threshold, step_, m);
    p.first = m + 1;
    p.last = 0;
    for (int i = 1; i <= m; ++i) {
      if (p.column[i] != 0.0) {
        if (p.first > m) p.first = i;
        p.last = i;
      }
    }
  }

  sqrtU_.assign(size, 0.0);
  halfStepPower_.assign(size, 0.0);
  for (int i = 1; i <= m; ++i) {
    sqrtU_[i] = std::sqrt(u[i]);
    const double x = step_ / 2.0 + (i - 1) * step_;
    halfStepPower_[i] = std::pow(x, 1.5);
  }

  diffusion_.assign(size, 0.0);
  drift_.assign(size, 0.0);
  const double fieldTerm = inputs.fieldStrength * inputs.fieldStrength / 3.0;
  for (int j = 1; j <= m; ++j) {
    diffusion_[j] = (inputs.gasTemperatureEv * grid.elasticCoefficient[j] +
                     fieldTerm * grid.fieldCoefficient[j]) /
                    step_;
    drift_[j] = grid.elasticCoefficient[j] / 2.0;
  }

  loss_.assign(size, 0.0);
  for (const Process& p : processes_) {
    for (int i = 1; i <= m; ++i) {
      loss_[i] += p.target * p.column[i];
      const int j = i + p.shift;
      if (j >= 1 && j <= m) loss_[i] += p.product * p.column[j];
    }
  }

  lower_.assign(size, 0.0);
  diagonal_.assign(size, 0.0);
  upper_.assign(size, 0.0);
  gainTarget_.assign(size, 0.0);
  gainProduct_.assign(size, 0.0);
  gain_.assign(size, 0.0);
  p_.assign(size, 0.0);
  denominator_.assign(size, 0.0);
  upperRatio_.assign(size, 0.0);
  for (const Process& p : processes_)
    hasSuperelastic_ = hasSuperelastic_ || (p.type == 0 && p.product != 0.0);
  q_.assign(size, 0.0);
  x_.assign(size, 0.0);
  eeCoefficient_ =
      inputs.electronDensity * kTwoPiOverThree * kChargeSquared * kEvPerStatvoltSquared;
}

void DistributionSolver::buildRows(double nu) {
  const int m = points_;
  lower_[1] = 0.0;
  diagonal_[1] = 1.0;
  upper_[1] = -1.0;
  for (int i = 2; i <= m; ++i) {
    lower_[i] = diffusion_[i - 1] - drift_[i - 1];
    upper_[i] = diffusion_[i] + drift_[i];
    diagonal_[i] = drift_[i] - diffusion_[i] - diffusion_[i - 1] - drift_[i - 1] -
                   step_ * (nu / kVelocityConstant * sqrtU_[i] + loss_[i]);
  }
  // The part of the elimination that does not depend on the gains.
  upperRatio_[1] = upper_[1] / diagonal_[1];
  for (int i = 2; i <= m; ++i) {
    denominator_[i] = diagonal_[i] - lower_[i] * upperRatio_[i - 1];
    upperRatio_[i] = upper_[i] / denominator_[i];
  }
}

void DistributionSolver::setElectronState(double meanEnergy, double kTe, double integralOfF) {
  meanEnergy_ = meanEnergy;
  kTe_ = kTe;
  integralOfF_ = integralOfF;
}

void DistributionSolver::computeGains() {
  const int m = points_;
  const double* f = grid_.distribution.data();
  std::fill(gainTarget_.begin(), gainTarget_.end(), 0.0);
  if (hasSuperelastic_) std::fill(gainProduct_.begin(), gainProduct_.end(), 0.0);
  double* s1 = gainTarget_.data();
  double* s2 = gainProduct_.data();

  // Points are taken in blocks so that the block's sums stay in the first-level
  // cache while every process adds to them; within a point the processes still
  // add in their order.
  constexpr int kBlock = 1024;
  for (int blockStart = 2; blockStart <= m; blockStart += kBlock) {
    const int blockEnd = std::min(m, blockStart + kBlock - 1);
    // Scattered electrons land at u - U: point i gains from point j = i + n.
    for (const Process& p : processes_) {
      if (p.type < 0 || p.target == 0.0) continue;
      const int n = p.shift;
      const int from = std::max({p.first, 1, blockStart + n});
      const int to = std::min({p.last, m, blockEnd + n});
      if (from <= to) {
        accumulateProducts(s1 + from - n, p.column + from, f + from, p.target, to - from + 1);
      }
    }
    // Superelastic collisions of the populated upper state land at u + U.
    for (const Process& p : processes_) {
      if (p.type != 0 || p.product == 0.0) continue;
      const int n = p.shift;
      const int from = std::max({p.first, blockStart, 1 + n});
      const int to = std::min({p.last, blockEnd, m + n});
      if (from <= to) {
        accumulateProducts(s2 + from, p.column + from, f + from - n, p.product, to - from + 1);
      }
    }
  }

  double* g = gain_.data();
  g[1] = 0.0;
  for (int i = 2; i <= m; ++i) g[i] = -step_ * (s1[i] + s2[i]);
  if (m >= 2) g[2] = g[2] - ionisation_ / kVelocityConstant;
}

bool DistributionSolver::sweep(double threshold) {
  const int m = points_;
  double* f = grid_.distribution.data();
  const double* u = grid_.energyGrid.data();
  const double* sqrtU = sqrtU_.data();
  double* p = p_.data();
  double* q = q_.data();
  double* x = x_.data();
  const double* a = lower_.data();
  const double* b = diagonal_.data();
  const double* c = upper_.data();
  const double* g = gain_.data();

  computeGains();
  p[1] = c[1] / b[1];
  q[1] = g[1] / b[1];

  eePowerSum_ = 0.0;
  const double ne = inputs_.electronDensity;
  if (ne != 0.0) {
    const double lnL = std::log(std::sqrt(kTe_ / (ne * kFourPi * kChargeSquared)) * meanEnergy_ /
                                kChargeSquaredOverEv);
    const double scale = eeCoefficient_ * lnL;
    const double* power = halfStepPower_.data();
    const double halfF1 = f[1] / 2.0;
    const double zFactor = 1.5 * step_;
    // Running sums of the previous f from point 1 on.
    double sumF = f[1];
    double sumH = sqrtU[1] * f[1];
    double sum3 = sqrtU[1] * u[1] * f[1];
    double y = 2.0 * (sum3 + power[1] * (integralOfF_ - (sumF - halfF1)));
    double z = zFactor * sumH;
    double upPrev = scale * (y + z);
    double downPrev = scale * (y - z);
    double fluxPrev = m > 1 ? lnL * (y * (f[2] - f[1]) + z * (f[2] + f[1])) : 0.0;
    eePowerSum_ += (fluxPrev + 0.0) / 2.0;
    for (int i = 2; i <= m; ++i) {
      sumF += f[i];
      sumH += sqrtU[i] * f[i];
      sum3 += sqrtU[i] * u[i] * f[i];
      y = 2.0 * (sum3 + power[i] * (integralOfF_ - (sumF - halfF1)));
      z = zFactor * sumH;
      const double up = scale * (y + z);
      const double down = scale * (y - z);
      const double flux = i < m ? lnL * (y * (f[i + 1] - f[i]) + z * (f[i + 1] + f[i])) : 0.0;
      eePowerSum_ += (flux + fluxPrev) / 2.0;

      const double ai = a[i] + downPrev;
      const double bi = b[i] - upPrev - down;
      const double ci = c[i] + up;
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
    const double* den = denominator_.data();
    // The previous value stays in a register: the chain of divisions is the
    // critical path of a sweep.
    double qPrevious = q[1];
    for (int i = 2; i <= m; ++i) {
      qPrevious = (g[i] - a[i] * qPrevious) / den[i];
      q[i] = qPrevious;
    }
    p = upperRatio_.data();
  }

  double xNext = q[m];
  x[m] = xNext;
  for (int i = m - 1; i >= 1; --i) {
    xNext = q[i] - p[i] * xNext;
    x[i] = xNext;
  }

  // Three integrals of x in one pass: sqrt(u) x and sqrt(u) x u with step DE, x
  // with step 1.
  const int last = 2 * pairs_ + 1;
  simpson::Sums rootSums;
  simpson::Sums plainSums;
  simpson::Sums energySums;
  simpson::addInterior(pairs_, 2, last - 1,
                       simpson::into(rootSums, [&](int i) { return sqrtU[i] * x[i]; }),
                       simpson::into(plainSums, [&](int i) { return x[i]; }),
                       simpson::into(energySums, [&](int i) { return sqrtU[i] * x[i] * u[i]; }));
  const double norm = simpson::finish(rootSums, sqrtU[1] * x[1], sqrtU[last] * x[last], step_);
  const double nextIntegralOfF = simpson::finish(plainSums, x[1], x[last], 1.0) / norm;
  const double energyIntegral = simpson::finish(energySums, sqrtU[1] * x[1] * u[1],
                                                sqrtU[last] * x[last] * u[last], step_);

  const bool allPassed = replaceAndCompare(f + 1, x + 1, norm, threshold, m, negative_);

  meanEnergy_ = energyIntegral / norm;
  kTe_ = meanEnergy_ * kTwoThirdsErgPerEv;
  integralOfF_ = nextIntegralOfF;
  return allPassed && !negative_;
}

void DistributionSolver::ratePass(CaseSolution& out) {
  const int m = points_;
  const double* f = grid_.distribution.data();
  const double* u = grid_.energyGrid.data();
  double ionisation = 0.0;
  double attachment = 0.0;
  double inelastic = 0.0;
  for (std::size_t k = 0; k < processes_.size(); ++k) {
    const Process& p = processes_[k];
    const double* col = p.column;
    const int n = p.shift;
    // Forward terms f_i col_i over the column's span, reverse terms f_i col_(i+n)
    // over the span shifted back by n (outside them every term is a product with
    // an exact zero): the common part in one pass.
    const int forwardLo = p.first;
    const int forwardHi = p.last;
    const int reverseLo = std::max(1, p.first - n);
    const int reverseHi = std::min(m, p.last - n);
    const auto forwardTerm = [&](int i) { return f[i] * col[i]; };
    const auto reverseTerm = [&](int i) { return f[i] * col[i + n]; };
    simpson::Sums forwardSums;
    simpson::Sums reverseSums;
    const auto forwardPart = [&](int lo, int hi) {
      simpson::addInterior(pairs_, lo, hi, simpson::into(forwardSums, forwardTerm));
    };
    const auto reversePart = [&](int lo, int hi) {
      simpson::addInterior(pairs_, lo, hi, simpson::into(reverseSums, reverseTerm));
    };
    const int commonLo = std::max(forwardLo, reverseLo);
    const int commonHi = std::min(forwardHi, reverseHi);
    if (commonLo <= commonHi) {
      forwardPart(forwardLo, commonLo - 1);
      reversePart(reverseLo, commonLo - 1);
      simpson::addInterior(pairs_, commonLo, commonHi, simpson::into(forwardSums, forwardTerm),
                           simpson::into(reverseSums, reverseTerm));
      forwardPart(commonHi + 1, forwardHi);
      reversePart(commonHi + 1, reverseHi);
    } else {
      forwardPart(forwardLo, forwardHi);
      reversePart(reverseLo, reverseHi);
    }
    const double forward = kVelocityConstant * finishOver(forwardSums, forwardTerm, forwardLo,
                                                          forwardHi, pairs_, step_);
    const double reverse = kVelocityConstant * finishOver(reverseSums, reverseTerm, reverseLo,
                                                          reverseHi, pairs_, step_);
    double energyForward = 0.0;
    double energyReverse = 0.0;
    if (p.type < 0) {
      const auto energyTerm = [&](int i) { return u[i] * f[i] * col[i]; };
      simpson::Sums energySums;
      simpson::addInterior(pairs_, p.first, p.last, simpson::into(energySums, energyTerm));
      energyForward = kVelocityConstant *
                      finishOver(energySums, energyTerm, p.first, p.last, pairs_, step_);
    } else {
      energyForward = p.threshold * forward;
      energyReverse = p.threshold * reverse;
    }
    const double power =
        (energyForward * p.target - energyReverse * p.product) * inputs_.powerScale;
    if (p.type == 1) ionisation += p.target * forward;
    if (p.type == -1) attachment += p.target * forward;
    inelastic += power;
    out.forwardRate[k + 1] = forward;
    out.reverseRate[k + 1] = reverse;
    out.processPower[k + 1] = power;
  }
  out.ionisationFrequency = ionisation;
  out.attachmentFrequency = attachment;
  out.inelasticPower = inelastic;
  ionisation_ = ionisation;
}

}  // namespace kinetics
