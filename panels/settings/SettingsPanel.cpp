/*
 * Builds the settings strip: a black backing with a column of square buttons reporting to the
 * listener. It keeps the LED state across rebuilds: setLEDOn() stores it in ledOn, and
 * addChildren() applies it to each new LED button.
 */
#include "panels/settings/SettingsPanel.h"

#include "device/model/SharedState.h"
#include "kit/ControlTag.h"
#include "panels/settings/KMBugReportButton.h"
#include "widgets/KMIconButtons.h"
#include "widgets/KMPanel.h"

SettingsPanel::SettingsPanel(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
                             KMTipMan* tips)
    : KMSlideInContainer(size, uiScale, owner, tips)
{
    tag = controlTag;
}

void SettingsPanel::zeroPointers()
{
    backing = nullptr;
    ledButton = nullptr;
    autoButton = nullptr;
    firmwareButton = nullptr;
    manualButton = nullptr;
    bugButton = nullptr;
}

void SettingsPanel::addChildren()
{
    // Each button is a d × d square whose top is a multiple of d. With a 50-pixel strip, d is 40,
    // the backing is 40 wide, the LED button spans 20 to 60 and the automatic button spans 80 to
    // 120.
    const double d = 0.8 * getWidth();
    const float s = static_cast<float>(effectiveScale);
    backing = new KMPanel(CRect(0, 0, d, getHeight()), CColor(0, 0, 0, 255), s);
    addView(backing);
    const auto square = [d](double top) { return CRect(0, top, d, top + d); };

    ledButton = new KMLEDButton(square(0.5 * d), listener, makeTag("led"), s, tipManager);
    ledButton->setValue(ledOn ? 1.0f : 0.0f);
    addView(ledButton);
    autoButton = new KMAutoButton(square(2 * d), listener, makeTag("aSel"), s, tipManager);
    autoButton->setValue(qxuf.follow ? 1.0f : 0.0f);
    addView(autoButton);
    firmwareButton = new KMFWButton(square(3.5 * d), listener, makeTag("fw"), s, tipManager);
    addView(firmwareButton);
    manualButton = new KMManualButton(square(4.5 * d), listener, makeTag("man"), s, tipManager);
    addView(manualButton);
    bugButton = new KMBugReportButton(square(5.5 * d), listener, makeTag("bug"), s, tipManager);
    addView(bugButton);
    // isBuilt() turns true only here, after every button exists.
    built = true;
}

void SettingsPanel::setLEDOn(bool on)
{
    ledOn = on;
    // Before the strip is built, only ledOn changes; addChildren() picks it up later.
    if (!ledButton)
        return;
    ledButton->setValue(on ? 1.0f : 0.0f);
    ledButton->invalid();
}
