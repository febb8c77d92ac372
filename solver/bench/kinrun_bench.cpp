// Speed of the kinetics on synthetic model gases: 21 field values per load, with
// the count of sweeps, the time of one sweep and of one rate pass on the last
// case's operator, the time per case and the peak memory of the process.
//
//   kinrun_bench [abc]    loads (a) 2000 intervals, 22 processes;
//                         (b) 20000 intervals, 202 processes;
//                         (c) as (a) on wide energy ranges, timed on a case whose f falls far
//                         below 1e-300 (denormal and zero values).
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "common/card_layout.h"
#include "solver/recordio/recordio.h"
#include "solver/src/case_setup.h"
#include "solver/src/cross_section.h"
#include "solver/src/deck.h"
#include "solver/src/distribution_solver.h"
#include "solver/src/gas_composition.h"
#include "solver/src/reactions.h"
#include "solver/src/run_data.h"
#include "solver/src/solve_case.h"
#include "solver/src/tape_update.h"

namespace {

using namespace vorn::solver;
using Clock = std::chrono::steady_clock;

// Formats x as an E field of width 10 with four decimals, for example 1000.0 as "1.0000E+03". For
// the values used here every field is exactly 10 columns, so seven of them fill one 70-column
// record.
std::string field(double x) {
    char text[32];
    std::snprintf(text, sizeof text, "%10.4E", x);
    return text;
}

// resize truncates longer text and pads shorter text with blanks, so padded("BG", 8) gives "BG"
// followed by six blanks.
std::string padded(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Writes one process table to the tape in this order: a header, a text line, then pairs of records
// (energies first, cross sections second) holding up to seven fields each, then a blank record.
// With seven points this gives one pair of records, and with five points one pair of five-field
// records.
void writeBlock(vorn::recordio::RecordUnit& tape, const std::string& text,
                const std::vector<double>& energies, const std::vector<double>& sigmas) {
    // The text fills 54 columns, the fixed tail 16 and the last " 1" two more, so every header is
    // 72 columns long.
    tape.write(padded(text, 54) + "1.000  0bench   " + " 1");
    tape.write("synthetic benchmark data");
    // c steps through the points seven at a time. The inner bound i < c + 7 cuts the last group
    // short when the count is not a multiple of seven.
    for (std::size_t c = 0; c < energies.size(); c += 7) {
        std::string e;
        std::string s;
        for (std::size_t i = c; i < energies.size() && i < c + 7; ++i) {
            e += field(energies[i]);
            s += field(sigmas[i]);
        }
        tape.write(e);
        tape.write(s);
    }
    tape.write(std::string(72, ' '));
}

// Describes one benchmark load. rangeScale multiplies the energy range of every field value, and
// startTemperature seeds both the start energy and the carry passed between cases.
struct Load {
    const char* label;
    int intervals;
    int excitations;  // plus one ionisation and one attachment process
    double rangeScale;
    double startTemperature;
    int timedCase;  // the case whose operator times one sweep and one rate pass
};

// sweeps and converged add up over all cases solved in the timed loop. seconds is the wall time of
// that loop only. The two microsecond figures are minima over batches.
struct Figures {
    long long sweeps = 0;
    double seconds = 0.0;
    double sweepMicroseconds = 0.0;
    double ratePassMicroseconds = 0.0;
    double smallestF = 0.0;
    int tailPoints = 0;  // points of the last f below 1e-300 (zero included)
    int converged = 0;
};

// A diatomic-like model gas "BG" with `excitations` levels between 0.2 and 20 eV.
Figures run(const Load& load) {
    // Builds the run parameters, writes the reaction deck and cross-section tape in memory and
    // turns them into tables. It then solves the field values in increasing order and times sweeps
    // and rate passes on one case's operator.
    RunParameters params;
    params.fieldMode = vorn::FieldMode::ReducedField;
    params.gasPressure = 1.0;
    params.gasTemperature = 300.0;
    params.meshIntervals = load.intervals;
    params.meshPoints = load.intervals + 1;
    params.maxIterations = 900;
    params.accuracy = 0.0010000000474974513;
    params.startTemperature = load.startTemperature;
    params.startEnergy = load.startTemperature * 8.614231822439214e-05;
    // Field values start at 10 Td and grow by a factor of 1.25, reaching about 867 Td at k = 21.
    // With rangeScale 40 the range 40 * (15 + 0.15 * td) passes 900 once td exceeds 50, so from k
    // = 9 on it is capped.
    for (int k = 1; k <= kMaxFieldValues; ++k) {
        const double td = 10.0 * std::pow(1.25, k - 1);
        params.fieldListTd[k] = td;
        params.fieldList[k] = td / 10.0;
        // The tables end at 1000 eV; a wider range would leave the gas without
        // momentum transfer at the top (a fatal set-up).
        params.energyRangeList[k] = std::min(900.0, load.rangeScale * (15.0 + 0.15 * td));
    }

    // The deck holds three groups separated by end cards: an empty one, the reaction cards and the
    // species cards. The cross-section tape holds one table per process.
    vorn::recordio::RecordUnit deck("deck");
    vorn::recordio::RecordUnit cross("tape");
    deck.write(vorn::card::endCard());
    // The parent species has a first field of 1.0; each product card instead carries its process
    // threshold in the second field.
    std::vector<std::string> species = {padded("BG", 8) + field(1.0) + field(0.0) + field(28.0)};
    // This table gets no reaction card in the deck, unlike the processes below. It is the only
    // table that is nonzero from 0 eV up to 1000 eV.
    writeBlock(cross, "BG + E ^ BG + E", {0.0, 1.0, 2.0, 5.0, 10.0, 100.0, 1000.0},
               {5.0, 8.0, 12.0, 10.0, 8.0, 4.0, 1.0});
    for (int k = 1; k <= load.excitations; ++k) {
        // Thresholds are spread evenly from 0.2 to 20 eV: with 20 levels, k = 1 gives 0.2, k = 20
        // gives 20.0, and the step is about 1.042 eV. The std::max keeps a single level from
        // dividing by zero; that level then sits at 0.2 eV.
        const double threshold = 0.2 + (k - 1) * 19.8 / std::max(1, load.excitations - 1);
        const std::string name = "BG" + std::to_string(k);
        const std::string text = "BG + E ^ " + name + " + E";
        // The text is padded to 70 columns plus "+1", giving 72 columns, the same width as the
        // species cards.
        deck.write(padded(text, 70) + "+1");
        species.push_back(padded(name, 8) + field(0.0) + field(threshold) + field(28.0));
        // peak falls from about 0.952 at k = 1 to 0.5 at k = 20. Each table is zero at threshold,
        // peaks 1 eV above it and ends at 1000 eV.
        const double peak = 1.0 / (1.0 + 0.05 * k);
        writeBlock(cross, text,
                   {threshold, threshold + 0.5, threshold + 1.0, threshold + 3.0, threshold + 10.0,
                    threshold + 50.0, 1000.0},
                   {0.0, 0.5 * peak, peak, 0.8 * peak, 0.5 * peak, 0.2 * peak, 0.01 * peak});
    }
    deck.write(padded("BG + E ^ BG+ + E + E", 70) + "+1");
    species.push_back(padded("BG+", 8) + field(0.0) + field(15.6) + field(28.0));
    writeBlock(cross, "BG + E ^ BG+ + E + E", {15.6, 20.0, 50.0, 100.0, 1000.0},
               {0.0, 0.3, 2.0, 2.5, 1.0});
    deck.write(padded("BG + E ^ BG-", 70) + "+1");
    species.push_back(padded("BG-", 8) + field(0.0) + field(0.0) + field(28.0));
    // Attachment is nonzero only between 2 and 6 eV, reaching 0.01 at 4 eV.
    writeBlock(cross, "BG + E ^ BG-", {0.0, 2.0, 4.0, 6.0, 1000.0}, {0.0, 0.0, 0.01, 0.0, 0.0});
    deck.write(vorn::card::endCard());
    for (std::string& card : species) deck.write(padded(card, 70) + " 1");
    deck.write(vorn::card::endCard());
    cross.write(vorn::card::endCard());
    // Both units are read from their first record by the steps below.
    deck.rewind();
    cross.rewind();

    vorn::recordio::MemorySink listing;
    vorn::recordio::RecordUnit group("group");
    vorn::recordio::RecordUnit keys("keys");
    vorn::recordio::RecordUnit working("working tape");
    SpeciesTable table;
    GasComposition gas;
    ProcessTable processes;
    // The order follows the data flow: buildProcessTable needs the working tape, the count from
    // readReactionCards and the gas and table filled by readSpeciesGroup. Before each reading
    // step, group is filled again from the deck.
    copyInputDeck(deck, group);
    updateCrossSectionTape(cross, working, keys, group, listing);
    copyInputDeck(deck, group);
    clearProcessTable(processes);
    const int stored = readReactionCards(group, processes);
    copyInputDeck(deck, group);
    readSpeciesGroup(group, params, table, gas);
    buildProcessTable(stored, gas, table, working, processes);
    CrossSectionTape tape(working);

    Figures figures;
    CaseGrid grid;
    // carry passes from one case to the next through solveCase. Each case therefore starts from
    // what the case before it left.
    CaseCarry carry{params.startTemperature, 0.0};
    CaseSolution out;
    // The timed span includes both set-up and solve for every case.
    const Clock::time_point start = Clock::now();
    for (int k = 1; k <= kMaxFieldValues; ++k) {
        // A failed set-up ends the loop. Later cases are not run, and the converged count stays
        // below 21.
        if (!setUpCase(params, gas, table, processes, tape, k, grid, listing)) {
            std::printf("  case %d: zero momentum-transfer sum\n", k);
            break;
        }
        const double e = params.fieldList[k] * 1.0000000168623835e-16 * gas.gasDensity;
        solveCase(params, gas, processes, e, grid, carry, out);
        figures.sweeps += out.iterationCount;
        figures.converged += out.converged ? 1 : 0;
        // The sweeps of a non-converged case are still counted before the loop stops.
        if (!out.converged) break;
    }
    figures.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // When timedCase is the last index, the figures below use whatever case the loop ended on.
    // Otherwise the timed case is solved again, starting from the initial carry rather than from
    // the case before it.
    if (load.timedCase != kMaxFieldValues) {
        carry = CaseCarry{params.startTemperature, 0.0};
        setUpCase(params, gas, table, processes, tape, load.timedCase, grid, listing);
        solveCase(params, gas, processes,
                  params.fieldList[load.timedCase] * 1.0000000168623835e-16 * gas.gasDensity, grid,
                  carry, out);
    }

    // This is the value at the last mesh point (indices run from 1 to meshIntervals + 1), not a
    // search for the minimum.
    figures.smallestF = grid.distribution[grid.meshIntervals + 1];
    for (int i = 1; i <= grid.meshIntervals + 1; ++i) {
        // Taking fabs counts negative values, and exact zeros also count because 0 < 1e-300.
        if (std::fabs(grid.distribution[i]) < 1e-300) ++figures.tailPoints;
    }
    OperatorInputs inputs{
        params.fieldList[load.timedCase] * 1.0000000168623835e-16 * gas.gasDensity,
        out.gasTemperatureEv, 0.0, 1.6020000187211282e-19};
    DistributionSolver solver(processes, grid, inputs);
    // The rows are built once here. Every timed sweep and rate pass then reuses them.
    solver.buildRows(out.netProductionFrequency);
    // Other work on the machine only ever adds time: report the fastest of several
    // batches.
    const int repeats = load.intervals > 5000 ? 20 : 500;
    // Starting at 1e300 lets the first batch set both minima.
    figures.sweepMicroseconds = 1e300;
    figures.ratePassMicroseconds = 1e300;
    CaseSolution rates;
    for (int batch = 0; batch < 8; ++batch) {
        Clock::time_point t0 = Clock::now();
        for (int r = 0; r < repeats; ++r) solver.sweep(1e-3);
        figures.sweepMicroseconds = std::min(
            figures.sweepMicroseconds,
            std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / repeats);
        t0 = Clock::now();
        for (int r = 0; r < repeats / 10; ++r) solver.ratePass(rates);
        figures.ratePassMicroseconds = std::min(
            figures.ratePassMicroseconds,
            std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / (repeats / 10));
    }
    return figures;
}

// An argument of letters picks the loads to run ("kinrun_bench ac"); none runs all. Anything
// else is refused, so that a mistyped load does not pass for a run that measured nothing.
bool isLoadPick(const std::string& pick) {
    // Only the letters a, b and c are accepted, so upper case is refused. Repeated letters pass,
    // but main walks the loads rather than the letters, so each load still runs at most once.
    return !pick.empty() && pick.find_first_not_of("abc") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string pick = argc > 1 ? argv[1] : "abc";
    // A second argument is refused as well. Usage errors return status 2.
    if (argc > 2 || !isLoadPick(pick)) {
        std::fprintf(stderr,
                     "usage: kinrun_bench [abc]\n"
                     "  runs the loads named by the letters (all three when none is given):\n"
                     "  a: 2000 intervals, 22 processes; b: 20000 intervals, 202 processes;\n"
                     "  c: as a, timed where f falls below 1e-300\n");
        return 2;
    }
    // Load (c) widens the energy ranges fortyfold, starts from 300 K and times case 1, the lowest
    // field value.
    const Load loads[] = {
        {"(a) 2000 intervals, 22 processes", 2000, 20, 1.0, 10000.0, 21},
        {"(b) 20000 intervals, 202 processes", 20000, 200, 1.0, 10000.0, 21},
        {"(c) as (a), tail below 1e-300", 2000, 20, 40.0, 300.0, 1},
    };
    for (const Load& load : loads) {
        // label[1] is the letter inside the parentheses, so "(c) ..." is picked by 'c'.
        if (pick.find(load.label[1]) == std::string::npos) continue;
        const Figures f = run(load);
        std::printf("%s\n", load.label);
        std::printf("  cases converged %d of 21, sweeps %lld, %.3f s in all, %.1f ms per case\n",
                    f.converged, f.sweeps, f.seconds, 1e3 * f.seconds / std::max(1, f.converged));
        std::printf("  one sweep %.1f us, one rate pass %.1f us\n", f.sweepMicroseconds,
                    f.ratePassMicroseconds);
        std::printf("  timed case: f at the grid end %.3g, %d points below 1e-300\n", f.smallestF,
                    f.tailPoints);
    }
    rusage usage{};
    // On Linux ru_maxrss is in kilobytes, hence the division by 1024. It is the peak of the whole
    // process, so when several loads run it is the largest over all of them.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
