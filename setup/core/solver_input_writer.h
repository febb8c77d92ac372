// Writes the solver's three input files into ProgDir: Cross.tmp (the first
// section of the .crs file of every checked gas, then an end card), React.tmp
// (end card; reaction cards of the selected reactions; end card; species cards
// with the user's amounts; end card) and Param.tmp (79 lines; the field variants
// that count come first in their lists, the others follow as zeros, so that the
// solver runs exactly those the summary page lists). Every line ends
// with CR LF; numbers are written in the C locale whatever the process locale.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "setup/core/calculation_model.h"

namespace vorn::setup {

// Asks the overwrite question (confirmation box, Yes and No); true = Yes.
using OverwriteQuestion = std::function<bool(const std::string& question)>;

struct WriteResult {
    // Start the solver: the files are written and the user did not refuse to
    // overwrite existing output files.
    bool startSolver = false;
    // When a file could not be created or written: the error message naming it
    // (error box, OK). Nothing is asked then and no solver is started.
    std::string error;
};

// Where a line of Cross.tmp or React.tmp came from: a data-bank file and its line
// (1-based). Lines the set-up program makes itself (end cards) have no file. A
// reaction card comes from the reaction line the data-bank load read.
struct LineOrigin {
    std::string file;
    std::size_t line = 0;
};

// What writing the tape or the deck learned of the data bank.
struct BankTrace {
    std::vector<LineOrigin> lines;  // one per line written, in order
    // Why the first checked gas's file that cannot be used is refused (its .crs
    // missing, unreadable, no regular file or without a process block; its .rc no
    // longer readable), naming it; empty when none is. The written text then lacks
    // that gas's part, and nothing may be written.
    std::string refusal;
};

// The contents of the three files.
struct SolverInputs {
    std::string tape;        // Cross.tmp
    std::string deck;        // React.tmp
    std::string parameters;  // Param.tmp
    std::vector<LineOrigin> tapeOrigins;
    std::vector<LineOrigin> deckOrigins;
    // The first refusal of the tape or the deck, or empty: the files must not be
    // written, so that a gas is never run without its cross sections or species.
    std::string bankError;
};

// The three files' contents for the model's calculation (the data bank is read).
SolverInputs renderSolverInputs(const CalculationModel& model);

// Writes the three files in the order Cross.tmp, React.tmp, Param.tmp (nothing at
// all when the data bank refused them: bankError is the error then), then asks
// "Output Files <base>.* are already exist.  Overwrite?" through `ask` when
// <base>.gdt or <base>.lst exists in the output folder.
WriteResult writeSolverInputs(const CalculationModel& model, const OverwriteQuestion& ask);
// The same with the contents already rendered.
WriteResult writeSolverInputs(const CalculationModel& model, const SolverInputs& inputs,
                              const OverwriteQuestion& ask);

// The three files one by one, to a stream (the .rc and .crs files are read from
// DataBankDir). A checked gas's file that cannot be used is passed over and told
// in `trace`, when given. False when writing the stream failed.
bool writeCrossSectionTape(const CalculationModel& model, std::ostream& out,
                           BankTrace* trace = nullptr);
bool writeInputDeck(const CalculationModel& model, std::ostream& out, BankTrace* trace = nullptr);
bool writeParameterFile(const CalculationModel& model, std::ostream& out);

// The overwrite question for a base path.
std::string overwriteQuestion(const std::string& basePath);

}  // namespace vorn::setup
