// File/Print, File/Save and File/Export of the viewer window: each runs its
// dialog through the window's dialog seam, writes, and reports a failure in an
// error message that names the file. Nothing here throws to the caller.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "viewer/gui/user_dialogs.h"
#include "viewer/output/chart_picture.h"
#include "viewer/output/chart_table.h"
#include "viewer/output/printing.h"

class QChartView;
class QPrinter;
class QWidget;

namespace vorn::viewer::output {

// Texts of the save-picture and export dialogs.
inline constexpr const char* kPictureDialogTitle = "Save Graph";
inline constexpr const char* kTableDialogTitle = "Data Save";
QStringList pictureFilters();  // bitmap first, then JPEG
inline constexpr const char* kTableFilter = "Text files (*.dat)";

class OutputCommands {
public:
    // dialogs must stay alive while these commands use it; parent is the parent
    // of every dialog and message box.
    explicit OutputCommands(UserDialogs& dialogs, QWidget* parent = nullptr);
    ~OutputCommands();

    // The window's dialog seam was replaced.
    void setDialogs(UserDialogs& dialogs);

    // Print on a chart page: the print dialog without options, then one page.
    void printChart(QChartView* view);
    // Print on the listing page: the print dialog with the selection and page
    // range options.
    void printListing(const ListingText& listing);
    // Save: the picture dialog, then a BMP or a JPEG of the chart view.
    void saveChart(QChartView* view, const QString& startDir);
    // Export: the table dialog, the overwrite question, then the curve table.
    // curves are the chart's curves after its heading series, in chart order.
    void exportChart(const std::vector<TableCurve>& curves, const QString& startDir,
                     QChartView* view);

    // The printer kept between jobs, so the dialog's choices stay.
    QPrinter& printer();

private:
    template <typename Job>
    void runPrintJob(bool listing, Job job);

    UserDialogs* m_dialogs;
    QWidget* m_parent;
    std::unique_ptr<QPrinter> m_printer;
};

// "Export File <name> is already exist.  Overwrite?"
QString overwriteQuestion(const QString& path);

// The chosen name, with the suffix added when none was typed (".bmp" or
// ".jpg" after the chosen picture format, ".dat" for tables).
QString withDefaultSuffix(const QString& path, const QString& suffix);

// Writes the table into path; returns an empty text or the error naming path and
// its reason, path then being as it was.
QString writeChartTableFile(const std::vector<TableCurve>& curves, const QString& path);

}  // namespace vorn::viewer::output
