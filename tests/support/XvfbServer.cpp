/*
 * Runs a private Xvfb for tests and waits until it serves clients. The constructor calls start,
 * which spawns Xvfb with a pipe's write end as descriptor 3. It then reads the display number that
 * Xvfb writes there (readDisplayNumber) and retries XOpenDisplay until it works or the child exits
 * (awaitConnection). Each failing step stores a reason in whyNot_, and stop, run by the
 * constructor on failure and by the destructor, sends SIGTERM, reaps the child and clears display_
 * but keeps whyNot_.
 */
#include "tests/support/XvfbServer.h"
#include "tests/support/Await.h"

#include <X11/Xlib.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace qxtest {
XvfbServer::XvfbServer()
{
    // A failure after the spawn leaves pid_ set, so this terminates a server that reported no
    // number or took no client.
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
    // The dup2 copy on descriptor 3 lacks close-on-exec, so Xvfb inherits it while both O_CLOEXEC
    // originals close at exec; the "3" after -displayfd must match it.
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
    // The parent drops its write end so that an early exit of Xvfb shows as end of file rather
    // than a pipe that never closes.
    close(fds[1]);
    if (rc != 0) {
        pid_ = -1;
        close(fds[0]);
        // posix_spawnp returns its error code instead of setting errno.
        whyNot_ = std::string("cannot start Xvfb: ") + std::strerror(rc);
        return false;
    }
    const bool gotNumber = readDisplayNumber(fds[0]);
    close(fds[0]);
    return gotNumber && awaitConnection();
}

bool XvfbServer::readDisplayNumber(int fd)
{
    std::string number;
    bool closed = false;
    // Each attempt polls for at most 100 ms; EINTR counts as no data yet, and a newline, a poll
    // error or end of file ends the wait.
    awaitUntil([&] {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) < 0 && errno != EINTR)
            return closed = true;
        if (!(p.revents & (POLLIN | POLLHUP)))
            return false;
        char buf[16];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n <= 0)
            return closed = true;
        number.append(buf, static_cast<size_t>(n));
        return number.find('\n') != std::string::npos;
    });
    const std::size_t end = number.find('\n');
    if (closed || end == std::string::npos) {
        whyNot_ = "Xvfb did not report a display number";
        return false;
    }
    // A report of "99\n" gives display_ ":99"; anything after the newline is ignored.
    display_.assign(1, ':').append(number, 0, end);
    return true;
}

bool XvfbServer::awaitConnection()
{
    bool connected = false;
    awaitUntil([this, &connected] {
        if (Display* d = XOpenDisplay(display_.c_str())) {
            XCloseDisplay(d);
            connected = true;
            return true;
        }
        int status = 0;
        // WNOHANG keeps this from blocking while Xvfb still runs; once reaped, pid_ is set to -1
        // so stop never signals or waits on that pid.
        if (waitpid(pid_, &status, WNOHANG) != pid_)
            return false;
        pid_ = -1;
        whyNot_ = "Xvfb exited before accepting connections";
        return true;
    });
    // A live pid_ means the wait ended without the server exiting, which needs its own reason.
    if (!connected && pid_ > 0)
        whyNot_ = "Xvfb accepted no connection on " + display_;
    return connected;
}

void XvfbServer::stop()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Retrying on EINTR makes sure the child is reaped.
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {}
    pid_ = -1;
    display_.clear();
}

}  // namespace qxtest
