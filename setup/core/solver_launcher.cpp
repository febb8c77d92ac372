#include "setup/core/solver_launcher.h"

#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "setup/core/system_reason.h"

extern char** environ;

namespace vorn::setup {
namespace {

// Keeps the last lines of a stream fed to it in pieces, with bounded memory
// whatever the length of the stream or of its lines: each line is kept cut to
// kSolverErrorLineBytes bytes, blank lines at the end are dropped.
class LastLines {
public:
    explicit LastLines(std::size_t count) : m_count(count) {}

    void feed(std::string_view bytes) {
        while (!bytes.empty()) {
            const std::size_t end = bytes.find('\n');
            take(bytes.substr(0, end));
            if (end == std::string_view::npos) return;
            endLine();
            bytes.remove_prefix(end + 1);
        }
    }

    // The kept lines, each ended by '\n'.
    std::string finish() {
        if (m_length > 0) endLine();
        std::string text;
        for (const std::string& line : m_kept) text += line + '\n';
        return text;
    }

private:
    void take(std::string_view part) {
        // One byte beyond the width tells a line that is cut from one that only
        // ends in the CR of a CR LF.
        const std::size_t room = kSolverErrorLineBytes + 1;
        if (m_line.size() < room) m_line.append(part.substr(0, room - m_line.size()));
        m_blank = m_blank && part.find_first_not_of(" \t\r") == std::string_view::npos;
        m_length += part.size();
    }

    void endLine() {
        std::string line = std::move(m_line);
        const bool whole = m_length == line.size();
        if (whole && !line.empty() && line.back() == '\r') line.pop_back();
        if (!whole || line.size() > kSolverErrorLineBytes) {
            std::size_t cut = kSolverErrorLineBytes;
            // Not inside a UTF-8 sequence: back to the byte that starts it.
            while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
            line.resize(cut);
            line += "...";
        }
        if (m_blank) {
            push(m_pendingBlank, std::move(line));
        } else {
            for (std::string& blank : m_pendingBlank) push(m_kept, std::move(blank));
            m_pendingBlank.clear();
            push(m_kept, std::move(line));
        }
        m_line.clear();
        m_length = 0;
        m_blank = true;
    }

    void push(std::deque<std::string>& lines, std::string line) {
        lines.push_back(std::move(line));
        if (lines.size() > m_count) lines.pop_front();
    }

    std::size_t m_count;
    std::deque<std::string> m_kept;
    std::deque<std::string> m_pendingBlank;  // blank lines not yet followed by another
    std::string m_line;
    std::size_t m_length = 0;  // bytes of the current line, CR included
    bool m_blank = true;
};

// The last `count` lines written to `fd`, read from its start.
std::string lastLines(int fd, int count) {
    LastLines last(static_cast<std::size_t>(count));
    char buffer[65536];
    off_t offset = 0;
    for (;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        last.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
        offset += n;
    }
    return last.finish();
}

}  // namespace

SolverLauncher::SolverLauncher(std::string progDir)
    : m_progDir(std::move(progDir)),
      m_programPath(m_progDir + "/Kinrun.prg"),
      m_running(std::make_shared<std::atomic<bool>>(false)) {}

// The worker is detached when started and shares only the flag, so there is
// nothing to wait for or stop here: a running solver runs to its own end.
SolverLauncher::~SolverLauncher() = default;

bool SolverLauncher::running() const { return m_running->load(); }

bool SolverLauncher::start(Finished onFinished) {
    if (m_running->exchange(true)) return false;
    auto flag = m_running;
    try {
        std::thread([flag, program = m_programPath, dir = m_progDir,
                     onFinished = std::move(onFinished)]() {
            SolverRun run = spawnAndWait(program, dir);
            flag->store(false);
            if (onFinished) onFinished(run);
        }).detach();
    } catch (const std::system_error&) {
        flag->store(false);
        return false;
    }
    return true;
}

std::string SolverLauncher::notStartedMessage(const SolverRun& run) const {
    if (run.startError == ENOENT || run.startError == 0)
        return m_programPath + " - file is not found!";
    return m_programPath + " cannot be started: " + systemReason(run.startError) +
           ".\nThe input files Cross.tmp, React.tmp and Param.tmp were written and stay in " +
           m_progDir + ".";
}

SolverRun SolverLauncher::spawnAndWait(const std::string& program, const std::string& workingDir) {
    SolverRun run;
    run.status = -1;
    if (::access(program.c_str(), R_OK) != 0) {
        run.startError = errno;
        return run;
    }
    posix_spawn_file_actions_t actions;
    if (int error = posix_spawn_file_actions_init(&actions); error != 0) {
        run.startError = error;
        return run;
    }
    if (int error = posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());
        error != 0) {
        posix_spawn_file_actions_destroy(&actions);
        run.startError = error;
        return run;
    }
    // Without this file the run goes on with the inherited error stream; only its
    // message is then missing from the report.
    int errors = ::memfd_create("Kinrun.prg stderr", MFD_CLOEXEC);
    if (errors >= 0 && posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO) != 0) {
        ::close(errors);
        errors = -1;
    }
    // No arguments: the program's own path is the only word of its command line.
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    int error = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        if (errors >= 0) ::close(errors);
        run.startError = error;
        return run;
    }

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            if (errors >= 0) ::close(errors);
            run.startError = errno;
            return run;
        }
    }
    if (errors >= 0) {
        run.errorOutput = lastLines(errors, kSolverErrorLines);
        ::close(errors);
    }
    if (WIFSIGNALED(status)) {
        run.signal = WTERMSIG(status);
        run.status = 128 + run.signal;
    } else {
        run.status = WEXITSTATUS(status);
    }
    return run;
}

}  // namespace vorn::setup
