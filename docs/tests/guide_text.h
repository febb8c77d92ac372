// The marked parts of the user's guide. A marker is an HTML comment alone on a line,
//   <!-- check: KIND ARG... -->
// and the fenced block or the table that follows it (blank lines between are allowed)
// is what the marker checks. A rendered page hides the comment and shows the block as
// any other; the kinds of check are listed in guide_test.cpp.
#pragma once

#include <string>
#include <vector>

namespace vorn::guide {

struct MarkedBlock {
    std::string where;  // "docs/new-gas.md:120", the marker's line
    std::string kind;
    std::vector<std::string> args;
    std::vector<std::string> lines;  // the block's lines, fences left out
    bool isTable = false;
};

// Every marked block of the Markdown files of `docsDir`, file by file in name order.
// A marker with no block after it yields a block with no lines.
std::vector<MarkedBlock> readMarkedBlocks(const std::string& docsDir);

// The cells of a table row "| a | b |", trimmed; empty for the rule row "|---|---|".
std::vector<std::string> tableCells(const std::string& row);

// A line without its trailing blanks and carriage return: what the checks compare,
// since an editor may strip trailing blanks and the run files end lines with CR LF.
std::string trimmedRight(const std::string& line);

// The file's bytes; empty when it cannot be read.
std::string fileText(const std::string& path);

// The lines of `text`, each trimmed on the right.
std::vector<std::string> textLines(const std::string& text);

// The file's lines, each trimmed on the right.
std::vector<std::string> fileLines(const std::string& path);

}  // namespace vorn::guide
