/*
 * Tests printChart and printListing by letting FakeDialogs accept the print dialog into a PDF
 * file, then inspecting that file with the poppler tools pdfinfo, pdftotext and pdftoppm run
 * through commandOutput. The fixture skips every test when those tools are absent. The helpers
 * below read a page count, the text of one page, word counts and the span of inked rows on a
 * rendered page. Listing tests first measure lines per page with linesPerA4Page and derive every
 * expected page split from that number, so no test hard-codes a line count.
 */
#include <gtest/gtest.h>

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <filesystem>

#include "viewer/output/output_commands.h"
#include "viewer/output/print_layout.h"
#include "viewer/output/tests/fake_dialogs.h"
#include "viewer/output/tests/test_chart.h"
#include "viewer/output/tests/test_files.h"

namespace vorn::viewer::output {
namespace {

using namespace vorn::viewer::output::test;

bool havePoppler() { return !commandOutput("command -v pdfinfo pdftotext pdftoppm").empty(); }

int pageCount(const std::string& pdf) {
    const std::string info = commandOutput("pdfinfo '" + pdf + "'");
    const auto at = info.find("Pages:");
    // Gives -1 when pdfinfo prints no Pages: line, as for a file that does not exist; the 6 skips
    // the label and stoi skips the spaces after it.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

std::string pageText(const std::string& pdf, int page) {
    const std::string n = std::to_string(page);
    // First and last page are both the given page, and the trailing dash sends the text to
    // standard output.
    return commandOutput("pdftotext -layout -f " + n + " -l " + n + " '" + pdf + "' -");
}

int countOf(const std::string& text, const std::string& word) {
    int n = 0;
    // Restarting one character past each hit also counts overlapping matches; each numbered line
    // holds "row" once, so this counts printed lines.
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
}

// First and last pixel rows (as fractions of the page height) that are not white.
std::pair<double, double> inkedRows(const std::string& pdf, const std::string& png) {
    // Renders only the first page at 40 dpi; pdftoppm adds .png itself, so the extension is cut
    // from the name passed in.
    commandOutput("pdftoppm -r 40 -png -singlefile '" + pdf + "' '" +
                  png.substr(0, png.size() - 4) + "'");
    const QImage page(QString::fromStdString(png));
    int first = -1, last = -1;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y).lightness() < 250) {
                if (first < 0) first = y;
                last = y;
                break;
            }
    // Both values are -1 when the picture did not load or the page has no ink.
    if (page.height() == 0 || first < 0) return {-1, -1};
    return {double(first) / page.height(), double(last) / page.height()};
}

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!havePoppler()) GTEST_SKIP() << "poppler-utils not installed";
        // Every print in this suite goes to out.pdf unless a test points pdfPath elsewhere.
        dialogs.pdfPath = QString::fromStdString(pdf);
    }
    TempDir dir;
    std::string pdf = dir.file("out.pdf");
    FakeDialogs dialogs;
    OutputCommands commands{dialogs};
};

TEST_F(PrintTest, PortraitChartFillsUpperHalfOfOnePage) {
    auto view = makeChartView();
    commands.printChart(view.get());
    // A chart print must not offer a selection range.
    EXPECT_FALSE(dialogs.selectionOffered);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    EXPECT_EQ(1, pageCount(pdf));
    const auto [first, last] = inkedRows(pdf, dir.file("page.png"));
    // A portrait chart is expected to span from a twelfth of the page height down to its middle,
    // within 0.02.
    EXPECT_NEAR(1.0 / 12, first, 0.02);
    EXPECT_NEAR(0.5, last, 0.02);
}

TEST_F(PrintTest, LandscapeChartLeavesAnEighthAboveAndBelow) {
    auto view = makeChartView();
    dialogs.orientation = QPageLayout::Landscape;
    commands.printChart(view.get());
    EXPECT_EQ(1, pageCount(pdf));
    const auto [first, last] = inkedRows(pdf, dir.file("page.png"));
    EXPECT_NEAR(1.0 / 8, first, 0.02);
    EXPECT_NEAR(7.0 / 8, last, 0.02);
}

TEST_F(PrintTest, CancelledDialogPrintsNothing) {
    auto view = makeChartView();
    dialogs.printAccepted = false;
    commands.printChart(view.get());
    EXPECT_EQ(1, dialogs.printDialogs);
    // The dialog is shown once, and refusing it must not create the PDF.
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintTest, UnopenableOutputIsReported) {
    auto view = makeChartView();
    dialogs.pdfPath = QString::fromStdString(dir.file("missing/out.pdf"));
    commands.printChart(view.get());
    ASSERT_EQ(1, dialogs.errors.size());
    EXPECT_TRUE(dialogs.errors[0].contains(dialogs.pdfPath)) << dialogs.errors[0].toStdString();
}

ListingText numberedLines(int count) {
    ListingText listing;
    // Lines read " row000  E/N = 0" and so on; the three-digit number keeps row names distinct up
    // to 999.
    for (int i = 0; i < count; ++i) listing.lines << QString::asprintf(" row%03d  E/N = %d", i, i);
    return listing;
}

// Lines per page for the listing font on an A4 page, measured independently.
int linesPerA4Page(QPageLayout::Orientation orientation, const std::string& scratch) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(scratch));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(orientation);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&printer);
    QFont font(QStringLiteral("Courier"), 10);
    font.setStyleHint(QFont::TypeWriter);
    painter.setFont(font);
    const int h = painter.fontMetrics().height();
    const int pageHeight = printer.height();
    painter.end();
    // The page height in device pixels, less 240, counted in whole lines, less two more lines: the
    // per-page count the listing tests expect printListing to use.
    return (pageHeight - 240) / h - 2;
}

TEST_F(PrintTest, LongListingRunsOverSeveralPages) {
    const int perPage = linesPerA4Page(QPageLayout::Portrait, dir.file("scratch.pdf"));
    ASSERT_GT(perPage, 10);
    // Two full pages and seven lines: with 60 lines a page, 127 lines would print as 60, 60 and 7.
    const int total = 2 * perPage + 7;
    commands.printListing(numberedLines(total));
    EXPECT_TRUE(dialogs.selectionOffered);
    ASSERT_EQ(3, pageCount(pdf));
    const std::string first = pageText(pdf, 1), second = pageText(pdf, 2), third = pageText(pdf, 3);
    EXPECT_EQ(perPage, countOf(first, "row"));
    EXPECT_NE(std::string::npos, first.find("row000"));
    // Numbering starts at row000, so the row numbered perPage is the first line of page two.
    EXPECT_EQ(std::string::npos, first.find(QString::asprintf("row%03d", perPage).toStdString()));
    EXPECT_NE(std::string::npos, second.find(QString::asprintf("row%03d", perPage).toStdString()));
    EXPECT_EQ(7, countOf(third, "row"));
}

TEST_F(PrintTest, SelectionPrintsItsWholeLines) {
    // From inside the third line to inside the fifth line of a text view.
    QPlainTextEdit view;
    view.setPlainText(numberedLines(40).lines.join(QLatin1Char('\n')));
    QTextCursor cursor(view.document()->findBlockByNumber(2));
    // The anchor sits five characters into block 2, the third line, and the selection ends three
    // characters into block 4.
    cursor.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 5);
    cursor.setPosition(view.document()->findBlockByNumber(4).position() + 3,
                       QTextCursor::KeepAnchor);
    view.setTextCursor(cursor);
    dialogs.printRange = QPrinter::Selection;
    commands.printListing(listingOf(*view.document(), view.textCursor()));
    ASSERT_EQ(1, pageCount(pdf));
    const std::string text = pageText(pdf, 1);
    EXPECT_EQ(3, countOf(text, "row")) << text;
    for (const char* row : {"row002", "row003", "row004"})
        EXPECT_NE(std::string::npos, text.find(row)) << row;
    // Whole lines: the third from before the selection start, the fifth to its end.
    EXPECT_NE(std::string::npos, text.find("E/N = 2"));
    EXPECT_NE(std::string::npos, text.find("E/N = 4"));
}

TEST_F(PrintTest, PageRangePrintsThosePages) {
    const int perPage = linesPerA4Page(QPageLayout::Portrait, dir.file("scratch.pdf"));
    ASSERT_GT(perPage, 10);
    const ListingText listing = numberedLines(3 * perPage + 5);  // four pages
    auto row = [](int i) { return QString::asprintf("row%03d", i).toStdString(); };
    dialogs.printRange = QPrinter::PageRange;
    dialogs.fromPage = 2;
    dialogs.toPage = 3;
    commands.printListing(listing);
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    ASSERT_EQ(2, pageCount(pdf));
    const std::string second = pageText(pdf, 1), third = pageText(pdf, 2);
    EXPECT_EQ(perPage, countOf(second, "row"));
    EXPECT_EQ(perPage, countOf(third, "row"));
    EXPECT_NE(std::string::npos, second.find(row(perPage)));
    EXPECT_NE(std::string::npos, third.find(row(3 * perPage - 1)));
    EXPECT_EQ(std::string::npos, third.find(row(3 * perPage)));

    // The last page, which runs short, and a range past the listing.
    dialogs.fromPage = 4;
    dialogs.toPage = 9;
    commands.printListing(listing);
    // A range from 4 to 9 is cut down to the one page that exists, which holds the last five
    // lines.
    ASSERT_EQ(1, pageCount(pdf));
    EXPECT_EQ(5, countOf(pageText(pdf, 1), "row"));
    // Removing the earlier PDF lets the check below show that a range lying wholly past the end
    // writes no file.
    std::filesystem::remove(pdf);
    dialogs.fromPage = 5;
    commands.printListing(listing);
    ASSERT_EQ(1, dialogs.errors.size());
    EXPECT_EQ("Nothing was printed: the listing has 4 page(s), none of them in the pages chosen",
              dialogs.errors[0].toStdString());
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintTest, CurrentPageIsTheCursorsPage) {
    const int perPage = linesPerA4Page(QPageLayout::Portrait, dir.file("scratch.pdf"));
    ListingText listing = numberedLines(2 * perPage + 3);
    // The cursor line lies past the first two full pages, so the current page is the third, which
    // holds only the last three lines.
    listing.cursorLine = 2 * perPage + 1;
    dialogs.printRange = QPrinter::CurrentPage;
    commands.printListing(listing);
    ASSERT_EQ(1, pageCount(pdf));
    EXPECT_EQ(3, countOf(pageText(pdf, 1), "row"));
}

TEST_F(PrintTest, LandscapeListingPrintsWithLandscapeHeight) {
    const int perPage = linesPerA4Page(QPageLayout::Landscape, dir.file("scratch.pdf"));
    ASSERT_GT(perPage, 5);
    dialogs.orientation = QPageLayout::Landscape;
    // One line more than a landscape page holds must spill onto a second page.
    commands.printListing(numberedLines(perPage + 1));
    ASSERT_EQ(2, pageCount(pdf));
    EXPECT_EQ(perPage, countOf(pageText(pdf, 1), "row"));
    EXPECT_EQ(1, countOf(pageText(pdf, 2), "row"));
}

TEST_F(PrintTest, JobThatCannotStartLeavesThePrinterReadyForTheNext) {
    auto view = makeChartView();
    // Confirmed without a printer or a file: nothing to print into.
    dialogs.pdfPath.clear();
    dialogs.orientation = QPageLayout::Landscape;
    commands.printChart(view.get());
    ASSERT_EQ(1, dialogs.errors.size());
    EXPECT_TRUE(dialogs.errors[0].startsWith("Cannot start the print job"))
        << dialogs.errors[0].toStdString();
    // The orientation chosen in the job that failed must stay on the shared printer that
    // commands.printer() exposes.
    EXPECT_EQ(QPageLayout::Landscape, commands.printer().pageLayout().orientation());

    dialogs.pdfPath = QString::fromStdString(pdf);
    dialogs.orientation = QPageLayout::Portrait;
    commands.printChart(view.get());
    // Still only the one earlier error: the failed start left nothing behind that blocks this job.
    EXPECT_EQ(1, dialogs.errors.size()) << dialogs.errors.join("; ").toStdString();
    EXPECT_EQ(1, pageCount(pdf));

    // The same after a destination that cannot be written.
    dialogs.pdfPath = QString::fromStdString(dir.file("missing/out.pdf"));
    commands.printListing(numberedLines(3));
    // The unwritable destination adds one error, and the next listing then prints its three lines
    // without adding another.
    EXPECT_EQ(2, dialogs.errors.size());
    dialogs.pdfPath = QString::fromStdString(dir.file("listing.pdf"));
    commands.printListing(numberedLines(3));
    EXPECT_EQ(2, dialogs.errors.size()) << dialogs.errors.join("; ").toStdString();
    EXPECT_EQ(3, countOf(pageText(dir.file("listing.pdf"), 1), "row"));
}

TEST_F(PrintTest, PageTooSmallForTheFontStillPrintsALinePerPage) {
    // 15 mm high: (708 - 240)/h - 2 is 0 for a 10 point font at 1200 dpi.
    dialogs.pageSize = QPageSize(QSizeF(80, 15), QPageSize::Millimeter);
    commands.printListing(numberedLines(3));
    ASSERT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join("; ").toStdString();
    // Even when the formula gives zero lines, each page carries one, so three lines make three
    // pages.
    ASSERT_EQ(3, pageCount(pdf));
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(1, countOf(pageText(pdf, page), "row")) << "page " << page;
}

}  // namespace
}  // namespace vorn::viewer::output
