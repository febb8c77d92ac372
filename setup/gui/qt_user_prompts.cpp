/*
 * Implements each UserPrompts call with a modal Qt dialog over the stored parent. The message
 * kinds differ only in icon and buttons and all go through showBox. The file requests copy their
 * FileRequest into a QFileDialog and return its first selected path. The cursor calls push and pop
 * Qt's application-wide override cursor.
 */
#include "setup/gui/qt_user_prompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace {

// Texts are shown as they stand: paths and the solver's messages may hold '<'.
QMessageBox::StandardButton showBox(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QApplication::applicationName(), text, buttons, parent);
    box.setTextFormat(Qt::PlainText);
    // exec() returns the value of the clicked button, cast back here to a StandardButton.
    return QMessageBox::StandardButton(box.exec());
}

}  // namespace

void QtUserPrompts::error(const QString& text) {
    showBox(m_parent, QMessageBox::Critical, text, QMessageBox::Ok);
}

void QtUserPrompts::warningYes(const QString& text) {
    showBox(m_parent, QMessageBox::Warning, text, QMessageBox::Yes);
}

void QtUserPrompts::warning(const QString& text) {
    showBox(m_parent, QMessageBox::Warning, text, QMessageBox::Ok);
}

// Any result but Yes, including a box closed some other way, gives false.
bool QtUserPrompts::confirmYesNo(const QString& text) {
    return showBox(m_parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

void QtUserPrompts::information(const QString& text) {
    showBox(m_parent, QMessageBox::Information, text, QMessageBox::Ok);
}

std::optional<QString> QtUserPrompts::openFile(const FileRequest& request) {
    QFileDialog dialog(m_parent, request.caption, request.initialDirectory, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.selectFile(request.fileName);
    // Cancel, or an accept with nothing selected, gives nullopt and never an empty path.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> QtUserPrompts::saveFile(const FileRequest& request) {
    QFileDialog dialog(m_parent, request.caption, request.initialDirectory, request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The caller adds the extensions itself and asks about existing files later.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // An empty default suffix leaves the typed name exactly as the user wrote it.
    dialog.setDefaultSuffix(QString());
    dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

// Override cursors stack, so each setBusyCursor needs its own restoreCursor.
void QtUserPrompts::setBusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtUserPrompts::restoreCursor() { QApplication::restoreOverrideCursor(); }
