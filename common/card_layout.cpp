/*
 * Reads and writes 72-column card lines. Reading takes columns 71-72, drops whichever blank bytes
 * the caller names, and parses the rest as an optional sign and digits. Writing pads the data to
 * 70 columns and right-justifies the code. The end card and the reaction-card tail are each built
 * once and shared by reference.
 */
#include "common/card_layout.h"

namespace vorn::card {
namespace {

std::string_view blankBytes(Blanks blanks) {
    return blanks == Blanks::Spaces ? std::string_view(" ") : std::string_view(" \t\r");
}

std::string_view codeColumns(std::string_view line) {
    // A line of 70 columns or fewer has no code columns, so its code reads blank; substr clips a
    // 71-column line to its one code byte.
    if (line.size() <= kDataColumns) return {};
    return line.substr(kDataColumns, kCodeColumns);
}

}  // namespace

std::string padded(std::string_view text, std::size_t width) {
    std::string result(text.substr(0, width));
    result.resize(width, ' ');
    return result;
}

Code readCode(std::string_view line, Blanks blanks) {
    std::string text;
    for (char c : codeColumns(line)) {
        if (blankBytes(blanks).find(c) == std::string_view::npos) text += c;
    }
    if (text.empty()) return {CodeKind::Blank, 0};
    const bool hasSign = text[0] == '+' || text[0] == '-';
    if (hasSign && text.size() == 1) return {CodeKind::Unreadable, 0};
    int value = 0;
    // Blanks are already gone, so " 1" and "1 " both read 1; the sign is applied only at the end,
    // so "-1" builds 1 and returns -1.
    for (std::size_t i = hasSign ? 1 : 0; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return {CodeKind::Unreadable, 0};
        value = value * 10 + (text[i] - '0');
    }
    return {CodeKind::Number, text[0] == '-' ? -value : value};
}

bool lacksCode(std::string_view line, Blanks blanks) {
    return readCode(line, blanks).kind == CodeKind::Blank &&
           line.substr(0, kDataColumns).find_first_not_of(' ') != std::string_view::npos;
}

std::string image(std::string_view data, int code) {
    std::string codeText = std::to_string(code);
    // A code needing three or more characters, such as -10, is written as "**".
    if (codeText.size() > kCodeColumns) codeText.assign(kCodeColumns, '*');
    return padded(data, kDataColumns) + std::string(kCodeColumns - codeText.size(), ' ') + codeText;
}

std::string fromLine(std::string_view line) { return padded(line, kWidth); }

const std::string& endCard() {
    static const std::string card = image("", kEndCode);
    return card;
}

bool isEndCard(std::string_view line) {
    return line.size() >= kWidth && line.substr(0, kWidth) == endCard();
}

const std::string& reactionCardTail() {
    static const std::string card = std::string(kDataColumns, ' ') + "+1";
    return card;
}

std::string reactionCard(std::string_view reactionText) {
    std::string card = reactionCardTail();
    const std::string_view text = reactionText.substr(0, kReactionTextColumns);
    card.replace(0, text.size(), text);
    return card;
}

}  // namespace vorn::card
