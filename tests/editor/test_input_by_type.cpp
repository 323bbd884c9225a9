// The input page on connection and disconnection.

#include "device/model/SharedState.h"
#include "editor/PageBar.h"
#include "tests/editor/EditorFixture.h"
#include "views/KeyboardIcon.h"
#include "views/PedSelector.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMTextButton.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

namespace qxtest {
namespace {

using InputByType = EditorFixture;

TEST_F(InputByType, ConnectionShowsTheCommonControlsAndDisconnectionHidesTheRest)
{
    Editor& e = openEditor();
    ASSERT_NE(e.noConnectTitle, nullptr);
    e.setControlsVisible(true);
    EXPECT_EQ(e.noConnectTitle, nullptr) << "the no-connection screen goes";
    for (KMExt* shown : std::initializer_list<KMExt*>{e.modeButtons[0], e.modeButtons[1], e.pedalSelector,
                                                      e.senseButton, e.midiEdits[5]})
        EXPECT_TRUE(shown->getCanSee());
    EXPECT_FALSE(e.polaritySwitch->getCanSee()) << "left to the pedal type";
    EXPECT_FALSE(e.midiEdits[3]->getCanSee()) << "left to the modes";

    e.polaritySwitch->setCanSee(true);
    e.pageBar->setUpdateAvailable(true);
    qxuf.removeViewsRequest = 0;
    qxuf.firmwareIssue = 1;
    e.setControlsVisible(false);
    EXPECT_NE(e.noConnectTitle, nullptr);
    for (KMExt* hidden : std::initializer_list<KMExt*>{e.modeButtons[0], e.polaritySwitch, e.midiEdits[5],
                                                       e.toggleButtons[2], e.keyboardIcons[5]})
        EXPECT_FALSE(hidden->getCanSee());
    EXPECT_FALSE(e.pageBar->isUpdateAvailable());
    EXPECT_EQ(qxuf.removeViewsRequest, 1);
    EXPECT_EQ(qxuf.firmwareIssue, QX_FirmwareIssueClose);
}

}  // namespace
}  // namespace qxtest
