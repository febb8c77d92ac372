/*
 * Writes the run summary tables to a record sink. Tables 2 and 3 go through writeBlockedTable,
 * which pages rows by 21 and groups cases four to a column block, and it repeats the run heading,
 * the title and the gas line on every block. The field mode chooses the titles, column headings,
 * units and which CaseResults fields fill each column. writeSummaryTables is the entry point: it
 * prints nothing for a single case, gates tables 1 and 2 on print flag 8, and prints table 3 only
 * when there is at least one process.
 */
#include "solver/src/summary_tables.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "solver/src/cards.h"  // padded, padded8
#include "solver/src/gas_composition.h"
#include "solver/src/page_records.h"

namespace vorn::solver {

namespace {

using recordio::RecordSink;
using recordio::Value;

constexpr int kRowsPerPage = 21;
constexpr int kCasesPerGroup = 4;

using page_records::put;
using page_records::repeated;

// This is the rule used by table 1: one blank column, then 78 dashes.
const std::string kRule78 = "1X," + repeated('-', 78);

// A title is a format with its values.
struct Title {
    std::string format;
    std::vector<Value> values;
};

// The gas line is derived from the components each time, so it is right also
// when no case ran.
void writeGasLine(const RunParameters& params, const GasComposition& composition,
                  RecordSink& sink) {
    // With no listed component no gas line is written at all.
    const std::vector<int> listed = listedComponents(composition);
    const int n = static_cast<int>(listed.size());
    // A single component gets the "PURE" line with its name, the temperature and the pressure.
    if (n == 1) {
        put(sink, "17X,'PURE ',A8,'TMOL=',F5.0,'DEG K',' PTOT=',F7.2,' TORR '",
            {padded8(composition.name[listed[0]]), params.gasTemperature, params.gasPressure});
    } else if (n > 1) {
        // The name and fraction groups each repeat once for every component after the first; for
        // example, n = 3 gives 41 - 24 = 17 leading blanks and 2('/',A4) and 2('/',2PF5.2).
        const std::string repeat = std::to_string(n - 1);
        // The leading blank count is held to at least 1, so with six or more components the line
        // still opens with one space. In Fortran editing, 2P scales each fraction by 100, so 0.25
        // prints as 25.00.
        const std::string format = std::to_string(std::max(1, 41 - 8 * n)) + "X,A4," + repeat +
                                   "('/',A4),' = ',2PF5.2," + repeat +
                                   "('/',2PF5.2),/,20X,' TMOL =',F5.0,' DEG K  ','PTOT = ',"
                                   "F7.2,'TORR'";
        std::vector<Value> values;
        // The values must follow the format order: all names, then all fractions, then the
        // temperature and the pressure.
        for (int c : listed) values.emplace_back(padded8(composition.name[c]));
        for (int c : listed) values.emplace_back(composition.fraction[c]);
        values.emplace_back(params.gasTemperature);
        values.emplace_back(params.gasPressure);
        put(sink, format, values);
    }
}

// Heading lines 1 and 2: the Maxwellian line and the field type between empty lines.
void writeRunHeading(const RunParameters& params, RecordSink& sink) {
    // The Maxwellian line is written only for a negative maxIterations.
    if (params.maxIterations < 0)
        put(sink, "20X,'MAXWELLIAN VORN CALCULATIONS, Te =',F6.0,' K '",
            {params.startTemperatureAsRead});
    // Any other field mode adds no field-type line.
    switch (params.fieldMode) {
    case FieldMode::ReducedField: put(sink, "/,26X,'UNIFORM ELECTRIC FIELD',/"); break;
    case FieldMode::HighFrequency: put(sink, "/,25X,'HIGH FREQUENCY ELECTRIC FIELD',/"); break;
    case FieldMode::CrossedMagnetic: put(sink, "/,26X,'ELECTRIC FIELD + _|_ MAGNETIC',/"); break;
    default: break;
    }
}

void writeHeadingLines(const RunParameters& params, const GasComposition& composition,
                       const Title& title, RecordSink& sink) {
    writeRunHeading(params, sink);
    put(sink, title.format, title.values);
    writeGasLine(params, composition, sink);
}

// In high-frequency mode the column value is the amplitude of case k; in the other modes it is the
// E/N of the list. Both lists are indexed from 1.
double caseFieldValue(const RunParameters& params, int k) {
    return params.fieldMode == FieldMode::HighFrequency ? params.amplitudeList[k]
                                                        : params.fieldList[k];
}

// Tables 2 and 3: rows in pages of 21, cases in column groups of up to 4. A group
// of one case keeps a second value slot, so its heading stops before the unit
// line and its rows before their empty line.
void writeBlockedTable(const RunParameters& params, const GasComposition& composition,
                       const Title& title, int rowCount, int caseCount,
                       const std::vector<std::string>& labels, const std::string& firstValue,
                       const std::string& furtherValue,
                       const std::function<double(int row, int k)>& value, RecordSink& sink) {
    const bool perAmplitude = params.fieldMode == FieldMode::HighFrequency;
    // Rows are paged in blocks of 21; for example, 45 rows give pages 1-21, 22-42 and 43-45.
    for (int first = 1; first <= rowCount; first += kRowsPerPage) {
        const int last = std::min(rowCount, first + kRowsPerPage - 1);
        // Each page is split into groups of up to four cases; for example, 6 cases give groups 1-4
        // and 5-6.
        for (int g = 1; g <= caseCount; g += kCasesPerGroup) {
            const int gLast = std::min(caseCount, g + kCasesPerGroup - 1);
            // slots counts the further value fields: 3 for a group of four and 1 for a group of
            // two. A group of one also gets 1, which leaves one slot unfilled so that output stops
            // early, as described above.
            const std::string slots = std::to_string(std::max(gLast - g, 1));

            // Every block, not only the first page, repeats the full heading lines.
            writeHeadingLines(params, composition, title, sink);
            std::vector<Value> fields;
            for (int k = g; k <= gLast; ++k) fields.emplace_back(caseFieldValue(params, k));
            put(sink,
                std::string("/,6X,'REACTION',15X,") +
                    (perAmplitude ? "'  Eo   -->   '" : "'E/NTOT -->   '") + ",F7.2," + slots +
                    "(F10.2),/,26X," + (perAmplitude ? "'(    V/CM      )'" : "'(1.0E-16) V CM2)'"),
                fields);
            // The block rule is 76 dashes followed by an empty line.
            const std::string rule = "1X," + repeated('-', 76) + ",/";
            put(sink, rule);
            // Each row has a 32-character label, the first value with its own leading blanks, then
            // slots repeats of the further-value field.
            const std::string rowFormat =
                "2X,A32," + firstValue + "," + slots + "(" + furtherValue + "),/";
            for (int r = first; r <= last; ++r) {
                // labels is indexed by row number from 1; labels[0] is never read.
                std::vector<Value> row{labels[r]};
                for (int k = g; k <= gLast; ++k) row.emplace_back(value(r, k));
                put(sink, rowFormat, row);
            }
            put(sink, rule);
        }
    }
}

}  // namespace

void writePlasmaParameterSummary(const RunParameters& params, const GasComposition& composition,
                                 int caseCount, const CaseResults& results, RecordSink& sink) {
    put(sink, kRule78);
    writeRunHeading(params, sink);
    switch (params.fieldMode) {
    case FieldMode::ReducedField:
        put(sink, "14X,'SUMMARY OF PLASMA PARAMETERS AS A ','FUNCTION OF E/NTOT'");
        break;
    case FieldMode::HighFrequency:
        put(sink,
            "3X,'SUMMARY OF PLASMA PARAMETERS AS A ','FUNCTION OF Eo,  OMEGA = ',1PE10.3,"
            "' S-1'",
            {params.frequencyOmega});
        break;
    case FieldMode::CrossedMagnetic:
        put(sink,
            "4X,'SUMMARY OF PLASMA PARAMETERS AS A ','FUNCTION OF E/NTOT, H =',1PE10.3,"
            "' KGs'",
            {params.magneticField});
        break;
    default: break;
    }
    writeGasLine(params, composition, sink);

    // Both the heading and the row format are chosen by field mode; the default branch covers the
    // uniform field and any other mode.
    std::string heading;
    std::string row;
    switch (params.fieldMode) {
    case FieldMode::HighFrequency:
        heading =
            "4X,'  Eo  ',5X,'UBAR',3X,'      D',6X,'Jcon/(NE*E*Eo/1.42)',4X,"
            "'Jpol/(NE*E*Eo/1.42)',/,"
            "1X,'(   V/CM   )',2X,'(EV)',6X,'(CM2/S)',10X,'(CM2/V/S)',12X,'(CM2/V/S)'";
        row = "/,1X,1PE10.3,1X,F7.2,1PE14.2,3X,1PE15.2,6X,1PE15.2";
        break;
    case FieldMode::CrossedMagnetic:
        heading =
            "4X,'E/NTOT',5X,'UBAR',3X,'MU ||E _|_H',3X,'MU _|_E_|_H',3X,'D _|_E ||H',3X,"
            "'D _|_E _|_H',/,"
            "1X,'(E-16 V CM2)',2X,'(EV)',4X,'(CM2/V/S)',4X,'(CM2/V/S)',5X,'(CM2/S)',7X,"
            "'(CM2/S)'";
        row = "/,2X,F7.3,3X,F7.2,1X,1PE12.2,2X,1PE13.2,1PE13.2,1PE13.2";
        break;
    default:
        heading =
            "4X,'E/NTOT',5X,'UBAR',3X,'EK=D/MU',6X,'VD',10X,'MU',11X,'D',7X,'J/NE = E*VD',/,"
            "1X,'(E-16 V CM2)',2X,'(EV)',4X,'(EV)',6X,'(CM/S)',5X,'(CM2/V/S)',4X,'(CM2/S)',"
            "2X,'(AMP CM/ELECT)'";
        row = "/,2X,F7.3,3X,F7.2,1X,F7.2,1X,1PE12.2,1X,1PE12.2,1PE12.2,1PE12.2";
        break;
    }
    // The two heading lines go between an empty line and the 78-dash rule.
    put(sink, "/," + heading + ",/," + kRule78);
    for (int k = 1; k <= caseCount; ++k) {
        // Results are indexed by case number from 1 to caseCount.
        const CaseResults::Case& c = results[k];
        switch (params.fieldMode) {
        case FieldMode::HighFrequency:
            // The values follow the high-frequency heading: Eo, UBAR, D, then the two mobilities
            // under Jcon and Jpol.
            put(sink, row,
                {c.fieldValue, c.meanEnergy, c.secondDiffusionCoefficient, c.mobility,
                 c.secondMobility});
            break;
        case FieldMode::CrossedMagnetic:
            // The magnetic columns are E/N, UBAR, the two mobilities, then
            // secondDiffusionCoefficient under D _|_E ||H and diffusionCoefficient under D _|_E
            // _|_H.
            put(sink, row,
                {c.fieldValue, c.meanEnergy, c.mobility, c.secondMobility,
                 c.secondDiffusionCoefficient, c.diffusionCoefficient});
            break;
        default:
            // The uniform-field row also carries the characteristic energy, the drift velocity and
            // the current per electron.
            put(sink, row,
                {c.fieldValue, c.meanEnergy, c.characteristicEnergy, c.driftVelocity, c.mobility,
                 c.diffusionCoefficient, c.currentPerElectron});
            break;
        }
    }
    put(sink, kRule78);
}

void writePowerPartitionSummary(const RunParameters& params, const GasComposition& composition,
                                const ProcessTable& processes, int caseCount,
                                const CaseResults& results, RecordSink& sink) {
    const int p = processes.count;
    Title title;
    // All three modes share the first title line and add their own second line; only the
    // high-frequency and magnetic lines take a value.
    title.format = "22X,'SUMMARY OF FRACTIONAL POWER','PARTITION ','\"%\"',/,";
    switch (params.fieldMode) {
    case FieldMode::HighFrequency:
        title.format +=
            "2X,'FOR ALL ELECTRON COLLISION ','PROCESSES AS A FUNCTION OF Eo, OMEGA=',"
            "1PE9.2,' S-1'";
        title.values = {params.frequencyOmega};
        break;
    case FieldMode::CrossedMagnetic:
        title.format +=
            "2X,'FOR ALL ELECTRON COLLISION ','PROCESSES AS A FUNCTION OF E/NTOT  H =',"
            "1PE10.2,' KGs'";
        title.values = {params.magneticField};
        break;
    default:
        title.format += "10X,'FOR ALL ELECTRON COLLISION ','PROCESSES AS A FUNCTION OF E/NTOT'";
        break;
    }
    // Rows P + 1..P + 3: elastic share, share sum, energy range. Sized for every
    // row, so a full process table needs no room beyond its own.
    std::vector<std::string> labels(p + 4);
    // The label of row p + 1, the elastic share, comes from the process table's entry p + 1 and
    // not from a fixed text.
    for (int r = 1; r <= p + 1; ++r) labels[r] = padded(processes.name[r], 32);
    labels[p + 2] = padded("BALANCE ACCURACY", 32);
    labels[p + 3] = padded("EMAX, EV", 32);
    // Each case supplies p + 3 partition values, printed with F8.3 after eight blanks for the
    // first case and F10.3 for the others.
    writeBlockedTable(
        params, composition, title, p + 3, caseCount, labels, "8X,F8.3", "F10.3",
        [&](int r, int k) { return results[k].powerPartition[r]; }, sink);
}

void writeRateConstantSummary(const RunParameters& params, const GasComposition& composition,
                              const ProcessTable& processes, int caseCount,
                              const CaseResults& results, RecordSink& sink) {
    const int p = processes.count;
    Title title;
    switch (params.fieldMode) {
    case FieldMode::HighFrequency:
        title.format =
            "22X,'SUMMARY OF RATE CONSTANTS ','\"cm3/s\"','PARTITION',/,"
            "2X,'FOR ALL INELASTIC COLLISION ','PROCESSES AS A FUNCTION OF Eo, OMEGA=',"
            "1PE9.2,' S-1'";
        title.values = {params.frequencyOmega};
        break;
    case FieldMode::CrossedMagnetic:
        title.format =
            "22X,'SUMMARY OF RATE CONSTANTS ','\"cm3/s\"','PARTITION',/,"
            "2X,'FOR ALL INELASTIC COLLISION ','PROCESSES AS A FUNCTION OF E/NTOT  H =',"
            "1PE10.2,' KGs'";
        title.values = {params.magneticField};
        break;
    default:
        title.format =
            "22X,'SUMMARY OF RATE CONSTANTS ','\"cm3/s\"',/,"
            "10X,'FOR ALL INELASTIC COLLISION ','PROCESSES AS A FUNCTION OF E/NTOT'";
        break;
    }
    // The rate table has only the p process rows, with labels indexed from 1.
    std::vector<std::string> labels(p + 1);
    for (int r = 1; r <= p; ++r) labels[r] = padded(processes.name[r], 32);
    // The forward rate constants are printed in E10.3, the first case after five blanks.
    writeBlockedTable(
        params, composition, title, p, caseCount, labels, "5X,E10.3", "E10.3",
        [&](int r, int k) { return results[k].forwardRate[r]; }, sink);
}

void writeSummaryTables(const RunParameters& params, const GasComposition& composition,
                        const ProcessTable& processes, int caseCount, const CaseResults& results,
                        RecordSink& sink) {
    // A run with exactly one case gets no summary at all.
    if (caseCount == 1) return;
    // Tables 1 and 2 depend on print flag 8; table 3 needs only one process or more.
    if (params.printFlags[8]) {
        writePlasmaParameterSummary(params, composition, caseCount, results, sink);
        writePowerPartitionSummary(params, composition, processes, caseCount, results, sink);
    }
    if (processes.count >= 1)
        writeRateConstantSummary(params, composition, processes, caseCount, results, sink);
}

}  // namespace vorn::solver
