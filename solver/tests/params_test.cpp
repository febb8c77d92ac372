// Run parameters: reading, the list of cases, clamps and derived values.
#include "solver/src/params.h"

#include <gtest/gtest.h>

#include <sstream>

#include "common/param_file.h"

using namespace vorn::solver;

namespace {

// The parameter file as the set-up program writes it, one value per line.
struct ParamFile {
    // Written as a bare integer. ReadsEveryItem reads 0 back as the reduced-field mode, the
    // high-frequency tests use 1, and RejectedFiles shows that 3 makes the reader throw.
    int fieldMode = 0;
    double frequency = 1000.0, magnetic = 0.0;
    // Field values, amplitudes and energy ranges. list() pads each one with zeros up to
    // kMaxFieldValues records, and a zero field value ends the list of cases. Field values are in
    // Td and read back into fieldListTd unchanged, while fieldList gets a tenth of them: 10 Td
    // becomes 1.0.
    std::vector<double> en{10.0}, eo{10.0}, er{10.0};
    double pressure = 760.0, temperature = 273.0, electrons = 0.0, startTe = 10000.0,
           accuracy = 0.001;
    // Kept as text so a test can write a malformed record, such as "2000.0" where an integer
    // belongs or "5OO" with letters in place of zeros.
    std::string mesh = "2000", maxIter = "500";
    // The graph name is written with three trailing blanks (see unit()), so the reader's trimming
    // gets exercised.
    std::string graph = "/tmp/out/Tmp.gdt", listing = "/tmp/out/Tmp.lst";
    int outputMode = 0;

    // Builds an in-memory "Param.tmp" whose records follow the order the reader expects. The
    // reader takes each item by its position, so moving a write shifts every later item, along
    // with the record numbers in RejectedFiles' messages.
    vorn::recordio::RecordUnit unit() const {
        vorn::recordio::RecordUnit u("Param.tmp");
        auto real = [&](double v) {
            std::ostringstream s;
            // showpoint keeps the decimal point, so a whole value such as 1000 is written as
            // "1000.00" rather than as a bare digit string.
            s << std::showpoint << v;
            u.write(s.str());
        };
        auto list = [&](const std::vector<double>& values) {
            // Absent entries are written as 0.0, so each list always takes exactly kMaxFieldValues
            // records.
            for (int i = 0; i < kMaxFieldValues; ++i)
                real(i < int(values.size()) ? values[i] : 0.0);
        };
        u.write("ZOLBEX PARAMETER FILE");
        u.write(std::to_string(fieldMode));
        real(frequency);
        real(magnetic);
        list(en);
        list(eo);
        real(pressure);
        real(temperature);
        real(electrons);
        list(er);
        real(startTe);
        real(accuracy);
        u.write(mesh);
        // This record and the next are fixed values that no test varies. They sit between the mesh
        // record (73) and the iteration limit (76), which RejectedFiles relies on.
        u.write("0");
        u.write("0.001");
        u.write(maxIter);
        u.write(graph + "   ");
        u.write(listing);
        u.write(std::to_string(outputMode));
        // Rewinds so that reading starts at the header record and not after the last write.
        u.rewind();
        return u;
    }

    // Runs the three stages in the order a run needs: reading, compaction and sorting of the case
    // list, then the derived values. Tests that only check reading call readRunParameters
    // directly.
    RunParameters read() const {
        vorn::recordio::RecordUnit u = unit();
        RunParameters p;
        readRunParameters(u, p);
        compactAndSortFieldList(p);
        deriveRunValues(p);
        return p;
    }
};

}  // namespace

TEST(RunParametersTest, ReadsEveryItem) {
    ParamFile f;
    f.en = {10.0, 20.0};
    f.er = {5.0, 6.0};
    f.electrons = 1e9;
    RunParameters p = f.read();
    EXPECT_EQ(vorn::FieldMode::ReducedField, p.fieldMode);
    // The frequency of 1000 is read, yet omega stays 0 in the reduced-field mode.
    EXPECT_EQ(0.0, p.frequencyOmega);
    EXPECT_EQ(1.0, p.fieldList[1]);  // Td to 1e-16 V cm2
    EXPECT_EQ(2.0, p.fieldList[2]);
    EXPECT_EQ(10.0, p.fieldListTd[1]);
    EXPECT_EQ(760.0, p.gasPressure);
    EXPECT_EQ(273.0, p.gasTemperature);
    EXPECT_EQ(1e9, p.electronDensity);
    EXPECT_EQ(10000.0, p.startTemperature);
    // The start energy is Te times the Boltzmann constant in eV/K: 10000 K gives about 0.861 eV.
    EXPECT_EQ(10000.0 * 8.614231822439214e-05, p.startEnergy);
    EXPECT_EQ(0.001, p.accuracy);
    EXPECT_EQ(2000, p.meshIntervals);
    // Points are intervals plus one: 2000 + 1 = 2001.
    EXPECT_EQ(2001, p.meshPoints);
    EXPECT_EQ(500, p.maxIterations);
    EXPECT_EQ("/tmp/out/Tmp.gdt", p.graphFileName);  // trailing blanks are not part of it
    EXPECT_EQ("/tmp/out/Tmp.lst", p.listingFileName);
    EXPECT_EQ(0, p.outputMode);
    // With output mode 0 and two cases, print flag 1 is off while flag 8 is on.
    EXPECT_FALSE(p.printFlags[1]);
    EXPECT_TRUE(p.printFlags[8]);
    // Two cases, because both entries have a positive field value and a positive energy range.
    EXPECT_EQ(2, caseCount(p));
}

// A file laid out by the line map, each line holding a value of its own (line n
// holds n, or n + 0.5 where a real is read): every item is taken from its line.
TEST(RunParametersTest, ReadsEachItemFromTheLineTheMapGivesIt) {
    namespace pf = vorn::param_file;
    // Built from the param_file line map rather than from ParamFile, so any disagreement between
    // the map and the reader shows up here.
    std::string text;
    for (int line = 1; line <= pf::kLineCount; ++line) {
        if (line == pf::kHeaderLine) {
            text += std::string(pf::kHeader);
        } else if (line == pf::kGraphFileNameLine || line == pf::kListingFileNameLine) {
            text += std::to_string(line) + ".out";
        } else if (line == pf::kOutputModeLine || pf::isIntegerLine(line)) {
            // Integer items are written without a point, so a real-only format cannot mask a
            // misread line.
            text += std::to_string(line);  // the field mode reads 2, a mode the run takes
        } else {
            text += std::to_string(line) + ".5";
        }
        // CRLF line ends; the reader is expected to take them.
        text += "\r\n";
    }
    vorn::recordio::RecordUnit unit = vorn::recordio::RecordUnit::fromText("Param.tmp", text);
    RunParameters p;
    // Reads only, without compaction or derivation, so every list entry keeps the line it came
    // from.
    readRunParameters(unit, p);
    auto real = [](int line) { return line + 0.5; };
    EXPECT_EQ(pf::kFieldModeLine, vorn::fieldModeNumber(p.fieldMode));
    EXPECT_EQ(real(pf::kFrequencyLine), p.frequencyOmega);
    EXPECT_EQ(real(pf::kMagneticFieldLine), p.magneticField);
    // Lists are 1-based, so entry i sits on the list's first line plus i - 1.
    for (int i = 1; i <= kMaxFieldValues; ++i) {
        EXPECT_EQ(real(pf::kFirstFieldValueLine + i - 1), p.fieldList[i]);
        EXPECT_EQ(real(pf::kFirstAmplitudeLine + i - 1), p.amplitudeList[i]);
        EXPECT_EQ(real(pf::kFirstEnergyRangeLine + i - 1), p.energyRangeList[i]);
    }
    EXPECT_EQ(real(pf::kPressureLine), p.gasPressure);
    EXPECT_EQ(real(pf::kGasTemperatureLine), p.gasTemperature);
    EXPECT_EQ(real(pf::kElectronDensityLine), p.electronDensity);
    EXPECT_EQ(real(pf::kStartTemperatureLine), p.startTemperatureAsRead);
    EXPECT_EQ(real(pf::kAccuracyLine), p.accuracy);
    EXPECT_EQ(pf::kMeshIntervalsLine, p.meshIntervals);
    EXPECT_EQ(pf::kMaxIterationsLine, p.maxIterations);
    EXPECT_EQ(std::to_string(pf::kGraphFileNameLine) + ".out", p.graphFileName);
    EXPECT_EQ("Param.tmp, line " + std::to_string(pf::kGraphFileNameLine), p.graphFileNameWhere);
    EXPECT_EQ(std::to_string(pf::kListingFileNameLine) + ".out", p.listingFileName);
    EXPECT_EQ("Param.tmp, line " + std::to_string(pf::kListingFileNameLine),
              p.listingFileNameWhere);
    EXPECT_EQ(pf::kOutputModeLine, p.outputMode);
}

TEST(RunParametersTest, FieldListCompactionAndSort) {
    struct Row {
        std::vector<double> en, er;
        std::vector<double> expectedEn, expectedEr;
        int cases;
    };
    // Row 1 traced: the field values {30, 10, 20} are sorted ascending and their ranges {5, 6, 7}
    // move with them, giving {10, 20, 30} with {6, 7, 5} and three cases. In row 4, 15 has no
    // positive range, so it is dropped and 20 moves up behind 10.
    const Row rows[] = {
        {{30, 10, 20}, {5, 6, 7}, {10, 20, 30}, {6, 7, 5}, 3},
        {{10, 0, 20}, {5, 0, 7}, {10, 20, 0}, {5, 7, 0}, 2},
        {{10, 0, 20}, {5, 6, 7}, {10, 0, 20}, {5, 6, 7}, 1},    // the zero entry ends the list
        {{10, 15, 20}, {5, 0, 7}, {10, 20, 0}, {5, 7, 0}, 2},   // 15 is lost to the gap
        {{20, -5, 10}, {5, 6, 7}, {20, -5, 10}, {5, 6, 7}, 3},  // a negative blocks the sort
        // A field value without a positive energy range is skipped; the others run.
        {{10, 20}, {5, 0}, {10, 0}, {5, 0}, 1},
        {{20, 10}, {15, 0}, {20, 0}, {15, 0}, 1},  // would sort first and end the list
        {{10, 30, 20}, {5, 25, 0}, {10, 30, 0}, {5, 25, 0}, 2},
        {{10, 40, 30}, {5, 0, 25}, {10, 30, 0}, {5, 25, 0}, 2},
        {{10, 15, 20}, {5, -3, 7}, {10, 20, 0}, {5, 7, 0}, 2},  // a negative range as well
        {{0, 15, 20}, {5, 6, 7}, {0, 15, 20}, {5, 6, 7}, 0},    // a zero field value still ends it
    };
    for (const Row& r : rows) {
        ParamFile f;
        f.en = r.en;
        f.er = r.er;
        // read() runs the compaction, so these are values after sorting.
        RunParameters p = f.read();
        for (std::size_t i = 0; i < r.expectedEn.size(); ++i) {
            // The lists are 1-based, hence i + 1.
            EXPECT_EQ(r.expectedEn[i], p.fieldListTd[i + 1]) << "entry " << i + 1;
            EXPECT_EQ(r.expectedEr[i], p.energyRangeList[i + 1]) << "entry " << i + 1;
        }
        EXPECT_EQ(r.cases, caseCount(p));
    }
}

// In mode 1 the amplitudes are sorted instead: {300, 100, 200} with ranges {5, 6, 7} become {100,
// 200, 300} with {6, 7, 5}.
TEST(RunParametersTest, HighFrequencySortsAmplitudes) {
    ParamFile f;
    f.fieldMode = 1;
    f.frequency = 100.0;
    f.en = {7.0, 8.0};
    f.eo = {300.0, 100.0, 200.0};
    f.er = {5.0, 6.0, 7.0};
    RunParameters p = f.read();
    EXPECT_EQ(100.0, p.amplitudeList[1]);
    EXPECT_EQ(300.0, p.amplitudeList[3]);
    EXPECT_EQ(6.0, p.energyRangeList[1]);
    EXPECT_EQ(0.7, p.fieldList[1]);  // E/N itself is not sorted in this mode
    // Omega is the frequency times 1e6 times the constant factor shown.
    EXPECT_EQ(100.0 * 1e6 * 6.28000020980835, p.frequencyOmega);
    // Three cases remain, so output mode 0 stands.
    EXPECT_EQ(0, p.outputMode);
}

// The amplitude 100 has range 0 and is skipped. That leaves one case, which switches the output
// mode to 1.
TEST(RunParametersTest, HighFrequencySkipsAnAmplitudeWithoutEnergyRange) {
    ParamFile f;
    f.fieldMode = 1;
    f.eo = {300.0, 100.0};
    f.er = {5.0, 0.0};
    RunParameters p = f.read();
    EXPECT_EQ(300.0, p.amplitudeList[1]);
    EXPECT_EQ(5.0, p.energyRangeList[1]);
    EXPECT_EQ(0.0, p.amplitudeList[2]);
    EXPECT_EQ(1, p.outputMode);  // one case left: the full listing
}

// A pressure of 0 is raised to 1, and a negative gas temperature or a zero start temperature
// becomes 300 while the raw start value stays in startTemperatureAsRead. A mesh of 50000 intervals
// is cut to 20000. In mode 2, omega comes from the magnetic field, not from the frequency.
TEST(RunParametersTest, ClampsAndSwitches) {
    ParamFile f;
    f.fieldMode = 2;
    f.magnetic = 1.0;
    f.pressure = 0.0;
    f.temperature = -5.0;
    f.startTe = 0.0;
    f.mesh = "50000";
    f.outputMode = 0;
    RunParameters p = f.read();
    EXPECT_EQ(17589999616.0, p.frequencyOmega);
    EXPECT_EQ(1.0, p.gasPressure);
    EXPECT_EQ(300.0, p.gasTemperature);
    EXPECT_EQ(300.0, p.startTemperature);
    EXPECT_EQ(0.0, p.startTemperatureAsRead);
    EXPECT_EQ(20000, p.meshIntervals);
    EXPECT_EQ(20001, p.meshPoints);
    // A single field value forces the full listing.
    EXPECT_EQ(1, p.outputMode);
    EXPECT_TRUE(p.printFlags[1] && p.printFlags[2] && p.printFlags[5] && p.printFlags[8]);
}

// Only readRunParameters is called, so each rejection comes from reading alone. A zero pressure is
// clamped (see ClampsAndSwitches), but a negative one is refused with its record number.
TEST(RunParametersTest, RejectedFiles) {
    struct Row {
        const char* what;
        std::function<void(ParamFile&)> change;
        const char* message;
    };
    const Row rows[] = {
        {"real for an integer", [](ParamFile& f) { f.mesh = "2000.0"; }, "Param.tmp, record 73"},
        {"bad number", [](ParamFile& f) { f.maxIter = "5OO"; }, "Param.tmp, record 76"},
        {"field mode 3", [](ParamFile& f) { f.fieldMode = 3; }, "field mode 3"},
        {"one interval", [](ParamFile& f) { f.mesh = "1"; }, "at least 2"},
        {"negative pressure", [](ParamFile& f) { f.pressure = -760.0; },
         "Param.tmp, record 47: the gas pressure -760 Torr is negative"},
    };
    for (const Row& r : rows) {
        ParamFile f;
        r.change(f);
        vorn::recordio::RecordUnit u = f.unit();
        RunParameters p;
        try {
            readRunParameters(u, p);
            // Reaching this line means nothing was thrown.
            ADD_FAILURE() << r.what << ": accepted";
        } catch (const vorn::recordio::IoError& e) {
            // The message only has to contain the expected text.
            EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos)
                << r.what << ": " << e.what();
        }
    }
}

// Drops only the last record, the output mode, so the reader runs out of input on the final item.
TEST(RunParametersTest, FileEndingEarlyIsAFailure) {
    vorn::recordio::RecordUnit u = ParamFile{}.unit();
    std::vector<std::string> lines = u.records();
    vorn::recordio::RecordUnit cut("Param.tmp");
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) cut.write(lines[i]);  // no output mode
    cut.rewind();
    RunParameters p;
    EXPECT_THROW(readRunParameters(cut, p), vorn::recordio::IoError);
}
