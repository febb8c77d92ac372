// Writing a list of values under a format description into records.
#include <cmath>
#include <string>

#include "solver/recordio/format_items.h"

namespace vorn::recordio {
namespace {

using Item = Format::Item;
using Kind = Item::Kind;

// Builds records from the values in order, keeping the record under construction in m_line and a
// separate write column in m_position. Because the column is separate, X and T can move past the
// end of the text or back over it. Finished records collect in m_records until take() moves them
// out.
class RecordWriter {
public:
    explicit RecordWriter(std::span<const Value> values) : m_values(values) {}

    // Runs the items; false once a value field finds no value left.
    bool run(const std::vector<Item>& items, std::size_t first = 0) {
        // A nonzero `first` lets formatRecords restart at the reversion point; a Group calls run
        // on its own body with first 0. The repeat count re-runs the whole item, so 2(I3,'x') runs
        // the body twice.
        for (std::size_t i = first; i < items.size(); ++i) {
            const Item& item = items[i];
            for (int r = 0; r < item.repeat; ++r) {
                // The first value field without a value unwinds every enclosing group at once, so
                // no literal text after that field is written.
                if (!runOne(item)) return false;
            }
        }
        return true;
    }

    bool valuesLeft() const { return m_next < m_values.size(); }
    std::size_t consumed() const { return m_next; }

    // Padding up to the position writes trailing blanks: "I2,3X" of 5 gives " 5   ", not " 5".
    void endRecord() {
        if (m_position > m_line.size()) m_line.resize(m_position, ' ');
        m_records.push_back(std::move(m_line));
        // Clearing after the move leaves a known empty line for the next record, whatever the
        // moved-from string held.
        m_line.clear();
        m_position = 0;
    }

    std::vector<std::string> take() { return std::move(m_records); }

private:
    bool runOne(const Item& item) {
        switch (item.kind) {
        case Kind::Text: put(item.text); return true;
        case Kind::Skip: m_position += static_cast<std::size_t>(item.width); return true;
        // Columns are 1-based and positions 0-based: T10 sets position 9, and T1 returns to the
        // start.
        case Kind::Tab: m_position = static_cast<std::size_t>(item.width - 1); return true;
        case Kind::Slash: endRecord(); return true;
        case Kind::Group: return run(item.items);
        default:
            // Only Integer, Fixed, Exponent and Alpha reach here, and each consumes exactly one
            // value, in list order.
            if (!valuesLeft()) return false;
            put(edit(item, m_values[m_next++]));
            return true;
        }
    }

    static std::string edit(const Item& item, const Value& value) {
        switch (item.kind) {
        case Kind::Integer:
            if (const long long* v = std::get_if<long long>(&value)) return formatI(*v, item.width);
            throw FormatError("I field given a value that is not an integer");
        case Kind::Fixed:
        case Kind::Exponent: {
            double v = 0.0;
            if (const double* d = std::get_if<double>(&value)) {
                v = *d;
            } else if (const long long* n = std::get_if<long long>(&value)) {
                // An integer given to an F or E field is converted to double, so 3 under F5.1
                // writes "  3.0".
                v = static_cast<double>(*n);
            } else {
                throw FormatError("F or E field given a text");
            }
            if (item.kind == Kind::Exponent)
                return formatE(v, item.width, item.decimals, item.scale);
            // A positive scale is an exact decimal shift: 2PF5.2 writes value * 100.
            if (item.scale >= 0) return formatScaledF(v, item.width, item.decimals, item.scale);
            // A negative scale divides: -2PF6.2 of 1234 formats 12.34.
            return formatF(v / std::pow(10.0, -item.scale), item.width, item.decimals);
        }
        default: {
            const std::string* text = std::get_if<std::string>(&value);
            if (!text) throw FormatError("A field given a number");
            // Width -1 marks a bare A, which writes the whole text unpadded.
            return item.width < 0 ? *text : formatA(*text, item.width);
        }
        }
    }

    // Writes at the current position, over what a move back left there.
    void put(const std::string& text) {
        // Past the end, the line is padded with blanks first. replace then overwrites only up to
        // the old end and appends the rest: on "abcdef" at position 4, "XYZ" gives "abcdXYZ".
        if (m_position > m_line.size()) m_line.resize(m_position, ' ');
        m_line.replace(m_position, std::min(text.size(), m_line.size() - m_position), text);
        m_position += text.size();
    }

    std::span<const Value> m_values;
    std::size_t m_next = 0;
    std::vector<std::string> m_records;
    std::string m_line;
    std::size_t m_position = 0;
};

}  // namespace

// Runs the whole format once. While values remain, it closes the record and reruns from
// m_reversionStart. A pass that consumes no value while values remain throws, because otherwise
// the loop would never end; the format "'x'" with one value is such a case.
std::vector<std::string> formatRecords(const Format& format, std::span<const Value> values) {
    RecordWriter writer(values);
    bool complete = writer.run(format.m_items);
    while (complete && writer.valuesLeft()) {
        std::size_t before = writer.consumed();
        writer.endRecord();
        complete = writer.run(format.m_items, static_cast<std::size_t>(format.m_reversionStart));
        if (complete && writer.consumed() == before) {
            throw FormatError("values left over for a format without value fields");
        }
    }
    // The last record is always appended, so an empty value list still yields at least one record.
    writer.endRecord();
    return writer.take();
}

std::vector<std::string> formatRecords(std::string_view format,
                                       std::initializer_list<Value> values) {
    return formatRecords(Format(format), std::span<const Value>(values.begin(), values.size()));
}

}  // namespace vorn::recordio
