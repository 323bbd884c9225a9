// The real program on a private X server with two virtual devices: its window, its devices, and
// a SIGTERM that saves the configuration and ends the process cleanly.

#include "tests/support/Await.h"
#include "tests/support/TempFolder.h"
#include "tests/support/XvfbServer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// After gtest: Xlib's macros clash with its names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

// posix_spawn is given an explicit environment, built from this process's own.
extern char** environ;

namespace qxtest {
namespace {

// The program's standard output and error, read as they come.
class Program
{
public:
    Program(const std::string& display, const std::string& home,
            const std::string& devices = "QXIO:RED,QX:BLUE")
    {
        int fds[2];
        // If the pipe fails, pid stays -1, which each test asserts against.
        if (pipe(fds) != 0)
            return;
        readEnd = fds[0];
        // The read end is non-blocking, so output() returns what has arrived so far instead of
        // waiting for the child to write or exit.
        fcntl(readEnd, F_SETFL, O_NONBLOCK);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child gets the write end as both stdout and stderr, and loses the read end.
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        // The test's three variables come first, and any inherited DISPLAY, HOME or QX_ variable
        // is dropped. This keeps the program from picking up the desktop's display, the real home
        // folder or another device list.
        std::vector<std::string> env{"DISPLAY=" + display, "HOME=" + home, "QX_VIRTUAL_DEVICES=" + devices};
        for (char** e = environ; *e; ++e)
            if (std::string(*e).rfind("DISPLAY=", 0) != 0 && std::string(*e).rfind("HOME=", 0) != 0 &&
                std::string(*e).rfind("QX_", 0) != 0)
                env.emplace_back(*e);
        // The envp pointers point into env's strings, which outlive the posix_spawn call.
        std::vector<char*> envp;
        for (std::string& item : env)
            envp.push_back(item.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(QXC_PATH), nullptr};
        if (posix_spawn(&pid, QXC_PATH, &actions, nullptr, argv, envp.data()) != 0)
            pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // Closing the parent's copy of the write end leaves the child as the pipe's only writer.
        close(fds[1]);
    }
    ~Program()
    {
        // A child still running when the test ends is killed and reaped, so a failed assertion
        // leaves no process behind.
        if (pid > 0 && !exited) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (readEnd >= 0)
            close(readEnd);
    }

    const std::string& output()
    {
        char chunk[256];
        ssize_t n = 0;
        // Reads until read returns 0 or fails, as it does on an empty non-blocking pipe. Each call
        // appends to text, which keeps everything read so far.
        while ((n = read(readEnd, chunk, sizeof chunk)) > 0)
            text.append(chunk, static_cast<std::size_t>(n));
        return text;
    }
    bool hasExited()
    {
        // WNOHANG makes the call return at once. Once the child is reaped, exited stays true and
        // status keeps its exit status, so waitpid is not called on that pid again.
        if (!exited && waitpid(pid, &status, WNOHANG) == pid)
            exited = true;
        return exited;
    }

    pid_t pid = -1;
    int status = 0;
    bool exited = false;

private:
    int readEnd = -1;
    std::string text;
};

// The top-level window whose class hint names the program, or 0.
Window findProgramWindow(Display* display)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    // Only the root's direct children are searched, and the first one whose class hint res_name is
    // "qxc" is taken.
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        XClassHint hint{};
        if (XGetClassHint(display, children[i], &hint)) {
            if (hint.res_name && std::string(hint.res_name) == "qxc")
                found = children[i];
            XFree(hint.res_name);
            XFree(hint.res_class);
        }
    }
    if (children)
        XFree(children);
    return found;
}

// Splits the server's one screen into two monitors side by side, the right one primary. The left
// one takes the server's output, whose own monitor it replaces.
bool splitIntoTwoMonitors(Display* display)
{
    const Window root = DefaultRootWindow(display);
    const int width = DisplayWidth(display, DefaultScreen(display));
    const int height = DisplayHeight(display, DefaultScreen(display));
    XRRScreenResources* resources = XRRGetScreenResources(display, root);
    if (!resources || resources->noutput < 1)
        return false;
    const RROutput output = resources->outputs[0];
    // Only the first output's id is needed, so the resources are freed before the monitors are
    // made.
    XRRFreeScreenResources(resources);
    for (const bool right : {false, true}) {
        // The left monitor is set first and takes that one output, replacing the monitor the
        // server had for it; the right one has no output. On a 1280-wide screen they span 0-639
        // and 640-1279.
        XRRMonitorInfo* monitor = XRRAllocateMonitor(display, right ? 0 : 1);
        monitor->name = XInternAtom(display, right ? "QX-RIGHT" : "QX-LEFT", False);
        monitor->primary = right;
        monitor->x = right ? width / 2 : 0;
        monitor->y = 0;
        monitor->width = width / 2;
        monitor->height = height;
        monitor->mwidth = 300;
        monitor->mheight = 400;
        if (!right)
            monitor->outputs[0] = output;
        XRRSetMonitor(display, root, monitor);
        XRRFreeMonitors(monitor);
    }
    XSync(display, False);
    int count = 0;
    // Counting the active monitors checks that the split took effect. The count is two, not three,
    // because the output's own monitor is gone.
    XRRMonitorInfo* now = XRRGetMonitors(display, root, True, &count);
    XRRFreeMonitors(now);
    return count == 2;
}

std::string findConfig(const std::string& home)
{
    // Walks the whole home folder for the first QX_Config.cfg. It returns an empty string when
    // there is none, which fails the check for lastx.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home))
        if (entry.path().filename() == "QX_Config.cfg") {
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            return text.str();
        }
    return {};
}

TEST(QxcProgramTest, OpensWithTwoDevicesAndSavesOnSIGTERM)
{
    XvfbServer server;
    // When no X server can be started, the test is skipped instead of failed.
    if (!server.available())
        GTEST_SKIP() << server.whyNot();
    TempFolder home;
    Display* display = XOpenDisplay(server.displayName());
    ASSERT_NE(display, nullptr);
    ASSERT_TRUE(splitIntoTwoMonitors(display));

    Program program(server.displayName(), home.path());
    ASSERT_GT(program.pid, 0);

    Window window = 0;
    // Waiting also stops as soon as the program exits. A crash at start then fails at once with
    // its output, instead of after the full wait.
    ASSERT_TRUE(awaitUntil([&] { return (window = findProgramWindow(display)) != 0 || program.hasExited(); }))
        << "no window and still running: " << program.output();
    ASSERT_NE(window, 0u) << "ended without a window: " << program.output();
    XWindowAttributes attributes{};
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(attributes.width, 500);
    EXPECT_EQ(attributes.height, 300);
    // Shown, and placed for the first time: in the middle of the primary monitor, not across the seam.
    // The window is mapped and moved there once it exists.
    const int monitorWidth = DisplayWidth(display, DefaultScreen(display)) / 2;
    // The window is centred on the right, primary monitor. On a 1280-wide screen each monitor is
    // 640 wide, so wantX is 640 + (640 - 500) / 2 = 710.
    const int wantX = monitorWidth + (monitorWidth - 500) / 2;
    const int wantY = (DisplayHeight(display, DefaultScreen(display)) - 300) / 2;
    EXPECT_TRUE(awaitUntil([&] {
        XGetWindowAttributes(display, window, &attributes);
        return attributes.map_state == IsViewable && attributes.x == wantX && attributes.y == wantY;
    })) << "at "
        << attributes.x << ", " << attributes.y << ", map state " << attributes.map_state << ": "
        << program.output();

    // Each listed model and colour arrives as itself.
    EXPECT_TRUE(awaitUntil([&] {
        return program.output().find("qxc: 2 devices connected: QXIO RED, QX BLUE") != std::string::npos;
    })) << program.output();

    ASSERT_EQ(kill(program.pid, SIGTERM), 0);
    ASSERT_TRUE(awaitUntil([&] { return program.hasExited(); }))
        << "still running after SIGTERM: " << program.output();
    // SIGTERM must end in a normal exit with status 0, not in death by the signal, and the written
    // configuration must contain lastx.
    ASSERT_TRUE(WIFEXITED(program.status)) << "ended by signal " << WTERMSIG(program.status);
    EXPECT_EQ(WEXITSTATUS(program.status), 0);
    const std::string config = findConfig(home.path());
    EXPECT_NE(config.find("lastx"), std::string::npos) << "no configuration written";
    XCloseDisplay(display);
}

TEST(QxcProgramTest, RefusesAnUnknownModelOrColourAndListsTheAcceptedOnes)
{
    TempFolder home;
    for (const char* devices : {"QXIO:RED,NOPE:RED", "QX:PINK"}) {
        // No display is needed: the list is refused before the window opens.
        Program program(":0", home.path(), devices);
        ASSERT_GT(program.pid, 0);
        ASSERT_TRUE(awaitUntil([&] { return program.hasExited(); })) << devices << ": " << program.output();
        ASSERT_TRUE(WIFEXITED(program.status)) << devices;
        EXPECT_EQ(WEXITSTATUS(program.status), 2) << devices;
        const std::string& said = program.output();
        // The list containing NOPE must be refused for its model, and the other for PINK as a
        // colour. Either way, the accepted models and colours must be listed.
        EXPECT_NE(
            said.find(std::string(devices).find("NOPE") != std::string::npos ? "unknown model \"NOPE\""
                                                                             : "unknown colour \"PINK\""),
            std::string::npos)
            << said;
        EXPECT_NE(said.find("QX (1 input), QXQ (4 inputs), QXIO (3 inputs)"), std::string::npos) << said;
        EXPECT_NE(said.find("RED, BLUE, GREEN, YELLOW, WHITE, BLACK, GREY"), std::string::npos) << said;
    }
}

}  // namespace
}  // namespace qxtest
