/*
 * Reads a data-bank file whole through POSIX calls and returns either its content or a reason
 * worded to follow its path. The Descriptor guard closes the file on every return, and
 * readBankFile keeps only the content.
 */
#include "setup/core/bank_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "setup/core/system_reason.h"

namespace vorn::setup {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

std::string cannotRead(int error) { return "cannot be read (" + systemReason(error) + ")"; }

}  // namespace

std::optional<std::string> readBankFile(const std::string& path) {
    return readBankFileOrProblem(path).content;
}

BankFileRead readBankFileOrProblem(const std::string& path) {
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (file.fd < 0) {
        // A missing file, or a path that runs through a non-directory, counts as not existing.
        // Other errors give the system's reason.
        return {std::nullopt,
                errno == ENOENT || errno == ENOTDIR ? "does not exist" : cannotRead(errno)};
    }
    struct stat info {};
    // The check is made on the open descriptor, so the file tested is the one that is read.
    if (::fstat(file.fd, &info) != 0) return {std::nullopt, cannotRead(errno)};
    if (!S_ISREG(info.st_mode)) return {std::nullopt, "is not a regular file"};

    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t got = ::read(file.fd, buffer, sizeof buffer);
        // A read of zero bytes marks the end. A read cut short by a signal is tried again.
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return {std::nullopt, cannotRead(errno)};
        }
        content.append(buffer, static_cast<std::size_t>(got));
    }
    if (std::string_view(content).substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark) {
        content.erase(0, kUtf8ByteOrderMark.size());
    }
    return {std::move(content), {}};
}

}  // namespace vorn::setup
