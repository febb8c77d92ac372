/*
 * Reads a graph-data file from a stream into a GraphData and stops at the first deviation with a
 * Fault, which readGraphData turns into a ReadError. LineReader hands out lines with a running
 * 1-based count and can hold one line put back. Parser pulls the header, process names, field
 * values, distribution blocks, case table, curves and balance lines in that fixed order, each item
 * through readInt, readReal or readTriple, so that every fault names what was expected. The
 * reader's count and pending line are the state all Parser steps share, so a Parser serves a
 * single run(). caseConverged and convergedCaseCount judge the cases of a finished GraphData;
 * readGraphFile adds opening the path and its read errors.
 */
#include "viewer/core/graph_data.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <limits>
#include <string_view>

#include "common/graph_file_layout.h"
#include "common/limits.h"
#include "viewer/core/file_input.h"

namespace vorn::viewer {
namespace {

using graph_file::kHeaderLine;

struct Fault {
    ReadErrorKind kind;
    int line;
    std::string reason;
};

// Whole lines of any length, CR LF or LF, counted from 1; one line can be put back.
class LineReader {
public:
    // Holds the stream by reference, so the stream must outlive the reader; lines are read
    // straight from its buffer.
    explicit LineReader(std::istream& in) : m_in(in) {}

    // The next line; throws a fault naming `what` when the file ends first.
    std::string next(const std::string& what) {
        std::string line;
        // The fault names line m_line + 1, the line that was expected but is missing.
        if (!tryNext(line))
            throw Fault{ReadErrorKind::Malformed, m_line + 1,
                        "the file ends here; expected " + what};
        return line;
    }
    bool tryNext(std::string& line) {
        // A put-back line is handed out again without touching the stream; the count rises again
        // to undo the decrement in putBack, so line() names this line once more.
        if (m_hasPending) {
            line = std::move(m_pending);
            m_hasPending = false;
            ++m_line;
            return true;
        }
        // Read by hand rather than with getline: a line of megabytes is refused as soon as
        // it is too long, without being read whole.
        std::streambuf& in = *m_in.rdbuf();
        constexpr auto eof = std::streambuf::traits_type::eof();
        line.clear();
        // End-of-file on the first byte means there is no line, so a file whose last line ends
        // with LF yields no extra empty line.
        int c = in.sbumpc();
        if (c == eof) return false;
        // The line is counted as soon as it has a byte, so a fault raised while it is read names
        // this line.
        ++m_line;
        for (; c != eof && c != '\n'; c = in.sbumpc()) {
            // The check comes before the push, which lets the line reach kMaxLineLength + 1
            // characters and leaves room for a CR. With 1000, a 1000-character line plus CR
            // passes, and only a 1002nd character stops the read.
            if (line.size() > size_t(kMaxLineLength)) tooLong();  // one more for a CR
            line.push_back(static_cast<char>(c));
        }
        // Only one CR is removed, so a line ending CR CR LF keeps a CR for the check below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // A line without a CR can still hold kMaxLineLength + 1 characters here, and this second
        // check refuses it.
        if (line.size() > size_t(kMaxLineLength)) tooLong();
        // Both are left by an editor or a text conversion. They are named, as the line would
        // otherwise be refused for what it seems to say, or taken with a CR in it.
        if (m_line == 1 && line.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0)
            throw Fault{ReadErrorKind::NotGraphFile, 1,
                        "the file begins with a UTF-8 byte-order mark (bytes EF BB BF), which a "
                        "graph-data file never holds"};
        if (!line.empty() && line.back() == '\r')
            throw Fault{m_line == 1 ? ReadErrorKind::NotGraphFile : ReadErrorKind::Malformed,
                        m_line,
                        "the line ends with a stray carriage return (CR CR LF instead of CR LF)"};
        return true;
    }
    // Precondition: the line passed is the one just read, and nothing is pending. Only one line
    // can wait, and the count drops by one so that line() again names the line before it.
    void putBack(std::string line) {
        m_pending = std::move(line);
        m_hasPending = true;
        --m_line;
    }
    int line() const { return m_line; }

private:
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

    [[noreturn]] void tooLong() const {
        throw Fault{m_line == 1 ? ReadErrorKind::NotGraphFile : ReadErrorKind::Malformed, m_line,
                    "the line is longer than " + std::to_string(kMaxLineLength) +
                        " characters, more than any line of a graph-data file"};
    }

    std::istream& m_in;
    int m_line = 0;
    std::string m_pending;
    bool m_hasPending = false;
};

// Strips spaces and tabs at both ends only; a string holding nothing else gives an empty string.
std::string trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t");
    return s.substr(b, e - b + 1);
}

// True for an optional sign followed by one or more digits after trimming: " -12 " passes, while
// "+", "1.0" and "1E3" do not. The parse uses it to tell the case count from a line of a
// distribution block.
bool isPlainInteger(const std::string& s) {
    const std::string t = trimmed(s);
    if (t.empty()) return false;
    size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
    if (i == t.size()) return false;
    return std::all_of(t.begin() + i, t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A number as the solver writes it: free form, Ew.d ("0.12345E+02", or "0.10000+301" when
// the exponent has three digits and the letter gives way), or "NaN", "Inf", "-Inf" for a
// value that is not finite. A magnitude below the smallest double reads as 0.
bool parseReal(const std::string& text, double& value) {
    std::string t = trimmed(text);
    if (t == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (t == "Inf" || t == "+Inf" || t == "-Inf") {
        value = t[0] == '-' ? -std::numeric_limits<double>::infinity()
                            : std::numeric_limits<double>::infinity();
        return true;
    }
    // std::from_chars takes no leading '+', so it is dropped here; a '-' stays for from_chars to
    // read.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return false;
    // The last sign is an exponent sign when a digit or '.' stands before it. "0.10000+301" gets
    // an E at index 7 and reads as "0.10000E+301". In "1.5E-3" the sign follows 'E', and in "-5"
    // it comes first, so both stay as they are.
    const auto sign = t.find_last_of("+-");
    if (sign != std::string::npos && sign > 0 &&
        (std::isdigit(static_cast<unsigned char>(t[sign - 1])) || t[sign - 1] == '.'))
        t.insert(sign, 1, 'E');
    const char* end = t.data() + t.size();
    // from_chars ignores the locale, so the full stop is the decimal point whatever the process
    // setting.
    auto res = std::from_chars(t.data(), end, value);
    // Text left over after the number refuses the whole field, e.g. "1.0x" or "1.0 2.0".
    if (res.ptr != end) return false;
    // Out of range with a negative exponent is an underflow and reads as a zero with the text's
    // sign ("-1E-400" gives -0.0). With a positive exponent or none, it is an overflow and is
    // refused.
    if (res.ec == std::errc::result_out_of_range) {
        const auto e = t.find_first_of("Ee");
        if (e == std::string::npos || t[e + 1] != '-') return false;  // too large
        value = t[0] == '-' ? -0.0 : 0.0;
        return true;
    }
    // from_chars also accepts spellings such as "nan" or "inf"; their non-finite results are
    // refused here, so only the exact words tested above give NaN or an infinity.
    return res.ec == std::errc() && std::isfinite(value);
}

// At most kQuoteLength characters of a line for a message: control and non-ASCII bytes
// escaped as \xNN, and the length of what was cut.
constexpr size_t kQuoteLength = 80;
// Each plain character counts 1 toward kQuoteLength and each escaped byte counts 4. The quote
// stops before a piece that would pass the limit, so 20 control bytes fill it exactly. When
// anything was cut, the full length of the line follows the closing quote.
std::string quoted(const std::string& line) {
    static const char* hex = "0123456789ABCDEF";
    std::string out = "\"";
    size_t used = 0, i = 0;
    for (; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        const bool plain = c >= 0x20 && c < 0x7F;
        const size_t width = plain ? 1 : 4;
        if (used + width > kQuoteLength) break;
        if (plain) {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
        used += width;
    }
    out += '"';
    if (i < line.size()) out += "... (" + std::to_string(line.size()) + " characters)";
    return out;
}

// Reads the items in the file's fixed order through one LineReader. The reader's position is the
// only state carried between steps, so each method consumes exactly the lines of its item, and
// run() is called once.
class Parser {
public:
    explicit Parser(std::istream& in) : m_lines(in) {}

    GraphData run() {
        GraphData d;
        std::string first;
        if (!m_lines.tryNext(first)) throw Fault{ReadErrorKind::NoCase, 0, "the file is empty"};
        // The first line must equal kHeaderLine exactly, with no trimming.
        if (first != kHeaderLine) {
            // Before refusing the file, checks for the short file of a run that computed no case.
            // That check reads further lines and puts none back; both outcomes end the parse.
            if (isTrailerWithoutCase(first))
                throw Fault{ReadErrorKind::NoCase, 1, "the file holds no case"};
            throw Fault{ReadErrorKind::NotGraphFile, 1,
                        "the first line is not \"" + std::string(kHeaderLine) + "\""};
        }
        // readInt has already kept the number within the first and last field-mode numbers.
        d.fieldMode = *fieldModeFromNumber(
            readInt("the field mode", kFirstFieldModeNumber, kLastFieldModeNumber));
        d.fieldLine = m_lines.next("the field line");
        d.gasLine = m_lines.next("the gas line");
        d.conditionsLine = m_lines.next("the conditions line");
        d.pointCount = readInt("the number of points", 1, limits::kMaxGraphPoints);
        d.fieldValueCount = readInt("the number of field values", 1, limits::kMaxFieldValues);
        d.processCount = readInt("the number of processes", 0, limits::kMaxGraphProcesses);
        // Reads one name per process, then graph_file::kExtraCurveCount more for the extra curves.
        // buildTexts picks the extra names by these positions.
        for (int i = 0; i < d.processCount + graph_file::kExtraCurveCount; ++i)
            d.processNames.push_back(m_lines.next("process name " + std::to_string(i + 1)));
        for (int i = 0; i < d.fieldValueCount; ++i)
            d.fieldValues.push_back(readReal("field value " + std::to_string(i + 1)));

        // May stop short of fieldValueCount blocks when the run stopped early; the number of
        // blocks read becomes the only case count accepted next.
        readDistributions(d);
        const int blocks = static_cast<int>(d.distributions.size());
        // With lo equal to hi, the case count must match the blocks read exactly, and a mismatch
        // reports "expected N".
        d.caseCount = readInt("the number of cases", blocks, blocks);
        const int nc = d.caseCount;
        d.caseFieldValues = readBlock(nc, "case field value");
        // Every curve is a block of caseCount values, one per case; the numbers of rate and power
        // curves follow from processCount.
        for (int s = 0; s < graph_file::rateCurveCount(d.processCount); ++s)
            d.rateCurves.push_back(readBlock(nc, "rate curve " + std::to_string(s + 1)));
        for (int s = 0; s < graph_file::powerCurveCount(d.processCount); ++s)
            d.powerCurves.push_back(readBlock(nc, "power curve " + std::to_string(s + 1)));
        for (int s = 0; s < graph_file::kTransportCurveCount; ++s)
            d.transportCurves.push_back(readBlock(nc, "transport curve " + std::to_string(s + 1)));
        d.accuracy = readReal("the convergence accuracy");
        // Any int is accepted for the number of intervals; only its form is checked.
        d.intervals = readInt("the number of intervals", std::numeric_limits<int>::min(),
                              std::numeric_limits<int>::max());
        d.startTe = readReal("the start temperature");
        // Reads one balance line per case; the stream is not read past the last one.
        for (int k = 0; k < nc; ++k) d.balance.push_back(readTriple(k));
        return d;
    }

private:
    // What a run without a field value writes: the case count 0 and the three trailer values.
    bool isTrailerWithoutCase(const std::string& first) {
        // Only a plain integer of value zero opens such a file: "0", "+0" or "-00". It must be
        // followed by exactly three numbers and then the end of the file; a fourth line makes it
        // something else.
        if (!isPlainInteger(first) || trimmed(first).find_first_not_of("+-0") != std::string::npos)
            return false;
        std::string line;
        double value = 0;
        for (int i = 0; i < 3; ++i)
            if (!m_lines.tryNext(line) || !parseReal(line, value)) return false;
        return !m_lines.tryNext(line);
    }

    void readDistributions(GraphData& d) {
        for (int j = 0; j < d.fieldValueCount; ++j) {
            // A run that stopped early writes the case count right after its last block; one
            // that stopped in its first case writes the header alone.
            std::string peek;
            // Running out before the first block means the run computed no case; running out later
            // means an unfinished file.
            if (!m_lines.tryNext(peek)) {
                if (j == 0)
                    throw Fault{ReadErrorKind::NoCase, m_lines.line(), "the file holds no case"};
                throw Fault{ReadErrorKind::Malformed, m_lines.line() + 1,
                            "the file ends here; expected distribution block " +
                                std::to_string(j + 1) + " or the number of cases"};
            }
            // A plain integer ends the blocks and is taken as the case count; any other line
            // starts the next block.
            const bool endOfBlocks = isPlainInteger(peek);
            // A zero where the first block should begin is the case count 0 of a run that computed
            // nothing.
            const bool noCase = j == 0 && endOfBlocks &&
                                trimmed(peek).find_first_not_of("+-0") == std::string::npos;
            // The line is put back in every case, so readInt reads the case count, or readReal the
            // first energy, from this same line. With the count lowered, line() + 1 names the
            // peeked line in the fault below.
            m_lines.putBack(std::move(peek));
            if (noCase)
                throw Fault{ReadErrorKind::NoCase, m_lines.line() + 1, "the file holds no case"};
            if (endOfBlocks) break;
            Distribution block;
            const std::string c = " of case " + std::to_string(j + 1);
            // Each block is pointCount energies followed by pointCount distribution values, one
            // per line.
            for (int r = 0; r < d.pointCount; ++r)
                block.energies.push_back(readReal("energy " + std::to_string(r + 1) + c));
            for (int r = 0; r < d.pointCount; ++r)
                block.values.push_back(readReal("distribution value " + std::to_string(r + 1) + c));
            d.distributions.push_back(std::move(block));
        }
    }

    // Reads into long long so that a value past the int range still reaches the range check and is
    // reported with its value. A number too large even for long long fails the integer form
    // instead. The range prints as "1 to 1000", or as one value when lo equals hi.
    int readInt(const std::string& what, int lo, int hi) {
        const std::string line = m_lines.next(what);
        const std::string t = trimmed(line);
        long long value = 0;
        // Skips one leading '+', which from_chars would refuse; "+-5" still fails.
        const char* b = t.data() + (!t.empty() && t[0] == '+' ? 1 : 0);
        auto res = std::from_chars(b, t.data() + t.size(), value);
        // An empty line, a non-number or trailing text such as "12 3" all give the same fault,
        // which quotes the raw line.
        if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size())
            throw Fault{ReadErrorKind::Malformed, m_lines.line(),
                        "expected " + what + " (an integer), found " + quoted(line)};
        if (value < lo || value > hi) {
            std::string range =
                lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi);
            throw Fault{ReadErrorKind::Malformed, m_lines.line(),
                        what + " is " + std::to_string(value) + ", expected " + range};
        }
        return static_cast<int>(value);
    }

    double readReal(const std::string& what) {
        const std::string line = m_lines.next(what);
        double value = 0;
        if (!parseReal(line, value))
            throw Fault{ReadErrorKind::Malformed, m_lines.line(),
                        "expected " + what + " (a number), found " + quoted(line)};
        return value;
    }

    // Reads count values, one per line; a fault names the value's 1-based case.
    std::vector<double> readBlock(int count, const std::string& what) {
        std::vector<double> values;
        for (int r = 0; r < count; ++r)
            values.push_back(readReal(what + ", case " + std::to_string(r + 1)));
        return values;
    }

    // The fields of a balance line are read by their columns: two values may touch.
    CaseBalance readTriple(int k) {
        // Field f is taken from columns kWidth*f up to kWidth*(f+1), so touching values still
        // split. Text past the third field is ignored, and a field beyond the end of a short line
        // is empty and refused.
        constexpr int kFields = graph_file::kBalanceFieldCount;
        constexpr size_t kWidth = graph_file::kBalanceField.width;
        const std::string what = "the balance line of case " + std::to_string(k + 1);
        const std::string line = m_lines.next(what);
        CaseBalance b;
        double* values[kFields] = {&b.energyRange, &b.balanceAccuracy, &b.eeDiscrepancy};
        std::string* texts[kFields] = {&b.energyRangeText, &b.balanceAccuracyText,
                                       &b.eeDiscrepancyText};
        for (int f = 0; f < kFields; ++f) {
            const size_t from = kWidth * f;
            const std::string field = line.size() > from ? line.substr(from, kWidth) : "";
            // The trimmed text is kept for display. A field of asterisks only becomes NaN with
            // that text kept, and any other field goes raw to parseReal, which trims it itself.
            const std::string t = trimmed(field);
            *texts[f] = t;
            if (!t.empty() && t.find_first_not_of('*') == std::string::npos) {
                *values[f] = std::numeric_limits<double>::quiet_NaN();
            } else if (!parseReal(field, *values[f])) {
                // A fault on any of the three fields quotes the whole line.
                throw Fault{ReadErrorKind::Malformed, m_lines.line(),
                            "expected three numbers of " + std::to_string(kWidth) + " columns in " +
                                what + ", found " + quoted(line)};
            }
        }
        return b;
    }

    LineReader m_lines;
};

}  // namespace

bool GraphData::caseConverged(int k) const {
    // No case exists outside 0 to caseCount - 1, so the result is false.
    if (k < 0 || k >= caseCount) return false;
    auto finite = [](double v) { return std::isfinite(v); };
    auto finiteAt = [&](const std::vector<std::vector<double>>& curves) {
        return std::all_of(curves.begin(), curves.end(), [&](const std::vector<double>& c) {
            // A curve with no value at k does not count against the case.
            return size_t(k) >= c.size() || finite(c[k]);
        });
    };
    // A zero field value fails only the last case: with caseCount 5, a 0 at k = 4 fails, while a 0
    // at k = 3 does not.
    if (size_t(k) < caseFieldValues.size() &&
        (!finite(caseFieldValues[k]) || (k == caseCount - 1 && caseFieldValues[k] == 0)))
        return false;
    if (size_t(k) < distributions.size()) {
        const Distribution& d = distributions[k];
        if (!std::all_of(d.energies.begin(), d.energies.end(), finite) ||
            !std::all_of(d.values.begin(), d.values.end(), finite))
            return false;
    }
    if (!finiteAt(rateCurves) || !finiteAt(powerCurves) || !finiteAt(transportCurves)) return false;
    if (size_t(k) < balance.size()) {
        // A field of asterisks overflowed its columns; only a written NaN or Inf counts here.
        const CaseBalance& b = balance[k];
        const std::pair<double, const std::string*> fields[] = {
            {b.energyRange, &b.energyRangeText},
            {b.balanceAccuracy, &b.balanceAccuracyText},
            {b.eeDiscrepancy, &b.eeDiscrepancyText}};
        for (const auto& [v, text] : fields)
            if (!finite(v) && text->find_first_not_of('*') != std::string::npos) return false;
    }
    return true;
}

int GraphData::convergedCaseCount() const {
    int n = 0;
    // Makes one caseConverged call per case, each checking all of that case's values.
    for (int k = 0; k < caseCount; ++k) n += caseConverged(k) ? 1 : 0;
    return n;
}

ReadResult readGraphData(std::istream& in) {
    ReadResult result;
    try {
        // A fresh Parser on each call, so nothing carries over between reads.
        result.data = Parser(in).run();
    } catch (const Fault& f) {
        result.error = ReadError{f.kind, f.line, f.reason};
    } catch (const std::exception& e) {
        // Anything else thrown as a std::exception, such as an allocation failure, becomes a
        // Malformed error with no line.
        result.error = ReadError{ReadErrorKind::Malformed, 0, e.what()};
    }
    return result;
}

ReadResult readGraphFile(const std::string& path) {
    RegularFile file(path);
    // A path that cannot be opened is classed NotGraphFile, with no line.
    if (!file.isOpen()) {
        ReadResult result;
        result.error =
            ReadError{ReadErrorKind::NotGraphFile, 0, "the file cannot be read: " + file.error()};
        return result;
    }
    std::istream in(&file.buffer());
    ReadResult result = readGraphData(in);
    // When the parse failed and the file recorded a read error, that error sets the kind and
    // reason, while the line of the parse fault is kept.
    if (!result.data && !file.readError().empty())
        result.error = ReadError{ReadErrorKind::Malformed, result.error.line,
                                 "the file cannot be read: " + file.readError()};
    return result;
}

std::string describe(const ReadError& error) {
    // A line of 0 or less leaves no line to name, so the reason stands alone.
    if (error.line <= 0) return error.reason;
    return "line " + std::to_string(error.line) + ": " + error.reason;
}

}  // namespace vorn::viewer
