/*
 * Builds the routing page: an opaque tiled background, a title and the routing matrix, plus global
 * channel and transpose fields on older devices or formats. addChildren decides the layout from
 * the current device memory and ends by asking the device for its routing state, so every rebuild
 * refreshes it. The setters driven by the device's replies forward to the matrix or to the fields.
 * Each skips a child that is absent, so calls do nothing before the page is built, or when the
 * layout has no such field.
 */
#include "panels/routing/QXC_Routing.h"

#include "device/firmware/FirmwareVersions.h"
#include "device/link/DeviceSends.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "kit/ControlTag.h"
#include "panels/routing/RoutingPanel.h"
#include "widgets/KMCheckBox.h"
#include "widgets/KMNumericTextEdit.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTileBar.h"
#include "widgets/KMTypingCarrier.h"

namespace {

constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kGrey{127, 127, 127, 255};
// The device reports activity on the routing lights in green.
constexpr CColor kActivityGreen{0, 255, 0, 255};
constexpr float kTitleFontSize = 12;
constexpr int kFieldFontSize = 12;
constexpr int kFirstNewFormat = 11;
constexpr double kFieldWidth = 0.29;
constexpr double kFieldHeight = 0.08;
constexpr int kFieldsPerRow = 2;
// Keeps the last field's arrows off the page's edge.
constexpr double kPageMargin = 0.02;
constexpr float kEditPanelWidth = 30;
constexpr float kEditMargin = 5;
// Transpose 0 of the -60 to 67 edit.
constexpr float kNoTranspose = 60.0f / 127;

// Channel 1-16 on the 1-16 edit.
CColor pageColour()
{
    return KMDrawTools::cb(kGrey, kBlackCColor, 0.35);
}

float channelOnEdit(int channel)
{
    // Maps channel 1-16 onto 0-1: channel 1 gives 0, channel 16 gives 1 and channel 9 gives 8/15.
    return static_cast<float>(channel - 1) / 15;
}

}  // namespace

QXC_Routing::QXC_Routing(const CRect& rect, float scale, IControlListener* editor, KMTipMan* tips,
                         KM_Help_View* help)
    : KMContainer(rect, scale, editor, tips)
{
    helpView = help;
    // Opaque, corners included: nothing of the input page under it may show.
    setBackgroundColor(pageColour());
}

void QXC_Routing::addChildren()
{
    const float s = static_cast<float>(effectiveScale);
    const CRect local(0, 0, getWidth(), getHeight());
    background = new KMTileBar(local, alpha(kWhite, 0), pageColour(), 1, 2, s);
    addView(background);

    const int type = curDevMem.type();
    // Types 0 and 1, and any memory format below 11, get the older layout, with the global fields
    // and the "MIDI Transformer" title.
    oldGlobalFields = type == 0 || type == 1 || curDevMem.format < kFirstNewFormat;
    CRect titleRect = getSmallerRect(local, kFieldWidth, kFieldHeight, kAnchorTopLeft);
    // Only the newer layout indents the title by 1% of the width; both layouts drop it by 1% of
    // the width.
    titleRect.offset(oldGlobalFields ? 0 : 0.01 * local.getWidth(), 0.01 * local.getWidth());
    title = new KMTextLabel(titleRect, oldGlobalFields ? "MIDI Transformer" : "MIDI ROUTING", kTitleFontSize,
                            s, false, kWhite);
    addView(title);

    // The matrix keeps its fixed aspect ratio, centred on the page.
    panel = new RoutingPanel(getShapedRect(local, RoutingPanel::kAspect, kAnchorCentre), s, listener,
                             tipManager, artwork);
    addView(panel);
    if (oldGlobalFields) {
        // Up to four fields, two to a row: four in one row cut their captions on a narrow page.
        titleRect.offset(0, titleRect.getHeight());
        // Each field slot takes half the width between the title's left edge and the right margin,
        // placed one title-height below the title.
        titleRect.right =
            titleRect.left + (local.right - kPageMargin * local.getWidth() - titleRect.left) / kFieldsPerRow;
        addOldFields(titleRect);
    }
    requestState();
}

void QXC_Routing::addOldFields(CRect slot)
{
    const float s = static_cast<float>(effectiveScale);
    const CRect first = slot;
    int placed = 0;
    // next moves to the following slot in reading order: placed 1 is row 0, column 1; placed 2 is
    // row 1, column 0.
    auto next = [&] {
        ++placed;
        slot = first;
        slot.offset(placed % kFieldsPerRow * slot.getWidth(), placed / kFieldsPerRow * slot.getHeight());
    };
    auto edit = [&](int32 editTag, float low, float high, const char* label, CColor text) {
        auto* field = new KMNumericTextEdit(slot, listener, editTag, low, high, 0, label, s, kFieldFontSize,
                                            kEditPanelWidth, kEditMargin, kWhite, kWhite, text);
        addView(field);
        next();
        return field;
    };
    // The one-channel box and input edit exist only when qualify accepts these arguments. The
    // input edit starts disabled until setChannels or setInputChannelEnabled turns it on.
    if (qualify(2, 6, 0, 1)) {
        oneChannel = new KMCheckBoxAndText(slot, listener, makeTag("UGIC"), "Only Process One Channel", s,
                                           kWhite, alpha(kBlackCColor, 0.3), 10, kFieldFontSize, 2, 4,
                                           tipManager, "Only Process One Channel", nullptr, nullptr, 0);
        addView(oneChannel);
        next();
        inputChannel = edit(makeTag("GIC"), 1, 16, "Input Channel", alpha(kBlackCColor, 0.2));
        inputChannel->setEnabled(0.0f);
    }
    outputChannel = edit(makeTag("GC"), 1, 16, "Output Channel", kBlackCColor);
    if (qualify(2, 6, -1, -1)) {
        transpose = edit(makeTag("GT"), -60, 67, "Transpose", kBlackCColor);
        // The edit starts at transpose 0 until the device reports a value through setTranspose.
        transpose->setValue(kNoTranspose);
    }
}

void QXC_Routing::requestState() const
{
    const int device = qxuf.curDevice;
    const int jack = qxuf.curJack;
    // The block request always goes first; qualify then picks either one state request or three
    // separate requests.
    sendToVORC(QX_CmdRoutingBlock, 0.0f, device, jack, true, 0);
    if (qualify(2, 7, 0, 1)) {
        sendToVORC(QX_CmdRoutingState, 0.0f, device, jack, true, 0);
        return;
    }
    for (unsigned char cmd : {QX_CmdRoutingRequestA, QX_CmdRoutingRequestB, QX_CmdRoutingRequestC})
        sendToVORC(cmd, 0.0f, device, jack, true, 0);
}

void QXC_Routing::zeroPointers()
{
    background = nullptr;
    title = nullptr;
    panel = nullptr;
    outputChannel = nullptr;
    inputChannel = nullptr;
    oneChannel = nullptr;
    transpose = nullptr;
}

void QXC_Routing::rebuild()
{
    // The carrier lives across the teardown and rebuild. Pointers are zeroed before removeAll, so
    // no setter can reach a removed child.
    const KMTypingCarrier typing(*this, getChildren());
    zeroPointers();
    removeAll(true);
    addChildren();
    invalid();
}

bool QXC_Routing::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                          const CButtonState& buttons)
{
    // The wheel is passed to the children but always reported handled, whatever they return.
    KMContainer::onWheel(where, axis, distance, buttons);
    return true;
}

void QXC_Routing::setOutputs(int usb, int din)
{
    if (panel)
        panel->setOutputs(static_cast<unsigned>(usb), static_cast<unsigned>(din));
}

void QXC_Routing::setSendToTransformer(int bits)
{
    if (panel)
        panel->setSendToTransformer(static_cast<unsigned>(bits));
}

void QXC_Routing::setFilter(int port, int mask)
{
    if (panel)
        panel->setFilter(port, static_cast<uint32_t>(mask));
}

void QXC_Routing::setResolution(int input, int resolution)
{
    if (panel)
        panel->setResolution(input, resolution);
}

void QXC_Routing::setLoop(int loop)
{
    if (panel)
        panel->setLoop(loop);
}

void QXC_Routing::flashLight(int light)
{
    if (panel)
        panel->flashLight(light, kActivityGreen);
}

void QXC_Routing::flashFilter(int port)
{
    if (panel)
        panel->flashFilter(port);
}

void QXC_Routing::flashRow(int row, bool transformer)
{
    if (panel)
        panel->flashRow(row, transformer);
}

void QXC_Routing::setOutputChannel(int channel)
{
    // The output edit exists only in the older layout, so on newer devices this does nothing.
    if (outputChannel)
        outputChannel->setValue(channelOnEdit(channel));
}

void QXC_Routing::setChannels(int onlyOne, int inputChannelNumber, int outputChannelNumber)
{
    if (oneChannel)
        oneChannel->setValue(onlyOne ? 1.0f : 0.0f);
    // The input edit is enabled exactly when onlyOne is non-zero, even if the one-channel box is
    // absent.
    setInputChannelEnabled(onlyOne != 0);
    if (inputChannel)
        inputChannel->setValue(channelOnEdit(inputChannelNumber));
    setOutputChannel(outputChannelNumber);
}

void QXC_Routing::setTranspose(int value)
{
    if (transpose)
        transpose->setValue(midiValue(value));
}

void QXC_Routing::setInputChannelEnabled(bool on)
{
    if (inputChannel)
        inputChannel->setEnabled(on ? 1.0f : 0.0f);
}
