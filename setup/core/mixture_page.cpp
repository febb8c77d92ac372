/*
 * Applies gas-list, reaction-list and concentration edits to the model and keeps its Summary in
 * step. Checking a gas adds its visible species whose amount is non-zero, and unchecking it
 * removes them. Committing a cell stores the amount and adds or removes that one species. Each
 * entry point ignores a gas index outside 0..GasCount-1.
 */
#include "setup/core/mixture_page.h"

#include "setup/core/numbers.h"

namespace vorn::setup {
namespace {

bool isGas(const CalculationModel& model, int g) { return g >= 0 && g < model.GasCount; }

}  // namespace

bool isHiddenSpecies(const std::string& name) {
    if (name.empty()) return false;
    // Any name starting with 'R' is hidden; the prefixes are compared case-sensitively, and a name
    // shorter than three characters cannot match them.
    if (name[0] == 'R') return true;
    const std::string prefix = name.substr(0, 3);
    return prefix == "HEv" || prefix == "ARv" || prefix == "NEv" || prefix == "XEv" ||
           prefix == "KRv";
}

std::vector<ConcentrationRow> concentrationRows(const CalculationModel& model, int g, char sep) {
    std::vector<ConcentrationRow> rows;
    if (!isGas(model, g)) return rows;
    for (int r = 0; r < model.SpeciesCount[g]; ++r) {
        const std::string& name = model.SpeciesNames[g][r];
        bool hidden = isHiddenSpecies(name);
        rows.push_back({name, hidden ? "0" : displayForm(model.SpeciesAmounts[g][r], sep), hidden});
    }
    return rows;
}

void selectGas(CalculationModel& model, int g) {
    if (isGas(model, g)) model.SelectedGas = g;
}

void setGasChecked(CalculationModel& model, int g, bool checked, char sep) {
    if (!isGas(model, g)) return;
    model.SelectedGas = g;
    model.GasChecked[g] = checked;
    for (const ConcentrationRow& row : concentrationRows(model, g, sep)) {
        if (!checked) {
            model.Summary.remove(row.name);
        } else {
            // The shown display text is parsed, not the stored amount, so a hidden species' "0" is
            // never added, and the summary gets the rounded text as displayed.
            std::optional<double> value = parseTypedNumber(row.text, sep);
            if (value && *value != 0.0) model.Summary.add(row.name, row.text);
        }
    }
}

void setReactionSelected(CalculationModel& model, int g, int k, bool selected) {
    if (!isGas(model, g) || k < 0 || k >= model.ReactionCount[g]) return;
    model.ReactionSelected[g][k] = selected ? 1 : 0;
}

std::optional<std::string> checkConcentrationTyping(const std::string& text, char sep) {
    return nonNegativeTypingError(text, sep, kConcentrationNotNumber, kConcentrationNegative);
}

std::string commitConcentration(CalculationModel& model, int g, int r, const std::string& text,
                                char sep) {
    if (!isGas(model, g) || r < 0 || r >= model.SpeciesCount[g]) return text;
    double amount = model.SpeciesAmounts[g][r];
    std::string cell = text;
    std::optional<double> value = parseTypedNumber(text, sep);
    // Text that does not parse, or is negative, keeps the old amount and shows it again in plain
    // form: "-1" over an amount of 0.5 gives back "0.5".
    if (value && *value >= 0) {
        amount = *value + 0.0;  // a typed "-0" is stored as 0
    } else {
        cell = plainForm(amount, sep);
    }
    const std::string& name = model.SpeciesNames[g][r];
    // Hidden species are zeroed after the parse, so their typed text still comes back while their
    // summary entry is removed.
    if (isHiddenSpecies(name)) amount = 0.0;
    model.SpeciesAmounts[g][r] = amount;
    if (amount != 0.0) {
        model.Summary.add(name, cell);
    } else {
        model.Summary.remove(name);
    }
    return cell;
}

}  // namespace vorn::setup
