// The window's dialog seam as the output tests answer it: file dialogs, questions and
// errors as the window tests script them, and a print dialog confirmed into a PDF file
// with the page set-up a test chooses.
#pragma once

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <optional>

#include "viewer/output/chart_picture.h"
#include "viewer/tests/gui/scripted_dialogs.h"

namespace vorn::viewer::output::test {

class FakeDialogs : public vorn::viewer::test::ScriptedDialogs {
public:
    FakeDialogs() { printAccepted = true; }

    // Print dialog: confirmed (printAccepted) into this PDF with this range and orientation.
    QString pdfPath;
    QPrinter::PrintRange printRange = QPrinter::AllPages;
    int fromPage = 0, toPage = 0;  // of a page range
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::optional<QPageSize> pageSize;

    int printDialogs = 0;
    bool selectionOffered = false;

    // The next file dialog answers path, with the filter (1 bitmap, 2 JPEG) of format.
    void queuePicture(const QString& path, PictureFormat format) {
        queueFile(path, format == PictureFormat::Bitmap ? 1 : 2);
    }

    // The initial directory of every file dialog shown.
    QStringList startDirs() const {
        QStringList dirs;
        for (const FileDialogSpec& request : asked) dirs << request.directory;
        return dirs;
    }

    bool print(QWidget*, QPrinter& printer,
               QAbstractPrintDialog::PrintDialogOptions options) override {
        ++printDialogs;
        selectionOffered = options.testFlag(QAbstractPrintDialog::PrintSelection);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfPath);
        printer.setPageSize(pageSize ? *pageSize : QPageSize(QPageSize::A4));
        printer.setPageOrientation(orientation);
        // No margins, so printer pixels are positions on the paper.
        printer.setPageMargins(QMarginsF(0, 0, 0, 0));
        printer.setPrintRange(printRange);
        printer.setFromTo(fromPage, toPage);
        return printAccepted;
    }
};

}  // namespace vorn::viewer::output::test
