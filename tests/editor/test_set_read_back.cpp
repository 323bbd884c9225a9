// What the user sets in a message set comes back from the device in that set: every field of
// every set of the kinds with more than one, changed on the assembled window as the standalone
// program runs it, over a virtual device, through the frame's mouse and keys.

#include "tests/screens/ScreenActions.h"
#include "tests/screens/ScreenSession.h"
#include "tests/support/MessageSetFields.h"

#include <gtest/gtest.h>

namespace qxtest {
namespace {

constexpr int kFourInputType = 3;

class MessageSetReadBack : public ::testing::TestWithParam<MessageSetRow>
{};

TEST_P(MessageSetReadBack, EachFieldComesBackInTheSetItWasChangedIn)
{
    const MessageSetRow& row = GetParam();
    const ScratchHome home;
    ScreenSession session({{kFourInputType, 0, row.kind}}, 1);
    ASSERT_TRUE(session.connected());
    SessionUser user{session, [&session] { session.ticks(ScreenSession::kSettleTicks); }};
    changeEachField(user, row, [] {});
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndSet, MessageSetReadBack, ::testing::ValuesIn(kMessageSetRows),
                         [](const auto& row) { return testNameOf(row.param); });

}  // namespace
}  // namespace qxtest
