/*
 * Tests for SetupStore, which saves a CalculationModel to an SQLite file and loads it back into a
 * model. Each test builds a model with sample() and saves it through SetupStore. It then either
 * counts table rows straight from the file with countRecords, or alters the rows with execSql,
 * before loading into another model and comparing fields. The cases cover a full round trip,
 * shrinking and growing the gas count, clamping of out-of-range counts and missing records, an
 * absent file, a save that fails partway, and a store path that cannot be opened.
 */
#include "setup/core/setup_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "setup/core/mixture_page.h"
#include "setup/tests/test_support.h"

namespace vorn::setup {
namespace {

using test::TempDir;

// A model with `gases` gases: gas g has g+1 reactions and two species.
CalculationModel sample(int gases) {
    CalculationModel model = CalculationModel::atStartUp("/start");
    model.resetParametersToDefaults();
    model.GasCount = gases;
    for (int g = 0; g < gases; ++g) {
        std::string n = std::to_string(g);
        model.GasFileNames[g] = "F" + n;
        model.GasDisplayNames[g] = "Gas " + n;
        // Gas g gets g+1 reactions, so sample(5) stores 1+2+3+4+5 = 15 reaction records and 10
        // species records, and sample(3) stores 6 and 6.
        model.ReactionCount[g] = g + 1;
        for (int k = 0; k <= g; ++k) {
            model.ReactionTexts[g].push_back("G" + n + " + E(-) ^ reaction " + std::to_string(k));
            // Even-numbered reactions are selected: gas 0's single reaction is selected, and gas
            // 1's two come out as {selected, unselected}.
            model.ReactionSelected[g].push_back(k % 2 == 0);
        }
        model.SpeciesCount[g] = 2;
        // Names keep their trailing blanks. Every gas has a second species with the same name,
        // "SHARED  ", which lets the summary check show that equal names stay separate rows.
        model.SpeciesNames[g] = {"S" + n + "      ", "SHARED  "};
        // First amounts are 0.25, 0.5 and 0.75 for gases 0 to 2. The shared species is 0.0 in gas
        // 0 and 1.5 elsewhere, so gas 0's zero amount can be seen to drop out of the summary.
        model.SpeciesAmounts[g] = {0.25 * (g + 1), g == 0 ? 0.0 : 1.5};
    }
    // With no gases there is nothing to select, so the selection is -1.
    model.SelectedGas = gases > 0 ? 0 : -1;
    return model;
}

// Counts a table's rows straight from the file, outside SetupStore, so tests can see how many
// records a save left. The table name is double-quoted as an SQL identifier.
long long countRecords(const std::string& path, const std::string& table) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, ("SELECT COUNT(*) FROM \"" + table + "\"").c_str(), -1, &stmt, nullptr);
    sqlite3_step(stmt);
    long long count = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return count;
}

void execSql(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    // A failing ASSERT here returns only from this helper and prints the statement that failed.
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr)) << sql;
    sqlite3_close(db);
}

TEST(SetupStoreTest, RoundTripRestoresTheWholeSetUp) {
    TempDir dir;
    std::string path = dir.path() + "/" + kStoreFileName;
    CalculationModel saved = sample(3);
    saved.GasChecked = {true, false, true};
    saved.ReactionTexts[2][0] =
        std::string(53, 'x');  // longer than the original 50-character field
    saved.EN[20] = 123.4567;
    saved.Er[20] = 30;
    saved.Eo[5] = 2.5e6;
    saved.Freq = 2450;
    saved.Magn = 0.5;
    saved.GasTemperature = 300;
    saved.GasPressure = 1.5;
    saved.ElectronConc = 1e8;
    saved.StartTe = 5000;
    saved.Accuracy = 0.0001;
    saved.GridSize = 2500.7;
    saved.MaxIter = 0.5;
    saved.FieldMode = FieldMode::CrossedMagnetic;
    saved.Maxwellian = true;
    saved.OutputMode = 1;
    saved.OutName = "case7";
    saved.OutputDir = "/data/runs";
    SetupStore(path).save(saved);

    // The target starts from a different start-up folder and data-bank folder, so the test can
    // show which fields a load overwrites and which it leaves alone.
    CalculationModel loaded = CalculationModel::atStartUp("/elsewhere");
    loaded.DataBankDir = "/bank/";
    SetupStore(path).load(loaded, '.');
    EXPECT_EQ(3, loaded.GasCount);
    for (int g = 0; g < 3; ++g) {
        EXPECT_EQ(saved.GasFileNames[g], loaded.GasFileNames[g]);
        EXPECT_EQ(saved.GasDisplayNames[g], loaded.GasDisplayNames[g]);
        EXPECT_EQ(saved.GasChecked[g], loaded.GasChecked[g]);
        EXPECT_EQ(saved.ReactionCount[g], loaded.ReactionCount[g]);
        EXPECT_EQ(saved.ReactionTexts[g], loaded.ReactionTexts[g]);
        EXPECT_EQ(saved.SpeciesNames[g], loaded.SpeciesNames[g]);
        EXPECT_EQ(saved.SpeciesAmounts[g], loaded.SpeciesAmounts[g]);
    }
    EXPECT_EQ(saved.ReactionSelected[0], loaded.ReactionSelected[0]);
    // A reaction of an unchecked gas comes back unselected.
    EXPECT_EQ((std::vector<std::uint8_t>{0, 0}), loaded.ReactionSelected[1]);
    EXPECT_EQ(saved.EN, loaded.EN);
    EXPECT_EQ(saved.Er, loaded.Er);
    EXPECT_EQ(saved.Eo, loaded.Eo);
    EXPECT_EQ(2450, loaded.Freq);
    EXPECT_EQ(0.5, loaded.Magn);
    EXPECT_EQ(300, loaded.GasTemperature);
    EXPECT_EQ(1.5, loaded.GasPressure);
    EXPECT_EQ(1e8, loaded.ElectronConc);
    EXPECT_EQ(5000, loaded.StartTe);
    EXPECT_EQ(0.0001, loaded.Accuracy);
    EXPECT_EQ(2500.7, loaded.GridSize);
    EXPECT_EQ(0.5, loaded.MaxIter);
    EXPECT_EQ(FieldMode::CrossedMagnetic, loaded.FieldMode);
    EXPECT_TRUE(loaded.Maxwellian);
    EXPECT_EQ(1, loaded.OutputMode);
    EXPECT_EQ("case7", loaded.OutName);
    EXPECT_EQ("case7", loaded.OutNameText);
    // The output name also fills OutNameText and sets OutNameIndex to -2.
    EXPECT_EQ(-2, loaded.OutNameIndex);
    EXPECT_EQ("/data/runs", loaded.OutputDir);
    EXPECT_EQ(0, loaded.SelectedGas);
    // Not part of the store.
    EXPECT_EQ("/bank/", loaded.DataBankDir);
    EXPECT_FALSE(loaded.DataBankLoaded);
    // Summary: checked gases' non-zero amounts, one row each even for equal names.
    std::vector<std::pair<std::string, std::string>> rows;
    for (const SummaryRow& row : loaded.Summary.rows()) rows.emplace_back(row.name, row.text);
    // Gas 0 gives S0 0.25, and its SHARED amount of 0.0 is dropped. Gas 1 is unchecked. Gas 2
    // gives S2 0.75 and SHARED 1.5, in that order.
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{
                  {"S0      ", "0.25"}, {"S2      ", "0.75"}, {"SHARED  ", "1.5"}}),
              rows);
}

TEST(SetupStoreTest, ThreeOverFiveAndFiveOverThree) {
    TempDir dir;
    std::string path = dir.path() + "/" + kStoreFileName;
    SetupStore store(path);
    store.save(sample(5));
    // Five gases give 5 gas records, 15 reaction records and 10 species records.
    EXPECT_EQ(5, countRecords(path, "CheckListBox1"));
    EXPECT_EQ(15, countRecords(path, "CheckListBox2"));
    EXPECT_EQ(10, countRecords(path, "StringGrid1"));
    store.save(sample(3));
    // Saving fewer gases removes the surplus records instead of leaving the old ones behind.
    EXPECT_EQ(3, countRecords(path, "CheckListBox1"));
    EXPECT_EQ(6, countRecords(path, "CheckListBox2"));
    EXPECT_EQ(6, countRecords(path, "StringGrid1"));
    // StringGrid5 keeps 21 records whatever the gas count, and the two Parameters tables hold a
    // single record each.
    EXPECT_EQ(21, countRecords(path, "StringGrid5"));
    EXPECT_EQ(1, countRecords(path, "Parameters1"));
    EXPECT_EQ(1, countRecords(path, "Parameters2"));
    CalculationModel loaded;
    store.load(loaded, '.');
    EXPECT_EQ(3, loaded.GasCount);
    EXPECT_EQ("Gas 2", loaded.GasDisplayNames[2]);
    // Slot 3 reads as empty after loading the three-gas save, even though the model earlier held
    // nothing there.
    EXPECT_EQ("", loaded.GasDisplayNames[3]);
    EXPECT_EQ(0, loaded.ReactionCount[3]);
    store.save(sample(5));
    EXPECT_EQ(5, countRecords(path, "CheckListBox1"));
    store.load(loaded, '.');
    EXPECT_EQ(5, loaded.GasCount);
    EXPECT_EQ(5, loaded.ReactionCount[4]);
    EXPECT_EQ("G4 + E(-) ^ reaction 4", loaded.ReactionTexts[4][4]);
}

TEST(SetupStoreTest, MissingRecordsReadAsEmptyAndCountsAreClamped) {
    TempDir dir;
    std::string path = dir.path() + "/" + kStoreFileName;
    SetupStore store(path);
    store.save(sample(2));
    execSql(path,
            "UPDATE Parameters1 SET NumGases = 500;"
            "UPDATE CheckListBox1 SET NumReac1 = -4 WHERE ord = 0;"
            "UPDATE CheckListBox1 SET NumReac2 = 1000 WHERE ord = 1;"
            "DELETE FROM StringGrid1 WHERE ord > 1;"
            "DELETE FROM StringGrid5 WHERE ord > 2;");
    CalculationModel loaded;
    store.load(loaded, '.');
    // 500 stored gases are clamped to 100.
    EXPECT_EQ(100, loaded.GasCount);
    // A negative reaction count is raised to 0.
    EXPECT_EQ(0, loaded.ReactionCount[0]);
    // The NumReac2 column of gas 1 feeds SpeciesCount, and 1000 is clamped to 100. The species
    // lists are then padded to 100 entries with empty names and 0.0 amounts, because their records
    // were deleted.
    EXPECT_EQ(100, loaded.SpeciesCount[1]);
    EXPECT_EQ(100u, loaded.SpeciesAmounts[1].size());
    EXPECT_EQ("", loaded.SpeciesNames[1][0]);
    EXPECT_EQ(0.0, loaded.SpeciesAmounts[1][99]);
    // Slots past the two stored gas records read as empty, even though GasCount says 100.
    EXPECT_EQ("", loaded.GasDisplayNames[50]);  // only two gas records
    EXPECT_EQ(0, loaded.SpeciesCount[50]);
    // A deleted StringGrid5 row reads as 0.0.
    EXPECT_EQ(0.0, loaded.EN[5]);
}

TEST(SetupStoreTest, EmptyDatabaseLoadsAnEmptySetUp) {
    TempDir dir;
    CalculationModel loaded = sample(2);
    // No store file exists yet. The load still replaces everything sample(2) put in the model.
    SetupStore(dir.path() + "/" + kStoreFileName).load(loaded, '.');
    EXPECT_EQ(0, loaded.GasCount);
    EXPECT_EQ(-1, loaded.SelectedGas);
    EXPECT_TRUE(loaded.Summary.isEmpty());
    EXPECT_EQ(0.0, loaded.GasTemperature);
}

TEST(SetupStoreTest, FailedSaveLeavesThePreviousSetUpWhole) {
    TempDir dir;
    std::string path = dir.path() + "/" + kStoreFileName;
    SetupStore store(path);
    store.save(sample(3));
    // A trigger makes the write of the fifth table fail halfway through Save.
    execSql(path,
            "CREATE TRIGGER refuse BEFORE INSERT ON StringGrid5 "
            "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The failed save throws StoreError and leaves 3, 6 and 21 records, exactly what the three-gas
    // save wrote. The tables written before the failing one are rolled back too.
    EXPECT_THROW(store.save(sample(5)), StoreError);
    EXPECT_EQ(3, countRecords(path, "CheckListBox1"));
    EXPECT_EQ(6, countRecords(path, "CheckListBox2"));
    EXPECT_EQ(21, countRecords(path, "StringGrid5"));
    CalculationModel loaded;
    store.load(loaded, '.');
    EXPECT_EQ(3, loaded.GasCount);
}

TEST(SetupStoreTest, UnopenableDatabaseThrowsAndLeavesTheModel) {
    TempDir dir;
    // A directory at the store path makes opening the database fail.
    std::filesystem::create_directory(dir.path() + "/" + kStoreFileName);
    SetupStore store(dir.path() + "/" + kStoreFileName);
    CalculationModel model = sample(2);
    EXPECT_THROW(store.save(model), StoreError);
    EXPECT_THROW(store.load(model, '.'), StoreError);
    // Neither failed call touched the model.
    EXPECT_EQ(2, model.GasCount);
}

}  // namespace
}  // namespace vorn::setup
