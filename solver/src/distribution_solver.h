// The discretised kinetic equation of one case and its solution by sweeps: the
// operator rows, the gain terms from the previous f, the electron-electron terms,
// the tridiagonal elimination and the rate pass. Allocates per case only; a
// sweep and a rate pass allocate nothing.
#pragma once

#include <vector>

#include "solver/src/run_data.h"

namespace vorn::solver {

// Inputs of the operator that stay fixed for the case.
struct OperatorInputs {
    double fieldStrength = 0.0;     // E, V/cm
    double gasTemperatureEv = 0.0;  // kTg, eV
    double electronDensity = 0.0;   // NE, cm-3
    double powerScale = 0.0;        // e' (coulomb, times NE when NE != 0)
};

class DistributionSolver {
public:
    // `grid` must outlive the solver; grid.distribution is the f it iterates on.
    DistributionSolver(const ProcessTable& processes, CaseGrid& grid, const OperatorInputs& inputs);

    // Rows of the matrix for production frequency nu (s-1), without the e-e terms.
    void buildRows(double nu);

    // Electron-electron state before the first sweep: mean energy (eV), kTe (erg)
    // and the integral of f with step 1.
    void setElectronState(double meanEnergy, double kTe, double integralOfF);

    // One sweep: gains from the current f, elimination, normalisation, change
    // test against `threshold`, f := new f, mean energy. Returns whether every
    // point passed the change test and no value is negative.
    bool sweep(double threshold);

    // Rates of every process from the current f, with the ionisation, attachment
    // and inelastic-power sums. Results are written into `out`.
    void ratePass(CaseSolution& out);

    bool negativeFlag() const { return m_negative; }
    double meanEnergy() const { return m_meanEnergy; }
    double kTe() const { return m_kTe; }
    double eePowerSum() const { return m_eePowerSum; }
    // Ionisation frequency of the last rate pass (feeds the gain at point 2).
    void setIonisationFrequency(double nu) { m_ionisation = nu; }

private:
    struct Process {
        const double* column = nullptr;  // u * sigma at points 1..M (pointer to element 0)
        double threshold = 0.0;
        double target = 0.0;
        double product = 0.0;
        int type = 0;
        int shift = 0;  // threshold / DE truncated toward zero
        // Points where the column is non-zero (first > last when none). Terms of a
        // zero column value add exactly nothing, so loops run over this span only.
        int first = 1;
        int last = 0;
    };

    void computeGains();

    int m_points = 0;
    int m_pairs = 0;
    double m_step = 0.0;
    OperatorInputs m_inputs;
    CaseGrid& m_grid;
    std::vector<Process> m_processes;

    std::vector<double> m_sqrtU;
    std::vector<double> m_halfStepPower;               // x_i^1.5 at x_i = DE/2 + (i-1) DE
    std::vector<double> m_diffusion;                   // D_j
    std::vector<double> m_drift;                       // H_j
    std::vector<double> m_loss;                        // L_i
    std::vector<double> m_lower, m_diagonal, m_upper;  // A_i, B_i, C_i
    std::vector<double> m_gainTarget, m_gainProduct, m_gain;
    std::vector<double> m_p, m_q, m_x;
    std::vector<double> m_denominator, m_upperRatio;  // elimination of the rows without e-e terms
    bool m_hasSuperelastic = false;

    double m_ionisation = 0.0;
    bool m_negative = false;
    double m_meanEnergy = 0.0;
    double m_kTe = 0.0;
    double m_integralOfF = 0.0;  // integral of f with step 1, for the e-e terms
    double m_eePowerSum = 0.0;
    double m_eeCoefficient = 0.0;
};

// Threshold shift in grid steps, truncated toward zero; values beyond the grid
// are clamped to points + 1 (every shifted index is then outside the grid, as
// with the exact value).
int thresholdShift(double threshold, double step, int points);

}  // namespace vorn::solver
