#include "tests/support/XvfbServer.h"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

extern char** environ;

namespace qxtest {
namespace {
constexpr auto kStartLimit = std::chrono::seconds(20);
}

XvfbServer::XvfbServer()
{
    if (!start())
        stop();
}

XvfbServer::~XvfbServer()
{
    stop();
}

bool XvfbServer::start()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        whyNot_ = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    // The server writes the display number it picked to this descriptor once it listens.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>("Xvfb"),      const_cast<char*>("-displayfd"),
                    const_cast<char*>("3"),         const_cast<char*>("-screen"),
                    const_cast<char*>("0"),         const_cast<char*>("1024x768x24"),
                    const_cast<char*>("-nolisten"), const_cast<char*>("tcp"),
                    const_cast<char*>("-noreset"),  nullptr};
    const int rc = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc != 0) {
        pid_ = -1;
        close(fds[0]);
        whyNot_ = std::string("cannot start Xvfb: ") + std::strerror(rc);
        return false;
    }
    const bool gotNumber = readDisplayNumber(fds[0]);
    close(fds[0]);
    return gotNumber && awaitConnection();
}

bool XvfbServer::readDisplayNumber(int fd)
{
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    std::string number;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) < 0 && errno != EINTR)
            break;
        if (!(p.revents & (POLLIN | POLLHUP)))
            continue;
        char buf[16];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            break;
        number.append(buf, static_cast<size_t>(n));
        if (number.find('\n') != std::string::npos) {
            display_.assign(1, ':').append(number, 0, number.find('\n'));
            return true;
        }
    }
    whyNot_ = "Xvfb did not report a display number";
    return false;
}

bool XvfbServer::awaitConnection()
{
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (Display* d = XOpenDisplay(display_.c_str())) {
            XCloseDisplay(d);
            return true;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            whyNot_ = "Xvfb exited before accepting connections";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    whyNot_ = "Xvfb accepted no connection on " + display_;
    return false;
}

void XvfbServer::stop()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    pid_ = -1;
    display_.clear();
}

}  // namespace qxtest
