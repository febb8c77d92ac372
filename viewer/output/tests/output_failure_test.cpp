// Print to a PDF file, Save and Export when the file cannot be written whole: the error names
// the file and the system's reason, and the file is as it was, with nothing left beside it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPrinter>
#include <functional>

#include "viewer/output/output_commands.h"
#include "viewer/output/tests/fake_dialogs.h"
#include "viewer/output/tests/test_chart.h"
#include "viewer/output/tests/test_files.h"

namespace vorn::viewer::output {
namespace {

using namespace vorn::viewer::output::test;

// Each output kind is run twice, once into an empty directory and once over an existing file,
// first under a 1000-byte FileSizeLimit and then without it. The failing run must report the path
// with "File too large" and leave the directory exactly as it was.
TEST(OutputFailure, AWriteThatFailsLeavesTheFileAsItWas) {
    auto view = makeChartView();
    // Three on curves of 300 points make a table far past 1000 bytes: at the export format's "1.5
    // 2.5e-10 " per curve a row is 37 bytes, so the whole table is about 11 kB.
    const std::vector<TableCurve> curves(
        3, TableCurve{std::vector<double>(300, 1.5), std::vector<double>(300, 2.5e-10), true});
    ListingText listing;
    for (int i = 0; i < 200; ++i) listing.lines << QStringLiteral("listing line %1").arg(i);

    // Each row pairs a file name with a step that points the fake dialogs at the path and runs one
    // command; the steps capture view, listing and curves by reference.
    const struct {
        const char* name;
        std::function<void(OutputCommands&, FakeDialogs&, const QString&)> run;
    } rows[] = {
        {"chart.pdf",
         [&](OutputCommands& c, FakeDialogs& p, const QString& path) {
             p.pdfPath = path;
             c.printChart(view.get());
         }},
        {"listing.pdf",
         [&](OutputCommands& c, FakeDialogs& p, const QString& path) {
             p.pdfPath = path;
             c.printListing(listing);
         }},
        {"chart.bmp",
         [&](OutputCommands& c, FakeDialogs& p, const QString& path) {
             p.queuePicture(path, PictureFormat::Bitmap);
             c.saveChart(view.get(), QString());
         }},
        {"chart.jpg",
         [&](OutputCommands& c, FakeDialogs& p, const QString& path) {
             p.queuePicture(path, PictureFormat::Jpeg);
             c.saveChart(view.get(), QString());
         }},
        {"rates.dat",
         [&](OutputCommands& c, FakeDialogs& p, const QString& path) {
             p.queueFile(path, 1);
             c.exportChart(curves, QString(), nullptr);
         }},
    };
    for (const auto& row : rows) {
        for (const bool existing : {false, true}) {
            // A fresh directory, dialogs and commands for each case keep errors and queued answers
            // from carrying over.
            TempDir dir;
            const std::string path = dir.file(row.name);
            const std::string old = "what was there before\n";
            if (existing) std::ofstream(path) << old;
            FakeDialogs dialogs;
            OutputCommands commands(dialogs);
            {
                const FileSizeLimit limit(1000);  // less than any of the outputs
                row.run(commands, dialogs, QString::fromStdString(path));
            }
            const std::string where = std::string(row.name) + (existing ? " over a file" : "");
            ASSERT_EQ(1, dialogs.errors.size()) << where;
            EXPECT_EQ("Cannot write the file " + path + ": File too large",
                      dialogs.errors[0].toStdString())
                << where;
            // Only the old file, or nothing, may be in the directory: no partial or temporary file
            // may be left beside it.
            EXPECT_EQ(existing ? std::vector<std::string>{row.name} : std::vector<std::string>{},
                      namesIn(dir.file("")))
                << where;
            if (existing) {
                EXPECT_EQ(old, readAll(path)) << where;
            }

            // Without the limit the same command writes the file.
            dialogs.errors.clear();
            row.run(commands, dialogs, QString::fromStdString(path));
            EXPECT_TRUE(dialogs.errors.isEmpty())
                << where << ": " << dialogs.errors.join("; ").toStdString();
            EXPECT_EQ(std::vector<std::string>{row.name}, namesIn(dir.file(""))) << where;
            // Proves the output really exceeds the limit, so the first run's failure came from the
            // limit.
            EXPECT_GT(readAll(path).size(), 1000u) << where;
        }
    }
}

}  // namespace
}  // namespace vorn::viewer::output
