// What the user sets in a message set comes back from the device in that set: every field of
// every set of the kinds with more than one, changed on the assembled window as the standalone
// program runs it, over a virtual device, through the frame's mouse and keys.

#include "tests/screens/ScreenActions.h"
#include "tests/screens/ScreenSession.h"
#include "tests/support/MessageSetFields.h"

#include <gtest/gtest.h>

#include <string>

namespace qxtest {
namespace {

constexpr int kFourInputType = 3;

// The user's clicks and keys on the session's window, for the shared steps.
struct SessionUser
{
    ScreenSession& session;

    Editor& editor() { return session.editor(); }
    void clickTag(const char* tag) { clickOn(session, tag); }
    void pageOpened() {}
    void click(CPoint where, bool twice) { session.click(where, twice); }
    void type(const std::string& keys) { typeKeys(session, keys); }
    void settle() { session.ticks(ScreenSession::kSettleTicks); }
};

class MessageSetReadBack : public ::testing::TestWithParam<MessageSetRow>
{};

TEST_P(MessageSetReadBack, EachFieldComesBackInTheSetItWasChangedIn)
{
    const MessageSetRow& row = GetParam();
    const ScratchHome home;
    ScreenSession session({{kFourInputType, 0, row.kind}}, 1);
    ASSERT_TRUE(session.connected());
    SessionUser user{session};
    changeEachField(user, row, [] {});
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndSet, MessageSetReadBack, ::testing::ValuesIn(kMessageSetRows),
                         [](const auto& row) { return testNameOf(row.param); });

}  // namespace
}  // namespace qxtest
