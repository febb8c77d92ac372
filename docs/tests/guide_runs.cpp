#include "docs/tests/guide_runs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "common/limits.h"
#include "common/param_file.h"
#include "docs/tests/guide_text.h"
#include "setup/core/data_bank.h"
#include "setup/core/mixture_page.h"
#include "setup/core/solver_input_writer.h"
#include "setup/core/summary_page.h"

namespace vorn::guide {
namespace fs = std::filesystem;
namespace {

struct ScratchRoot {
    std::string path;
    ScratchRoot() {
        std::string pattern = (fs::temp_directory_path() / "vorn-guide-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~ScratchRoot() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

ScratchRoot& scratchRoot() {
    static ScratchRoot root;
    return root;
}

void keepOutputs(GuideRun& run, const std::string& base) {
    run.listing = fileLines(run.folder + "/" + base + ".lst");
    run.graph = fileLines(run.folder + "/" + base + ".gdt");
}

GuideRun makeExampleRun() {
    GuideRun run;
    run.folder = scratchFolder("example");
    for (const char* name : {"Param.tmp", "React.tmp", "Cross.tmp"}) {
        const std::string from = std::string(VORN_SOURCE_ROOT) + "/examples/basic/" + name;
        run.written[name] = fileText(from);
        fs::copy_file(from, run.folder + "/" + name);
    }
    run.end = runProgram({KINRUN_PROGRAM}, run.folder);
    keepOutputs(run, "Example");
    return run;
}

// The sample bank with the guide's gas added as the guide says: its two files
// copied in and its line put first in Gasnames.cnf.
void makeBankWithToyGas(const std::string& bank) {
    fs::copy(std::string(VORN_SOURCE_ROOT) + "/samples/Gasfiles", bank);
    const std::string gas = std::string(VORN_SOURCE_ROOT) + "/docs/gas/";
    fs::copy_file(gas + "toygas.rc", bank + "/toygas.rc");
    fs::copy_file(gas + "toygas.crs", bank + "/toygas.crs");
    const std::string list = fileText(gas + "Gasnames.cnf") + fileText(bank + "/Gasnames.cnf");
    std::ofstream(bank + "/Gasnames.cnf", std::ios::binary | std::ios::trunc) << list;
}

struct WindowSettings {
    std::string gas;  // base name of the gas to check
    std::vector<double> fieldValues, energyRanges;
    bool maxwellian = false;  // "Maxwellian Vorn Calculations" ticked
    double startTe = 0;       // "Start Te,  K" typed; 0: left at its default
};

// What the window does between "Program" and "Execute" for the guide's calculations:
// the gas checked, the field values and energy ranges typed into the variant grid,
// "Full" chosen; everything else at the values every load sets.
GuideRun windowRun(const std::string& name, const WindowSettings& settings) {
    GuideRun run;
    run.folder = scratchFolder(name);
    makeBankWithToyGas(run.folder + "/Gasfiles");
    setup::CalculationModel model = setup::CalculationModel::atStartUp(run.folder);
    const setup::DataBankLoad load = setup::programDataBank(model);
    int gas = -1;
    for (int g = 0; g < model.GasCount; ++g) {
        if (model.GasFileNames[g] == settings.gas) gas = g;
    }
    if (load.warning || !load.errors.empty() || gas < 0) {
        throw std::runtime_error("the bank with the guide's gas does not load");
    }
    setup::setGasChecked(model, gas, true, '.');
    for (std::size_t i = 0; i < settings.fieldValues.size(); ++i) {
        model.EN[i] = settings.fieldValues[i];
        model.Er[i] = settings.energyRanges[i];
    }
    model.OutputMode = 1;  // "Full"
    model.Maxwellian = settings.maxwellian;
    if (settings.startTe > 0) model.StartTe = settings.startTe;
    setup::buildSummaryPage(model, '.');
    const setup::WriteResult written =
        setup::writeSolverInputs(model, [](const std::string&) { return true; });
    if (!written.error.empty()) throw std::runtime_error(written.error);
    for (const char* file : {"Param.tmp", "React.tmp", "Cross.tmp"})
        run.written[file] = fileText(run.folder + "/" + file);
    run.end = runProgram({KINRUN_PROGRAM}, run.folder);
    keepOutputs(run, "Tmp");
    return run;
}

std::vector<std::string> crlfLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::string crlfText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// One case, field value `fieldValue` with energy range `energyRange`, on `intervals`
// grid intervals, output name Guide: the parameter file of `from` with those lines changed.
std::string oneCaseParameters(const GuideRun& from, const std::string& fieldValue,
                              const std::string& energyRange, const std::string& intervals) {
    namespace pf = vorn::param_file;
    std::vector<std::string> lines = crlfLines(from.written.at("Param.tmp"));
    for (int i = 0; i < limits::kMaxFieldValues; ++i) {
        lines[pf::kFirstFieldValueLine - 1 + i] = i == 0 ? fieldValue : "0.00000";
        lines[pf::kFirstEnergyRangeLine - 1 + i] = i == 0 ? energyRange : "0.00000";
    }
    lines[pf::kMeshIntervalsLine - 1] = intervals;
    lines[pf::kGraphFileNameLine - 1] = "Guide.gdt";
    lines[pf::kListingFileNameLine - 1] = "Guide.lst";
    return crlfText(lines);
}

// A run of `from`'s deck and tape with other parameters (and a tape changed by `tapeEdit`).
GuideRun variantRun(const std::string& name, const GuideRun& from, const std::string& parameters,
                    const std::function<std::string(std::string)>& tapeEdit) {
    GuideRun run;
    run.folder = scratchFolder(name);
    run.written = from.written;
    run.written["Param.tmp"] = parameters;
    run.written["Cross.tmp"] = tapeEdit(run.written["Cross.tmp"]);
    for (const auto& [file, text] : run.written)
        std::ofstream(run.folder + "/" + file, std::ios::binary) << text;
    run.end = runProgram({KINRUN_PROGRAM}, run.folder);
    keepOutputs(run, "Guide");
    return run;
}

std::string unchanged(std::string tape) { return tape; }

// The guide's gas with its momentum-transfer table ending at 50 eV: the energy and
// cross-section cards of its first block (lines 3 and 4 of the tape) lose their
// seventh value (1000 eV, 1.0).
std::string momentumTableCutAt50(std::string tape) {
    std::vector<std::string> lines = crlfLines(tape);
    if (lines.size() < 4 || trimmedRight(lines[2]).substr(50) != "      50.0    1000.0") {
        throw std::runtime_error("the guide's tape changed");
    }
    lines[2] = lines[2].substr(0, 60);
    lines[3] = lines[3].substr(0, 60);
    return crlfText(lines);
}

}  // namespace

std::string scratchFolder(const std::string& purpose) {
    static int count = 0;
    const std::string folder = scratchRoot().path + "/" + std::to_string(++count) + " " +
                               purpose;  // a blank, as users have
    fs::create_directories(folder);
    return folder;
}

Finished runProgram(const std::vector<std::string>& argv, const std::string& folder) {
    const std::string errors = scratchFolder("stderr") + "/errors.txt";
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0 || dup2(fd, 2) < 0 || chdir(folder.c_str()) != 0) _exit(127);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    Finished end;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        end.status = WEXITSTATUS(status);
    end.errorLines = fileLines(errors);
    return end;
}

const GuideRun& guideRun(const std::string& name) {
    static std::map<std::string, std::unique_ptr<GuideRun>> runs;
    auto& run = runs[name];
    if (!run) {
        if (name == "example") {
            run = std::make_unique<GuideRun>(makeExampleRun());
        } else if (name == "toygas") {
            // The settings the guide's chapter on a new gas types into the window.
            run = std::make_unique<GuideRun>(
                windowRun(name, {"toygas", {50, 100, 200}, {60, 100, 160}}));
        } else if (name == "toygas-maxwellian") {
            run = std::make_unique<GuideRun>(windowRun(name, {"toygas", {50}, {60}, true, 50000}));
        } else if (name == "maxwell") {
            // The first calculation of the guide.
            run = std::make_unique<GuideRun>(windowRun(name, {"maxwell", {2}, {40}}));
        } else if (name == "toygas-20000") {
            const GuideRun& toy = guideRun("toygas");
            run = std::make_unique<GuideRun>(variantRun(
                name, toy, oneCaseParameters(toy, "100.000", "100.000", "20000"), unchanged));
        } else if (name == "toygas-short-table") {
            const GuideRun& toy = guideRun("toygas");
            run = std::make_unique<GuideRun>(
                variantRun(name, toy, oneCaseParameters(toy, "100.000", "100.000", "2000"),
                           momentumTableCutAt50));
        } else if (name == "maxwell-cut") {
            // The first calculation at 10 Td on a grid that ends at 10 eV, far inside f.
            const GuideRun& maxwell = guideRun("maxwell");
            run = std::make_unique<GuideRun>(
                variantRun(name, maxwell, oneCaseParameters(maxwell, "10.0000", "10.0000", "2000"),
                           unchanged));
        } else if (name == "not-converged") {
            const GuideRun& example = guideRun("example");
            run = std::make_unique<GuideRun>(
                variantRun(name, example, oneCaseParameters(example, "10.0000", "10.0000", "2000"),
                           unchanged));
        } else {
            throw std::runtime_error("no run named " + name);
        }
    }
    return *run;
}

}  // namespace vorn::guide
