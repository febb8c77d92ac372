// Text lines of the data bank's files, which hold card images (laid out as
// common/card_layout.h says). A line counts as a byte string (a column is a byte).
#pragma once

#include <istream>
#include <string>

#include "common/card_layout.h"

namespace vorn::setup {

// Reads one line of any length; a trailing CR of a CR LF line end is dropped.
// False at the end of the stream (a last line without a line end is still read).
bool readLine(std::istream& in, std::string& line);

}  // namespace vorn::setup
