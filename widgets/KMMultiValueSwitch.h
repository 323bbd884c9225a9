#pragma once
// A button that steps through up to eight named options, one per left click, and shows the
// current option's name.
//
// Options. addOption() appends a name (at most 31 characters), a tooltip text (at most 63) and an
// id byte (several options may share one), and selects the first option again. `selected` is the
// index of the current option, -1 for none (only before the first option). Listeners read
// `selected`, or the id of the selected option, in their valueChanged(); setSelected() and
// setSelectedByID() change the option without telling the listener and without touching the
// control value.
//
// Clicks. A left click moves to the next option (after the last, the first), sets the value to
// index / 255, makes the option's tooltip text (when it has one) the tooltip's text and tells
// the listener. A right click hands the switch to the editor's help view when it has a manual
// page or a video; otherwise it is only answered. With `listenerMayClose` the switch finishes its
// own press first and touches nothing once the listener has run.
//
// Drawing. An optional hover frame (`showFrame`), the current name centred, and with three or
// more options and `showDots` a row of dots along the bottom, the current one brighter. The look
// follows hover, press and the flash timers, so it is drawn at every draw, not cached.

#include "widgets/KMButton.h"
#include "widgets/KMMixins.h"

class KMMultiValueSwitch : public KMButton, public KMFontExt
{
public:
    static constexpr int32 kMaxOptions = 8;
    static constexpr std::size_t kNameSize = 32;
    static constexpr std::size_t kTipSize = 64;

    KMMultiValueSwitch(const CRect& rect, IControlListener* listener, long tag, float scale,
                       const char* tipTitle, KMTipMan* tipManager);
    KMMultiValueSwitch(const KMMultiValueSwitch& other);

    CView* newCopy() const override { return new KMMultiValueSwitch(*this); }

    // Null texts stay empty. Returns the number of options; a ninth is ignored.
    int addOption(const char* name, const char* tipText, unsigned char id);
    // Past the end: the last option; any negative: none.
    void setSelected(int index);
    // The first option other than the selected one that carries `id`; nothing when none does.
    void setSelectedByID(int id);
    int32 getNumOptions() const { return numOptions; }
    const char* getOptionName(int index) const;
    // The text the tooltip shows, which the selected option's tooltip text replaces.
    const char* getTipText() const { return offText; }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    void drawView(CDrawContext* context, CRect rect) override;
    void setupFont() override { KMFontExt::setupFont(); }

    int32 selected = -1;
    unsigned char optionIds[kMaxOptions] = {};
    bool showFrame = false;
    bool showDots = true;

protected:
    // The slot for a new option, or -1 when all are taken.
    int32 nextSlot() const { return numOptions < kMaxOptions ? numOptions : -1; }
    void storeOption(int32 slot, const char* name, const char* tipText, unsigned char id);
    // Selects `index` and lets its tooltip text stand for the switch.
    void select(int32 index);
    // The touch check, the flash and fade, and the tooltip of a left press.
    void finishPress();

    char optionNames[kMaxOptions][kNameSize] = {};
    char optionTexts[kMaxOptions][kTipSize] = {};
    int32 numOptions = 0;
};
