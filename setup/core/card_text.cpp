/*
 * Reads lines, dropping a trailing CR so CR LF and LF files read alike.
 */
#include "setup/core/card_text.h"

namespace vorn::setup {

bool readLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace vorn::setup
