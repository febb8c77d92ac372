/*
 * Opens a path as a regular file only and reads it through a streambuf that fills a 64 KiB buffer
 * per read call. RegularFile owns the descriptor and the Buffer, keeping open errors in m_error
 * and read errors in the Buffer. readListingFile uses them to load a listing as text, refusing
 * files or lines over the viewer's limits. It reports a read failure only after input ends, since
 * sbumpc signals both the same way.
 */
#include "viewer/core/file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vorn::viewer {

class RegularFile::Buffer : public std::streambuf {
public:
    explicit Buffer(int fd) : m_fd(fd), m_data(64 * 1024) {}
    std::string error;

protected:
    // Called when the get area is used up; refills it with one read, retrying reads interrupted by
    // a signal. Zero bytes means end of file; a negative result also ends input but keeps the
    // system's message in error.
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        ssize_t n;
        do {
            n = ::read(m_fd, m_data.data(), m_data.size());
        } while (n < 0 && errno == EINTR);
        if (n <= 0) {
            if (n < 0) error = std::strerror(errno);
            return traits_type::eof();
        }
        setg(m_data.data(), m_data.data(), m_data.data() + n);
        return traits_type::to_int_type(*gptr());
    }

private:
    int m_fd;
    std::vector<char> m_data;
};

RegularFile::RegularFile(const std::string& path) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer. It has no
    // effect on reading a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        m_error = std::strerror(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        m_error = std::strerror(errno);
        ::close(fd);
        return;
    }
    // Folders, devices and FIFOs are refused with their own message and the descriptor closed,
    // leaving the object unopened.
    if (!S_ISREG(st.st_mode)) {
        m_error = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_size = st.st_size;
    m_buffer = std::make_unique<Buffer>(fd);
}

RegularFile::~RegularFile() {
    // The buffer is released before its descriptor is closed, so it never holds a closed
    // descriptor.
    m_buffer.reset();
    if (m_fd >= 0) ::close(m_fd);
}

std::streambuf& RegularFile::buffer() { return *m_buffer; }

const std::string& RegularFile::readError() const {
    // An unopened file has no buffer and reports no read error.
    static const std::string none;
    return m_buffer ? m_buffer->error : none;
}

ListingRead readListingFile(const std::string& path) {
    ListingRead result;
    RegularFile file(path);
    if (!file.isOpen()) {
        result.error = "The listing " + path + " cannot be shown: " + file.error();
        return result;
    }
    const std::string tooLarge =
        "The listing " + path + " cannot be shown: it is larger than the " +
        std::to_string(kMaxListingBytes / (1024 * 1024)) + " MB the viewer shows";
    // The size from fstat rejects a file that is too large before anything is read.
    if (file.size() > kMaxListingBytes) {
        result.error = tooLarge;
        return result;
    }
    std::streambuf& in = file.buffer();
    std::string& text = result.text;
    text.reserve(static_cast<size_t>(file.size()));
    int lineLength = 0, line = 1;
    for (int c = in.sbumpc(); c != std::streambuf::traits_type::eof(); c = in.sbumpc()) {
        // The file may have grown since it was opened.
        if (static_cast<std::int64_t>(text.size()) == kMaxListingBytes) {
            result.error = tooLarge;
            return result;
        }
        text.push_back(static_cast<char>(c));
        if (c == '\n') {
            lineLength = 0;
            ++line;
        } else if (c != '\r' && ++lineLength > kMaxListingLineLength) {
            result.error = "The listing " + path + " cannot be shown: line " +
                           std::to_string(line) + " is longer than the " +
                           std::to_string(kMaxListingLineLength) + " characters the viewer shows";
            return result;
        }
    }
    // End of input and a failed read both end the loop, so the buffer's recorded error tells them
    // apart.
    if (!file.readError().empty()) {
        result.error = "The listing " + path + " cannot be read: " + file.readError();
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace vorn::viewer
