#pragma once
// The MIDI activity strip of the device area: four lights that flash with the current device's
// MIDI traffic, under an invisible button as large as the strip ('mm', "Open MIDI Monitor") that
// opens and closes the monitor page. The button lies over the lights, so a click anywhere on the
// strip reaches the listener (the editor).
//
// The editor flashes the lights from the activity word of report 0x87 (flash()), keeps the button
// in step with the monitor page (setMonitorButton()) and places the strip anew when the device
// type changes, which builds the children anew: it then restores the button. The strip itself
// shows no hover; moves only raise the button's tooltip.

#include "widgets/KMContainer.h"

#include <array>

class KMButton;
class KM_Help_View;
class LEDView;

class MIDIActivity : public KMContainer
{
public:
    static constexpr int kLights = 4;
    enum Colour { Red, Green, LightGrey };

    // The tag is not used: the button carries 'mm'.
    MIDIActivity(const CRect& rect, IControlListener* listener, long tag, float scale,
                 KMTipMan* tipManager = nullptr, KM_Help_View* helpView = nullptr);

    // Light 1-4 from the left flashes in `colour`; others are ignored.
    void flash(int light, Colour colour);
    static CColor colourOf(Colour colour);
    // The "Open MIDI Monitor" button, on while the monitor page is open.
    void setMonitorButton(float value);
    float getMonitorButton() const;

    LEDView* getLight(int light) const;
    KMButton* getButton() const { return button; }

    // ---- KMContainer ----

    void addChildren() override;
    void zeroPointers() override;
    void setCanSee(bool visible) override;
    // The editor's placing (not a rescale of the window) lays the strip out anew.
    void setViewSize(const CRect& rect, bool invalidate = true) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

private:
    std::array<LEDView*, kLights> lights{};
    KMButton* button = nullptr;
};
