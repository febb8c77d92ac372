#pragma once
// Finding a file whose name may be spelled in another case: data banks and run folders
// come from systems that matched file names without regard to case.

#include <filesystem>
#include <string_view>

namespace vorn {

// Whether two file names are equal without regard to ASCII case (other bytes must be equal,
// whatever the process locale).
bool sameNameIgnoringCase(std::string_view a, std::string_view b);

// The path of `name` in `directory`:
// - directory + name when an entry of exactly that name exists, whatever its kind (a
//   folder of that name is returned too, for the caller to refuse);
// - else the first entry, in the order the folder lists them, whose name equals `name`
//   without regard to ASCII case (other bytes must be equal);
// - else, and when the folder cannot be read, directory + name.
// The path is joined as text: a '/' is put between the two unless `directory` is empty or
// ends with one. An empty `directory` is the current folder.
std::filesystem::path findFileIgnoringCase(const std::filesystem::path& directory,
                                           std::string_view name);

}  // namespace vorn
