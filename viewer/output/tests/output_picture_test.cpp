/*
 * Tests OutputCommands::saveChart, which writes a chart view as a bitmap or JPEG picture to the
 * path and format that FakeDialogs::queuePicture supplies. The fixture's save helper queues one
 * answer, saves from a fixed start directory and returns the recorded errors joined by newlines,
 * so an empty string means success. Results are checked by their leading bytes, by the file
 * command's description and by loading them back with QImage; withDefaultSuffix and pictureFilters
 * are checked directly.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "viewer/output/output_commands.h"
#include "viewer/output/tests/fake_dialogs.h"
#include "viewer/output/tests/test_chart.h"
#include "viewer/output/tests/test_files.h"

namespace vorn::viewer::output {
namespace {

using namespace vorn::viewer::output::test;

// Samples every third pixel in each direction, a cheap check that the picture is not all one
// colour; an empty image gives false.
bool hasColourOtherThan(const QImage& picture, QColor ground) {
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            if (picture.pixelColor(x, y) != ground) return true;
    return false;
}

class SavePicture : public ::testing::Test {
protected:
    std::unique_ptr<QChartView> view = makeChartView();
    TempDir dir;
    FakeDialogs dialogs;
    OutputCommands commands{dialogs};

    QString save(const std::string& name, PictureFormat format) {
        dialogs.queuePicture(QString::fromStdString(dir.file(name)), format);
        commands.saveChart(view.get(), QStringLiteral("/start/dir"));
        return dialogs.errors.join(QLatin1Char('\n'));
    }
};

TEST_F(SavePicture, BitmapIsA24BitPictureOfTheClientArea) {
    ASSERT_EQ(QSize(kChartWidth, kChartHeight), view->viewport()->size());
    EXPECT_EQ("", save("chart", PictureFormat::Bitmap).toStdString());
    EXPECT_EQ(QStringList{"/start/dir"}, dialogs.startDirs());
    const std::string path = dir.file("chart.bmp");
    const std::string described = commandOutput("file -b '" + path + "'");
    EXPECT_NE(std::string::npos, described.find("PC bitmap")) << described;
    EXPECT_NE(std::string::npos, described.find("756 x 480 x 24")) << described;
    const QImage back(QString::fromStdString(path));
    ASSERT_EQ(QSize(kChartWidth, kChartHeight), back.size());
    // Comparing with the corner pixel keeps the check independent of the background colour.
    EXPECT_TRUE(hasColourOtherThan(back, back.pixelColor(0, 0)));
}

TEST_F(SavePicture, JpegWithoutTypedExtensionGetsJpg) {
    EXPECT_EQ("", save("chart", PictureFormat::Jpeg).toStdString());
    // The suffix follows the chosen format, so no bitmap is written beside the JPEG.
    EXPECT_FALSE(std::filesystem::exists(dir.file("chart.bmp")));
    const std::string path = dir.file("chart.jpg");
    const std::string described = commandOutput("file -b '" + path + "'");
    EXPECT_NE(std::string::npos, described.find("baseline, precision 8, 756x480, components 3"))
        << described;
    const QImage back(QString::fromStdString(path));
    ASSERT_EQ(QSize(kChartWidth, kChartHeight), back.size());
    EXPECT_TRUE(hasColourOtherThan(back, Qt::white));
}

TEST_F(SavePicture, TypedExtensionIsKeptAndFilterDecidesFormat) {
    EXPECT_EQ("", save("picture.jpeg", PictureFormat::Jpeg).toStdString());
    // FF D8 is the JPEG start-of-image marker and BM the bitmap signature: the typed name is kept
    // while the filter alone picks the format, so odd.jpg holds a bitmap.
    EXPECT_EQ("\xFF\xD8", readAll(dir.file("picture.jpeg")).substr(0, 2));
    EXPECT_EQ("", save("odd.jpg", PictureFormat::Bitmap).toStdString());
    EXPECT_EQ("BM", readAll(dir.file("odd.jpg")).substr(0, 2));
}

TEST_F(SavePicture, UnwritableFileIsReportedByName) {
    for (PictureFormat format : {PictureFormat::Bitmap, PictureFormat::Jpeg}) {
        dialogs.errors.clear();
        // With no extension typed, the reported path is the one after the format's suffix is
        // added, for example .../missing/chart.bmp for a bitmap.
        const QString errors = save("missing/chart", format);
        const QString expectedPath =
            QString::fromStdString(dir.file("missing/chart.")) + pictureSuffix(format);
        EXPECT_TRUE(errors.contains(expectedPath)) << errors.toStdString();
    }
}

TEST_F(SavePicture, DialogOffersBothFormatsWithoutAFixedSuffix) {
    save("chart", PictureFormat::Bitmap);
    ASSERT_EQ(1u, dialogs.asked.size());
    const FileDialogSpec& request = dialogs.asked[0];
    EXPECT_EQ("Save Graph", request.title);
    EXPECT_EQ(pictureFilters(), request.nameFilters);
    // A fixed suffix would name a JPEG .bmp; the chosen filter's is added instead.
    EXPECT_TRUE(request.defaultSuffix.isEmpty());
    EXPECT_TRUE(request.overwritePrompt);
}

TEST_F(SavePicture, CancelledDialogWritesNothing) {
    // No picture is queued; a single recorded start directory shows the dialog was shown once, and
    // the command must end without error.
    commands.saveChart(view.get(), QStringLiteral("/start/dir"));
    EXPECT_TRUE(dialogs.errors.isEmpty());
    EXPECT_EQ(1, dialogs.startDirs().size());
}

TEST(PictureSuffix, DefaultSuffixOnlyWhenNoneTyped) {
    // A suffix is added only when the name has none: .BMP stays, in its own case, under a jpg
    // default, and the dot in the directory a.b does not count as one.
    EXPECT_EQ("/a/chart.jpg", withDefaultSuffix("/a/chart", "jpg").toStdString());
    EXPECT_EQ("/a/chart.bmp", withDefaultSuffix("/a/chart", "bmp").toStdString());
    EXPECT_EQ("/a/chart.BMP", withDefaultSuffix("/a/chart.BMP", "jpg").toStdString());
    EXPECT_EQ("/a.b/chart.dat", withDefaultSuffix("/a.b/chart", "dat").toStdString());
    EXPECT_EQ((QStringList{"Bitmaps (*.bmp)", "JPEG Image File (*.jpg *.jpeg)"}), pictureFilters());
}

}  // namespace
}  // namespace vorn::viewer::output
