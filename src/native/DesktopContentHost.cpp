/*
 * Runs a content server as a child process and learns its address from the first line it prints.
 * Start makes a pipe, forks, runs the server with its standard output on the pipe, and waits for
 * that line. Only a loopback address yields an object; otherwise the child is stopped and the
 * result is null. The object holds the process id, and its destructor ends the server through the
 * same Stop.
 */
#include "native/DesktopContentHost.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string_view>

#include "engine/Files.h"
#include "engine/Log.h"

namespace native {

namespace {

constexpr std::string_view kLoopback = "http://127.0.0.1:";

void Stop(pid_t pid) {
    // The test matters because kill treats 0 as the caller's whole process group and -1 as every
    // process it may signal.
    if (pid <= 0) return;
    ::kill(pid, SIGTERM);
    int status = 0;
    // Waiting collects the child's exit status, so no zombie remains; it blocks until the child
    // has ended.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
}

// The first line the server prints, within `seconds`; "" on time-out or end.
std::string FirstLine(int fd, double seconds) {
    std::string line;
    // The deadline is set once and the time left is worked out on each round, so a server that
    // prints slowly cannot stretch the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {};
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return {};
        char c = 0;
        // One byte for each successful poll: a larger read would also take what follows the line
        // break.
        const ssize_t n = ::read(fd, &c, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return {};
        if (c == '\n') return line;
        // Bounds what is kept from a server that never ends its line.
        if (line.size() > 256) return {};
        line += c;
    }
}

}  // namespace

std::unique_ptr<DesktopContentHost> DesktopContentHost::Start(const std::string& server,
                                                              const std::string& folder,
                                                              double waitSeconds) {
    if (!engine::Files::IsDirectory(folder)) {
        engine::Log::Error("DesktopContentHost: no folder to serve at " + folder);
        return nullptr;
    }
    int out[2];
    // Both ends close on exec. The copy dup2 puts on standard output does not inherit that flag,
    // so it is the one the server keeps.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        engine::Log::Error("DesktopContentHost: no pipe to the content server");
        return nullptr;
    }
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(out[0]);
        ::close(out[1]);
        engine::Log::Error("DesktopContentHost: the content server could not be started");
        return nullptr;
    }
    // If execl fails, the child leaves by _exit, which skips the exit handlers and stream buffers
    // copied from the game. Its end of the pipe closes, and FirstLine answers "" without waiting
    // for the time-out.
    if (pid == 0) {
        // The server goes with the game, and holds none of its files (the store's lock).
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(out[1], STDOUT_FILENO);
        ::close_range(3, ~0U, 0);
        ::execl(server.c_str(), server.c_str(), folder.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    // The parent has closed its own write end by now; were it still open, a child that died would
    // not show as the end of the pipe.
    std::string address = FirstLine(out[0], waitSeconds);
    ::close(out[0]);
    // True unless the line starts with the loopback prefix, so the "" of a time-out lands here
    // too.
    if (address.rfind(kLoopback, 0) != 0) {
        Stop(pid);
        engine::Log::Error("DesktopContentHost: the content server " + server +
                           " gave no loopback address");
        return nullptr;
    }
    // Looked up once at the start: a group answer added to the folder later does not change the
    // flag.
    const bool group =
        engine::Files::Exists(engine::Files::Combine(folder, std::string(GroupAnswerPath)));
    engine::Log::Info("DesktopContentHost: serving " + folder + " at " + address);
    // The constructor is private, which std::make_unique could not call.
    return std::unique_ptr<DesktopContentHost>(
        new DesktopContentHost(pid, std::move(address), group));
}

DesktopContentHost::~DesktopContentHost() {
    Stop(pid_);
}

}  // namespace native
