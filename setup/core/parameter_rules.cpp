/*
 * Maps grid rows and columns to model members and parses cell text with the window's decimal
 * separator. For each commit it decides whether the model takes the value, what the cell shows
 * afterwards and which message goes with it. The check*Typing functions only report errors while
 * typing; the commit functions store values and return a CommitResult for the window to apply. The
 * f-or-H box differs: typeFieldBox already stores on each keystroke, and commitFieldBox only puts
 * text back. The *CellText functions read the same members through the same row maps, so a commit
 * and a redraw always address the same field.
 */
#include "setup/core/parameter_rules.h"

#include "common/limits.h"
#include "setup/core/numbers.h"

namespace vorn::setup {
namespace {

// Row map shared by commitMixture and mixtureCellText. An unknown row gives nullptr, which both
// callers treat as nothing to store or show.
double* mixtureMember(CalculationModel& model, int row) {
    switch (row) {
    case 0: return &model.GasTemperature;
    case 1: return &model.GasPressure;
    case 2: return &model.ElectronConc;
    default: return nullptr;
    }
}

// Row map shared by commitProgram and programCellText. MaxIter is kept as a double like the other
// rows, so all four rows parse and print the same way.
double* programMember(CalculationModel& model, int row) {
    switch (row) {
    case 0: return &model.StartTe;
    case 1: return &model.Accuracy;
    case 2: return &model.GridSize;
    case 3: return &model.MaxIter;
    default: return nullptr;
    }
}

// Row r addresses element r - 1, so rows 1 to kMaxFieldValues are valid. Column 1 is whichever
// array fieldValues() returns and column 2 is Er. Any other row or column gives nullptr, which the
// commit and text functions turn into no change and empty text.
double* variantEntry(CalculationModel& model, int column, int row) {
    if (row < 1 || row > kMaxFieldValues) return nullptr;
    if (column == 1) return &model.fieldValues()[row - 1];
    if (column == 2) return &model.Er[row - 1];
    return nullptr;
}

// Empty text is no error while typing, so a cell can be cleared before retyping. Only non-empty
// text that does not parse yields the message.
std::optional<std::string> onlyIfNotNumber(const std::string& text, char sep, const char* message) {
    if (text.empty() || parseTypedNumber(text, sep)) return std::nullopt;
    return std::string(message);
}

}  // namespace

std::optional<std::string> checkMixtureTyping(const std::string& text, char sep) {
    return onlyIfNotNumber(text, sep, kMustBeFloat);
}

CommitResult commitMixture(CalculationModel& model, int row, const std::string& text,
                           CommitTrigger trigger, char sep) {
    CommitResult result;
    double* member = mixtureMember(model, row);
    if (member == nullptr) return result;
    std::optional<double> value = parseTypedNumber(text, sep);
    // Rows 0 and 1 need a value above zero, while row 2 also takes zero. For example, "0" is
    // rejected in row 1 (pressure) but stored in row 2.
    bool accepted = value && (row == 2 ? *value >= 0 : *value > 0);
    if (accepted) {
        *member = *value + 0.0;
        return result;
    }
    // On rejection the cell gets the stored value back. Text that does not parse brings no message
    // here, because the typing check has already reported it. Only a parsed number out of range
    // adds the row's message.
    result.cellText = plainForm(*member, sep);
    if (value) {
        static const char* const messages[] = {kTemperatureMustBePositive, kPressureMustBePositive,
                                               kElectronConcMustBeNonNegative};
        // The row is 0, 1 or 2 here, because mixtureMember returned a member, so the index stays
        // inside the three messages.
        result.message = messages[row];
        // When the grid loses the focus, the message is shown before the cell text is put back;
        // for a mouse or key trigger it is shown after.
        result.messageFirst = trigger == CommitTrigger::Exit;
    }
    return result;
}

std::optional<std::string> typeFieldBox(CalculationModel& model, const std::string& text,
                                        char sep) {
    // Empty text stores and reports nothing. In ReducedField mode the box takes no value, so its
    // text is ignored.
    if (text.empty() || model.FieldMode == FieldMode::ReducedField) return std::nullopt;
    std::optional<double> value = parseTypedNumber(text, sep);
    if (!value) return std::string(kMustBeFloat);
    // Each mode writes only its own member: high frequency needs a value above zero, and crossed
    // magnetic also accepts zero. Adding 0.0 turns a typed "-0" into +0.
    if (model.FieldMode == FieldMode::HighFrequency) {
        if (*value <= 0) return std::string(kMustBeAboveZero);
        model.Freq = *value;
    } else {
        if (*value < 0) return std::string(kMustBeNonNegative);
        model.Magn = *value + 0.0;
    }
    return std::nullopt;
}

std::optional<std::string> commitFieldBox(CalculationModel& model, const std::string& text,
                                          char sep) {
    // Unlike typeFieldBox, empty text is not skipped here. It fails to parse and so brings the
    // stored value back into the box.
    if (model.FieldMode == FieldMode::ReducedField) return std::nullopt;
    std::optional<double> value = parseTypedNumber(text, sep);
    if (model.FieldMode == FieldMode::HighFrequency) {
        if (value && *value > 0) {
            model.Freq = *value;
            return std::nullopt;
        }
        // A returned text tells the window to replace the box content. nullopt means the typed
        // text was stored and stays as it is.
        return plainForm(model.Freq, sep);
    }
    if (value && *value >= 0) {
        model.Magn = *value + 0.0;
        return std::nullopt;
    }
    return plainForm(model.Magn, sep);
}

std::string fieldBoxHeading(FieldMode fieldMode) {
    if (fieldMode == FieldMode::HighFrequency) return " f, MHz";
    if (fieldMode == FieldMode::CrossedMagnetic) return " H, kGs";
    return "";
}

// Returns empty text in ReducedField mode, matching the empty heading from fieldBoxHeading.
std::string fieldBoxText(const CalculationModel& model, char sep) {
    if (model.FieldMode == FieldMode::HighFrequency) return plainForm(model.Freq, sep);
    if (model.FieldMode == FieldMode::CrossedMagnetic) return plainForm(model.Magn, sep);
    return "";
}

std::optional<std::string> checkVariantTyping(const std::string& text, char sep) {
    return nonNegativeTypingError(text, sep, kMustBeFloat, kMustBeAboveZero);
}

CommitResult commitVariant(CalculationModel& model, int column, int row, const std::string& text,
                           char sep) {
    CommitResult result;
    double* entry = variantEntry(model, column, row);
    if (entry == nullptr) return result;
    std::optional<double> value = parseTypedNumber(text, sep);
    // No message is ever produced here. Rejected or unparsable text only puts the stored value
    // back into the cell.
    if (value && *value >= 0) {
        *entry = *value + 0.0;
    } else {
        result.cellText = plainForm(*entry, sep);
    }
    return result;
}

std::string variantValueHeading(FieldMode fieldMode) {
    return fieldMode == FieldMode::HighFrequency ? "Eo,  V/cm" : "E/N,  Td";
}

std::string variantCellText(const CalculationModel& model, int column, int row, char sep) {
    // The const_cast only lets the row map be shared; the entry is read and never written here.
    double* entry = variantEntry(const_cast<CalculationModel&>(model), column, row);
    return entry == nullptr ? "" : plainForm(*entry, sep);
}

void setFieldMode(CalculationModel& model, int itemIndex) {
    // An itemIndex that fieldModeFromNumber does not accept leaves FieldMode unchanged.
    if (const auto mode = vorn::fieldModeFromNumber(itemIndex)) model.FieldMode = *mode;
}

std::optional<std::string> checkProgramTyping(const std::string& text, char sep) {
    return onlyIfNotNumber(text, sep, kMustBePositiveFloat);
}

CommitResult commitProgram(CalculationModel& model, int row, const std::string& text,
                           CommitTrigger trigger, char sep) {
    CommitResult result;
    double* member = programMember(model, row);
    if (member == nullptr) return result;
    std::optional<double> value = parseTypedNumber(text, sep);
    // The candidate starts as the stored value, so the limit checks below also run when the typed
    // text is rejected. The stored values already lie within the limits, so a rejection never
    // trips them.
    double candidate = *member;
    if (value && *value > 0) {
        candidate = *value;
    } else {
        result.cellText = plainForm(*member, sep);
        // On focus loss a rejected number is put back silently; a mouse or key commit also shows
        // "> 0".
        if (value && trigger != CommitTrigger::Exit) result.message = kMustBeAboveZero;
    }
    // The stored values always keep these limits, so only a newly accepted value trips them.
    if (row == 1 && candidate > 0.001) {
        // The whole result is replaced, with its message shown first. For example, accuracy
        // "0.005" is accepted, clamped to 0.001, shows "0.001" in plain form and raises
        // kAccuracyLimit.
        candidate = 0.001;
        result = {plainForm(candidate, sep), std::string(kAccuracyLimit), true};
    } else if (row == 2 &&
               (candidate < limits::kMinMeshIntervals || candidate > limits::kMaxMeshIntervals)) {
        // A grid size outside the limits range is replaced by 2000 and brings kGridSizeLimit,
        // whatever text was typed.
        candidate = 2000;
        result = {plainForm(candidate, sep), std::string(kGridSizeLimit), true};
    }
    *member = candidate;
    return result;
}

std::string mixtureCellText(const CalculationModel& model, int row, char sep) {
    double* member = mixtureMember(const_cast<CalculationModel&>(model), row);
    return member == nullptr ? "" : plainForm(*member, sep);
}

std::string programCellText(const CalculationModel& model, int row, char sep) {
    double* member = programMember(const_cast<CalculationModel&>(model), row);
    return member == nullptr ? "" : plainForm(*member, sep);
}

}  // namespace vorn::setup
