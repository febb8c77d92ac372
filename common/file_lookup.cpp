/*
 * Resolves a file name inside a directory: an exact match wins, otherwise the folder's entries are
 * scanned for a case-insensitive match.
 */
#include "common/file_lookup.h"

#include <string>
#include <system_error>

namespace vorn {
namespace {

char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Joined as text, not with path's operator/, so that a name starting with '/' stays
// inside the directory.
std::filesystem::path joined(const std::filesystem::path& directory, std::string_view name) {
    std::string path = directory.native();
    if (!path.empty() && path.back() != '/') path += '/';
    path += name;
    return path;
}

}  // namespace

bool sameNameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    }
    return true;
}

std::filesystem::path findFileIgnoringCase(const std::filesystem::path& directory,
                                           std::string_view name) {
    const std::filesystem::path exact = joined(directory, name);
    std::error_code error;
    // Errors from exists or from reading the folder are not reported; they fall through to the
    // exact path, so the caller gets a path to try in every case.
    if (std::filesystem::exists(exact, error)) return exact;
    const std::filesystem::path folder = directory.empty() ? "." : directory;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string entry = it->path().filename().native();
        // The entry's own spelling is joined, so a name found on disk in another case is returned
        // as it is written there, not as it was asked for.
        if (sameNameIgnoringCase(entry, name)) return joined(directory, entry);
    }
    return exact;
}

}  // namespace vorn
