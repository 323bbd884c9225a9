#pragma once
// The "App Settings" page. Its left half holds the editor's own preferences, which apply in memory
// at once and are written with the configuration: the octave number of middle C, note numbers
// instead of names, tooltips, keeping the window on top, and the log and snapshot folders opened
// in the file manager. Its right half holds the current device's LED style, sent to the device
// at once, and the factory reset, which the editor asks about and sends ('wipe').
//
// The editor calls refresh() whenever it has read the device's memory header: the LED style is
// offered from the second generation on with firmware 2.9.4, and says why while it is not.

#include "kit/IControlListener.h"
#include "widgets/KMContainer.h"

class CControl;
class KMBeautyButton;
class KMMultiValueSwitch;
class KMPathContainer;
class KMRoundPanel;
class KMSVG_OptionCheckBox;
class KMTextLabel;
class SVGPathView;

class QX_Options : public KMContainer, public IControlListener
{
public:
    QX_Options(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
               SVGPathView* artwork = nullptr, KMTipMan* tips = nullptr);

    void addChildren() override;
    void zeroPointers() override;
    void valueChanged(CControl* control) override;
    // The page takes every press and the wheel over it, so nothing under it reacts.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;
    // The page is transparent; its panel covers what lies under it.
    CRect getOpaqueRect() const override;
    // The device half from curDevMem and the device's firmware.
    void refresh();

    KMMultiValueSwitch* getMiddleC() const { return middleC; }
    KMMultiValueSwitch* getLedStyle() const { return ledStyle; }
    KMSVG_OptionCheckBox* getNoteNumbers() const { return noteNumbers; }
    KMSVG_OptionCheckBox* getToolTips() const { return toolTips; }
    KMSVG_OptionCheckBox* getTopMost() const { return topMost; }
    KMBeautyButton* getViewLog() const { return viewLog; }
    KMBeautyButton* getSnapshots() const { return snapshots; }
    KMBeautyButton* getFactoryReset() const { return factoryReset; }

private:
    void addApplicationHalf(const CRect& page);
    void addDeviceHalf(const CRect& page);
    KMTextLabel* addLabel(const CRect& r, const char* text, bool header);
    KMSVG_OptionCheckBox* addCheckBox(const CRect& row, double width, const char* text,
                                      KMPathContainer* drawing, bool on);
    KMBeautyButton* addButton(const CRect& r, IControlListener* to, long code, const char* caption,
                              const char* tip);
    void openLogFolder();

    SVGPathView* artwork;
    KMRoundPanel* background = nullptr;
    KMTextLabel* appHeader = nullptr;
    KMTextLabel* deviceHeader = nullptr;
    KMTextLabel* middleCLabel = nullptr;
    KMTextLabel* ledLabel = nullptr;
    KMMultiValueSwitch* middleC = nullptr;
    KMMultiValueSwitch* ledStyle = nullptr;
    KMSVG_OptionCheckBox* noteNumbers = nullptr;
    KMSVG_OptionCheckBox* toolTips = nullptr;
    KMSVG_OptionCheckBox* topMost = nullptr;
    KMBeautyButton* viewLog = nullptr;
    KMBeautyButton* snapshots = nullptr;
    KMBeautyButton* factoryReset = nullptr;
};
