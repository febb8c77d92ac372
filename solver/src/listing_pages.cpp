/*
 * Formats the printed listing pages for one case from a CasePageInput, which holds the run
 * parameters, the composition, the solution, the grid, the process table and the case number.
 * writeCasePages is the entry point. A non-converged case gets only the non-convergence page.
 * Otherwise print flags 1, 2 and 5 select the plasma-parameter page, the distribution table and
 * the kinetics page, and the kinetics page ends with the power balance. Every page is a
 * Fortran-style format string whose edit descriptors consume a Value list in order through
 * page_records::put. The heading helpers are shared, so the pages open with the same Maxwellian,
 * field, ionisation and gas lines.
 */
#include "solver/src/listing_pages.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "solver/src/cards.h"  // padded, padded8
#include "solver/src/page_records.h"
#include "solver/src/plasma_parameters.h"

namespace vorn::solver {

namespace {

using recordio::RecordSink;
using recordio::Value;

// Rows per block on the kinetics page. A heading is repeated before each block of this many
// process rows, and a separator follows each full block.
constexpr int kRowsPerPage = 15;

using page_records::put;
using page_records::repeated;

// Builds an "nX" edit descriptor that skips n columns; for example blanks(12) gives "12X".
std::string blanks(int n) { return std::to_string(n) + "X"; }

// Values the pages derive from the case's inputs.
struct PageValues {
    double gasDensity;
    double temperature;
    double electronDensity;
    double field;             // E, V/cm
    PlasmaParameters plasma;  // as the case solution holds them
    double amplitude;         // Eo, V/cm
    double energyRange;       // EMAX of the case, eV
    double input;             // W, the discharge power
};

// Only copies from the input. amplitude and energyRange are taken from 1-based per-case lists at
// caseNumber. input is the solution's discharge power, so shareOf measures every channel against
// it.
PageValues pageValues(const CasePageInput& in) {
    PageValues v{};
    v.gasDensity = in.composition.gasDensity;
    v.temperature = in.params.gasTemperature;
    v.electronDensity = in.params.electronDensity;
    v.field = in.solution.fieldStrength;
    v.plasma = in.solution.plasma;
    v.amplitude = in.params.amplitudeList[in.caseNumber];
    v.energyRange = in.params.energyRangeList[in.caseNumber];
    v.input = in.solution.dischargePower;
    return v;
}

// A channel's share of the input power in %; 0 when there is no input power.
double shareOf(double power, double input) { return input != 0.0 ? power * 100.0 / input : 0.0; }

// "A3/A3/... = %F6.2 /%F6.2 ..." of the picked composition, after `indent` blanks.
void appendCompositionLine(const CaseSolution& s, std::string& format, std::vector<Value>& values) {
    // For n = 3 this appends "22X,A3,2('/',A3),' = ',2PF6.2,2(' /',2PF6.2)", with names first and
    // then fractions as percent. From n = 7 on, the indent stays at 1X. The text is appended with
    // no leading comma, so the caller's format must be empty or end in ",".
    const int n = s.pickedCount;
    const int m = n - 1;
    format += blanks(std::max(40 - 6 * n, 1)) + ",A3," + std::to_string(m) +
              "('/',A3),' = ',2PF6.2," + std::to_string(m) + "(' /',2PF6.2)";
    for (int c = 1; c <= n; ++c) values.emplace_back(padded8(s.pickedName[c]));
    for (int c = 1; c <= n; ++c) values.emplace_back(s.pickedFraction[c]);
}

void writeGasHeading(const CasePageInput& in, RecordSink& sink) {
    const CaseSolution& s = in.solution;
    // A picked count of 0 or less writes no gas heading at all.
    if (s.pickedCount == 1) {
        put(sink, "/,/,30X,'-- GAS MIXTURE --',/,/,35X,'PURE ',A3", {padded8(s.pickedName[1])});
    } else if (s.pickedCount > 1) {
        std::string format = "/,/,33X,'GAS MIXTURE  ',/,/,";
        std::vector<Value> values;
        appendCompositionLine(s, format, values);
        put(sink, format, values);
    }
}

// The five power records that close every mode block.
const std::string kPowerRecords =
    "20X,'DISCHARGE',3X,' = ',1PE11.4,3X,A6,/,"
    "20X,'TOTAL POWER  = ',1PE11.4,3X,A6,/,/,"
    "20X,'INELASTIC    = ',1PE11.4,3X,A6,/,"
    "20X,'ELASTIC HEAT = ',1PE11.4,3X,A6,/,"
    "20X,'E<U>DNE/DT   = ',1PE11.4,3X,A6";

void appendPowers(const CaseSolution& s, const PageValues& v, std::vector<Value>& values) {
    // Each power is followed by the unit label, matching one E11.4,A6 pair of kPowerRecords. The
    // discharge and total-power records both receive the solution's discharge power.
    for (double power :
         {s.dischargePower, v.input, s.inelasticPower, s.elasticPower, s.storagePower}) {
        values.emplace_back(power);
        values.emplace_back(v.plasma.powerUnitLabel);
    }
}

void writeUniformFieldBlock(const CasePageInput& in, const PageValues& v, RecordSink& sink) {
    const CaseSolution& s = in.solution;
    const std::string format =
        "/,30X,'PLASMA PARAMETERS',/,/,26X,'UNIFORM ELECTRIC FIELD',/,/,18X," + repeated('-', 42) +
        ",/,/,"
        "20X,'E (FIELD)',4X,'= ',1PE11.4,3X,'VOLT/CM',/,/,"
        "20X,'TMOL',8X,' = ',F8.0,6X,'DEG K',/,"
        "20X,'NMOL',8X,' = ',1PE11.4,3X,'CM-3',/,"
        "20X,'PTOT',8X,' = ',F9.1,5X,'TORR',/,/,"
        "20X,'E/N',9X,' = ',1PE11.4,3X,'VOLT CM2',/,"
        "20X,'E/P',9X,' = ',F8.2,6X,'V/CM/TORR',/,"
        "32X,' = ',F8.2,6X,'KV/CM/ATM',/,/,"
        "20X,'<U>',9X,' = ',F8.3,6X,'EV',/,"
        "20X,'TE = 2<U>/3K = ',F9.0,5X,'DEG K',/,/,"
        "20X,'DIFFUSION  D = ',1PE11.4,3X,'CM2/SEC',/,"
        "20X,'MOBILITY  MU = ',1PE11.4,3X,'CM2/VOLT/S',/,"
        "20X,'EK = D/MU',3X,' = ',F8.3,6X,'EV',/,"
        "20X,'VDRIFT =MU*E = ',1PE11.4,3X,'CM/SEC',/,/,"
        "20X,'CONDUCT/NE   = ',1PE11.4,3X,'CM2/OHM',/,"
        "20X,'CONDUCT',5X,' = ',1PE11.4,3X,'/OHM-CM',/,"
        "20X,'RHO*NE',6X,' = ',1PE11.4,3X,'OHM/CM2',/,"
        "20X,'J/NE = E*VD  = ',1PE11.4,3X,'AMP CM/EL',/,/," +
        kPowerRecords;
    // One value per numeric edit descriptor, in format order (17 of them), followed by the ten
    // power values and labels. A line added to the format needs its value at the same position.
    std::vector<Value> values{v.field,
                              v.temperature,
                              v.gasDensity,
                              v.plasma.pressureTorr,
                              v.plasma.fieldOverN,
                              v.plasma.fieldOverP,
                              v.plasma.fieldOverPAtm,
                              s.meanEnergy,
                              s.electronTemperature,
                              s.diffusionCoefficient,
                              s.mobility,
                              s.characteristicEnergy,
                              s.driftVelocity,
                              s.conductivityPerElectron,
                              s.conductivity,
                              s.resistivityTimesNe,
                              s.currentPerElectron};
    appendPowers(s, v, values);
    put(sink, format, values);
}

void writeHighFrequencyBlock(const CasePageInput& in, const PageValues& v, RecordSink& sink) {
    const CaseSolution& s = in.solution;
    const std::string format =
        "/,30X,'PLASMA PARAMETERS',/,/,25X,'HIGH FREQUENCY ELECTRIC FIELD',/,/,/,/,18X," +
        repeated('-', 42) +
        ",/,/,"
        "20X,'Eo       ',4X,'= ',1PE11.4,3X,'VOLT/CM',/,"
        "20X,'OMEGA    ',4X,'= ',1PE11.4,3X,'SEC-1  ',/,/,"
        "20X,'TMOL',8X,' = ',F8.0,6X,'DEG K',/,"
        "20X,'NMOL',8X,' = ',1PE11.4,3X,'CM-3',/,"
        "20X,'PTOT',8X,' = ',F9.1,5X,'TORR',/,"
        "32X,' = ',F8.2,6X,'ATM',/,/,"
        "20X,'<U>',9X,' = ',F8.3,6X,'EV',/,"
        "20X,'TE = 2<U>/3K = ',F9.0,5X,'DEG K',/,/,"
        "20X,'DIFFUSION  D = ',1PE11.4,3X,'CM2/SEC',/,/,"
        "20X,'CONDUCT/NE   = ',1PE11.4,3X,'CM2/OHM',/,"
        "20X,'CONDUCT',5X,' = ',1PE11.4,3X,'/OHM-CM',/,"
        "20X,'RHO*NE',6X,' = ',1PE11.4,3X,'OHM/CM2',/,/," +
        kPowerRecords;
    // The high-frequency block prints the second diffusion coefficient as D and has no mobility,
    // drift or current lines. That leaves 12 values before the powers.
    std::vector<Value> values{v.amplitude,
                              in.params.frequencyOmega,
                              v.temperature,
                              v.gasDensity,
                              v.plasma.pressureTorr,
                              v.plasma.pressureAtm,
                              s.meanEnergy,
                              s.electronTemperature,
                              s.secondDiffusionCoefficient,
                              s.conductivityPerElectron,
                              s.conductivity,
                              s.resistivityTimesNe};
    appendPowers(s, v, values);
    put(sink, format, values);
}

void writeCrossedFieldBlock(const CasePageInput& in, const PageValues& v, RecordSink& sink) {
    const CaseSolution& s = in.solution;
    const std::string first =
        "/,30X,'PLASMA PARAMETERS',/,/,26X,'ELECTRIC FIELD + _|_ MAGNETIC',/,/,18X," +
        repeated('-', 42) +
        ",/,/,"
        "20X,'E (ELECT)',4X,'= ',1PE11.4,3X,'VOLT/CM',/,"
        "20X,'H (MAGN )',4X,'=',1PE11.4,3X,'KGs',/,/,"
        "20X,'TMOL',8X,' = ',F8.0,6X,'DEG K',/,"
        "20X,'NMOL',8X,' = ',1PE11.4,3X,'CM-3',/,"
        "20X,'PTOT',8X,' = ',F9.1,5X,'TORR',/,"
        "32X,' = ',F8.2,6X,'ATM',/,/,"
        "20X,'E/N',9X,' = ',1PE11.4,3X,'VOLT CM2',/,"
        "20X,'E/P',9X,' = ',F8.2,6X,'V/CM/TORR',/,"
        "32X,' = ',F8.2,6X,'KV/CM/ATM',/,/,"
        "20X,'<U>',9X,' = ',F8.3,6X,'EV',/,"
        "20X,'TE = 2<U>/3K = ',F9.0,5X,'DEG K',/,/,"
        "20X,'DIFFUSION  D   ',/,"
        "20X,' _|_ E || H    ',1PE11.4,3X,'CM2/SEC',/,"
        "20X,' _|_ E _|_H    ',1PE11.4,3X,'CM2/SEC',/,"
        "20X,'MOBILITY  MU = ',/,"
        "20X,'  || E _|_ H   ',1PE11.4,3X,'CM2/SEC',/,"
        "20X,' _|_ E _|_ H   ',1PE11.4,3X,'CM2/SEC'";
    // The first record group takes 15 values. The second diffusion coefficient is printed first,
    // under "_|_ E || H", and the second mobility last.
    put(sink, first,
        {v.field, in.params.magneticField, v.temperature, v.gasDensity, v.plasma.pressureTorr,
         v.plasma.pressureAtm, v.plasma.fieldOverN, v.plasma.fieldOverP, v.plasma.fieldOverPAtm,
         s.meanEnergy, s.electronTemperature, s.secondDiffusionCoefficient, s.diffusionCoefficient,
         s.mobility, s.secondMobility});

    const std::string second =
        "20X,'**************  || E   **************',/,"
        "20X,'EK = D/MU',3X,' = ',F8.3,6X,'EV',/,"
        "20X,'VDRIFT =MU*E = ',1PE11.4,3X,'CM/SEC',/,/,"
        "20X,'CONDUCT/NE   = ',1PE11.4,3X,'CM2/OHM',/,"
        "20X,'CONDUCT',5X,' = ',1PE11.4,3X,'/OHM-CM',/,"
        "20X,'RHO*NE',6X,' = ',1PE11.4,3X,'OHM/CM2',/,"
        "20X,'J/NE = E*VD  = ',1PE11.4,3X,'AMP CM/EL',/,"
        "20X," +
        repeated('*', 38) + ",/,/," + kPowerRecords;
    // The second part continues the same block. It has its own value list, which starts at EK, and
    // it closes with the power records.
    std::vector<Value> values{s.characteristicEnergy,    s.driftVelocity,
                              s.conductivityPerElectron, s.conductivity,
                              s.resistivityTimesNe,      s.currentPerElectron};
    appendPowers(s, v, values);
    put(sink, second, values);
}

void writeCommonBlock(const CasePageInput& in, const PageValues& v, RecordSink& sink) {
    const CaseSolution& s = in.solution;
    const std::string format =
        "20X,'POWER DISS   = ',1PE11.4,3X,A6,/,/,"
        "20X,'NU(MOM)',5X,' = ',1PE11.4,3X,'SEC-1',/,/,"
        "20X,'NE',10X,' = ',1PE11.4,3X,'CM-3',/,"
        "20X,'NE/NMOL',5X,' = ',1PE11.4,/,"
        "20X,'S(U = 0)/NE  = ',1PE11.4,3X,'SEC-1',/,"
        "20X,'S(U > 0)/NE  = ',1PE11.4,3X,'SEC-1',/,"
        "20X,'NU(IONIZE)   = ',1PE11.4,3X,'SEC-1',/,"
        "20X,'NU(ATT,REC)  = ',1PE11.4,3X,'SEC-1',/,"
        "20X,'DNE/DT/NE    = ',1PE11.4,3X,'SEC-1',/,"
        "20X,'DNE/DT',6X,' = ',1PE11.4,3X,'CM-3/SEC',/,/,"
        "18X," +
        repeated('-', 42);
    // Dissipated power leaves out the e-e power, which the power balance's total does include.
    const double dissipated = s.inelasticPower + s.elasticPower + s.storagePower;
    // No electron source is modelled: both source strengths are 0.
    put(sink, format,
        {dissipated, v.plasma.powerUnitLabel, s.momentumTransferFrequency, v.electronDensity,
         v.plasma.electronFraction, 0.0, 0.0, s.ionisationFrequency, s.attachmentFrequency,
         s.netProductionFrequency, s.netProductionRate});
}

void writeCalculationParameters(const CasePageInput& in, const PageValues& v, RecordSink& sink) {
    put(sink,
        "/,24X,'CALCULATION PARAMETERS USED:',/,"
        "19X,'MESH =',I4,', EMAX =',F6.2,'EV, DE =',F5.3,' EV.'",
        {static_cast<long long>(in.params.meshIntervals), v.energyRange, in.grid.energyStep});
}

void writeCaseHeadingLines(const CasePageInput& in, RecordSink& sink) {
    // The pass-one heading and the distribution table both use this sequence of lines, in this
    // order.
    writeMaxwellianLine(in.params, sink);
    writeFieldLines(in, sink);
    writeIonisationLine(in, sink);
    writeGasLineWithTemperature(in, sink);
}

void writeSeparator(RecordSink& sink) { put(sink, "/,1X," + repeated('-', 78)); }

void writePassOneHeading(const CasePageInput& in, int row, RecordSink& sink) {
    // With fewer rows left, more empty records go above the heading, at most 7. With 20 processes,
    // row 1 has 20 remaining and gets no empty records; row 16 has 5 remaining, 15 - 5 = 10,
    // capped at 7.
    const int remaining = in.processes.count - row + 1;
    const int emptyRecords = std::min(7, kRowsPerPage - remaining);
    // '1' in the first column starts a new page.
    std::string pageStart = "'1'";
    for (int i = 0; i < emptyRecords; ++i) pageStart += ",/";
    put(sink, pageStart);
    put(sink,
        "/,/,2X,'PLASMA KINETICS ANALISIS ','WITH SUMMARY OF ELECTRON PARAMETERS,COLLISION',"
        "'RATES,',/,2X,'AND POWER BALANCE FOR ALL ELASTIC',"
        "' AND INELASTIC COLLISION PROCESSES INCLUDED',/");
    writeCaseHeadingLines(in, sink);
    put(sink,
        "2X,'J',6X,'REACTION(J)',19X,'N(A)',10X,'N(B)',6X,'U(J)',2X,'DNE/DT/NE',/,"
        "5X,'A + E(-) ^ B + E(-)',14X,'(CM-3)',8X,'(CM-3)',5X,'(EV)',3X,'(SEC-1)',/,1X," +
            repeated('-', 79) + ",/");
}

void writePassTwoHeading(const PageValues& v, RecordSink& sink) {
    // This heading starts no new page and puts the power unit label in the A9 field.
    put(sink,
        "2X,'J',6X,'REACTION(J)',17X,'<VSIG(A^B)> <VSIG(B^A)> ','(NET)POWER PERCENT',/,"
        "5X,'A + E(-) ^ B + E(-)',14X,'(CM3/SEC)',3X,'(CM3/SEC)',3X,'(',A9,') POWER',/,1X," +
            repeated('-', 79) + ",/",
        {v.plasma.powerUnitLabel});
}

// Row j of pass 1: densities, threshold and the production frequency of the process.
void writePassOneRow(const CasePageInput& in, int j, RecordSink& sink) {
    const ProcessTable& t = in.processes;
    std::string format = "/,I2,1X,A32";
    std::vector<Value> values{static_cast<long long>(j), padded(t.name[j], 32)};
    // A hidden column is replaced by as many blanks as the field and its padding take, 12 for
    // 1PE10.3,2X and 8 for F7.2,1X, so later columns stay aligned.
    auto column = [&](bool shown, const char* field, const char* pad, int width, double value) {
        if (shown) {
            format += std::string(",") + field + pad;
            values.emplace_back(value);
        } else {
            format += ',';
            format += blanks(width);
        }
    };
    column(t.targetDensity[j] != 0.0, "1PE10.3", ",2X", 12, t.targetDensity[j]);
    column(t.productDensity[j] != 0.0, "1PE10.3", ",2X", 12, t.productDensity[j]);
    // The threshold is shown only when the type is not negative.
    column(t.type[j] >= 0, "F7.2", ",1X", 8, t.threshold[j]);
    // The type multiplies the frequency. For example, type 2, target density 1e16 and forward rate
    // 1e-10 give 2e6, and a negative type gives a negative value.
    column(t.type[j] != 0, "1PE10.3", ",2X", 12,
           t.type[j] * t.targetDensity[j] * in.solution.forwardRate[j]);
    put(sink, format, values);
}

// Row j of pass 2: rates both ways, power into the process and its share.
void writePassTwoRow(const CasePageInput& in, const PageValues& v, int j, RecordSink& sink) {
    const CaseSolution& s = in.solution;
    const long long row = j;
    const std::string name = padded(in.processes.name[j], 32);
    const double share = shareOf(s.processPower[j], v.input);
    // Only type-0 processes print a reverse rate; for the others, 12X keeps the column empty.
    if (in.processes.type[j] == 0) {
        put(sink, "/,I2,1X,A32,1PE10.3,2X,1PE10.3,2X,1PE10.3,2X,F8.2",
            {row, name, s.forwardRate[j], s.reverseRate[j], s.processPower[j], share});
    } else {
        put(sink, "/,I2,1X,A32,1PE10.3,2X,12X,1PE10.3,2X,F8.2",
            {row, name, s.forwardRate[j], s.processPower[j], share});
    }
}

}  // namespace

void writeMaxwellianLine(const RunParameters& params, RecordSink& sink) {
    // A Maxwellian run as the set-up program writes it has a negative sweep limit.
    if (params.maxIterations >= 0) return;
    // The start temperature is printed exactly as it was read.
    put(sink, "20X,'MAXWELLIAN VORN CALCULATIONS, Te =',F6.0,' K '",
        {params.startTemperatureAsRead});
}

void writeFieldLines(const CasePageInput& in, RecordSink& sink) {
    // PageValues is rebuilt from the input on every call, so each helper can be called on its own.
    const PageValues v = pageValues(in);
    switch (in.params.fieldMode) {
    case FieldMode::ReducedField:
        put(sink, "/,26X,'UNIFORM ELECTRIC FIELD',/");
        put(sink,
            "7X,'E/NTOT = ',1PE10.3,'VOLT CM2= ',F6.3,' VOLT/CM/TORR = ',F6.3,"
            "' KVOLT/CM/ATM'",
            {v.plasma.fieldOverN, v.plasma.fieldOverP, v.plasma.fieldOverPAtm});
        break;
    case FieldMode::HighFrequency:
        put(sink, "/,25X,'HIGH FREQUENCY ELECTRIC FIELD',/");
        put(sink, "16X,'Eo = ',1PE10.3,' VOLT/CM ','  OMEGA = ',1PE10.3,' S-1'",
            {v.amplitude, in.params.frequencyOmega});
        break;
    case FieldMode::CrossedMagnetic:
        put(sink, "/,26X,'ELECTRIC FIELD + _|_ MAGNETIC',/");
        put(sink, "14X,'E/NTOT = ',1PE10.3,' VOLT CM2 ','  H = ',1PE10.3,' KGs'",
            {v.plasma.fieldOverN, in.params.magneticField});
        break;
    default: break;
    }
}

void writeIonisationLine(const CasePageInput& in, RecordSink& sink) {
    const PageValues v = pageValues(in);
    // The negated test also skips the line when the electron density is NaN, not just when it is
    // zero or negative.
    if (!(v.electronDensity > 0.0)) return;
    put(sink, "5X,'FRACTIONAL IONIZATION = NE/NTOT = ',1PE10.3,', NE = ',1PE10.3,' CM-3'",
        {v.plasma.electronFraction, v.electronDensity});
}

void writeGasLineWithTemperature(const CasePageInput& in, RecordSink& sink) {
    const CaseSolution& s = in.solution;
    const double t = in.params.gasTemperature;
    if (s.pickedCount == 1) {
        put(sink, "25X,'PURE ',A3,'TMOL =',F5.0,' DEG K',/", {padded8(s.pickedName[1]), t});
    } else if (s.pickedCount > 1) {
        // The format starts empty, so the composition's leading blanks begin the record. The
        // temperature line follows on the next record.
        std::string format;
        std::vector<Value> values;
        appendCompositionLine(s, format, values);
        format += ",/,'            TMOL =',F5.0,' DEG K',/";
        values.emplace_back(t);
        put(sink, format, values);
    }
}

void writeNonConvergencePage(const RunParameters& params, const CaseSolution& solution,
                             RecordSink& sink) {
    std::string format = "'1'";
    // A page eject followed by 20 empty records puts the message lower on the new page.
    for (int i = 0; i < 20; ++i) format += ",/";
    format +=
        ",1X,'PROGRAM COMPLETED ',I3,'ITERATION ','WITHOUT SUCCESSFUL CONVERGENCE.',/,"
        "1X,'REQUESTED LIMIT WAS',I3,'ITERATIONS ',',WITH A CONVERGENCE CONDITION',/,"
        "1X,'THAT THE CHANGE BETWEEN TWO ITERATIONS LESS TNEN EPS=',1PE10.3,'.'";
    put(sink, format,
        {static_cast<long long>(solution.iterationCount),
         static_cast<long long>(params.maxIterations), params.accuracy});
    // An extra line is added when the last iteration left negative distribution values.
    if (solution.negativeFlag)
        put(sink,
            "/,1X,'DISTRIBUTION FUNCTION BECAME ','NEGATIVE AT SOME POINTS IN LAST ITERATION'");
}

void writePlasmaParameterPage(const CasePageInput& in, RecordSink& sink) {
    const PageValues v = pageValues(in);
    writeMaxwellianLine(in.params, sink);
    writeGasHeading(in, sink);
    // An unknown mode skips the mode block, but the common block and the calculation parameters
    // are still written.
    switch (in.params.fieldMode) {
    case FieldMode::ReducedField: writeUniformFieldBlock(in, v, sink); break;
    case FieldMode::HighFrequency: writeHighFrequencyBlock(in, v, sink); break;
    case FieldMode::CrossedMagnetic: writeCrossedFieldBlock(in, v, sink); break;
    default: break;
    }
    writeCommonBlock(in, v, sink);
    writeCalculationParameters(in, v, sink);
}

void writeDistributionTable(const CasePageInput& in, RecordSink& sink) {
    const PageValues v = pageValues(in);
    const int mesh = in.params.meshIntervals;
    // For mesh 400, step = 399/100 + 1 = 4, so points 1, 5, ..., 401 are listed (101 of them). For
    // mesh 250 the step is 3, which lists 84 points.
    const int step = (mesh - 1) / 100 + 1;  // at most 101 points listed
    const double de = in.grid.energyStep;
    put(sink,
        "/,/,5X,'NORMALIZED ELECTRON DISTRIBUTION ','FUNCTION F(U),IN UNITS OF EV','**',"
        "'(-3/2),',/,5X,'WITH ','OUTPUT AT',F6.3,'EV INTERVALS. THE ELECTRON ',"
        "'ENERGY RANGE(0, ',F6.2,')EV',/,5X,' WAS SUBDIVIDED ','INTO ',I4,"
        "'INTERVALS,GIVING A RESOLUTION=',F5.3,'EV.',/",
        {step * de, v.energyRange, static_cast<long long>(mesh), de});
    writeCaseHeadingLines(in, sink);
    put(sink, "2X," + repeated('-', 77) + ",/,5(3X,'U(EV)',2X,'F(U)',1X),/,2X," +
                  repeated('-', 77) + ",/");

    // Five points a record; every full record is followed by an empty one.
    std::vector<Value> record;
    auto flush = [&](bool full) {
        // A record holds value pairs, so the repeat count is half its size. A full record of 10
        // values (5 points) is followed by an empty record. The last, partial record is not.
        if (record.empty()) return;
        const int points = static_cast<int>(record.size()) / 2;
        put(sink, std::to_string(points) + "(F6.2,1X,1PE8.2)", record);
        if (full) sink.put(std::string_view());
        record.clear();
    };
    for (int i = 1; i <= mesh + 1; i += step) {
        record.emplace_back(in.grid.energyGrid[i]);
        record.emplace_back(in.grid.distribution[i]);
        if (record.size() == 10) flush(true);
    }
    // For 101 points this leaves 20 full records, each followed by an empty record, and then one
    // single-point record.
    flush(false);
    put(sink, "/,1X," + repeated('-', 78));
}

void writeKineticsPage(const CasePageInput& in, RecordSink& sink) {
    const PageValues v = pageValues(in);
    const int p = in.processes.count;

    for (int j = 1; j <= p; ++j) {
        if ((j - 1) % kRowsPerPage == 0) writePassOneHeading(in, j, sink);
        writePassOneRow(in, j, sink);
        if (j % kRowsPerPage == 0) writeSeparator(sink);
    }
    // This separator is written even when the last block was full, so that case gets two
    // separators in a row.
    writeSeparator(sink);

    for (int j = 1; j <= p; ++j) {
        if ((j - 1) % kRowsPerPage == 0) writePassTwoHeading(v, sink);
        // The elastic and rotational power line appears once, above row 1 only.
        if (j == 1)
            put(sink, "14X,'MOMENTUM TRANSFER + ROTATION(FOR MOLECULES) = ',1PE10.3,2X,F8.2",
                {in.solution.elasticPower, shareOf(in.solution.elasticPower, v.input)});
        writePassTwoRow(in, v, j, sink);
        if (j % kRowsPerPage == 0) writeSeparator(sink);
    }
    // Here the final separator is skipped after a full block, because the loop already wrote one.
    if (p == 0 || p % kRowsPerPage != 0) writeSeparator(sink);

    writePowerBalance(in, sink);
}

void writePowerBalance(const CasePageInput& in, RecordSink& sink) {
    const PageValues v = pageValues(in);
    const std::string& unit = v.plasma.powerUnitLabel;
    const CaseSolution& s = in.solution;
    // This total includes the e-e power, unlike the dissipated power on the plasma-parameter page.
    const double total = s.inelasticPower + s.elasticPower + s.storagePower + s.eePower;
    const bool withElectrons = v.electronDensity > 0.0;
    if (v.input != 0.0) {
        const double elastic = shareOf(s.elasticPower, v.input);
        const double inelastic = shareOf(s.inelasticPower, v.input);
        const double storage = shareOf(s.storagePower, v.input);
        const double ee = shareOf(s.eePower, v.input);
        // The e-e share counts toward the total share even when its line is not printed. The
        // discharge power's own share is printed as a fixed 100.
        const double totalShare = elastic + inelastic + storage + ee;
        put(sink,
            "/,1X,'DISCHARGE P0WER   = ',1PE10.3,A11,F7.2,' %,',/,1X," + repeated('-', 51) +
                ",/,/,"
                "1X,'POWER INTO INELASTIC E-MOL','ECULE COLLISIONS  = ',1PE10.3,A11,F8.2,' %',/,"
                "1X,'ELASTIC E-MOLECULE HEATING                  = ',1PE10.3,A11,F8.2,' %',/,"
                "1X,'D/DT(STORED KINE','TIC ENERGY) = E<U>DNE/DT    = ',1PE10.3,A11,F8.2,' %',/,"
                "1X," +
                repeated('-', 77) +
                ",/,"
                "1X,'TOTAL POWER (COLLISIONS','+ HEATING + STORAGE) = ',1PE10.3,A11,F8.2,' %',/",
            {s.dischargePower, unit, 100.0, s.inelasticPower, unit, inelastic, s.elasticPower, unit,
             elastic, s.storagePower, unit, storage, total, unit, totalShare});
        if (withElectrons)
            put(sink, "1X,'E-E POWER TRANSFER DISCREPANCY              = ',1PE10.3,A11,F8.2,' %',/",
                {s.eePower, unit, ee});
        return;
    }
    // With no input power, nothing can be shown as a percentage, so a different layout prints
    // absolute powers only.
    put(sink,
        "/,1X,'DISCHARGE POWER = 0.0',36X,'POWER INTO',"
        "'INELASTIC E-MOLECULE COLLISIONS = ',1PE10.3,A11,/,"
        "1X,'SOURCE DEPOSITION = 0.0',52X,'ELASTIC E-MOLECULE','HEATING=',1PE10.3,A11,/,"
        "53X,'D/DT(STORED ELECTRON ','KINETIC ENERGY) = E<U>DNE/DT = ',1PE10.3,A11",
        {s.inelasticPower, unit, s.elasticPower, unit, s.storagePower, unit});
    if (withElectrons)
        put(sink, "1X,'E-E POWER TRANSFER DISCREPANCY              = ',1PE10.3", {s.eePower});
    put(sink,
        "1X,' TOTAL ELECTRICAL=  0.0',33X,'TOTAL POWER INTO ',"
        "'COLLISIONS, HEATING, STORAGE = ',1PE10.3,A11",
        {total, unit});
}

void writeCasePages(const CasePageInput& in, RecordSink& sink) {
    // Any case that did not converge prints only the non-convergence page, whatever the print
    // flags say.
    if (!in.solution.converged) {
        writeNonConvergencePage(in.params, in.solution, sink);
        return;
    }
    const auto& flags = in.params.printFlags;
    // Only flags 1, 2 and 5 are read here, and each one independently adds its page.
    if (flags[1]) writePlasmaParameterPage(in, sink);
    if (flags[2]) writeDistributionTable(in, sink);
    if (flags[5]) writeKineticsPage(in, sink);
}

}  // namespace vorn::solver
