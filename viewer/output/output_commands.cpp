#include "viewer/output/output_commands.h"

#include <QChartView>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <exception>
#include <sstream>

#include "viewer/output/chart_picture.h"
#include "viewer/output/file_replace.h"

namespace vorn::viewer::output {
namespace {

void repaint(QChartView* view) {
    if (view) view->viewport()->update();
}

}  // namespace

OutputCommands::OutputCommands(UserDialogs& dialogs, QWidget* parent)
    : m_dialogs(&dialogs), m_parent(parent) {}

OutputCommands::~OutputCommands() = default;

void OutputCommands::setDialogs(UserDialogs& dialogs) { m_dialogs = &dialogs; }

QPrinter& OutputCommands::printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

template <typename Job>
void OutputCommands::runPrintJob(bool listing, Job job) {
    QPrinter& target = printer();
    target.setPrintRange(QPrinter::AllPages);  // the dialog starts from "all" every time
    // Print to file stays: on a machine without a configured printer it is the only
    // destination the dialog can offer. Without the page-range option the dialog still
    // takes pages but leaves them to the print server and reports all pages, so a PDF
    // file got every page.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
    if (listing)
        options |= QAbstractPrintDialog::PrintSelection | QAbstractPrintDialog::PrintPageRange;
    if (!m_dialogs->print(m_parent, target, options)) return;
    try {
        job(target);
    } catch (const std::exception& error) {
        // A job that could not start may leave the printer active; the next job needs one
        // that takes the dialog's settings again.
        if (target.printerState() != QPrinter::Idle) m_printer = printerLike(target);
        m_dialogs->error(m_parent, QString::fromLocal8Bit(error.what()));
    }
}

void OutputCommands::printChart(QChartView* view) {
    if (!view) return;
    runPrintJob(false, [view](QPrinter& target) { output::printChart(target, view); });
}

void OutputCommands::printListing(const ListingText& listing) {
    runPrintJob(true, [&listing](QPrinter& target) { output::printListing(target, listing); });
}

void OutputCommands::saveChart(QChartView* view, const QString& startDir) {
    if (!view) return;
    FileDialogSpec request;
    request.title = kPictureDialogTitle;
    request.directory = startDir;
    request.nameFilters = pictureFilters();
    // No fixed suffix: a name typed without one gets the chosen filter's (.bmp or .jpg),
    // so a JPEG is never named .bmp.
    request.overwritePrompt = true;
    const FileChoice choice = m_dialogs->saveFile(m_parent, request);
    if (choice.accepted) {
        // The format follows the filter chosen, not the name.
        const PictureFormat format =
            choice.filterIndex == 1 ? PictureFormat::Bitmap : PictureFormat::Jpeg;
        const QString path = withDefaultSuffix(choice.path, pictureSuffix(format));
        const QString error = savePicture(renderChartImage(view), path, format);
        if (!error.isEmpty()) m_dialogs->error(m_parent, error);
    }
    repaint(view);
}

void OutputCommands::exportChart(const std::vector<TableCurve>& curves, const QString& startDir,
                                 QChartView* view) {
    FileDialogSpec request;
    request.title = kTableDialogTitle;
    request.directory = startDir;
    request.nameFilters = {kTableFilter};
    request.defaultSuffix = QStringLiteral("dat");
    request.overwritePrompt = true;
    const FileChoice choice = m_dialogs->saveFile(m_parent, request);
    if (choice.accepted) {
        const QString path = withDefaultSuffix(choice.path, QStringLiteral("dat"));
        if (!QFileInfo::exists(path) || m_dialogs->question(m_parent, overwriteQuestion(path))) {
            const QString error = writeChartTableFile(curves, path);
            if (!error.isEmpty()) m_dialogs->error(m_parent, error);
        }
    }
    repaint(view);
}

QStringList pictureFilters() {
    return {QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("JPEG Image File (*.jpg *.jpeg)")};
}

QString withDefaultSuffix(const QString& path, const QString& suffix) {
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    return path + QLatin1Char('.') + suffix;
}

QString overwriteQuestion(const QString& path) {
    return QStringLiteral("Export File ") + path + QStringLiteral(" is already exist.  Overwrite?");
}

QString writeChartTableFile(const std::vector<TableCurve>& curves, const QString& path) {
    std::ostringstream table;
    writeChartTable(curves, table);
    const std::string error = replaceFile(QFile::encodeName(path).toStdString(), table.str());
    return error.empty() ? QString() : QFile::decodeName(QByteArray::fromStdString(error));
}

}  // namespace vorn::viewer::output
