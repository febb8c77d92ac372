/*
 * Loads the gas list and each listed gas's .rc file into a CalculationModel. programDataBank
 * switches to UserBankDir when one is set and loads into a copy of the model. It commits that copy
 * only when the gas list is found. loadDataBank loads in place and treats a missing list as empty
 * text. Both go through loadFromGasList, which clears every gas slot and resets the parameters. It
 * then reads up to kMaxGases list lines and calls loadReactionSpeciesFile for each gas, collecting
 * its messages in order.
 */
#include "setup/core/data_bank.h"

#include <sstream>

#include "common/card_layout.h"
#include "common/file_lookup.h"
#include "setup/core/bank_file.h"
#include "setup/core/card_text.h"
#include "setup/core/numbers.h"

namespace vorn::setup {
namespace {

constexpr const char* kGasListName = "Gasnames.cnf";

// Reads the lines of one section: up to the next end card (not kept) or the end
// of the file.
std::vector<std::string> readSection(std::istream& in) {
    std::vector<std::string> lines;
    std::string line;
    while (readLine(in, line)) {
        // The end card is consumed here, so the next readSection call starts on the line after it;
        // without an end card the section runs to the end of the stream.
        if (card::isEndCard(line)) break;
        lines.push_back(line);
    }
    return lines;
}

// Empties every slot of gas g, so a shorter reloaded list leaves nothing behind from a longer
// earlier one.
void clearGas(CalculationModel& model, int g) {
    model.GasFileNames[g].clear();
    model.GasDisplayNames[g].clear();
    model.GasChecked[g] = false;
    model.ReactionCount[g] = 0;
    model.SpeciesCount[g] = 0;
    model.ReactionTexts[g].clear();
    model.ReactionSelected[g].clear();
    model.SpeciesNames[g].clear();
    model.SpeciesAmounts[g].clear();
}

// Reads gas g's .rc file; returns the error message, or an empty text.
std::string loadReactionSpeciesFile(CalculationModel& model, int g) {
    // The message names the expected path, not the one findFileNoCase returns, which may differ in
    // case.
    const std::string shownPath = model.DataBankDir + model.GasFileNames[g] + ".rc";
    std::optional<std::string> content =
        readBankFile(findFileNoCase(model.DataBankDir, model.GasFileNames[g] + ".rc"));
    if (!content) return shownPath + " file is not found";
    std::istringstream in(std::move(*content));
    std::string first;
    // An empty file, or a first line that is not an end card, is a read error, and nothing is
    // pushed for the gas.
    if (!readLine(in, first) || !card::isEndCard(first)) return shownPath + " file read error";

    using card::kReactionTextColumns;
    using card::kSpeciesNameColumns;
    for (const std::string& line : readSection(in)) {
        model.ReactionTexts[g].push_back(
            line.substr(0, std::min(line.size(), kReactionTextColumns)));
        // Every reaction starts out selected.
        model.ReactionSelected[g].push_back(1);
    }
    for (const std::string& line : readSection(in)) {
        model.SpeciesNames[g].push_back(line.substr(0, std::min(line.size(), kSpeciesNameColumns)));
        // A line no longer than the name columns has no amount field, so its amount is 0.
        const bool hasAmount = line.size() > kSpeciesNameColumns;
        model.SpeciesAmounts[g].push_back(
            hasAmount ? scanAmountField(line.substr(kSpeciesNameColumns)) : 0.0);
    }
    // The counts are taken from the vector sizes, which keeps each count equal to the length of
    // its vectors.
    model.ReactionCount[g] = static_cast<std::int32_t>(model.ReactionTexts[g].size());
    model.SpeciesCount[g] = static_cast<std::int32_t>(model.SpeciesNames[g].size());
    return {};
}

struct GasListLoad {
    std::vector<std::string> errors;
    int gasesLeftOut = 0;  // gas lines after the first kMaxGases
};

// The base name of a gas line, "<base name> <display name>"; a line without a
// blank is all base name. An empty one ends the list.
std::string baseNameOf(const std::string& line) { return line.substr(0, line.find(' ')); }

// Loads the data bank whose gas list is `gasList` (the content of Gasnames.cnf).
GasListLoad loadFromGasList(CalculationModel& model, const std::string& gasList) {
    GasListLoad result;
    std::vector<std::string>& errors = result.errors;
    model.resetParametersToDefaults();
    model.Maxwellian = false;
    model.DataBankLoaded = false;
    for (int g = 0; g < kMaxGases; ++g) clearGas(model, g);
    model.GasCount = 0;
    model.SelectedGas = -1;
    model.Summary.clear();

    model.GasListPath = model.DataBankDir + kGasListName;
    std::istringstream list(gasList);
    std::string line;
    int count = 0;
    // count is tested before reading, so the line after the last held gas stays unread and can be
    // counted as left out below.
    while (count < kMaxGases && readLine(list, line)) {
        const std::size_t blank = line.find(' ');
        std::string base = baseNameOf(line);
        // An empty line, or a line starting with a blank, gives an empty base name and ends the
        // list.
        if (base.empty()) break;
        model.GasFileNames[count] = base;
        model.GasDisplayNames[count] = blank == std::string::npos ? "" : line.substr(blank + 1);
        std::string error = loadReactionSpeciesFile(model, count);
        // A failed gas still advances count and stays in the list, with no reactions.
        if (!error.empty()) {
            errors.push_back(error);
            model.ReactionTexts[count].clear();
            model.ReactionSelected[count].clear();
            model.ReactionCount[count] = 0;
        }
        ++count;
    }
    model.GasCount = count;
    // The first gas becomes selected, or -1 for an empty list.
    model.SelectedGas = count > 0 ? 0 : -1;
    model.DataBankLoaded = true;
    // Further lines are counted only when the list was full, and counting stops at the first empty
    // base name: with 100 gases held, 103 non-blank lines give 3 left out.
    if (count == kMaxGases) {
        while (readLine(list, line) && !baseNameOf(line).empty()) ++result.gasesLeftOut;
    }
    return result;
}

}  // namespace

std::string findFileNoCase(const std::string& dir, const std::string& name) {
    return vorn::findFileIgnoringCase(dir, name).string();
}

DataBankLoad programDataBank(CalculationModel& model) {
    // Working on a copy leaves the caller's model, including its DataBankDir, untouched when the
    // gas list is missing.
    CalculationModel loaded = model;
    if (!loaded.UserBankDir.empty()) loaded.DataBankDir = loaded.UserBankDir;
    std::optional<std::string> list =
        readBankFile(findFileNoCase(loaded.DataBankDir, kGasListName));
    DataBankLoad result;
    // Only the warning is returned; errors and leftOut stay empty.
    if (!list) {
        result.warning = "File " + loaded.DataBankDir + kGasListName +
                         " not found. Use File\\Change DataBank Dir MenuItem to set file path.";
        return result;
    }
    GasListLoad load = loadFromGasList(loaded, *list);
    result.errors = std::move(load.errors);
    if (load.gasesLeftOut > 0) {
        // For example, 100 held and 5 left out gives "lists 105 gases ... the last 5 were left
        // out".
        const int listed = kMaxGases + load.gasesLeftOut;
        result.leftOut = loaded.GasListPath + " lists " + std::to_string(listed) +
                         " gases; the program holds " + std::to_string(kMaxGases) + ": the first " +
                         std::to_string(kMaxGases) + " are loaded, the last " +
                         std::to_string(load.gasesLeftOut) + " were left out.";
    }
    model = std::move(loaded);
    return result;
}

std::vector<std::string> loadDataBank(CalculationModel& model) {
    std::optional<std::string> list = readBankFile(findFileNoCase(model.DataBankDir, kGasListName));
    // A missing gas list reads as empty text, so the model is still cleared and reset, ending with
    // GasCount 0, SelectedGas -1 and DataBankLoaded true.
    return loadFromGasList(model, list.value_or(std::string())).errors;
}

std::string bankDirOfChosenFile(const std::string& chosenFile) {
    std::size_t slash = chosenFile.rfind('/');
    // A bare file name gives the current directory "./"; otherwise the folder keeps its '/', so
    // "/data/bank/Gasnames.cnf" gives "/data/bank/".
    if (slash == std::string::npos) return "./";
    return chosenFile.substr(0, slash + 1);
}

}  // namespace vorn::setup
