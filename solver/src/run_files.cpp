/*
 * Finds the run's inputs in a working directory without regard to case, and checks and creates its
 * outputs there. openInput records the path and identity of each file it reads in m_read, and
 * deleteInput later compares that record with the file now on disk, so only a file unchanged since
 * it was read is removed. checkOutputs must come before createOutput: it rejects an output name
 * that names an input, names the other output, names something other than a regular file, or
 * cannot be created, all before any file is replaced.
 */
#include "solver/src/run_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vorn::solver {
namespace {

namespace fs = std::filesystem;

// The path with symbolic links resolved where it exists.
fs::path resolved(const fs::path& path) {
    // weakly_canonical resolves the part of the path that exists; when it fails, lexical
    // normalisation still lets two spellings such as "a/./Tmp.lst" and "a/Tmp.lst" compare equal.
    std::error_code error;
    fs::path result = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : result;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    const fs::path resolvedA = resolved(a);
    const fs::path resolvedB = resolved(b);
    // Names in one folder that differ only in case count as one file, as inputs are found that
    // way: "cross.TMP" clashes with the input Cross.tmp.
    if (resolvedA.parent_path() == resolvedB.parent_path() &&
        recordio::sameNameIgnoringCase(resolvedA.filename().string(),
                                       resolvedB.filename().string())) {
        return true;
    }
    // Hard links: two names, one file. A name that does not exist is no file, so
    // equivalent() gives false (with an error that does not matter here).
    std::error_code error;
    return fs::equivalent(a, b, error);
}

std::string described(const OutputName& output) {
    return output.where + ": the " + output.role + " " + recordio::quoted(output.name);
}

// Whether the output can be created (or written over) where it is named; the
// check comes before Param.tmp is deleted and before either output replaces a
// file, so that a folder that does not exist costs nothing.
void checkCreatable(const OutputName& output, const fs::path& path) {
    std::error_code error;
    if (fs::exists(path, error)) {
        // An existing file only needs write permission; errno from access() gives the reason
        // shown.
        if (::access(path.c_str(), W_OK) != 0) {
            throw recordio::IoError(described(output) + " cannot be written (" +
                                    std::strerror(errno) + ")");
        }
        return;
    }
    const fs::path folder = path.parent_path();
    if (!fs::exists(folder, error)) {
        throw recordio::IoError(described(output) + " cannot be created: the folder " +
                                recordio::quoted(folder.string()) + " does not exist");
    }
    if (!fs::is_directory(folder, error)) {
        throw recordio::IoError(described(output) + " cannot be created: " +
                                recordio::quoted(folder.string()) + " is not a folder");
    }
    // Creating a file needs both write and search permission on its folder.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        throw recordio::IoError(described(output) + " cannot be created in the folder " +
                                recordio::quoted(folder.string()) + " (" + std::strerror(errno) +
                                ")");
    }
}

}  // namespace

recordio::RecordUnit DirectoryRunFiles::openInput(std::string_view name) {
    // Keyed by the name asked for; a second open of the same name replaces the earlier record, so
    // a later delete is checked against the last read.
    InputRead input{recordio::findCaseInsensitive(m_directory, name), {}};
    recordio::RecordUnit unit = recordio::RecordUnit::openExisting(input.path, &input.identity);
    m_read.insert_or_assign(std::string(name), std::move(input));
    return unit;
}

bool DirectoryRunFiles::deleteInput(std::string_view name) {
    const auto input = m_read.find(name);
    // A name never opened is never deleted and is reported as kept.
    if (input == m_read.end()) return false;
    const fs::path& path = input->second.path;
    const std::optional<recordio::FileIdentity> now = recordio::identityOf(path);
    if (!now) return true;  // gone already: nothing of it is kept
    // A different identity means the file was replaced or written again after it was read, so it
    // stays.
    if (*now != input->second.identity) return false;
    std::error_code error;
    fs::remove(path, error);
    if (error) throw recordio::IoError(path.string() + ": cannot delete (" + error.message() + ")");
    return true;
}

fs::path DirectoryRunFiles::outputPath(const std::string& name) const {
    fs::path path(name);
    // Absolute output names are used as given.
    return path.is_relative() ? m_directory / path : path;
}

void DirectoryRunFiles::checkOutputs(const OutputName& graph, const OutputName& listing) {
    std::vector<fs::path> inputs;
    for (std::string_view input : {kTapeFileName, kDeckFileName, kParameterFileName}) {
        inputs.push_back(recordio::findCaseInsensitive(m_directory, input));
    }
    for (const OutputName* output : {&graph, &listing}) {
        const fs::path path = outputPath(output->name);
        for (const fs::path& inputPath : inputs) {
            if (sameFile(path, inputPath)) {
                throw recordio::IoError(described(*output) + " would overwrite the input file " +
                                        inputPath.filename().string());
            }
        }
        if (std::string kind = recordio::nonRegularKind(path); !kind.empty()) {
            throw recordio::IoError(described(*output) + " exists and is not a regular file (" +
                                    kind + ")");
        }
    }
    // The two outputs are compared with each other only after each has been checked against the
    // inputs.
    if (sameFile(outputPath(graph.name), outputPath(listing.name))) {
        throw recordio::IoError(described(listing) + " names the same file as the " + graph.role +
                                " (" + graph.where + ")");
    }
    // Creatability is checked last, so a name clash is reported ahead of a missing or unwritable
    // folder.
    for (const OutputName* output : {&graph, &listing})
        checkCreatable(*output, outputPath(output->name));
}

std::unique_ptr<recordio::RecordSink> DirectoryRunFiles::createOutput(const std::string& name) {
    return std::make_unique<recordio::FileSink>(outputPath(name));
}

}  // namespace vorn::solver
