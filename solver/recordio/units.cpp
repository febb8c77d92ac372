// Record units held in memory and list-directed input over them.
#include "solver/recordio/recordio.h"

namespace vorn::recordio {

namespace {

// "<unit>: end of file reached during <what> (after line 38)".
std::string endOfFile(const RecordUnit& unit, const std::string& what) {
    // unit.origin(unit.size()) is the origin of the unit's last record, which gives the "after
    // line" point even when the read position is elsewhere.
    std::string message = unit.name() + ": end of file reached during " + what;
    if (const RecordOrigin& last = unit.origin(unit.size()); last.known()) {
        message += " (after line " + std::to_string(last.line);
        // The input file is named only when it differs from the unit, which happens when a scratch
        // unit holds records copied from a file.
        message += *last.file == unit.name() ? ")" : " of " + *last.file + ")";
    }
    return message;
}

}  // namespace

void RecordSink::put(const std::vector<std::string>& records) {
    // Each record goes to the virtual put(string_view), so subclasses override only the
    // single-record form.
    for (const std::string& record : records) put(std::string_view(record));
}

std::string describe(const RecordOrigin& origin) {
    // Dereferences the file unconditionally; callers check known() first.
    return *origin.file + ", line " + std::to_string(origin.line);
}

RecordUnit::RecordUnit(std::string name) : m_name(std::move(name)) {}

RecordUnit RecordUnit::fromText(std::string name, std::string_view text) {
    RecordUnit unit(std::move(name));
    // A single shared name string serves every record's origin, and its copies made by write() on
    // other units.
    auto file = std::make_shared<const std::string>(unit.m_name);
    // Lines end with CR LF or LF; a last line without a line end is a record too.
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::size_t length = end - start;
        // A CR is removed only right before the LF or at the end of the text. A final "\n" adds no
        // empty record, because the loop stops when start reaches the size: "a\r\n\nb\n" gives
        // "a", "", "b".
        if (length > 0 && text[start + length - 1] == '\r') --length;
        unit.m_records.emplace_back(text.substr(start, length));
        // The line number is the record's 1-based index, which equals its line in the file.
        unit.m_origins.push_back({file, unit.m_records.size()});
        start = end + 1;
    }
    return unit;
}

const RecordOrigin& RecordUnit::origin(std::size_t number) const {
    // The static empty origin answers numbers out of range, including 0 before any record was read
    // or written.
    static const RecordOrigin none;
    if (number == 0) number = m_position;
    return number >= 1 && number <= m_origins.size() ? m_origins[number - 1] : none;
}

std::string RecordUnit::where(std::size_t number) const {
    if (number == 0) number = m_position;
    const RecordOrigin& from = origin(number);
    if (from.known()) return describe(from);
    // For records without a file line, e.g. "scratch, record 3".
    return m_name + ", record " + std::to_string(number);
}

const std::string& RecordUnit::read() {
    if (atEnd()) throw IoError(endOfFile(*this, "a read"));
    // The post-increment leaves m_position at the 1-based number of the record just returned, the
    // number that where() and origin() use by default.
    return m_records[m_position++];
}

std::vector<Value> RecordUnit::read(const Format& format) {
    const std::string& record = read();
    try {
        return readFields(record, format);
    } catch (const IoError& error) {
        throw IoError(where() + ": " + error.what());
    }
}

void RecordUnit::write(std::string record, RecordOrigin origin) {
    // Drops every record after the position from both vectors together: 5 records, rewind, read 2,
    // write leaves 3.
    m_records.resize(m_position);
    m_origins.resize(m_position);
    m_records.push_back(std::move(record));
    m_origins.push_back(std::move(origin));
    ++m_position;
}

// Each call starts at a fresh record; anything left on the last record used is skipped. m_records
// gets one record number per value.
std::vector<Value> ListReader::read(std::string_view kinds) {
    std::vector<Value> values;
    values.reserve(kinds.size());
    m_records.clear();
    while (values.size() < kinds.size()) {
        if (m_unit.atEnd()) {
            throw IoError(
                endOfFile(m_unit, "a read of " + std::to_string(kinds.size()) + " values"));
        }
        const std::string& record = m_unit.read();
        std::size_t i = 0;
        while (i < record.size() && values.size() < kinds.size()) {
            char c = record[i];
            // Runs of separators count as one, so "1,,2" reads two values, not an empty one
            // between.
            if (c == ' ' || c == ',' || c == '\t' || c == '\r') {
                ++i;
                continue;
            }
            std::size_t end = record.find_first_of(" ,\t\r", i);
            if (end == std::string::npos) end = record.size();
            std::string_view token(record.data() + i, end - i);
            try {
                if (kinds[values.size()] == 'i') {
                    values.emplace_back(readInteger(token));
                } else {
                    values.emplace_back(readReal(token, 0));
                }
            } catch (const IoError& error) {
                throw IoError(m_unit.where() + ": " + error.what());
            }
            // After m_unit.read() the position is the 1-based number of the record holding this
            // token.
            m_records.push_back(m_unit.position());
            i = end;
        }
    }
    return values;
}

}  // namespace vorn::recordio
