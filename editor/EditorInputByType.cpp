// The input page as a whole on connection and disconnection.

#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "editor/PageBar.h"
#include "kit/ControlTag.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "views/CubicCurveWithWaveform.h"
#include "views/GestureSwitches.h"
#include "views/InputType.h"
#include "views/InstanceSelector.h"
#include "views/KMOpttionButtons.h"
#include "views/KMSmoothingBackPanel.h"
#include "views/KeyboardIcon.h"
#include "views/PedSelector.h"
#include "views/VertInd.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMMultiValueSwitch.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMStackedNumericTextEditNoArrows.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTileBar.h"
#include "widgets/KMVertSlider.h"
#include "widgets/KMVerticleRangeWithMeter.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_MutliValueSwitch.h"

#include <initializer_list>

namespace {

// The input edits in their build order.
enum InputEdit : std::size_t { kSmooth, kRate, kDeadSize, kSensitivity, kTime, kWeight, kHiHatMin };
// 'max2' in the MIDI edits' build order.
constexpr std::size_t kMaxSetB = 5;

void show(std::initializer_list<KMExt*> views, bool visible)
{
    for (KMExt* view : views)
        if (view)
            view->setCanSee(visible);
}

}  // namespace

void Editor::setControlsVisible(bool connected)
{
    showNoConnect(!connected);
    // On connection the pedal type and the modes decide the rest.
    show({modeButtons[0], modeButtons[1], pedalSelector, senseButton, optionButtons, setBars[0], setBars[1],
          setBars[2], pedalBar},
         connected);
    if (!connected)
        hideDisconnectedControls();
    show({midiEdits[kMaxSetB]}, connected);
}

void Editor::hideDisconnectedControls()
{
    if (pageBar)
        pageBar->setUpdateAvailable(false);
    show({pedalKindSelector,
          polaritySwitch,
          swapButton,
          instanceSelector[0],
          instanceSelector[1],
          curveBar,
          smoothingPanel,
          inputEdits[kSmooth],
          inputEdits[kRate],
          inputEdits[kDeadSize],
          inputEdits[kSensitivity],
          calibrateButton,
          hihatRange,
          curveEditor,
          inputMeter,
          smoothingButton,
          modeButtons[2],
          inputEdits[kHiHatMin],
          inputEdits[kWeight],
          inputEdits[kTime],
          weightSlider,
          ribbonRelease,
          ribbonTracking,
          gestureSwitches,
          linkButton},
         false);
    for (std::size_t set = 0; set < 3; ++set)
        show({invertButtons[set], toggleButtons[set], only127Buttons[set], realtimeSwitches[set],
              plusMinusButtons[set], sysExViews[set], inputTypeButtons[set]},
             false);
    for (KeyboardIcon* icon : keyboardIcons)
        show({icon}, false);
    for (KMStackedNumericTextEdit* edit : midiEdits)
        show({edit}, false);
    qxuf.removeViewsRequest = 1;
    qxuf.firmwareIssue = QX_FirmwareIssueClose;
}
