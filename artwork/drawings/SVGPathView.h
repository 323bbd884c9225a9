#pragma once
// The catalogue: the one view that owns every drawing of the window (84 members, the manual icon
// twice) and builds them lazily, so that the window shows at once and the artwork fills in.
//
// The view is one unit square that draws nothing visible. Each time the window draws it, it
// builds at most one member: the first in build order that a view asked for (KMPathContainer::
// draw() found it not built), else the first in build order not yet built. When it built one it
// stays dirty, so the frame's next idle pass invalidates it and the following redraw takes the
// next step; the step that finds nothing to build leaves it clean and finishes the catalogue for
// good. It lies before the views that draw artwork among the frame's children, so a view that
// found its drawing empty (which the kit then marks dirty) is drawn after the step that built it.
// Members built on first use (getBounds(), drawLayer(), a widget) are passed over.
//
// Views reach a member by its class (get<SVG_QXQ>()), the manual icon by pdfManual(0) or
// pdfManual(1); tests by index (member()). Members live until the catalogue is destroyed.

#include "artwork/drawings/SVGDrawings.h"
#include "widgets/KMView.h"

#include <array>
#include <span>
#include <tuple>

class SVGPathView : public KMView
{
public:
    static constexpr int kMembers = 84;
    static constexpr int kFirstPdfManual = 53;
    static constexpr int kSecondPdfManual = 57;

    SVGPathView(const CRect& size, float scale);
    SVGPathView(const SVGPathView&) = delete;
    SVGPathView& operator=(const SVGPathView&) = delete;

    // One build step; see above.
    float drawImage(CDrawContext* context) override;
    // One pass over the members in build order: true when it built one, or (in the normal pass)
    // met one being built.
    bool render(CDrawContext* context, bool priority);
    bool isFinished() const { return finished_; }

    // The member of a drawing class held once.
    template <class Drawing> Drawing& get();
    // The manual icon of the page bar (0) or of the help bubble and the no-connection notice (1).
    SVG_PDF_MANUAL& pdfManual(int which) { return which == 0 ? pdfManualFirst_ : pdfManualSecond_; }
    KMPathContainer& member(int index) { return *byIndex_.at(static_cast<std::size_t>(index)); }
    // Member indices in the order the steps build them.
    static std::span<const int, kMembers> buildOrder();

private:
    auto members()
    {
        return std::tie(
            footswitch_, footswitchA_, footswitchB_, expBody_, expArm_, susArm_, susBody_, hhBody_, hhArm_,
            trippleFootswitch_, trippleSwitchComplete_, trippleSwitchUp_, trippleSwitchDown_, encoderBase_,
            encoderButtonUp1_, encoderButtonUp2_, encoderComplete_, nordTrippleComplete_, nordTrippleBase_,
            nordTrippleUp_, nordTrippleDown_, softPot_, softPotHl_, autoIcon_, polReversed_, polStraight_,
            midiPort_, usbSym_, cog_, cog2_, jack_, keyboard_, about_, midiModes_, global_, watchVideo_,
            usbPort_, save_, delete_, loop_, loadPreset_, routing_, renameIcon_, saveIcon_, duplicateIcon_,
            presetsIcon_, firmwareIcon_, newpresetIcon_, refresh_, analyse_, powerIcon_, atIcon_, wand_,
            pdfManualFirst_, transpose_, more_, reset_, pdfManualSecond_, youtube_, qxio_, qxiob4Front_,
            qxiob4Back_, qxiob4r2_, qxq_, qxqFront_, qxFront_, qxBack_, qxioBack_, closeIcon_, qxioWiring_,
            qxiob4Wiring_, qxqWiring_, qxWiring_, nohub_, info_, tips_, numbers_, topMost_, usbBPort_,
            filter_, filterUp_, filterDown_, advanced_, ccIcon_);
    }

    SVG_Footswitch footswitch_;
    SVG_Footswitch_a footswitchA_;
    SVG_Footswitch_b footswitchB_;
    SVG_EXP_BODY expBody_;
    SVG_EXP_ARM expArm_;
    SVG_SUS_ARM susArm_;
    SVG_SUS_BODY susBody_;
    SVG_HH_BODY hhBody_;
    SVG_HH_ARM hhArm_;
    SVG_TRIPPLE_FOOTSWITCH trippleFootswitch_;
    SVG_TRIPPLE_SWITCH_COMPLETE trippleSwitchComplete_;
    SVG_TRIPPLE_SWITCH_UP trippleSwitchUp_;
    SVG_TRIPPLE_SWITCH_DOWN trippleSwitchDown_;
    SVG_ENCODER_BASE encoderBase_;
    SVG_ENCODER_BUTTON_UP1 encoderButtonUp1_;
    SVG_ENCODER_BUTTON_UP2 encoderButtonUp2_;
    SVG_ENCODER_COMPLETE encoderComplete_;
    SVG_NORD_TRIPPLE_COMPLETE nordTrippleComplete_;
    SVG_NORD_TRIPPLE_BASE nordTrippleBase_;
    SVG_NORD_TRIPPLE_UP nordTrippleUp_;
    SVG_NORD_TRIPPLE_DOWN nordTrippleDown_;
    SVG_SOFT_POT softPot_;
    SVG_SOFT_POT_HL softPotHl_;
    SVG_AUTO_ICON autoIcon_;
    SVG_POL_REVERSED polReversed_;
    SVG_POL_STRAIGHT polStraight_;
    SVG_MIDI_PORT midiPort_;
    SVG_USB_SYM usbSym_;
    SVG_COG cog_;
    SVG_COG2 cog2_;
    SVG_JACK jack_;
    SVG_Keyboard keyboard_;
    SVG_ABOUT about_;
    SVG_MIDI_MODES midiModes_;
    SVG_GLOBAL global_;
    SVG_WATCH_VIDEO watchVideo_;
    SVG_USB_PORT usbPort_;
    SVG_SAVE save_;
    SVG_DELETE delete_;
    SVG_LOOP loop_;
    SVG_LOAD_PRESET loadPreset_;
    SVG_ROUTING routing_;
    SVG_RENAME_ICON renameIcon_;
    SVG_SAVE_ICON saveIcon_;
    SVG_DUPLICATE_ICON duplicateIcon_;
    SVG_PRESETS_ICON presetsIcon_;
    SVG_FIRMWARE_ICON firmwareIcon_;
    SVG_NEWPRESET_ICON newpresetIcon_;
    SVG_REFRESH refresh_;
    SVG_ANALYSE analyse_;
    SVG_POWER_ICON powerIcon_;
    SVG_AT_ICON atIcon_;
    SVG_WAND wand_;
    SVG_PDF_MANUAL pdfManualFirst_;
    SVG_TRANSPOSE transpose_;
    SVG_MORE more_;
    SVG_RESET reset_;
    SVG_PDF_MANUAL pdfManualSecond_;
    SVG_YOUTUBE youtube_;
    SVG_QXIO qxio_;
    SVG_QXIOB4_FRONT qxiob4Front_;
    SVG_QXIOB4_BACK qxiob4Back_;
    SVG_QXIOB4R2 qxiob4r2_;
    SVG_QXQ qxq_;
    SVG_QXQ_FRONT qxqFront_;
    SVG_QX_FRONT qxFront_;
    SVG_QX_BACK qxBack_;
    SVG_QXIO_BACK qxioBack_;
    SVG_CLOSE_ICON closeIcon_;
    SVG_QXIO_WIRING qxioWiring_;
    SVG_QXIOB4_WIRING qxiob4Wiring_;
    SVG_QXQ_WIRING qxqWiring_;
    SVG_QX_WIRING qxWiring_;
    SVG_NOHUB nohub_;
    SVG_INFO info_;
    SVG_TIPS tips_;
    SVG_NUMBERS numbers_;
    SVG_TOP_MOST topMost_;
    SVG_USB_B_PORT usbBPort_;
    SVG_FILTER filter_;
    SVG_FILTER_UP filterUp_;
    SVG_FILTER_DOWN filterDown_;
    SVG_ADVANCED advanced_;
    SVG_CC_ICON ccIcon_;

    std::array<KMPathContainer*, kMembers> byIndex_;
    bool finished_ = false;
};

template <class Drawing> Drawing& SVGPathView::get()
{
    return std::get<Drawing&>(members());
}
