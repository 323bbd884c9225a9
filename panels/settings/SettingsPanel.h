#pragma once
// The narrow strip that slides in from the window's left edge when the firmware-version button is
// pressed: on a black backing, a column of square buttons: LED ('led'), automatic input selection
// ('aSel'), firmware update ('fw'), manual ('man') and bug report ('bug'), all reporting to the
// editor. The first three stand half a button apart, the last three touch.
//
// Every slide step rebuilds the buttons; the LED button keeps the state the editor gave it and the
// automatic-selection button follows qxuf.follow.

#include "widgets/KMSlideInContainer.h"

class KMAutoButton;
class KMBugReportButton;
class KMFWButton;
class KMLEDButton;
class KMManualButton;
class KMPanel;

class SettingsPanel : public KMSlideInContainer
{
public:
    SettingsPanel(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
                  KMTipMan* tips = nullptr);

    void addChildren() override;
    void zeroPointers() override;

    // The LED button's state, as the device's option byte holds it.
    void setLEDOn(bool on);

    bool isBuilt() const { return built; }
    KMLEDButton* getLEDButton() const { return ledButton; }
    KMAutoButton* getAutoButton() const { return autoButton; }
    KMFWButton* getFirmwareButton() const { return firmwareButton; }
    KMManualButton* getManualButton() const { return manualButton; }
    KMBugReportButton* getBugReportButton() const { return bugButton; }

private:
    KMPanel* backing = nullptr;
    KMLEDButton* ledButton = nullptr;
    KMAutoButton* autoButton = nullptr;
    KMFWButton* firmwareButton = nullptr;
    KMManualButton* manualButton = nullptr;
    KMBugReportButton* bugButton = nullptr;
    bool ledOn = false;
    bool built = false;
};
