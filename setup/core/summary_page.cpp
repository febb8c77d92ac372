/*
 * Builds the texts of the summary page from the calculation model. Mixture rows are copied
 * unchanged, and numbers are formatted with the given decimal separator. The variant list keeps
 * only the variants isCountingVariant accepts, so it matches what countingVariants counts. The
 * model is taken non-const because fixOutName may change OutName before the file labels are built
 * from it.
 */
#include "setup/core/summary_page.h"

#include "setup/core/numbers.h"
#include "setup/core/output_naming.h"
#include "setup/core/parameter_rules.h"

namespace vorn::setup {

bool isCountingVariant(const CalculationModel& model, int i) {
    // Both the field value of the current type and the energy range must be non-zero; one zero
    // excludes the variant.
    return model.fieldValues()[i] != 0.0 && model.Er[i] != 0.0;
}

int countingVariants(const CalculationModel& model) {
    int count = 0;
    for (int i = 0; i < kMaxFieldValues; ++i) {
        if (isCountingVariant(model, i)) ++count;
    }
    return count;
}

SummaryPage buildSummaryPage(CalculationModel& model, char sep) {
    SummaryPage page;
    page.mixture = model.Summary.rows();
    page.gasState = {plainForm(model.GasTemperature, sep), plainForm(model.GasPressure, sep),
                     exponentForm3(model.ElectronConc, sep)};
    page.variantHeading = variantValueHeading(model.FieldMode);
    for (int i = 0; i < kMaxFieldValues; ++i) {
        if (isCountingVariant(model, i)) {
            // Numbers come from the list built so far, so they have no gaps: if only variants 0
            // and 2 count, they show as "1" and "2".
            page.variants.push_back({std::to_string(page.variants.size() + 1),
                                     plainForm(model.fieldValues()[i], sep),
                                     plainForm(model.Er[i], sep)});
        }
    }
    // Rows 0 to 3 are the four program values, in the order of programValues.
    for (int row = 0; row < 4; ++row) page.programValues[row] = programCellText(model, row, sep);
    switch (model.FieldMode) {
    case FieldMode::HighFrequency:
        page.fieldTypeLabel = "High frequency";
        page.fieldValueLabel = " f = " + plainForm(model.Freq, sep) + "  MHz";
        break;
    case FieldMode::CrossedMagnetic:
        page.fieldTypeLabel = "Direct + _I_ Magnetic";
        page.fieldValueLabel = " H = " + plainForm(model.Magn, sep) + "  kGs";
        break;
    // Any other mode shows as "Direct", and fieldValueLabel stays empty.
    default: page.fieldTypeLabel = "Direct"; break;
    }
    page.outputModeLabel = model.OutputMode != 0 ? "Full" : "Brief";
    // Must run before outputFilesLabel, which reads OutName.
    fixOutName(model);
    page.outputFilesLabel = model.OutName + ".lst,  " + model.OutName + ".gdt";
    page.outputDir = model.OutputDir;
    return page;
}

}  // namespace vorn::setup
