/*
 * Connects the "Gas mixture choice" page to the model: choosing or checking a gas in the first
 * list, ticking reactions in the second, and typing relative concentrations and mixture parameters
 * into two grids. Each change is handed to a core function and the affected controls are then
 * redrawn from the model. SetEditText handlers only check the text as it is typed and report
 * errors; a value reaches the model only on a commit. A mouse press commits every row of a grid, a
 * key or leaving the grid only the current row.
 */
#include <QLabel>
#include <QScopedValueRollback>

#include "setup/core/mixture_page.h"
#include "setup/gui/check_list.h"
#include "setup/gui/elided_text.h"
#include "setup/gui/qt_text.h"
#include "setup/gui/tform4.h"

void TForm4::CheckListBox1Click() {
    // Choosing a gas changes only what the reaction list, the headings and the concentration grid
    // show.
    vorn::setup::selectGas(m_model, CheckListBox1->currentRow());
    showSelectedGas();
}

void TForm4::CheckListBox1ClickCheck() {
    const int g = CheckListBox1->currentRow();
    // Checking or unchecking a gas can change the summary as well, so both the gas views and the
    // summary grid are redrawn.
    vorn::setup::setGasChecked(m_model, g, CheckListBox1->isChecked(g), decimalSeparator());
    showSelectedGas();
    showSummaryGrid();
}

void TForm4::CheckListBox2ClickCheck() {
    const int k = CheckListBox2->currentRow();
    // Index k refers to the reactions of SelectedGas, the gas whose reactions showSelectedGas last
    // put in the list.
    vorn::setup::setReactionSelected(m_model, m_model.SelectedGas, k, CheckListBox2->isChecked(k));
}

void TForm4::showSelectedGas() {
    // Showing a gas refills the grid from the model: uncommitted typing is lost.
    QScopedValueRollback refreshing(m_refreshing, m_refreshing + 1);
    StringGrid1->discardEditor();
    CheckListBox2->clearItems();
    const int g = m_model.SelectedGas;
    // For a SelectedGas outside 0 to GasCount - 1 the headings keep their old text and the
    // reaction list stays empty, but the core is still asked for concentration rows.
    const bool isGas = g >= 0 && g < m_model.GasCount;
    if (isGas) {
        setElidedText(Panel5, toQ(m_model.GasDisplayNames[g]));
        setElidedText(Panel6, toQ(m_model.GasDisplayNames[g]));
        for (int k = 0; k < m_model.ReactionCount[g]; ++k)
            CheckListBox2->addCheckItem(toQ(m_model.ReactionTexts[g][k]),
                                        m_model.ReactionSelected[g][k] != 0);
    }
    const auto rows = vorn::setup::concentrationRows(m_model, g, decimalSeparator());
    StringGrid1->setRowCountKeepingFixed(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        StringGrid1->setCellText(r, 0, toQ(rows[r].name));
        StringGrid1->setCellText(r, 1, toQ(rows[r].text));
        // The core decides which rows are hidden for this gas.
        StringGrid1->setRowHidden(r, rows[r].hidden);
    }
    // Both the reaction list and the concentration grid are shown only for a valid gas that is
    // checked.
    const bool checked = isGas && m_model.GasChecked[g];
    CheckListBox2->setVisible(checked);
    StringGrid1->setVisible(checked);
}

void TForm4::showSummaryGrid() {
    const auto& rows = m_model.Summary.rows();
    StringGrid2->setRowCountKeepingFixed(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        StringGrid2->setCellText(r, 0, toQ(rows[r].name));
        StringGrid2->setCellText(r, 1, toQ(rows[r].text));
    }
}

void TForm4::StringGrid1SetEditText(int column, int, const QString& text) {
    // Only column 1 holds values; column 0 holds the row names.
    if (column != 1) return;
    if (const auto message = vorn::setup::checkConcentrationTyping(fromQ(text), decimalSeparator()))
        m_prompts->error(toQ(*message));
}

void TForm4::commitConcentrationRow(int row) {
    // The current row can be out of range, for instance when no cell is current; such a commit
    // does nothing.
    if (row < 0 || row >= StringGrid1->rowCount()) return;
    const std::string shown =
        vorn::setup::commitConcentration(m_model, m_model.SelectedGas, row,
                                         fromQ(StringGrid1->cellText(row, 1)), decimalSeparator());
    // The cell shows the text the core returns for the row, which can differ from what was typed.
    StringGrid1->setCellText(row, 1, toQ(shown));
    showSummaryGrid();
}

void TForm4::StringGrid1MouseDown() {
    // Commits every row, not only the current one.
    for (int r = 0; r < StringGrid1->rowCount(); ++r) commitConcentrationRow(r);
}

void TForm4::StringGrid1KeyDown() { commitConcentrationRow(StringGrid1->currentRow()); }

void TForm4::StringGrid1Exit() { commitConcentrationRow(StringGrid1->currentRow()); }

void TForm4::StringGrid3SetEditText(int column, int, const QString& text) {
    if (column != 1) return;
    if (const auto message = vorn::setup::checkMixtureTyping(fromQ(text), decimalSeparator()))
        m_prompts->error(toQ(*message));
}

void TForm4::applyCommit(Grid* grid, int row, int column, const vorn::setup::CommitResult& result) {
    // messageFirst decides whether the error comes before or after the cell is rewritten; with no
    // cellText the cell keeps the typed text.
    if (result.messageFirst && result.message) m_prompts->error(toQ(*result.message));
    if (result.cellText) grid->setCellText(row, column, toQ(*result.cellText));
    if (!result.messageFirst && result.message) m_prompts->error(toQ(*result.message));
}

void TForm4::commitMixtureRow(int row, vorn::setup::CommitTrigger trigger) {
    // Rows 0 to 2 are the three mixture parameters named in column 0.
    if (row < 0 || row > 2) return;
    const auto result = vorn::setup::commitMixture(
        m_model, row, fromQ(StringGrid3->cellText(row, 1)), trigger, decimalSeparator());
    applyCommit(StringGrid3, row, 1, result);
}

void TForm4::StringGrid3MouseDown() {
    for (int r = 0; r < 3; ++r) commitMixtureRow(r, vorn::setup::CommitTrigger::Mouse);
}

void TForm4::StringGrid3KeyDown() {
    commitMixtureRow(StringGrid3->currentRow(), vorn::setup::CommitTrigger::Key);
}

void TForm4::StringGrid3Exit() {
    commitMixtureRow(StringGrid3->currentRow(), vorn::setup::CommitTrigger::Exit);
}
