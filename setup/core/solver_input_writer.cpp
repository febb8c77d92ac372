#include "setup/core/solver_input_writer.h"

#include <sys/stat.h>

#include <array>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>

#include "common/card_layout.h"
#include "common/param_file.h"
#include "setup/core/bank_file.h"
#include "setup/core/card_text.h"
#include "setup/core/data_bank.h"
#include "setup/core/numbers.h"
#include "setup/core/output_naming.h"
#include "setup/core/summary_page.h"

namespace vorn::setup {
namespace {

constexpr const char* kLineEnd = "\r\n";

bool isCheckedGas(const CalculationModel& model, int g) {
    return g < model.GasCount && model.GasChecked[g];
}

void writeCard(std::ostream& out, const std::string& card) { out << card << kLineEnd; }

// Cards written to the tape or the deck, each with the line it came from.
class TracedCards {
public:
    TracedCards(std::ostream& out, BankTrace* trace) : m_out(out), m_trace(trace) {}
    void write(const std::string& card, LineOrigin origin = {}) {
        writeCard(m_out, card);
        if (m_trace) m_trace->lines.push_back(std::move(origin));
    }
    void refuse(std::string message) {
        if (m_trace && m_trace->refusal.empty()) m_trace->refusal = std::move(message);
    }
    bool good() const { return static_cast<bool>(m_out); }

private:
    std::ostream& m_out;
    BankTrace* m_trace;
};

// Copies card images of `file` up to the next end card (not copied) or the end of
// the file.
void copySection(std::istream& in, TracedCards& out, const std::string& file) {
    std::string text;
    std::size_t line = 0;
    while (out.good() && readLine(in, text)) {
        ++line;
        if (card::isEndCard(text)) break;
        out.write(card::fromLine(text), {file, line});
    }
}

// Whether the first section of a .crs file begins with a process header. A first
// card whose code ends the tape (blank, below 1) would end the whole tape there:
// this gas and every later one would go without cross sections. A card whose code
// was lost or cannot be read is left to the solver, which names its line.
bool beginsWithProcessBlock(const std::string& crs) {
    std::istringstream in(crs);
    std::string first;
    if (!readLine(in, first) || card::isEndCard(first)) return false;
    const card::Code code = card::readCode(first, card::Blanks::SpacesTabsReturns);
    if (code.kind == card::CodeKind::Unreadable) return true;
    if (code.kind == card::CodeKind::Blank)
        return card::lacksCode(first, card::Blanks::SpacesTabsReturns);
    return !card::endsGroup(code.value);
}

std::string bankFileRefusal(const char* role, const std::string& path, const std::string& gasName,
                            const std::string& problem) {
    return std::string("The ") + role + " file " + path + " of the checked gas \"" + gasName +
           "\" " + problem + ". Nothing was written and no solver was started.";
}

std::string integerLine(long long value) { return std::to_string(value); }

// Truncated toward zero and kept inside the 32-bit range the solver reads.
long long truncatedInt32(double value) {
    if (std::isnan(value)) return 0;
    double t = std::trunc(value);
    if (t > INT_MAX) return INT_MAX;
    if (t < INT_MIN) return INT_MIN;
    return static_cast<long long>(t);
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Writes one input file; the error message naming it, or an empty text.
std::string writeFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return "Cannot create the file " + path;
    out << content;
    out.close();
    if (!out) return "Cannot write the file " + path;
    return {};
}

using FieldList = std::array<double, kMaxFieldValues>;

// The field lists as the solver is to run them: the variants that count (those the
// summary page lists) first, in row order, then the other rows of the list in use
// as zeros; the list not in use as it stands. The solver moves entries on their
// energy range alone and then runs the leading entries that have a field value,
// so a row (0, 5) left in place would end its list there, and a row (20, 0) would
// take over the field value of a later row.
struct FieldLists {
    FieldList EN, Eo, Er;
};

FieldLists fieldListsToRun(const CalculationModel& model) {
    FieldLists lists{model.EN, model.Eo, {}};
    FieldList& inUse = model.FieldMode == FieldMode::HighFrequency ? lists.Eo : lists.EN;
    inUse.fill(0.0);
    int next = 0;
    for (int i = 0; i < kMaxFieldValues; ++i) {
        if (!isCountingVariant(model, i)) continue;
        inUse[next] = model.fieldValues()[i];
        lists.Er[next] = model.Er[i];
        ++next;
    }
    return lists;
}

template <typename Writer>
std::string rendered(Writer writer) {
    std::ostringstream out;
    writer(out);
    return std::move(out).str();
}

}  // namespace

bool writeCrossSectionTape(const CalculationModel& model, std::ostream& out, BankTrace* trace) {
    TracedCards cards(out, trace);
    for (int g = 0; g < model.GasCount; ++g) {
        if (!isCheckedGas(model, g)) continue;
        const std::string path = findFileNoCase(model.DataBankDir, model.GasFileNames[g] + ".crs");
        BankFileRead crs = readBankFileOrProblem(path);
        if (crs.content && !beginsWithProcessBlock(*crs.content)) {
            crs.problem = "holds no process block before its first end card";
        }
        if (!crs.problem.empty()) {
            cards.refuse(
                bankFileRefusal("cross-section", path, model.GasDisplayNames[g], crs.problem));
            continue;
        }
        std::istringstream section(std::move(*crs.content));
        copySection(section, cards, path);
    }
    cards.write(card::endCard());
    return cards.good();
}

bool writeInputDeck(const CalculationModel& model, std::ostream& out, BankTrace* trace) {
    TracedCards cards(out, trace);
    cards.write(card::endCard());
    // Looked up once: the reaction cards and the species cards name the same file.
    std::vector<std::string> rcPaths(static_cast<std::size_t>(model.GasCount));
    for (int g = 0; g < model.GasCount; ++g) {
        if (!isCheckedGas(model, g)) continue;
        const std::string& path = rcPaths[static_cast<std::size_t>(g)] =
            findFileNoCase(model.DataBankDir, model.GasFileNames[g] + ".rc");
        for (int k = 0; k < model.ReactionCount[g]; ++k) {
            if (model.ReactionSelected[g][k]) {
                // Reaction k was line k + 2 of the .rc file: its first line is an end card.
                cards.write(card::reactionCard(model.ReactionTexts[g][k]),
                            {path, static_cast<std::size_t>(k) + 2});
            }
        }
    }
    cards.write(card::endCard());
    for (int g = 0; g < model.GasCount && cards.good(); ++g) {
        if (!isCheckedGas(model, g)) continue;
        const std::string& path = rcPaths[static_cast<std::size_t>(g)];
        BankFileRead content = readBankFileOrProblem(path);
        if (!content.content) {
            cards.refuse(bankFileRefusal("reaction and species", path, model.GasDisplayNames[g],
                                         content.problem));
            continue;
        }
        std::istringstream rc(std::move(*content.content));
        std::string line;
        std::size_t lineNumber = 1;
        // The load has reported a first line that is no end card already.
        if (!readLine(rc, line) || !card::isEndCard(line)) continue;
        while (readLine(rc, line)) {
            ++lineNumber;
            if (card::isEndCard(line)) break;
        }
        const std::vector<double>& amounts = model.SpeciesAmounts[g];
        for (std::size_t i = 0; cards.good() && readLine(rc, line); ++i) {
            ++lineNumber;
            if (card::isEndCard(line)) break;
            std::string card = card::fromLine(line);
            // A species line beyond the loaded amounts (file changed since) keeps its own.
            if (i < amounts.size()) {
                card.replace(card::kSpeciesNameColumns, card::kSpeciesFieldColumns,
                             cardAmount(amounts[i]));
            }
            cards.write(card, {path, lineNumber});
        }
    }
    cards.write(card::endCard());
    return cards.good();
}

bool writeParameterFile(const CalculationModel& model, std::ostream& out) {
    namespace pf = vorn::param_file;
    std::array<std::string, pf::kLineCount + 1> line;  // indexed by line number
    line[pf::kHeaderLine] = pf::kHeader;
    line[pf::kFieldModeLine] = integerLine(vorn::fieldModeNumber(model.FieldMode));
    line[pf::kFrequencyLine] = parameterReal(model.Freq);
    line[pf::kMagneticFieldLine] = parameterReal(model.Magn);
    const FieldLists lists = fieldListsToRun(model);
    for (int i = 0; i < kMaxFieldValues; ++i) {
        line[pf::kFirstFieldValueLine + i] = parameterReal(lists.EN[i]);
        line[pf::kFirstAmplitudeLine + i] = parameterReal(lists.Eo[i]);
        line[pf::kFirstEnergyRangeLine + i] = parameterReal(lists.Er[i]);
    }
    line[pf::kPressureLine] = parameterReal(model.GasPressure);
    line[pf::kGasTemperatureLine] = parameterReal(model.GasTemperature);
    line[pf::kElectronDensityLine] = parameterReal(model.ElectronConc);
    line[pf::kStartTemperatureLine] = parameterReal(model.StartTe);
    line[pf::kAccuracyLine] = parameterReal(model.Accuracy);
    line[pf::kMeshIntervalsLine] = integerLine(truncatedInt32(model.GridSize));
    line[pf::kUnusedIntegerLine] = "0";
    line[pf::kUnusedRealLine] = "0.001";
    line[pf::kMaxIterationsLine] =
        integerLine(model.Maxwellian ? -1 : truncatedInt32(model.MaxIter));
    const std::string base = outputBasePath(model);
    line[pf::kGraphFileNameLine] = base + ".gdt";
    line[pf::kListingFileNameLine] = base + ".lst";
    line[pf::kOutputModeLine] = integerLine(model.OutputMode);
    for (int n = pf::kHeaderLine; n <= pf::kLineCount; ++n) out << line[n] << kLineEnd;
    return static_cast<bool>(out);
}

std::string overwriteQuestion(const std::string& basePath) {
    return "Output Files " + basePath + ".* are already exist.  Overwrite?";
}

SolverInputs renderSolverInputs(const CalculationModel& model) {
    SolverInputs inputs;
    BankTrace tape, deck;
    inputs.tape = rendered([&](std::ostream& out) { writeCrossSectionTape(model, out, &tape); });
    inputs.deck = rendered([&](std::ostream& out) { writeInputDeck(model, out, &deck); });
    inputs.parameters = rendered([&](std::ostream& out) { writeParameterFile(model, out); });
    inputs.tapeOrigins = std::move(tape.lines);
    inputs.deckOrigins = std::move(deck.lines);
    inputs.bankError = !tape.refusal.empty() ? std::move(tape.refusal) : std::move(deck.refusal);
    return inputs;
}

WriteResult writeSolverInputs(const CalculationModel& model, const OverwriteQuestion& ask) {
    return writeSolverInputs(model, renderSolverInputs(model), ask);
}

WriteResult writeSolverInputs(const CalculationModel& model, const SolverInputs& inputs,
                              const OverwriteQuestion& ask) {
    WriteResult result;
    if (!inputs.bankError.empty()) {
        result.error = inputs.bankError;
        return result;
    }
    const std::string dir = model.ProgDir + "/";
    result.error = writeFile(dir + "Cross.tmp", inputs.tape);
    if (result.error.empty()) result.error = writeFile(dir + "React.tmp", inputs.deck);
    if (result.error.empty()) result.error = writeFile(dir + "Param.tmp", inputs.parameters);
    if (!result.error.empty()) return result;

    const std::string base = outputBasePath(model);
    if (fileExists(base + ".gdt") || fileExists(base + ".lst")) {
        result.startSolver = ask(overwriteQuestion(base));
    } else {
        result.startSolver = true;
    }
    return result;
}

}  // namespace vorn::setup
