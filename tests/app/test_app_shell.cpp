// The application's two-phase close against fake thread flags and a recording window system.

#include "app/AppShell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class AppShellTest : public ::testing::Test
{
protected:
    // Flags gives the shell the fixture's own atomics, and each Actions entry logs one name. Tests
    // drive the thread and update state by writing the flags, then check the order of calls in
    // log. shell is declared last, so every member it refers to is built before it.
    AppShellTest()
        : shell(AppShell::Flags{stopRequested, threadFinished, firmwareMode, updating, inIdle},
                AppShell::Actions{
                    .beginClose = [this] { log.push_back("beginClose"); },
                    .editorReady = [this] { return editorReady; },
                    .idle = [this] { log.push_back(inIdle ? "idle" : "idle outside the guard"); },
                    .disconnectDevices = [this] { log.push_back("disconnect"); },
                    .writeConfig = [this] { log.push_back("config"); },
                    .closeEditor = [this] { log.push_back("editor close"); },
                    .stopTimer = [this] { log.push_back("timer stop"); },
                    .closeWindow = [this] { log.push_back("window close"); },
                })
    {
        // AppShell itself keeps the signal request, not the object. It is cleared at both ends of
        // each test so that one test's request cannot reach the next.
        AppShell::clearSignalRequest();
    }
    ~AppShellTest() override { AppShell::clearSignalRequest(); }

    // The HID thread leaves its loop once asked.
    void threadLeavesLoop()
    {
        // Like the real loop, the thread only finishes once a stop has been asked for.
        if (stopRequested)
            threadFinished = true;
    }

    std::atomic<bool> stopRequested{false};
    std::atomic<bool> threadFinished{false};
    std::atomic<bool> firmwareMode{false};
    std::atomic<bool> updating{false};
    bool inIdle = false;
    bool editorReady = true;
    std::vector<std::string> log;
    AppShell shell;
};

const std::vector<std::string> kShutdown = {"disconnect", "config", "editor close", "timer stop",
                                            "window close"};

TEST_F(AppShellTest, TicksRunTheIdlePassOnlyOnceTheEditorIsReady)
{
    editorReady = false;
    shell.tick();
    EXPECT_TRUE(log.empty());
    editorReady = true;
    shell.tick();
    EXPECT_EQ(log, std::vector<std::string>{"idle"});
    // The shell sets inIdle only for the length of the idle call. That is why the action logged
    // "idle" and not "idle outside the guard", and why the flag is false again here.
    EXPECT_FALSE(inIdle);
}

TEST_F(AppShellTest, CloseWaitsForTheThreadThenShutsDownInOrderOnce)
{
    EXPECT_FALSE(shell.windowShouldClose());
    EXPECT_TRUE(stopRequested);
    EXPECT_EQ(log, std::vector<std::string>{"beginClose"});
    log.clear();

    shell.tick();
    shell.tick();
    EXPECT_TRUE(log.empty()) << "no idle pass and no shutdown while the thread runs";

    threadLeavesLoop();
    // Shutdown waits while an idle pass is still marked as running, even though the thread has
    // finished.
    inIdle = true;  // a pass still under way
    shell.tick();
    EXPECT_TRUE(log.empty());
    inIdle = false;

    shell.tick();
    EXPECT_EQ(log, kShutdown);
    EXPECT_TRUE(shell.isShutDown());
    // After shutdown, a tick does nothing, and a new close request neither starts a close again
    // nor logs anything.
    shell.tick();
    EXPECT_FALSE(shell.windowShouldClose());
    EXPECT_EQ(log, kShutdown);
}

TEST_F(AppShellTest, CloseDuringAFirmwareUpdateDoesNothing)
{
    // Either flag on its own blocks the close: no stop is requested, yet ticks still run the idle
    // pass.
    for (std::atomic<bool>* flag : {&updating, &firmwareMode}) {
        *flag = true;
        EXPECT_FALSE(shell.windowShouldClose());
        EXPECT_FALSE(stopRequested);
        shell.tick();
        EXPECT_EQ(log, std::vector<std::string>{"idle"});
        log.clear();
        *flag = false;
    }
    EXPECT_FALSE(shell.windowShouldClose());
    EXPECT_TRUE(stopRequested) << "after the update the close goes ahead";
}

TEST_F(AppShellTest, ASignalTakesTheSamePathAndWaitsOutAnUpdate)
{
    updating = true;
    AppShell::requestFromSignal();
    // While an update runs, a signal's request is held. It is acted on at the first tick
    // afterwards, through the same beginClose and shutdown as a close from the window.
    shell.tick();
    EXPECT_FALSE(stopRequested);
    updating = false;
    log.clear();

    shell.tick();
    EXPECT_TRUE(stopRequested);
    threadLeavesLoop();
    shell.tick();
    std::vector<std::string> expected{"beginClose"};
    expected.insert(expected.end(), kShutdown.begin(), kShutdown.end());
    EXPECT_EQ(log, expected);
}

}  // namespace
