/*
 * Finds the guide's marked blocks for the checks. fileText, textLines and fileLines turn a file
 * into lines trimmed on the right. readMarkedBlocks walks the folder's Markdown files in sorted
 * order, splits each marker's words into a kind and its arguments, and gathers the fenced block or
 * table after it. tableCells splits one table row into trimmed cells.
 */
#include "docs/tests/guide_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vorn::guide {
namespace {

const std::string kMarkerStart = "<!-- check:";
const std::string kMarkerEnd = "-->";

std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> result;
    for (std::string w; in >> w;) result.push_back(w);
    return result;
}

bool isFence(const std::string& line) { return line.rfind("```", 0) == 0; }

}  // namespace

std::string trimmedRight(const std::string& line) {
    // Only spaces and carriage returns are cut, so tabs stay: "ab \r" gives "ab", and a line of
    // blanks gives the empty string.
    const std::size_t end = line.find_last_not_of(" \r");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> textLines(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> lines;
    // getline drops each newline. A last line without one is still kept, and a final newline adds
    // no empty line.
    for (std::string line; std::getline(in, line);) lines.push_back(trimmedRight(line));
    return lines;
}

std::vector<std::string> fileLines(const std::string& path) { return textLines(fileText(path)); }

std::vector<std::string> tableCells(const std::string& row) {
    std::vector<std::string> cells;
    std::string text = trimmedRight(row);
    if (text.size() < 2 || text.front() != '|' || text.back() != '|') return cells;
    text = text.substr(1, text.size() - 2);
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = text.find('|', start);
        // With no bar left, npos takes the rest as the last cell: " a | b " gives "a" and "b".
        std::string cell = text.substr(start, bar == std::string::npos ? bar : bar - start);
        const std::size_t first = cell.find_first_not_of(' ');
        cell = first == std::string::npos ? "" : trimmedRight(cell.substr(first));
        cells.push_back(cell);
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    // A rule row has only non-empty cells made of dashes and colons, as in "|---|:-:|". A single
    // empty cell keeps the row.
    const bool rule = std::all_of(cells.begin(), cells.end(), [](const std::string& c) {
        return !c.empty() && c.find_first_not_of("-:") == std::string::npos;
    });
    if (rule) cells.clear();
    return cells;
}

std::vector<MarkedBlock> readMarkedBlocks(const std::string& docsDir) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(docsDir)) {
        if (entry.path().extension() == ".md") files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    std::vector<MarkedBlock> blocks;
    for (const auto& file : files) {
        const std::vector<std::string> lines = fileLines(file.string());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const std::string& line = lines[i];
            // The marker must open the line: an indented one is skipped, since only the right side
            // was trimmed.
            if (line.rfind(kMarkerStart, 0) != 0) continue;
            const std::size_t end = line.find(kMarkerEnd);
            if (end == std::string::npos) continue;
            std::vector<std::string> w =
                words(line.substr(kMarkerStart.size(), end - kMarkerStart.size()));
            MarkedBlock block;
            // Lines count from 1, and the prefix is "docs/" whatever docsDir is.
            block.where = "docs/" + file.filename().string() + ":" + std::to_string(i + 1);
            if (!w.empty()) {
                block.kind = w.front();
                block.args.assign(w.begin() + 1, w.end());
            }
            std::size_t j = i + 1;
            while (j < lines.size() && lines[j].empty()) ++j;
            if (j < lines.size() && isFence(lines[j])) {
                // Fence lines are left out. With no closing fence, the block runs to the end of
                // the file.
                for (++j; j < lines.size() && !isFence(lines[j]); ++j)
                    block.lines.push_back(lines[j]);
            } else if (j < lines.size() && lines[j].rfind("|", 0) == 0) {
                block.isTable = true;
                for (; j < lines.size() && lines[j].rfind("|", 0) == 0; ++j)
                    block.lines.push_back(lines[j]);
            }
            // The block is pushed even when nothing follows, leaving its lines empty. Scanning
            // goes on from the line after the marker.
            blocks.push_back(std::move(block));
        }
    }
    return blocks;
}

}  // namespace vorn::guide
