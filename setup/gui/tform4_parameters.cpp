/*
 * Connects the "Electric Field and Program parameters" page to the model: the field type buttons,
 * the f-or-H box beside them, the table of field values and energy ranges, the program parameter
 * grid and the output file name. As on the mixture page, SetEditText handlers check typing and
 * report errors, while MouseDown, KeyDown and Exit commit cells through the core and show back
 * what it returns. showFieldTypeControls runs whenever the field mode changes, because the mode
 * sets the box's visibility, position and texts as well as the headings and values of StringGrid5.
 */
#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QScopedValueRollback>

#include "setup/core/output_naming.h"
#include "setup/gui/qt_text.h"
#include "setup/gui/tform4.h"

void TForm4::showParameterGrids() {
    // Only the value columns are written; the names in column 0 were set when the pages were
    // built.
    const char sep = decimalSeparator();
    for (int r = 0; r < 3; ++r)
        StringGrid3->setCellText(r, 1, toQ(vorn::setup::mixtureCellText(m_model, r, sep)));
    for (int r = 0; r < 4; ++r)
        StringGrid6->setCellText(r, 1, toQ(vorn::setup::programCellText(m_model, r, sep)));
}

void TForm4::RadioGroup1Click() {
    vorn::setup::setFieldMode(m_model, FieldTypeButtons->checkedId());
    showFieldTypeControls();
}

void TForm4::showFieldTypeControls() {
    QScopedValueRollback refreshing(m_refreshing, m_refreshing + 1);
    const vorn::FieldMode t = m_model.FieldMode;
    const char sep = decimalSeparator();
    // A mode with no button gives null, and the buttons are left as they are.
    if (QAbstractButton* button = FieldTypeButtons->button(vorn::fieldModeNumber(t)))
        button->setChecked(true);

    // The f-or-H box stands beside the chosen radio button.
    StringGrid4->discardEditor();
    StringGrid4->setVisible(t != vorn::FieldMode::ReducedField);
    const QRect group = RadioGroup1->geometry();
    // Example: RadioGroup1 at y 4 and 104 high puts the box at y 4 + int(52 - 6) = 50 for
    // HighFrequency and 4 + int(69.3 + 6) = 79 for CrossedMagnetic, beside the buttons at 52 and
    // 78 on the page; for ReducedField the box is hidden and not moved.
    if (t == vorn::FieldMode::HighFrequency)
        StringGrid4->move(StringGrid4->x(), group.top() + int(group.height() * 0.5 - 6));
    else if (t == vorn::FieldMode::CrossedMagnetic)
        StringGrid4->move(StringGrid4->x(), group.top() + int(2.0 * group.height() / 3.0 + 6));
    StringGrid4->setCellText(0, 0, toQ(vorn::setup::fieldBoxHeading(t)));
    StringGrid4->setCellText(0, 1,
                             t == vorn::FieldMode::ReducedField
                                 ? QString()
                                 : toQ(vorn::setup::fieldBoxText(m_model, sep)));

    // Rewritten from the model: typing not yet committed is overwritten.
    StringGrid5->discardEditor();
    StringGrid5->setCellText(0, 1, toQ(vorn::setup::variantValueHeading(t)));
    StringGrid5->setCellText(0, 2, vorn::setup::kEnergyRangeHeading);
    // Rows 1 to kMaxFieldValues get their number in column 0 and their two values; row 0 keeps the
    // headings.
    for (int k = 1; k <= vorn::setup::kMaxFieldValues; ++k) {
        StringGrid5->setCellText(k, 0, QString::number(k));
        for (int column = 1; column <= 2; ++column)
            StringGrid5->setCellText(k, column,
                                     toQ(vorn::setup::variantCellText(m_model, column, k, sep)));
    }
}

void TForm4::StringGrid4SetEditText(int column, int, const QString& text) {
    if (column != 1) return;
    // Unlike the other grids, the typed text goes to a core call that is given the model.
    if (const auto message = vorn::setup::typeFieldBox(m_model, fromQ(text), decimalSeparator()))
        m_prompts->error(toQ(*message));
}

void TForm4::StringGrid4Exit() {
    // When the core returns a text it replaces the cell; otherwise the typed text stays.
    if (const auto putBack = vorn::setup::commitFieldBox(
            m_model, fromQ(StringGrid4->cellText(0, 1)), decimalSeparator()))
        StringGrid4->setCellText(0, 1, toQ(*putBack));
}

void TForm4::StringGrid5SetEditText(int column, int row, const QString& text) {
    // The heading row and the number column are not checked.
    if (column < 1 || row < 1) return;
    if (const auto message = vorn::setup::checkVariantTyping(fromQ(text), decimalSeparator()))
        m_prompts->error(toQ(*message));
}

void TForm4::commitVariantCell(int row, int column) {
    // Row 0 and column 0 hold headings and numbers, so they are never committed.
    if (row < 1 || row > vorn::setup::kMaxFieldValues || column < 1 || column > 2) return;
    const auto result = vorn::setup::commitVariant(
        m_model, column, row, fromQ(StringGrid5->cellText(row, column)), decimalSeparator());
    applyCommit(StringGrid5, row, column, result);
}

void TForm4::StringGrid5MouseDown() {
    // A mouse press commits all of column 1, row by row, and then all of column 2.
    for (int column = 1; column <= 2; ++column)
        for (int row = 1; row <= vorn::setup::kMaxFieldValues; ++row)
            commitVariantCell(row, column);
}

void TForm4::StringGrid5KeyDown() {
    commitVariantCell(StringGrid5->currentRow(), StringGrid5->currentColumn());
}

void TForm4::StringGrid5Exit() {
    commitVariantCell(StringGrid5->currentRow(), StringGrid5->currentColumn());
}

void TForm4::StringGrid6SetEditText(int column, int, const QString& text) {
    if (column != 1) return;
    if (const auto message = vorn::setup::checkProgramTyping(fromQ(text), decimalSeparator()))
        m_prompts->error(toQ(*message));
}

void TForm4::commitProgramRow(int row, vorn::setup::CommitTrigger trigger) {
    if (row < 0 || row > 3) return;
    const auto result = vorn::setup::commitProgram(
        m_model, row, fromQ(StringGrid6->cellText(row, 1)), trigger, decimalSeparator());
    applyCommit(StringGrid6, row, 1, result);
}

void TForm4::StringGrid6MouseDown() {
    for (int r = 0; r < 4; ++r) commitProgramRow(r, vorn::setup::CommitTrigger::Mouse);
}

void TForm4::StringGrid6KeyDown() {
    commitProgramRow(StringGrid6->currentRow(), vorn::setup::CommitTrigger::Key);
}

void TForm4::StringGrid6Exit() {
    commitProgramRow(StringGrid6->currentRow(), vorn::setup::CommitTrigger::Exit);
}

void TForm4::SpeedButton2Click() {
    const auto chosen =
        m_prompts->saveFile({"Save As", ComboBox1->currentText(), toQ(m_model.ProgDir),
                             "Text files (*.lst *.gdt *.LST *.GDT)"});
    if (chosen) {
        vorn::setup::chooseOutputFile(m_model, fromQ(*chosen));
        showOutputName();
        showOutputDir();
    }
    // In both cases the current directory is set back to ProgDir.
    QDir::setCurrent(toQ(m_model.ProgDir));
}

void TForm4::ComboBox1Change(const QString& text) {
    // Each change of the box text goes to the model, without waiting for a commit.
    vorn::setup::editOutNameText(m_model, fromQ(text));
}
