/*
 * Builds one case's grid for the solver from the run parameters, the gas composition and the
 * cross-section tape. setUpCase lays out the energy grid, reads each process cross section and
 * each component's momentum-transfer table through readCrossSection, and collects rejected tables
 * in a WarningList that writes at most one warning page per case. From the momentum-transfer sums
 * it forms per-point field and elastic terms, interpolates them to the half steps at second order,
 * and seeds the distribution. A zero momentum-transfer sum at any point ends the set-up with the
 * fatal message after the warning page.
 */
#include "solver/src/case_setup.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "solver/src/physical_constants.h"
#include "solver/src/reactions.h"

namespace vorn::solver {

// The two indices enter symmetrically, so swapping them gives the same key; species 3 with
// electron 1 gives 4 * 1000000 + 9 + 1 = 4000010.
long long momentumTransferKey(int speciesIndex, int electronIndex) {
    const long long x = speciesIndex;
    const long long e = electronIndex;
    return (x + e) * 1000000 + x * x + e * e;
}

namespace {

// The per-case list of warning lines (40 characters each), with its capacity
// counted in 8-character words, five to a line.
class WarningList {
public:
    explicit WarningList(double energyRange) : m_range(recordio::formatF(energyRange, 4, 1)) {}

    void addProcess(const std::string& processName, const CrossSectionFlags& flags) {
        note(flags, false);
        // The flags are noted before the capacity check, so dataWarnings still reports problems
        // found after the list has closed.
        if (m_closed || words() > 230) return;
        m_lines.push_back(std::string(40, ' '));
        m_lines.push_back(header(processName));
        addFlagLines(flags);
        closeWhenFull();
    }

    void addComponent(const std::string& componentName, const CrossSectionFlags& flags,
                      bool doesNotSpan, bool massMissing) {
        note(flags, doesNotSpan);
        if (m_closed || words() > 220) return;
        // The title is 22 characters of text plus the name padded to 8, followed by blanks and cut
        // to 32, so it fills header's name field exactly.
        m_lines.push_back(
            header(("MOMENTUM TRANSFER FOR " + padTo(componentName, 8) + std::string(10, ' '))
                       .substr(0, 32)));
        addFlagLines(flags);
        if (doesNotSpan) m_lines.push_back("CROSS SECTION DOES NOT SPAN (0," + m_range + ") EV.");
        if (massMissing) m_lines.push_back("THE MASS ENTERED FOR THIS SPECIES  = 0  ");
        closeWhenFull();
    }

    // What the warnings found wrong with the data, those past a full list included.
    const DataWarnings& dataWarnings() const { return m_data; }

    // The warning page, when there is anything to warn about.
    void writePage(recordio::RecordSink& listing) const {
        if (m_lines.empty()) return;
        listing.put("1");
        listing.put(std::string(30, ' ') + "WARNING--");
        listing.put("");
        listing.put(std::string(10, ' ') + "ERRORS OCCURRED " + "FOR THE INPUT E-CROSS SECTIONS");
        listing.put(std::string(10, ' ') + "FOR THE FOLLOWING " + "ELECTRON COLLISION PROCESSES.");
        listing.put(std::string(5, ' ') + "IF THE " +
                    "PROGRAM IS EXECUTED, A ZERO CROSSSECTION WILL " + "BE ASSUMED:");
        listing.put("");
        listing.put(std::string(8, ' ') + std::string(60, '-'));
        listing.put("");
        for (const std::string& line : m_lines) listing.put(std::string(20, ' ') + line);
    }

private:
    static std::string padTo(const std::string& text, std::size_t width) {
        std::string result = text.substr(0, std::min(text.size(), width));
        result.resize(width, ' ');
        return result;
    }

    // Capacity is counted as five 8-character words per 40-character line, so 45 lines make the
    // 225 words that close the list.
    int words() const { return static_cast<int>(m_lines.size()) * 5; }

    std::string header(const std::string& name) {
        ++m_number;
        // The number is two digits wide and runs across processes and components in the order they
        // are added; 2 + 3 + 32 + 3 gives a 40-character line.
        return recordio::formatI(m_number, 2) + ")  " + padTo(name, 32) + "   ";
    }

    void addFlagLines(const CrossSectionFlags& flags) {
        if (flags.noData) m_lines.push_back("      NO E-CROSS SECTION DATA WAS FOUND.");
        if (flags.zeroRange)
            m_lines.push_back("      SIGMA=0 IN THE RANGE  [0," + m_range + "] EV.");
        if (flags.dataError) m_lines.push_back("  ERRORS OCCURRED IN CROSS SECTION DATA.");
    }

    // The missing-mass condition is not recorded here; only the reading flags and the short-table
    // condition reach DataWarnings.
    void note(const CrossSectionFlags& flags, bool shortMomentumTable) {
        m_data.missingData |= flags.noData;
        m_data.dataError |= flags.dataError;
        m_data.shortMomentumTable |= shortMomentumTable;
    }

    void closeWhenFull() {
        // The list closes once 45 lines are used; the blank line and the notice then make 47, and
        // every later add returns early.
        if (words() < 225) return;
        m_lines.push_back(std::string(40, ' '));
        m_lines.push_back(std::string("NO FURTHER WARNING DIAGNOSTICS ") + "WILL BE ISSUED.");
        m_closed = true;
    }

    std::string m_range;
    std::vector<std::string> m_lines;
    int m_number = 0;
    bool m_closed = false;
    DataWarnings m_data;
};

void writeFatalMessage(recordio::RecordSink& listing) {
    listing.put("");
    listing.put(std::string(30, ' ') + "FATAL ERROR");
    listing.put(std::string(5, ' ') + "MOMENTUM " + "TRANSFER COLLISION FREQUENCY " +
                "BECAME ZERO AT SOME POINT;");
    listing.put(std::string(25, ' ') + " ANALISIS HAS " + "1/QM TERMS.");
}

}  // namespace

bool setUpCase(const RunParameters& params, const GasComposition& gas, SpeciesTable& species,
               const ProcessTable& processes, CrossSectionTape& tape, int caseNumber,
               CaseGrid& grid, recordio::RecordSink& listing, DataWarnings* warned) {
    const int intervals = params.meshIntervals;
    const int points = intervals + 1;
    const double range = params.energyRangeList.at(static_cast<std::size_t>(caseNumber));
    // A range of 10 eV over 100 intervals gives a step of 0.1 eV and 101 points.
    const double step = range / intervals;
    // One extra entry keeps index 0 unused, so points are addressed 1..points.
    const std::size_t size = static_cast<std::size_t>(points) + 1;
    const double density = gas.gasDensity;
    const double omega = params.frequencyOmega;

    grid.meshIntervals = intervals;
    grid.energyRange = range;
    grid.energyStep = step;

    // The grid is a running sum: which points fall inside a table's range, and
    // where the last point lies, depend on it.
    std::vector<double>& u = grid.energyGrid;
    u.assign(size, 0.0);
    for (int i = 1; i < points; ++i) u[i + 1] = u[i] + step;

    // Tape header texts are parsed with the same parser and species table as the wanted process,
    // so their key pairs compare alike.
    const ReactionKeyFunction keysOf = [&species](std::string_view text) {
        const ParsedReaction parsed = parseReaction(text, species);
        return ReactionKeys{parsed.leftKey, parsed.rightKey};
    };
    CrossSectionScratch scratch;
    std::vector<double> sigma;
    double tableEmax = 0.0;
    WarningList warnings(range);

    // Every column is written whole below (zero for a process with a warning), so
    // the values of the previous case need no clearing first.
    grid.crossSectionGrid.resize(static_cast<std::size_t>(processes.count) * size);
    for (int k = 1; k <= processes.count; ++k) {
        const std::string& text = processes.deckCards.at(processes.source[k]);
        const ParsedReaction wanted = parseReaction(
            std::string_view(text).substr(0, std::min(text.size(), kReactionTextLength)), species);
        // Order 1 interpolates the tape table linearly onto the grid.
        const CrossSectionFlags flags =
            readCrossSection(tape, keysOf, {wanted.leftKey, wanted.rightKey}, u, points, 1, sigma,
                             tableEmax, scratch);
        // Process k owns the k-th run of `size` entries; with 101 points (size 102), process 3
        // starts at entry 204.
        double* column = grid.crossSectionGrid.data() + static_cast<std::size_t>(k - 1) * size;
        if (flags.any()) {
            warnings.addProcess(processes.name[k], flags);
            std::fill(column, column + size, 0.0);
            continue;
        }
        column[0] = 0.0;
        for (int i = 1; i <= points; ++i) column[i] = u[i] * sigma[i];
    }

    std::vector<double>& q = grid.momentumTransferSum;
    std::vector<double>& massWeighted = grid.massWeightedSum;
    q.assign(size, 0.0);
    massWeighted.assign(size, 0.0);
    for (int c = 1; c <= gas.count; ++c) {
        // The wanted pair is X + E on both sides, so only a table with that reaction on both sides
        // matches.
        const long long key = momentumTransferKey(gas.species[c], gas.electronIndex);
        const CrossSectionFlags flags =
            readCrossSection(tape, keysOf, {key, key}, u, points, 1, sigma, tableEmax, scratch);
        // A table that ends below the case's range is rejected even when its flags are clear, as
        // is a component whose mass is zero or negative.
        const bool doesNotSpan = tableEmax < range;
        const bool massMissing = gas.mass[c] <= 0.0;
        // A rejected component adds nothing to either sum; if every component is rejected, q stays
        // zero and the loop below ends the case.
        if (flags.any() || doesNotSpan || massMissing) {
            warnings.addComponent(gas.name[c], flags, doesNotSpan, massMissing);
            continue;
        }
        // Rotational components add only to the mass-weighted sum and start at point 2, because
        // u[1] is 0 and is a divisor here.
        if (gas.isRotational[c] == 1) {
            for (int i = 2; i <= points; ++i) {
                massWeighted[i] += sigma[i] * gas.rotationalFraction[c] * gas.rotationalEnergy[c] *
                                   gas.rotationalMass[c] / u[i] / kElasticFactor;
            }
        } else {
            for (int i = 1; i <= points; ++i) {
                q[i] += gas.fraction[c] * sigma[i];
                massWeighted[i] += gas.fraction[c] * sigma[i] / gas.mass[c];
            }
        }
    }
    // The page is written before the zero-sum check, so a fatal case still lists the tables that
    // were rejected.
    warnings.writePage(listing);
    // Warnings are merged with |=, so a condition seen in any case stays set in the caller's
    // summary.
    if (warned != nullptr) *warned |= warnings.dataWarnings();

    std::vector<double>& inverseFreePath = grid.inverseFreePath;
    std::vector<double> field(size, 0.0);
    std::vector<double> elastic(size, 0.0);
    inverseFreePath.assign(size, 0.0);
    for (int i = 1; i <= points; ++i) {
        // Point 1 at u = 0 is checked as well; q must be nonzero at every grid point.
        if (q[i] == 0.0) {
            writeFatalMessage(listing);
            return false;
        }
        inverseFreePath[i] = density * q[i];
        if (omega == 0.0) {
            field[i] = (u[i] / density) / q[i];
        } else {
            const double nq = density * q[i];
            const double x = u[i] * (nq * nq) * kCollisionFrequencyFactor;
            field[i] = ((u[i] / density) / q[i]) * x / (omega * omega + x);
        }
        elastic[i] = kElasticFactor * (u[i] * u[i]) * density * massWeighted[i];
    }

    // Half steps x_j = DE/2 + (j-1) DE as a running sum; x_j lies just below u_(j+1),
    // so the bracket search starts there instead of at point 1.
    grid.fieldCoefficient.assign(size, 0.0);
    grid.elasticCoefficient.assign(size, 0.0);
    // For a negative step the grid decreases, and the search restarts from point 1 each time.
    const bool increasing = step > 0.0;
    double x = step / 2.0;
    for (int j = 1; j <= intervals; ++j) {
        if (j > 1) x += step;
        const int g = bracketIndex(x, u.data(), points, increasing ? j + 1 : 1);
        // With a step of 0.1, j = 3 gives x = 0.25, which is bracketed by u[4] = 0.3, the hint j +
        // 1.
        grid.fieldCoefficient[j] = interpolateAt(2, x, u.data(), field.data(), points, g);
        grid.elasticCoefficient[j] = interpolateAt(2, x, u.data(), elastic.data(), points, g);
    }
    // There are only `intervals` half steps, so the last point repeats the last half-step value to
    // give the arrays an entry at every point.
    grid.fieldCoefficient[points] = grid.fieldCoefficient[intervals];
    grid.elasticCoefficient[points] = grid.elasticCoefficient[intervals];

    std::vector<double>& f = grid.distribution;
    f.assign(size, 0.0);
    // A step of 0.1 with a start energy of 1 gives a ratio of about 0.905, so f falls by that
    // factor from point to point.
    const double ratio = std::exp(-step / params.startEnergy);
    f[1] = 1.0;
    for (int i = 1; i < points; ++i) f[i + 1] = f[i] * ratio;
    return true;
}

}  // namespace vorn::solver
