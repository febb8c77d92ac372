/*
 * Exercises OutputCommands::exportChart against FakeDialogs, which hands back queued file choices
 * and records each dialog request, start directory, overwrite question and error. Each test gets a
 * fresh fixture, queues one file name, exports the fixed curves below and reads the written file
 * back. The expected table shows the rule under test: only curves flagged on appear, and each row
 * holds the x and y of every such curve in order.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "viewer/output/output_commands.h"
#include "viewer/output/tests/fake_dialogs.h"
#include "viewer/output/tests/test_files.h"

namespace vorn::viewer::output {
namespace {

using namespace vorn::viewer::output::test;

class ExportTable : public ::testing::Test {
protected:
    TempDir dir;
    FakeDialogs dialogs;
    OutputCommands commands{dialogs};

    // A hand-made run of three field values with three rate curves; the first
    // is off, the other two are on.
    std::vector<TableCurve> curves = {
        {{10, 100, 1000}, {1e-12, 2e-11, 3.5e-10}, false},
        {{10, 100, 1000}, {4.25e-9, 5e-9, 6.125e-9}, true},
        {{10, 100, 1000}, {0.5, 12.75, 99.875}, true},
    };
    // Row by row, curve two gives "10 4.25e-09 " and curve three "10 0.5 ", with a space after
    // every value; the off curve's values never appear.
    const std::string expected =
        "10 4.25e-09 10 0.5 \n"
        "100 5e-09 100 12.75 \n"
        "1000 6.125e-09 1000 99.875 \n";

    // Queues exactly one dialog answer, so a test that exports twice calls this again for each
    // export.
    void exportTo(const std::string& name) {
        dialogs.queueFile(QString::fromStdString(dir.file(name)), 1);
        commands.exportChart(curves, QStringLiteral("/start/dir"), nullptr);
    }
};

TEST_F(ExportTable, WritesTheCurvesThatAreOn) {
    exportTo("rates.dat");
    EXPECT_TRUE(dialogs.questions.isEmpty());
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(QStringList{"/start/dir"}, dialogs.startDirs());
    EXPECT_EQ(expected, readAll(dir.file("rates.dat")));
}

TEST_F(ExportTable, DialogAsksForADatFile) {
    exportTo("rates.dat");
    ASSERT_EQ(1u, dialogs.asked.size());
    const FileDialogSpec& request = dialogs.asked[0];
    EXPECT_EQ("Data Save", request.title);
    EXPECT_EQ(QStringList{"Text files (*.dat)"}, request.nameFilters);
    EXPECT_EQ("dat", request.defaultSuffix);
    EXPECT_TRUE(request.overwritePrompt);
}

TEST_F(ExportTable, NameWithoutExtensionGetsDat) {
    exportTo("rates");
    EXPECT_EQ(expected, readAll(dir.file("rates.dat")));
}

TEST_F(ExportTable, ExistingFileIsOverwrittenOnlyAfterYes) {
    const std::string path = dir.file("rates.dat");
    // Longer than the new table, so an overwrite that kept the old tail would fail the final
    // equality.
    std::ofstream(path) << "old contents, longer than the new table would be ............\n";
    dialogs.answerYes = false;
    exportTo("rates.dat");
    ASSERT_EQ(1, dialogs.questions.size());
    EXPECT_EQ("Export File " + path + " is already exist.  Overwrite?",
              dialogs.questions[0].toStdString());
    EXPECT_EQ(0u, readAll(path).find("old contents"));

    dialogs.answerYes = true;
    exportTo("rates.dat");
    // The second export asks again, and only the Yes answer lets the table replace the old
    // contents.
    EXPECT_EQ(2, dialogs.questions.size());
    EXPECT_EQ(expected, readAll(path));
}

TEST_F(ExportTable, UnwritableFileIsReportedByName) {
    // The missing subdirectory is never created, so the file cannot be opened and the error must
    // carry the full path.
    exportTo("missing/rates.dat");
    ASSERT_EQ(1, dialogs.errors.size());
    EXPECT_TRUE(dialogs.errors[0].contains(QString::fromStdString(dir.file("missing/rates.dat"))))
        << dialogs.errors[0].toStdString();
}

TEST_F(ExportTable, ChartWithoutCurvesWritesEmptyTable) {
    curves.clear();
    exportTo("empty.dat");
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(std::filesystem::exists(dir.file("empty.dat")));
    EXPECT_EQ("", readAll(dir.file("empty.dat")));
}

// Nothing is queued before this export, and the test requires it to end with no error and no
// overwrite question.
TEST_F(ExportTable, CancelledDialogWritesNothing) {
    commands.exportChart(curves, QStringLiteral("/start/dir"), nullptr);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_TRUE(dialogs.questions.isEmpty());
}

}  // namespace
}  // namespace vorn::viewer::output
