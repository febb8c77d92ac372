/*
 * Tests the parameter grids: the mixture grid (gas temperature, pressure, electron concentration),
 * the field box and variant grid whose meaning follows the field mode, and the program grid with
 * its solver limits. Each grid has a typing check that returns an optional message. Each also has
 * a commit that either stores the value or returns cell text to put back, plus an optional message
 * and the messageFirst flag. Commit tables start every row from a fresh default model and compare
 * the model member picked by the row index. The trigger (Mouse, Key, Exit) changes only whether a
 * message appears and how messageFirst is set.
 */
#include "setup/core/parameter_rules.h"

#include <gtest/gtest.h>

#include "common/limits.h"

namespace vorn::setup {
namespace {

// Gives the defaults the tables fall back to: 273, 760 and 0 in the mixture grid, and 10000,
// 0.001, 2000 and 500 in the program grid.
CalculationModel defaults() {
    CalculationModel model;
    model.resetParametersToDefaults();
    return model;
}

// Expected outcome of one commit; nullptr = none.
struct Expect {
    // Text the commit must put back in the cell. nullptr means the commit must leave the cell text
    // absent.
    const char* cell;
    const char* message;
    // Compared only when a message is expected.
    bool messageFirst;
};

// One commit of a grid row: the typed text, and the value stored afterwards.
struct CommitRow {
    // Grid row; it also picks which model member is compared afterwards.
    int row;
    const char* text;
    CommitTrigger trigger;
    // What the member must hold after the commit. For a rejected commit this is the default again.
    double stored;
    Expect expect;
};

void expectResult(const Expect& expect, const CommitResult& result, const std::string& what) {
    if (expect.cell == nullptr) {
        EXPECT_FALSE(result.cellText.has_value()) << what;
    } else {
        EXPECT_EQ(expect.cell, result.cellText.value_or("<none>")) << what;
    }
    if (expect.message == nullptr) {
        EXPECT_FALSE(result.message.has_value()) << what;
    } else {
        EXPECT_EQ(expect.message, result.message.value_or("<none>")) << what;
        EXPECT_EQ(expect.messageFirst, result.messageFirst) << what;
    }
}

// The same check for typing results; an unexpected message is printed after the label.
void expectTyping(const std::optional<std::string>& message, const char* expected,
                  const std::string& what) {
    if (expected == nullptr) {
        EXPECT_FALSE(message.has_value()) << what << ": " << message.value_or("");
    } else {
        EXPECT_EQ(expected, message.value_or("<none>")) << what;
    }
}

// While typing, a lone "-" is flagged but "-5" is not, because sign rules wait for the commit.
// Temperature and pressure must be positive, so 0 and -1 restore 273 or 760 with a message.
// Electron concentration accepts 0 and rejects only negatives. Text that is not a number, or empty
// text, restores the default with no message. Exit sets messageFirst for the same rejection that
// Mouse and Key leave false, and a valid 1.5 on Exit is stored as usual.
TEST(MixtureGrid, TypingAndCommits) {
    expectTyping(checkMixtureTyping("-", '.'), "This value must be float", "-");
    expectTyping(checkMixtureTyping("-5", '.'), nullptr, "-5");
    expectTyping(checkMixtureTyping("", '.'), nullptr, "empty");
    expectTyping(checkMixtureTyping("1,5", '.'), "This value must be float", "1,5");

    CommitRow rows[] = {
        {0, "300", CommitTrigger::Mouse, 300, {nullptr, nullptr, false}},
        {0, "3e2", CommitTrigger::Key, 300, {nullptr, nullptr, false}},
        {0,
         "0",
         CommitTrigger::Mouse,
         273,
         {"273", "Gas Temperature value must be positive", false}},
        {0,
         "-1",
         CommitTrigger::Key,
         273,
         {"273", "Gas Temperature value must be positive", false}},
        {0, "0", CommitTrigger::Exit, 273, {"273", "Gas Temperature value must be positive", true}},
        {0, "abc", CommitTrigger::Mouse, 273, {"273", nullptr, false}},
        {0, "", CommitTrigger::Exit, 273, {"273", nullptr, false}},
        {1, "0", CommitTrigger::Mouse, 760, {"760", "Gas Pressure value must be positive", false}},
        {1, "1.5", CommitTrigger::Exit, 1.5, {nullptr, nullptr, false}},
        {2, "0", CommitTrigger::Mouse, 0, {nullptr, nullptr, false}},
        {2, "1e8", CommitTrigger::Mouse, 1e8, {nullptr, nullptr, false}},
        {2,
         "-1",
         CommitTrigger::Exit,
         0,
         {"0", "Electron Concentration value must be non-negative", true}},
        {2,
         "-1",
         CommitTrigger::Key,
         0,
         {"0", "Electron Concentration value must be non-negative", false}},
    };
    // A fresh model per row stops one row's commit from changing the next row's starting values.
    for (const CommitRow& row : rows) {
        CalculationModel model = defaults();
        CommitResult result = commitMixture(model, row.row, row.text, row.trigger, '.');
        std::string what = std::to_string(row.row) + " '" + row.text + "'";
        expectResult(row.expect, result, what);
        // Indexed by row.row, so every table row number must stay within 0..2.
        const double stored[] = {model.GasTemperature, model.GasPressure, model.ElectronConc};
        EXPECT_DOUBLE_EQ(row.stored, stored[row.row]) << what;
    }
}

// Under HighFrequency the box edits Freq, which shows its default "1000". Valid typing stores the
// value at once. Empty typing stores nothing, and committing empty text puts back the stored 50.
// Here 0 is refused with "> 0", and a commit that stores returns no text.
TEST(FieldBox, TypingStoresAndExitRepairs) {
    CalculationModel model = defaults();
    setFieldMode(model, fieldModeNumber(FieldMode::HighFrequency));
    EXPECT_EQ(" f, MHz", fieldBoxHeading(model.FieldMode));
    EXPECT_EQ("1000", fieldBoxText(model, '.'));
    expectTyping(typeFieldBox(model, "5", '.'), nullptr, "5");
    EXPECT_DOUBLE_EQ(5, model.Freq);
    expectTyping(typeFieldBox(model, "50", '.'), nullptr, "50");
    EXPECT_DOUBLE_EQ(50, model.Freq);
    expectTyping(typeFieldBox(model, "", '.'), nullptr, "empty");
    EXPECT_EQ("50", commitFieldBox(model, "", '.').value_or("<none>"));
    expectTyping(typeFieldBox(model, "0", '.'), "This value must be > 0", "0");
    expectTyping(typeFieldBox(model, "-", '.'), "This value must be float", "-");
    EXPECT_DOUBLE_EQ(50, model.Freq);
    EXPECT_EQ("50", commitFieldBox(model, "0", '.').value_or("<none>"));
    EXPECT_FALSE(commitFieldBox(model, "2450", '.').has_value());
    EXPECT_DOUBLE_EQ(2450, model.Freq);

    // Under CrossedMagnetic the box edits Magn instead. Here 0 is valid and only negatives get ">=
    // 0". A comma is accepted when ',' is passed.
    setFieldMode(model, fieldModeNumber(FieldMode::CrossedMagnetic));
    EXPECT_EQ(" H, kGs", fieldBoxHeading(model.FieldMode));
    EXPECT_EQ("0", fieldBoxText(model, '.'));
    expectTyping(typeFieldBox(model, "-1", '.'), "This value must be >= 0", "-1");
    expectTyping(typeFieldBox(model, "0,5", ','), nullptr, "0,5");
    EXPECT_DOUBLE_EQ(0.5, model.Magn);
    EXPECT_EQ("0.5", commitFieldBox(model, "x", '.').value_or("<none>"));
    EXPECT_FALSE(commitFieldBox(model, "0", '.').has_value());
    EXPECT_DOUBLE_EQ(0, model.Magn);
    EXPECT_DOUBLE_EQ(2450, model.Freq);  // each type keeps its own value

    // ReducedField has no heading, and both calls return nothing.
    setFieldMode(model, fieldModeNumber(FieldMode::ReducedField));
    EXPECT_EQ("", fieldBoxHeading(model.FieldMode));
    EXPECT_FALSE(typeFieldBox(model, "x", '.').has_value());
    EXPECT_FALSE(commitFieldBox(model, "x", '.').has_value());
}

// Typing accepts 0 but flags negatives with "> 0", yet the commit rejects -5 silently by putting
// back 20. Column 1 writes the E/N or Eo value and column 2 writes Er. Grid rows are one-based:
// row 2 sets EN[1] and row 21 sets Er[20]. Row 22 and column 0 come back with neither text nor
// message.
TEST(VariantGrid, TypingAndCommits) {
    expectTyping(checkVariantTyping("-", '.'), "This value must be float", "-");
    expectTyping(checkVariantTyping("-5", '.'), "This value must be > 0", "-5");
    expectTyping(checkVariantTyping("0", '.'), nullptr, "0");
    expectTyping(checkVariantTyping("", '.'), nullptr, "empty");

    CalculationModel model = defaults();
    expectResult({nullptr, nullptr, false}, commitVariant(model, 1, 2, "20", '.'), "EN row 2");
    EXPECT_DOUBLE_EQ(20, model.EN[1]);
    expectResult({"20", nullptr, false}, commitVariant(model, 1, 2, "-5", '.'), "EN -5");
    expectResult({"20", nullptr, false}, commitVariant(model, 1, 2, "", '.'), "EN empty");
    expectResult({nullptr, nullptr, false}, commitVariant(model, 1, 1, "0", '.'), "EN 0");
    EXPECT_DOUBLE_EQ(0, model.EN[0]);
    expectResult({nullptr, nullptr, false}, commitVariant(model, 2, 21, "30", '.'), "Er row 21");
    EXPECT_DOUBLE_EQ(30, model.Er[20]);
    expectResult({nullptr, nullptr, false}, commitVariant(model, 2, 22, "30", '.'), "row 22");
    expectResult({nullptr, nullptr, false}, commitVariant(model, 0, 1, "30", '.'), "column 0");

    // Type 1 edits Eo; switching back shows the E/N column unchanged.
    setFieldMode(model, fieldModeNumber(FieldMode::HighFrequency));
    EXPECT_EQ("Eo,  V/cm", variantValueHeading(model.FieldMode));
    // Row 1 of Eo shows its default of 10.
    EXPECT_EQ("10", variantCellText(model, 1, 1, '.'));
    commitVariant(model, 1, 2, "75", '.');
    EXPECT_DOUBLE_EQ(75, model.Eo[1]);
    EXPECT_DOUBLE_EQ(20, model.EN[1]);
    // Switching back shows EN[1] still 20 and Er[20] still 30, untouched by the Eo commit.
    setFieldMode(model, fieldModeNumber(FieldMode::CrossedMagnetic));
    EXPECT_EQ("E/N,  Td", variantValueHeading(model.FieldMode));
    EXPECT_EQ("20", variantCellText(model, 1, 2, '.'));
    EXPECT_EQ("30", variantCellText(model, 2, 21, '.'));
    // A number that is not a field mode leaves the current mode in place.
    setFieldMode(model, 7);  // not a field type
    EXPECT_EQ(FieldMode::CrossedMagnetic, model.FieldMode);
}

// Typing here rejects only non-numbers; "-5" waits for the commit. StartTe (row 0) and MaxIter
// (row 3) must be > 0: Mouse and Key show a message, while Exit puts the default back silently.
// Accuracy (row 1) is capped at 0.001, and GridSize (row 2) must lie in 100..20000. Breaking
// either limit restores the default with messageFirst set, on any trigger. In-range fractions such
// as 2500.7 are stored as typed.
TEST(ProgramGrid, TypingAndCommitsWithLimits) {
    expectTyping(checkProgramTyping("-", '.'), "This value must be positive float", "-");
    expectTyping(checkProgramTyping("-5", '.'), nullptr, "-5");
    CommitRow rows[] = {
        {0, "5000", CommitTrigger::Key, 5000, {nullptr, nullptr, false}},
        {0, "0", CommitTrigger::Mouse, 10000, {"10000", "This value must be > 0", false}},
        {0, "-3", CommitTrigger::Key, 10000, {"10000", "This value must be > 0", false}},
        {0, "0", CommitTrigger::Exit, 10000, {"10000", nullptr, false}},
        {0, "x", CommitTrigger::Mouse, 10000, {"10000", nullptr, false}},
        {1, "0.001", CommitTrigger::Key, 0.001, {nullptr, nullptr, false}},
        {1, "0.0001", CommitTrigger::Key, 0.0001, {nullptr, nullptr, false}},
        {1, "0.0011", CommitTrigger::Key, 0.001, {"0.001", "This value must be <= 0.001", true}},
        {1, "5", CommitTrigger::Exit, 0.001, {"0.001", "This value must be <= 0.001", true}},
        {2, "100", CommitTrigger::Key, 100, {nullptr, nullptr, false}},
        {2, "20000", CommitTrigger::Key, 20000, {nullptr, nullptr, false}},
        {2, "2500.7", CommitTrigger::Key, 2500.7, {nullptr, nullptr, false}},
        {2,
         "99.9",
         CommitTrigger::Key,
         2000,
         {"2000", "This value must be >= 100 and <= 20000", true}},
        {2,
         "20000.5",
         CommitTrigger::Mouse,
         2000,
         {"2000", "This value must be >= 100 and <= 20000", true}},
        {3, "0.5", CommitTrigger::Key, 0.5, {nullptr, nullptr, false}},
        {3, "1e12", CommitTrigger::Key, 1e12, {nullptr, nullptr, false}},
        {3, "0", CommitTrigger::Mouse, 500, {"500", "This value must be > 0", false}},
    };
    for (const CommitRow& row : rows) {
        CalculationModel model = defaults();
        CommitResult result = commitProgram(model, row.row, row.text, row.trigger, '.');
        std::string what = std::to_string(row.row) + " '" + row.text + "'";
        expectResult(row.expect, result, what);
        const double stored[] = {model.StartTe, model.Accuracy, model.GridSize, model.MaxIter};
        EXPECT_DOUBLE_EQ(row.stored, stored[row.row]) << what;
    }
}

// The message is a fixed text; the limits it names are the solver's grid limits.
TEST(ProgramGrid, GridSizeMessageNamesTheSolverLimits) {
    // The expected text is built from the shared limits, so the fixed grid message cannot drift
    // from the solver's bounds; the table above shows them as 100 and 20000.
    EXPECT_EQ("This value must be >= " + std::to_string(limits::kMinMeshIntervals) +
                  " and <= " + std::to_string(limits::kMaxMeshIntervals),
              kGridSizeLimit);
}

// Cell texts use the separator passed in, so Accuracy 0.001 shows as "0,001". Under ',' the text
// "0.0005" is not a number, so the cell is put back to the stored 0.0005, written with a comma.
TEST(ParameterGrids, CellTextsUseTheRegionalSeparator) {
    CalculationModel model = defaults();
    EXPECT_EQ("273", mixtureCellText(model, 0, ','));
    EXPECT_EQ("760", mixtureCellText(model, 1, ','));
    EXPECT_EQ("0", mixtureCellText(model, 2, ','));
    EXPECT_EQ("10000", programCellText(model, 0, ','));
    EXPECT_EQ("0,001", programCellText(model, 1, ','));
    EXPECT_EQ("2000", programCellText(model, 2, ','));
    EXPECT_EQ("500", programCellText(model, 3, ','));
    CommitResult result = commitProgram(model, 1, "0,0005", CommitTrigger::Key, ',');
    EXPECT_FALSE(result.message.has_value());
    EXPECT_DOUBLE_EQ(0.0005, model.Accuracy);
    result = commitProgram(model, 1, "0.0005", CommitTrigger::Key, ',');
    EXPECT_EQ("0,0005", result.cellText.value_or(""));
}

}  // namespace
}  // namespace vorn::setup
