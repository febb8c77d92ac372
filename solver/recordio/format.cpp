// Parsing of format descriptions ("1X,'E/N =',1PE10.3,2(I5,F7.2),/").
#include <cctype>
#include <string>

#include "solver/recordio/format_items.h"

namespace vorn::recordio {
namespace {

// A recursive-descent parser with a single cursor, m_pos. peek, number and the item readers all
// advance it, and every error reports the cursor as a 1-based column.
class FormatParser {
public:
    explicit FormatParser(std::string_view text) : m_text(text) {}

    // parseList stops at a ')' or at the end, so text left over can only be a ')' with no group
    // open.
    std::vector<Format::Item> parseAll() {
        std::vector<Format::Item> items = parseList();
        if (m_pos < m_text.size()) fail("unexpected ')'");
        return items;
    }

private:
    using Item = Format::Item;
    using Kind = Item::Kind;

    [[noreturn]] void fail(const std::string& problem) const {
        throw FormatError("format \"" + std::string(m_text) + "\" at position " +
                          std::to_string(m_pos + 1) + ": " + problem);
    }

    void skipBlanks() {
        while (m_pos < m_text.size() && m_text[m_pos] == ' ') ++m_pos;
    }

    // Uppercasing makes descriptors case-blind ("1pe10.3" reads as "1PE10.3"). Skipping blanks
    // moves the cursor, so callers may rely on m_pos sitting on the peeked character.
    char peek() {
        skipBlanks();
        return m_pos < m_text.size()
                   ? static_cast<char>(std::toupper(static_cast<unsigned char>(m_text[m_pos])))
                   : '\0';
    }

    bool atDigit() { return std::isdigit(static_cast<unsigned char>(peek())) != 0; }

    // Digits are read straight from the text without skipping blanks, so "1 0" is 1 followed by 0.
    // The check makes 100000 pass while 100001 fails.
    int number() {
        if (!atDigit()) fail("number expected");
        int value = 0;
        while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) {
            value = value * 10 + (m_text[m_pos] - '0');
            if (value > 100000) fail("number too large");
            ++m_pos;
        }
        return value;
    }

    // Items up to a ')' or the end; commas between items are optional.
    std::vector<Item> parseList() {
        std::vector<Item> items;
        while (true) {
            char c = peek();
            if (c == '\0' || c == ')') return items;
            if (c == ',') {
                ++m_pos;
                continue;
            }
            items.push_back(parseItem());
        }
    }

    Item parseItem() {
        char c = peek();
        Item item;
        // peek left m_pos on the opening quote, which quoted() then steps over.
        if (c == '\'' || c == '"') {
            item.kind = Kind::Text;
            item.text = quoted(m_text[m_pos]);
            return item;
        }
        if (c == '/') {
            ++m_pos;
            item.kind = Kind::Slash;
            return item;
        }
        if (c == '%') {  // %Fw.d: the value times 100
            ++m_pos;
            if (peek() != 'F') fail("F expected after %");
            ++m_pos;
            return valueField(Kind::Fixed, 1, 2);
        }
        // The column is 1-based. FieldReader moves its position to width - 1.
        if (c == 'T') {
            ++m_pos;
            item.kind = Kind::Tab;
            item.width = number();
            if (item.width < 1) fail("column must be at least 1");
            return item;
        }
        if (c == 'S') {  // SEw.d is 1PEw.d
            ++m_pos;
            if (peek() != 'E') fail("E expected after S");
            ++m_pos;
            return valueField(Kind::Exponent, 1, 1);
        }
        // A sign is accepted here only so that a scale factor can follow it. Without P, the check
        // below refuses it.
        bool negative = false;
        if (c == '-' || c == '+') {
            negative = c == '-';
            ++m_pos;
        }
        int count = 1;
        bool counted = atDigit();
        if (counted) count = number();
        c = peek();
        // The scale goes only into the one F or E item returned, not into later items. "-2P,3F7.2"
        // gives three F fields with scale -2; the comma after P is allowed.
        if (c == 'P') {
            ++m_pos;
            if (!counted) fail("scale factor without a number");
            int scale = negative ? -count : count;
            if (peek() == ',') ++m_pos;
            int repeat = atDigit() ? number() : 1;
            char d = peek();
            if (d != 'F' && d != 'E') fail("F or E expected after a scale factor");
            ++m_pos;
            return valueField(d == 'F' ? Kind::Fixed : Kind::Exponent, repeat, scale);
        }
        if (negative) fail("sign only allowed on a scale factor");
        // number() accepts 0, so this check is what refuses "0X" and "0(I5)". For X the count is
        // the width, so a bare "X" skips one column.
        if (counted && count < 1) fail("repeat count must be at least 1");
        switch (c) {
        case 'X':
            ++m_pos;
            item.kind = Kind::Skip;
            item.width = count;
            return item;
        case '(':
            ++m_pos;
            item.kind = Kind::Group;
            item.repeat = count;
            item.items = parseList();
            if (peek() != ')') fail("')' expected");
            ++m_pos;
            return item;
        case 'I': ++m_pos; return valueField(Kind::Integer, count, 0);
        case 'F': ++m_pos; return valueField(Kind::Fixed, count, 0);
        case 'E': ++m_pos; return valueField(Kind::Exponent, count, 0);
        case 'A':
            ++m_pos;
            item.kind = Kind::Alpha;
            item.repeat = count;
            // -1 marks an A field with no width. FieldReader refuses such a field for reading.
            item.width = atDigit() ? number() : -1;
            return item;
        default:
            // '\0' means the text ended where a descriptor was due, for example after "2".
            fail(c == '\0' ? "descriptor expected" : std::string("unknown descriptor '") + c + "'");
        }
    }

    // The width and decimals that follow I, F or E.
    Item valueField(Kind kind, int repeat, int scale) {
        Item item;
        item.kind = kind;
        item.repeat = repeat;
        item.scale = scale;
        item.width = number();
        if (item.width < 1) fail("field width must be at least 1");
        if (kind != Kind::Integer) {
            if (peek() != '.') fail("'.' expected");
            ++m_pos;
            item.decimals = number();
            if (item.decimals > 60) fail("too many decimals");
        }
        return item;
    }

    // A doubled quote stands for one quote, so 'it''s' gives it's. Blanks inside the text are kept
    // because characters are read without peek.
    std::string quoted(char quote) {
        std::string result;
        ++m_pos;
        while (true) {
            if (m_pos >= m_text.size()) fail("text not closed");
            char c = m_text[m_pos++];
            if (c == quote) {
                if (m_pos < m_text.size() && m_text[m_pos] == quote) {
                    result += quote;
                    ++m_pos;
                    continue;
                }
                return result;
            }
            result += c;
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

}  // namespace

// Each later group overwrites the index, so the last top-level group wins: "I5,2(F7.2),3(E10.3)"
// gives 2. Nested groups are not in m_items and never count.
Format::Format(std::string_view description) {
    m_items = FormatParser(description).parseAll();
    // Values left at the end of the format reuse it from its last top-level group.
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].kind == Item::Kind::Group) m_reversionStart = static_cast<std::ptrdiff_t>(i);
    }
}

Format::~Format() = default;
Format::Format(const Format&) = default;
Format& Format::operator=(const Format&) = default;
Format::Format(Format&&) noexcept = default;
Format& Format::operator=(Format&&) noexcept = default;

}  // namespace vorn::recordio
