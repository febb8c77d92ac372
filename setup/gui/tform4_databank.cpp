/*
 * Loads the gas data bank into the model and refills every control from it, saves the model to the
 * setup store or loads it back, and lets the user choose another bank directory. Start1Click asks
 * before replacing a loaded bank and stops on a warning from the core; otherwise it reveals the
 * page control, redraws everything and then reports errors and left-out items. showWholeModel is
 * the single path from the whole model to all controls, and it keeps m_refreshing raised while it
 * runs.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTabWidget>

#include "setup/core/data_bank.h"
#include "setup/core/setup_store.h"
#include "setup/gui/check_list.h"
#include "setup/gui/qt_text.h"
#include "setup/gui/tform4.h"

void TForm4::Start1Click() {
    // A "no" leaves both the loaded bank and the controls as they are.
    if (m_model.DataBankLoaded && !m_prompts->confirmYesNo(vorn::setup::kReloadQuestion)) return;
    // The core loads into a copy and keeps the model when the gas list is missing.
    const vorn::setup::DataBankLoad load = vorn::setup::programDataBank(m_model);
    if (load.warning) {
        m_prompts->warningYes(toQ(*load.warning));
        return;
    }
    {
        // A grid that loses the focus here commits nothing into the new model.
        QScopedValueRollback refreshing(m_refreshing, m_refreshing + 1);
        PageControl1->show();
        PageControl1->setEnabled(true);
        Label11->hide();
        PageControl1->setCurrentWidget(TabSheet1);
    }
    // The controls are refilled before any message is shown, so they already show the new bank
    // while the user reads the errors.
    showWholeModel();
    for (const std::string& error : load.errors) m_prompts->error(toQ(error));
    if (load.leftOut) m_prompts->warning(toQ(*load.leftOut));
    setWindowTitle("Vorn DataBank - " + toQ(m_model.DataBankDir) + "Gasnames.cnf");
}

void TForm4::SetDataBankDirectory1Click() {
    const auto chosen = m_prompts->openFile(
        {"Open", "Gasnames.cnf", toQ(m_model.DataBankDir), "Configuration file (*.cnf *.CNF)"});
    // A cancelled dialog leaves UserBankDir unchanged; in both cases the current directory is then
    // set back to ProgDir.
    if (chosen) m_model.UserBankDir = vorn::setup::bankDirOfChosenFile(fromQ(*chosen));
    QDir::setCurrent(toQ(m_model.ProgDir));
}

void TForm4::Save1Click() {
    vorn::setup::SetupStore(m_model.ProgDir + "/" + vorn::setup::kStoreFileName).save(m_model);
}

void TForm4::Load1Click() {
    // The store fills a copy that starts as the current model, and the model is replaced only once
    // load has returned.
    vorn::setup::CalculationModel stored = m_model;
    vorn::setup::SetupStore(m_model.ProgDir + "/" + vorn::setup::kStoreFileName)
        .load(stored, decimalSeparator());
    m_model = std::move(stored);
    showWholeModel();
}

void TForm4::showWholeModel() {
    QScopedValueRollback refreshing(m_refreshing, m_refreshing + 1);
    // Open cell editors are dropped rather than committed, so half-typed text is not written into
    // the model that is about to be shown.
    for (Grid* grid : {StringGrid1, StringGrid3, StringGrid4, StringGrid5, StringGrid6})
        grid->discardEditor();
    CheckListBox1->clearItems();
    for (int g = 0; g < m_model.GasCount; ++g)
        CheckListBox1->addCheckItem(toQ(m_model.GasDisplayNames[g]), m_model.GasChecked[g]);
    CheckListBox1->selectRow(m_model.SelectedGas);
    showSelectedGas();
    showSummaryGrid();
    showParameterGrids();
    showFieldTypeControls();
    {
        // Signals are blocked while the box is set from the model, so no handler connected to it
        // runs.
        const QSignalBlocker block(CheckBox1);
        CheckBox1->setChecked(m_model.Maxwellian);
    }
    Label10->setVisible(m_model.Maxwellian);
    // Only ids 0 and 1 have buttons; for any other OutputMode button() gives null, and no button
    // is changed.
    if (QAbstractButton* mode = OutputModeButtons->button(m_model.OutputMode))
        mode->setChecked(true);
    showOutputName();
    showOutputDir();
}
