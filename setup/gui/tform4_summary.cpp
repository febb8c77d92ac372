/*
 * Fills the summary tab from the calculation model each time that tab is selected, starts the
 * solver from the Execute button, and reports the run's end on the GUI thread. buildSummaryPage
 * turns m_model into ready-made texts, which are copied into four grids and four labels. execute
 * gets a yes/no question callback and a completion callback that only posts to the relay.
 * onSolverFinished then gives the cursor back, shows at most one not-started, failure or warning
 * message each, and emits solverFinished with the exit status.
 */
#include <QLabel>
#include <QTabWidget>

#include "setup/core/execute.h"
#include "setup/core/summary_page.h"
#include "setup/gui/gui_relay.h"
#include "setup/gui/qt_text.h"
#include "setup/gui/tform4.h"

void TForm4::PageControl1Change(int index) {
    // Only the summary tab is rebuilt, so the page shows the model as it is when the tab is
    // opened; any other tab returns at once.
    if (PageControl1->widget(index) != TabSheet3) return;
    const vorn::setup::SummaryPage page =
        vorn::setup::buildSummaryPage(m_model, decimalSeparator());

    // The row count follows the mixture, so the loop below fills exactly the rows that exist.
    StringGrid7->setRowCountKeepingFixed(int(page.mixture.size()));
    for (int r = 0; r < int(page.mixture.size()); ++r) {
        StringGrid7->setCellText(r, 0, toQ(page.mixture[r].name));
        StringGrid7->setCellText(r, 1, toQ(page.mixture[r].text));
    }
    // Writes three gas-state texts into column 1, so page.gasState must hold at least three.
    for (int r = 0; r < 3; ++r) StringGrid8->setCellText(r, 1, toQ(page.gasState[r]));

    // Row 0 holds the heading and variant n goes to row n + 1, so the grid needs 1 + variants
    // rows; two variants give three rows.
    StringGrid9->setCellText(0, 1, toQ(page.variantHeading));
    StringGrid9->setRowCountKeepingFixed(1 + int(page.variants.size()));
    for (int n = 0; n < int(page.variants.size()); ++n) {
        StringGrid9->setCellText(n + 1, 0, toQ(page.variants[n].number));
        StringGrid9->setCellText(n + 1, 1, toQ(page.variants[n].fieldValue));
        StringGrid9->setCellText(n + 1, 2, toQ(page.variants[n].energyRange));
    }
    StringGrid9->setColumnWidth(2, 130);

    StringGrid10->discardEditor();
    // Writes four program values into column 1, so programValues must hold at least four.
    for (int r = 0; r < 4; ++r) StringGrid10->setCellText(r, 1, toQ(page.programValues[r]));

    Label3->setText(toQ(page.fieldTypeLabel));
    Label4->setText(toQ(page.fieldValueLabel));
    Label5->setText(toQ(page.outputModeLabel));
    Label7->setText(toQ(page.outputFilesLabel));
    showOutputName();
    showOutputDir();
}

void TForm4::BitBtn1Click() {
    // Turns each question execute asks into a Yes/No box; Yes returns true.
    auto ask = [this](const std::string& question) {
        return m_prompts->confirmYesNo(toQ(question));
    };
    // Runs on the launcher's worker thread: only post, touch nothing.
    auto finished = [this, relay = m_relay](const vorn::setup::FinishedRun& run) {
        // The relay handle is copied into the lambda, and the run is copied into the posted task,
        // so the task does not depend on the worker's reference outliving the call.
        relay->post([this, run] { onSolverFinished(run); });
    };
    const vorn::setup::ExecuteOutcome outcome =
        vorn::setup::execute(m_model, *m_launcher, ask, finished);
    // The error and the start are checked separately; the busy cursor is set only for a started
    // run, and onSolverFinished restores it.
    if (!outcome.error.empty()) m_prompts->error(toQ(outcome.error));
    if (outcome.started) m_prompts->setBusyCursor();
}

void TForm4::onSolverFinished(const vorn::setup::FinishedRun& run) {
    {
        // The cursor comes back even when the message box throws.
        struct RestoreCursor {
            UserPrompts& prompts;
            ~RestoreCursor() { prompts.restoreCursor(); }
        } restore{*m_prompts};
        // A status of -1 is the not-started case, which is explained with the launcher's own
        // message.
        if (run.end.status == -1)
            m_prompts->information(toQ(m_launcher->notStartedMessage(run.end)));
    }
    // A failed run, or one that ended with warnings, is told after the cursor is
    // back, so that the box is not read under the busy cursor.
    if (const auto failure = vorn::setup::solverFailureMessage(run)) {
        // A failure message wins over a warning, so at most one of the two boxes appears.
        m_prompts->error(toQ(*failure));
    } else if (const auto warning = vorn::setup::solverWarningMessage(run)) {
        m_prompts->warning(toQ(*warning));
    }
    // Emitted last, after every message box call has returned.
    emit solverFinished(run.end.status);
}
