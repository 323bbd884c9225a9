/*
 * Builds and runs the transformer page. A header holds instance tabs and a routing picture with
 * one send switch per source, and an editing area shows and edits the Transformation record of the
 * shown instance. valueChanged writes each edit as bits into that record, copies it into the
 * plug-in model with keepInModel and starts a timer. When the timer fires, flushPendingSend sends
 * every record in one report. Device reports arrive through the array overload of
 * loadTransformation and the set methods, which update records, the model and, for the shown
 * instance, the controls. followModel reloads records only when the model's change counter has
 * moved.
 */
#include "panels/transformer/QXC_Transformer.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/link/DeviceSends.h"
#include "device/model/HostLinks.h"
#include "device/model/PluginLink.h"
#include "device/model/SharedState.h"
#include "device/protocol/DeviceCommands.h"
#include "kit/ControlTag.h"
#include "panels/diagram/QX_DeviceRoutingView.h"
#include "widgets/KMCombinationTextEdit.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextLabel.h"
#include "widgets/KMTileBar.h"
#include "widgets/KMTypingCarrier.h"
#include "widgets/svg/KMOpenTileSelector.h"
#include "widgets/svg/KMSVG_Button.h"
#include "widgets/svg/KMTileSelector.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

constexpr CColor kWhite{255, 255, 255, 255};
constexpr CColor kGrey{127, 127, 127, 255};
constexpr CColor kYellow{255, 255, 0, 255};
constexpr CColor kGreen{0, 255, 0, 255};
constexpr float kTitleFont = 11;
constexpr float kFont = 10;
constexpr float kDimmedAlpha = 0.35f;
// Passed as the timeout of each report sent to the device.
constexpr int kSendTimeoutMs = 50;
// The byte offset where the first record starts in the report; the bytes before it hold the record
// id and zeros.
constexpr std::size_t kReportRecords = 4;
// The amount each edit passes to nudgeSave on the model.
constexpr float kEditSaveStep = 0.001f;

// Byte 3 of a record.
constexpr std::uint8_t kOperationBits = 0x03;
// Set when value 1 is an absolute value ("Set equal to", option id 1) rather than a transposition.
constexpr std::uint8_t kValue1Absolute = 0x04;
// Bits 3 and 4 hold a Value2Mode. For example, kOffset (2) is stored as 0x10.
constexpr std::uint8_t kValue2ModeBits = 0x18;
constexpr int kValue2ModeShift = 3;
// Bit 7 of the flags byte switches the instance on.
constexpr std::uint8_t kPower = 0x80;
// Bit 7 of the other bytes: "any" on the match side, "apply" on the output side.
constexpr std::uint8_t kFlag = 0x80;
constexpr std::uint8_t kLow7 = 0x7F;
// The tag of the input selector's "Any Type" tile, which matches every message type.
constexpr std::uint8_t kAnyType = 0xFF;
// The tag of the output selector's "Off" tile, which leaves the message type unchanged.
constexpr std::uint8_t kNoType = 0x00;

// The values equal the two operation bits of the flags byte, and they index kOperationTags,
// kOperationNames and kMessagesLabels.
enum Operation { kTransform = 0, kDuplicate = 1, kDelete = 2 };
// The values equal the value 2 mode stored in bits 3 and 4, and they are the option ids of the
// value 2 switch.
enum Value2Mode { kSetEqual = 0, kInvert = 1, kOffset = 2 };

constexpr const char* kOperationTags[] = {"TRNS", "DUPL", "DEL"};
constexpr const char* kOperationNames[] = {"Transform", "Duplicate", "Delete"};
constexpr const char* kMessagesLabels[] = {"MIDI Messages to Transform", "MIDI Messages to Duplicate",
                                           "MIDI Messages to Delete"};
constexpr const char* kTabTags[] = {"inst", "insu", "insv"};
constexpr const char* kTabNames[] = {"1", "2", "3"};

// One tile of the type selectors. status becomes the tile's tag and the stored type byte; layer
// and column pick its icon in the MIDI modes artwork.
struct MessageType
{
    const char* name;
    std::uint8_t status;
    const char* layer;
    int column;
};
// The status values are MIDI channel-message status bytes with the channel bits zero. Aftertouch
// and Channel Pressure share the "AT" icon.
constexpr MessageType kTypes[] = {
    {"Control Change", 0xB0, "CC", 0}, {"Note On / Off", 0x90, "NT", 0},    {"Program Change", 0xC0, "PC", 1},
    {"Aftertouch", 0xA0, "AT", 1},     {"Channel Pressure", 0xD0, "AT", 1},
};

// The channel a record's byte holds in bits 0-6; a number that is no channel (0, or what a byte
// that says "any" holds) reads as channel 1.
std::uint8_t channelOf(int byte)
{
    const int channel = byte & kLow7;
    // For example, 0x85 reads as channel 5, and 0x80 or 0x95 reads as 1.
    return static_cast<std::uint8_t>(channel >= 1 && channel <= 16 ? channel : 1);
}

float channelOnEdit(int byte)
{
    // Maps channel 1 to 0 and channel 16 to 1, the field's normalised range.
    return static_cast<float>(channelOf(byte) - 1) / 15;
}

float byteOnEdit(int v)
{
    // Bit 7 is dropped, so 127 and 255 both give 1.
    return static_cast<float>(v & kLow7) / 127;
}

std::uint8_t channelFromEdit(float v)
{
    // For v from 0 to 1 this gives channel 1 to 16: the 1.5 is the 1 offset plus 0.5 for rounding.
    // For example, v = 4/15 gives 5.5, which truncates to 5.
    return static_cast<std::uint8_t>(v * 15 + 1.5f);
}

std::uint8_t byteFromEdit(float v)
{
    // Rounds to the nearest 0 to 127 step; v = 0.5 gives 64.
    return static_cast<std::uint8_t>(v * 127 + 0.5f);
}

void setBit(std::uint8_t& byte, std::uint8_t bit, bool on)
{
    byte = on ? static_cast<std::uint8_t>(byte | bit) : static_cast<std::uint8_t>(byte & ~bit);
}

bool ticked(const KMCheckBoxNumericTextEdit* edit)
{
    // A missing field or a missing checkbox counts as unticked.
    return edit && edit->labelButton && edit->labelButton->getValue() > 0.5f;
}

float number(const KMCheckBoxNumericTextEdit* edit)
{
    // Gives 0 when the field or its edit is missing.
    return edit && edit->edit ? edit->edit->getValue() : 0.0f;
}

void dim(CView* view, bool dimmed)
{
    if (view)
        view->setAlphaValue(dimmed ? kDimmedAlpha : 1.0f);
}

void flash(KMCheckBoxNumericTextEdit* field, CColor colour, float level)
{
    // Only ticked output fields flash. Setting both meter colours makes the whole meter one
    // colour.
    if (!ticked(field) || !field->edit)
        return;
    field->edit->meterLowColor = colour;
    field->edit->meterHighColor = colour;
    field->edit->setMeter(level, true);
}

// A panel's controls side by side in the top 90 % of its part under the label, each with its
// share of the width, made 98 % as wide.
std::vector<CRect> controlSlots(const CRect& panel, std::initializer_list<double> shares)
{
    // The row is the bottom 65 % of the panel, and then the top 90 % of that.
    const CRect row = KMDrawTools::getSmallerRect(
        KMDrawTools::getSmallerRect(panel, 1.0, 0.65, kAnchorBottom), 1.0, 0.9, kAnchorTop);
    std::vector<CRect> slots;
    double left = row.left;
    for (const double share : shares) {
        const CRect cell(left, row.top, left + share * row.getWidth(), row.bottom);
        slots.push_back(KMDrawTools::getSmallerRect(cell, 0.98, 1.0, kAnchorCentre));
        // The next cell starts at this cell's full right edge, so the only gaps come from the 98 %
        // shrink. With thirds of a 300-wide row, each slot is 98 wide inside a 100-wide cell.
        left = cell.right;
    }
    return slots;
}

void showNumber(KMCheckBoxNumericTextEdit* field, float value, bool checked)
{
    if (!field || !field->edit)
        return;
    // The value is set before the tick, so the checkbox state is applied to a field that already
    // shows the new number.
    field->edit->setValue(value);
    field->setChecked(checked);
    field->invalid();
}

}  // namespace

QXC_Transformer::QXC_Transformer(const CRect& rect, float scale, IControlListener* owner,
                                 SVGPathView* catalogue, KMTipMan* tips, KM_Help_View* help)
    : KMContainer(rect, scale, owner, tips), artwork(catalogue)
{
    helpView = help;
    // Opaque: nothing of the input page under it may show.
    setBackgroundColor(KMDrawTools::cb(kGrey, kBlackCColor, 0.3));
    setMeasuredType(-1);
}

QXC_Transformer::~QXC_Transformer()
{
    // Stopping the timer keeps it from notifying the page after destruction.
    if (sendTimer)
        sendTimer->stop();
}

Transformation* QXC_Transformer::record(int instance)
{
    // Returns null outside 0 to kInstances - 1; every caller checks for null.
    if (instance < 0 || instance >= kInstances)
        return nullptr;
    return &records[static_cast<std::size_t>(instance)];
}

// ---- The plug-in's model ----

PluginLink* QXC_Transformer::model()
{
    // There is no model until pluginBuild is set. Both values are atomics, read here with load.
    return pluginBuild.load() ? expressPtr.load() : nullptr;
}

void QXC_Transformer::followModel()
{
    PluginLink* plugin = model();
    // Comparing the model's change count with the last one read skips reloads when nothing
    // changed.
    if (!plugin || plugin->modelChanges() == modelChangesRead)
        return;
    readModel(*plugin);
    loadTransformation();
}

void QXC_Transformer::readModel(PluginLink& plugin)
{
    // The change count is noted before the records are copied.
    modelChangesRead = plugin.modelChanges();
    for (int i = 0; i < kInstances; ++i)
        plugin.readTransformation(i, records[static_cast<std::size_t>(i)]);
}

void QXC_Transformer::keepInModel(int instance)
{
    // instance must already be in range; callers pass shown or a checked or looped index.
    if (PluginLink* plugin = model())
        plugin->storeTransformation(instance, records[static_cast<std::size_t>(instance)]);
}

// ---- Building ----

void QXC_Transformer::addChildren()
{
    const CRect local(0, 0, getWidth(), getHeight());
    // The background is added first so it draws beneath every other child.
    auto* background = new KMMovablePanel(local, alpha(kWhite, 0), alpha(kBlackCColor, 0.5), 1, 4,
                                          static_cast<float>(effectiveScale));
    addView(background);
    setMeasuredType(-1);
    addHeader(local);
    addEditingArea(local);
    // Both selectors start on their "Any Type" tiles; loadTransformation then overwrites this when
    // a record is available.
    inType->setSelectedFromTag(kAnyType);
    outType->setSelectedFromTag(kAnyType);
    // The page starts powered off and dimmed until a record says otherwise.
    setPower(false);
    if (PluginLink* plugin = model())
        readModel(*plugin);
    loadTransformation();
    // Asks the device for the page's state and the send switches after the local records are
    // shown.
    requestState();
}

CRect QXC_Transformer::headerArea(const CRect& local) const
{
    const double s = effectiveScale;
    // The top 45 % of the page, inset by 8 scaled pixels on each side.
    return getSmallerPx(getSmallerRect(local, 1.0, 0.45, kAnchorTop), 8 * s, 8 * s, kAnchorCentre);
}

CRect QXC_Transformer::freeHeaderCorner(const CPoint& size) const
{
    const CRect page = getViewSize();
    const CRect area = headerArea(CRect(0, 0, page.getWidth(), page.getHeight()));
    // A rectangle of the given size in the header's bottom-right corner, moved into the parent's
    // coordinates by the page's offset.
    return CRect(area.right - size.x, area.bottom - size.y, area.right, area.bottom)
        .offset(page.left, page.top);
}

void QXC_Transformer::addHeader(const CRect& local)
{
    const double s = effectiveScale;
    const auto fs = static_cast<float>(s);
    const CRect area = headerArea(local);
    const CRect titleRect = getSmallerRect(area, 0.35, 0.2, kAnchorTopLeft, false, -0.1, 0.01);
    title = new KMTextLabel(titleRect, "TRANSFORMER", kTitleFont, fs, false, kWhite);
    title->setHoriAlign(kLeftText);
    addView(title);

    CRect pictureArea = getSmallerRect(local, 0.6, 0.32, kAnchorTop, false, 0.13, 0);
    pictureArea =
        getSmallerRect(getSmallerPx(pictureArea, 8 * s, 8 * s, kAnchorCentre), 1.0, 0.8, kAnchorTop);
    picture = new QX_DeviceRoutingView(pictureArea, fs, artwork);
    picture->setDeviceType(curDevMem.type());
    addView(picture);
    const QX_DeviceRoutingView::Layout* layout = picture->layout();
    // No more than kMaxSources switches are made, because sendSwitches has that many slots; with
    // no layout there are none.
    const int sources = layout ? std::min(layout->sources(), kMaxSources) : 0;
    for (int i = 0; i < sources; ++i) {
        // The switch tags are "ug" plus the source index, and they go to the window's listener
        // rather than to this page, so valueChanged never sees them.
        auto* button = new KMSVG_Button(picture->getIconView(i), listener, makeTag("ug") + i,
                                        artwork ? &artwork->get<SVG_WAND>() : nullptr, kTransparentCColor, fs,
                                        tipManager, "Send To Transformer", "On", "Off", 0.8f);
        button->setOnOffColor(kWhite, alpha(kWhite, 0.4));
        sendSwitches[static_cast<std::size_t>(i)] = button;
        addView(button);
    }

    // Each tab cell is 5 % of the header's width, laid left to right from the bottom-left corner.
    CRect cell = getSmallerRect(area, 0.05, 0.25, kAnchorBottomLeft);
    for (int i = 0; i < kInstances; ++i) {
        auto* t = new KMTextButton(getSmallerPx(cell, 5 * s, 5 * s, kAnchorCentre), this,
                                   makeTag(kTabTags[i]), kTabNames[i], fs, kWhite, alpha(kWhite, 0), kYellow,
                                   kFont, tipManager, "Instance", nullptr, nullptr, 0);
        t->setValue(i == shown ? 1.0f : 0.0f);
        tabs[static_cast<std::size_t>(i)] = t;
        addView(t);
        cell.offset(cell.getWidth(), 0);
    }
}

void QXC_Transformer::addEditingArea(const CRect& local)
{
    const double s = effectiveScale;
    const auto fs = static_cast<float>(s);
    // The editing area is the bottom 55 % of the page. Its top 15 % strip holds the power button
    // in a square as tall as the strip.
    const CRect area = getSmallerRect(local, 0.98, 0.55, kAnchorBottom);
    editingPanel = new KMMovablePanel(area, KMDrawTools::cb(kBlackCColor, kWhite, 0.35),
                                      KMDrawTools::cb(kBlackCColor, kWhite, 0.2), 1, 4, fs);
    addView(editingPanel);

    const CRect strip = getSmallerRect(area, 1.0, 0.15, kAnchorTop);
    const CRect square(strip.left, strip.top, strip.left + strip.getHeight(), strip.bottom);
    power = new KMSVG_Button(getSmallerPx(square, 2 * s, 2 * s, kAnchorCentre), this, makeTag("pwr"),
                             artwork ? &artwork->get<SVG_POWER_ICON>() : nullptr, kTransparentCColor, fs,
                             tipManager, "Instance On / Off", "On", "Off", 1.0f);
    power->setOnOffColor(kGreen, alpha(kWhite, 0.5));
    addView(power);

    CRect body(area.left, strip.bottom, area.right, area.bottom);
    body = getSmallerPx(body, 4 * s, 4 * s, kAnchorCentre);
    // The left 16 % holds the operation buttons. The right 83 % is split into the input half above
    // and the output half below.
    addOperation(getSmallerRect(body, 0.16, 1.0, kAnchorLeft));
    const CRect panels = getSmallerRect(body, 0.83, 1.0, kAnchorRight);
    addInput(getSmallerRect(panels, 1.0, 0.5, kAnchorTop));
    addOutput(getSmallerRect(panels, 1.0, 0.5, kAnchorBottom));
}

void QXC_Transformer::addOperation(const CRect& area)
{
    const auto fs = static_cast<float>(effectiveScale);
    CRect row = getSmallerRect(area, 1.0, 0.25, kAnchorTop);
    operationTitle = new KMTextLabel(row, "Operation", kFont, fs, false, kWhite);
    addView(operationTitle);
    // The title takes the first quarter-height row, and each button moves one row down.
    for (int op = 0; op < 3; ++op) {
        row.offset(0, row.getHeight());
        auto* button =
            new KMTextButton(getSmallerPx(row, 2 * fs, 2 * fs, kAnchorCentre), this,
                             makeTag(kOperationTags[op]), kOperationNames[op], fs, kWhite, alpha(kWhite, 0.1),
                             alpha(kGreen, 0.5), kFont, tipManager, "Operation", nullptr, nullptr, 0);
        // Radio buttons, so one operation shows as chosen; showOperation sets their values.
        button->setRadio(true);
        operations[static_cast<std::size_t>(op)] = button;
        addView(button);
    }
}

KMOpenTileSelector* QXC_Transformer::addTypeSelector(const CRect& r, const char* selectorTag, bool output)
{
    const auto fs = static_cast<float>(effectiveScale);
    auto* selector = new KMOpenTileSelector(r, this, makeTag(selectorTag), artwork, fs, tipManager,
                                            output ? "Set Message Type" : "Message Type");
    KMPathContainer* modes = artwork ? &artwork->get<SVG_MIDI_MODES>() : nullptr;
    selector->columns = 2;
    selector->nameBeside = true;
    selector->markChanged = false;
    // Only the first tile differs: the output selector starts with "Off" (kNoType), and the input
    // selector with "Any Type" (kAnyType).
    if (output)
        selector->addTile("Off", nullptr, nullptr, kNoType, kWhite, 0, nullptr, 0, nullptr, 0);
    else
        selector->addTile("Any Type", nullptr, nullptr, kAnyType, kWhite, 0, nullptr, 0, nullptr, 0);
    // Every other tile's tag is its status byte, so the selected tag can be stored straight into
    // the record.
    for (const MessageType& type : kTypes)
        selector->addTile(type.name, nullptr, modes, type.status, kWhite, 0, type.layer, type.column, nullptr,
                          0);
    addView(selector);
    return selector;
}

void QXC_Transformer::addInput(const CRect& area)
{
    const auto fs = static_cast<float>(effectiveScale);
    messagesLabel = new KMTextLabel(getSmallerRect(area, 1.0, 0.35, kAnchorTopLeft), kMessagesLabels[0],
                                    kFont, fs, false, kWhite);
    messagesLabel->setHoriAlign(kLeftText);
    addView(messagesLabel);
    const std::vector<CRect> slots = controlSlots(area, {1.0 / 3, 1.0 / 3, 1.0 / 3});
    // Hands out the slots in order, so the type, channel and number controls must be created in
    // that sequence.
    auto slot = [&, next = std::size_t{0}]() mutable { return slots[next++]; };
    inType = addTypeSelector(slot(), "otfs", false);
    auto edit = [&](const char* fieldTag, float bottom, float top, const char* caption) {
        auto* field =
            new KMCheckBoxNumericTextEdit(slot(), this, makeTag(fieldTag), bottom, top, 0, caption, fs,
                                          static_cast<int>(kFont), 0, 0, kWhite, kWhite, kWhite);
        // Unticked input fields match anything and say so with "Any".
        field->setOffMessage("Any");
        addView(field);
        return field;
    };
    inChannel = edit("cCha", 1, 16, "Channel");
    inNumber = edit("cVal", 0, 127, "Note / CC");
}

void QXC_Transformer::addOutput(const CRect& area)
{
    const auto fs = static_cast<float>(effectiveScale);
    outputPanelLabel =
        new KMTextLabel(getSmallerRect(area, 1.0, 0.35, kAnchorTopLeft), "Output", kFont, fs, false, kWhite);
    outputPanelLabel->setHoriAlign(kLeftText);
    addView(outputPanelLabel);
    // The fields with an option switch need the most room for their captions.
    const std::vector<CRect> slots = controlSlots(area, {0.19, 0.25, 0.28, 0.28});
    auto slot = [&, next = std::size_t{0}]() mutable { return slots[next++]; };
    outType = addTypeSelector(slot(), "setT", true);
    outChannel = new KMCheckBoxNumericTextEdit(slot(), this, makeTag("sCha"), 1, 16, 0, "Channel", fs,
                                               static_cast<int>(kFont), 0, 0, kWhite, kWhite, kWhite);
    addView(outChannel);
    // The range is -60 to 67 for transposition and 0 to 127 for "Set equal to"; both cover 128
    // steps, so the stored 7-bit value maps onto either.
    value1 = new KMCheckBoxNumericTextEditWithOption(slot(), this, makeTag("sTra"), -60, 67, 0, "Value 1", fs,
                                                     static_cast<int>(kFont), 0, 0, kWhite, kWhite, kWhite);
    addView(value1);
    // Option ids 0 and 1 match whether kValue1Absolute is clear or set.
    value1->optionSwitch->addOption("+/-", "Transpose", 0);
    value1->optionSwitch->addOption("=", "Set equal to", 1);
    value2 = new KMCheckBoxNumericTextEditWithOption(slot(), this, makeTag("sVel"), 0, 127, 0, "Value 2", fs,
                                                     static_cast<int>(kFont), 0, 0, kWhite, kWhite, kWhite);
    addView(value2);
    // The option ids are Value2Mode values, which valueChanged reads back through optionIds.
    value2->optionSwitch->addOption("=", "Set equal to", kSetEqual);
    value2->optionSwitch->addOption("inv", "Invert", kInvert);
    value2->optionSwitch->addOption("+/-", "Offset", kOffset);
}

void QXC_Transformer::requestState() const
{
    sendToVORC(QX_CmdTransformerPage, 1.0f, qxuf.curDevice, 0, true, 0);
    requestSendSwitches();
}

void QXC_Transformer::requestSendSwitches() const
{
    sendToVORC(QX_CmdRoutingState, 1.0f, qxuf.curDevice, 0, true, 0);
}

void QXC_Transformer::zeroPointers()
{
    // The popup is closed while its pointer is still known. Every other pointer is then cleared so
    // that nothing reads views that removeAll is about to delete.
    closeTileSelector();
    header = nullptr;
    title = nullptr;
    picture = nullptr;
    sendSwitches.fill(nullptr);
    tabs.fill(nullptr);
    editingPanel = nullptr;
    power = nullptr;
    operations.fill(nullptr);
    operationTitle = nullptr;
    messagesLabel = nullptr;
    outputPanelLabel = nullptr;
    inType = nullptr;
    inChannel = nullptr;
    inNumber = nullptr;
    outType = nullptr;
    outChannel = nullptr;
    value1 = nullptr;
    value2 = nullptr;
}

void QXC_Transformer::rebuild()
{
    // A page not yet in the window builds its children when it is attached.
    if (!isAttached())
        return;
    // This object is constructed from the current children and lives until rebuild returns, across
    // their removal and the new build.
    const KMTypingCarrier typing(*this, getChildren());
    zeroPointers();
    removeAll(true);
    addChildren();
    invalid();
}

bool QXC_Transformer::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                              const CButtonState& buttons)
{
    KMContainer::onWheel(where, axis, distance, buttons);
    // Always reports the wheel event as handled, so it does not reach views beneath the page.
    return true;
}

bool QXC_Transformer::removed(CView* parent)
{
    // Closes any popup and sends any edit still waiting for the timer before the page leaves its
    // parent.
    closeTileSelector();
    flushPendingSend();
    return KMContainer::removed(parent);
}

KMTextButton* QXC_Transformer::tab(int instance) const
{
    return instance >= 0 && instance < kInstances ? tabs[static_cast<std::size_t>(instance)] : nullptr;
}

KMTextButton* QXC_Transformer::operationButton(int operation) const
{
    return operation >= 0 && operation < 3 ? operations[static_cast<std::size_t>(operation)] : nullptr;
}

KMSVG_Button* QXC_Transformer::sendSwitch(int source) const
{
    return source >= 0 && source < kMaxSources ? sendSwitches[static_cast<std::size_t>(source)] : nullptr;
}

// ---- Showing a record ----

void QXC_Transformer::loadTransformation()
{
    Transformation* r = record(shown);
    // Before addChildren has run, there are no controls to fill.
    if (!r || !inType)
        return;
    inType->setSelectedFromTag(r->inType);
    // The fill is green when a specific type is matched, and clear for "Any Type".
    inType->setFillColor(r->inType == kAnyType ? alpha(kWhite, 0) : alpha(kGreen, 0.5));
    outType->setSelectedFromTag(r->outType);
    outType->setFillColor(r->outType != kNoType && r->outType != kAnyType ? alpha(kGreen, 0.5)
                                                                          : kTransparentCColor);
    inType->invalid();
    outType->invalid();

    // On the input side, bit 7 means "any", so a field is ticked when the bit is clear.
    showNumber(inChannel, channelOnEdit(r->inChannel), !(r->inChannel & kFlag));
    showNumber(inNumber, byteOnEdit(r->inNumber), !(r->inNumber & kFlag));

    // The value 2 mode and the value 1 option are applied before the values are shown, so each
    // value lands in its matching range.
    setVelocityMode(r->flags);
    const bool equal = (r->flags & kValue1Absolute) != 0;
    value1->optionSwitch->setSelectedByID(equal ? 1 : 0);
    setValue1UseEqual(equal);
    showOperation(r->flags & kOperationBits);
    power->setValue((r->flags & kPower) ? 1.0f : 0.0f);

    // Rewrites the stored output channel as 1 to 16 and keeps its apply bit; for example, 0x80
    // becomes 0x81.
    r->outChannel = static_cast<std::uint8_t>((r->outChannel & kFlag) | channelOf(r->outChannel));
    // On the output side, bit 7 means "apply", so a field is ticked when the bit is set.
    showNumber(outChannel, channelOnEdit(r->outChannel), (r->outChannel & kFlag) != 0);
    showNumber(value1, byteOnEdit(r->value1), (r->value1 & kFlag) != 0);
    showNumber(value2, byteOnEdit(r->value2), (r->value2 & kFlag) != 0);

    // This runs after showOperation. For Delete it leaves the output fields disabled; otherwise,
    // when on, it enables them.
    setPower((r->flags & kPower) != 0);
    for (int i = 0; i < kInstances; ++i)
        showTabPower(i);
}

void QXC_Transformer::loadTransformation(const Transformation (&fromDevice)[kInstances], int extra)
{
    for (int i = 0; i < kInstances; ++i) {
        *record(i) = fromDevice[i];
        keepInModel(i);
    }
    reportExtra = static_cast<std::uint8_t>(extra);
    loadTransformation();
}

void QXC_Transformer::showOperation(int operation)
{
    // The two operation bits can hold 3; that value and any other unknown one are shown as
    // Transform.
    const int op = operation == kDuplicate || operation == kDelete ? operation : kTransform;
    for (int i = 0; i < 3; ++i)
        if (KMTextButton* button = operationButton(i))
            button->setValue(i == op ? 1.0f : 0.0f);
    if (messagesLabel)
        messagesLabel->setText(kMessagesLabels[op], true);
    // Delete has no output, so the output fields are disabled and dimmed.
    setEnableTransform(op != kDelete);
}

void QXC_Transformer::showTabPower(int instance)
{
    const Transformation* r = record(instance);
    if (KMTextButton* t = tab(instance); t && r)
        t->setFontColor(alpha(kWhite, (r->flags & kPower) ? 1.0 : 0.5));
}

void QXC_Transformer::showTab(int instance)
{
    shown = instance;
    for (int i = 0; i < kInstances; ++i) {
        if (KMTextButton* t = tab(i)) {
            t->setValue(i == shown ? 1.0f : 0.0f);
            // Clears hover so that only the selected tab shows as highlighted.
            t->setMouseOver(false);
        }
    }
    invalid();
    loadTransformation();
}

// ---- Enable and dim rules ----

void QXC_Transformer::setPower(bool on)
{
    if (power)
        power->setValue(on ? 1.0f : 0.0f);
    if (KMTextButton* t = tab(shown))
        t->setFontColor(alpha(kWhite, 0.5 + 0.5 * on));
    // When off, the operation buttons and input-side controls are dimmed, but they stay enabled
    // and editable.
    for (CView* each :
         {static_cast<CView*>(operations[0]), static_cast<CView*>(operations[1]),
          static_cast<CView*>(operations[2]), static_cast<CView*>(inType), static_cast<CView*>(outType),
          static_cast<CView*>(inChannel), static_cast<CView*>(inNumber), static_cast<CView*>(messagesLabel)})
        dim(each, !on);
    const Transformation* r = record(shown);
    // For Delete, the output fields keep the disabled state that showOperation gave them.
    if (r && (r->flags & kOperationBits) == kDelete)
        return;
    if (on) {
        setEnableTransform(true);
        return;
    }
    // When off, the output fields are dimmed without being disabled.
    for (CView* each : {static_cast<CView*>(outputPanelLabel), static_cast<CView*>(outChannel),
                        static_cast<CView*>(value1), static_cast<CView*>(value2)})
        dim(each, true);
}

void QXC_Transformer::setEnableTransform(bool on)
{
    for (KMCheckBoxNumericTextEdit* field : {outChannel, static_cast<KMCheckBoxNumericTextEdit*>(value1),
                                             static_cast<KMCheckBoxNumericTextEdit*>(value2)}) {
        if (!field)
            continue;
        field->setEnabled(on);
        dim(field, !on);
    }
    if (outputPanelLabel) {
        outputPanelLabel->setEnabled(on);
        dim(outputPanelLabel, !on);
    }
}

void QXC_Transformer::setValue1UseEqual(bool equal)
{
    if (!value1 || !value1->edit)
        return;
    // The current value is read before the range changes and written back afterwards.
    const float v = value1->edit->getValue();
    value1->edit->setMinVal(equal ? 0 : -60);
    value1->edit->setMaxVal(equal ? 127 : 67);
    value1->edit->setValue(v);
}

void QXC_Transformer::setVelocityMode(std::uint8_t flags)
{
    if (!value2 || !value2->edit)
        return;
    // A stored mode of 3 is shown as "Set equal to" on the switch.
    const int mode = (flags & kValue2ModeBits) >> kValue2ModeShift;
    const bool offset = mode == kOffset;
    const float v = value2->edit->getValue();
    // Offset uses the same 128-step span as transposition; the other modes use 0 to 127.
    value2->edit->setMinVal(offset ? -60 : 0);
    value2->edit->setMaxVal(offset ? 67 : 127);
    value2->edit->setOverrideText(mode == kInvert ? "Inv" : nullptr);
    value2->optionSwitch->setSelectedByID(mode == kInvert || mode == kOffset ? mode : int(kSetEqual));
    value2->edit->setValue(v);
    value2->invalid();
}

// ---- Edits ----

void QXC_Transformer::valueChanged(CControl* control)
{
    // Tags this page does not handle fall through to the else branch and are ignored.
    if (!control || shown >= kInstances)
        return;
    Transformation& r = shownRecord();
    const int32 t = control->getTag();
    for (int i = 0; i < kInstances; ++i) {
        if (t == makeTag(kTabTags[i])) {
            showTab(i);
            return;
        }
    }
    bool edited = true;
    if (t == makeTag("TRNS") || t == makeTag("DUPL") || t == makeTag("DEL")) {
        const int op = t == makeTag("TRNS") ? kTransform : t == makeTag("DUPL") ? kDuplicate : kDelete;
        // Replaces only the two operation bits; for example, flags 0x85 with Delete become 0x86.
        r.flags = static_cast<std::uint8_t>((r.flags & ~kOperationBits) | op);
        showOperation(op);
    } else if (t == makeTag("pwr")) {
        setBit(r.flags, kPower, control->getValue() > 0.5f);
        setPower((r.flags & kPower) != 0);
        showTabPower(shown);
    } else if (t == makeTag("cCha")) {
        // A ticked box matches the channel the field shows; a clear one any channel.
        r.inChannel = ticked(inChannel) ? channelFromEdit(number(inChannel))
                                        : static_cast<std::uint8_t>(r.inChannel | kFlag);
    } else if (t == makeTag("cVal")) {
        // Unticking keeps the old number and sets bit 7, which means "any".
        r.inNumber =
            ticked(inNumber) ? byteFromEdit(number(inNumber)) : static_cast<std::uint8_t>(r.inNumber | kFlag);
    } else if (t == makeTag("otfs") || t == makeTag("setT")) {
        // Both selectors reach here on each click; handleSelector tells opening a popup apart from
        // picking a tile in it.
        handleSelector(static_cast<KMOpenTileSelector*>(control), r);
    } else if (t == makeTag("sCha")) {
        // The channel is always stored; bit 7 marks whether the device applies it.
        r.outChannel =
            static_cast<std::uint8_t>(channelFromEdit(number(outChannel)) | (ticked(outChannel) ? kFlag : 0));
    } else if (t == makeTag("sTra")) {
        r.value1 = static_cast<std::uint8_t>(byteFromEdit(number(value1)) | (ticked(value1) ? kFlag : 0));
        const bool equal = value1->optionSwitch->selected == 1;
        setBit(r.flags, kValue1Absolute, equal);
        setValue1UseEqual(equal);
    } else if (t == makeTag("sVel")) {
        r.value2 = static_cast<std::uint8_t>(byteFromEdit(number(value2)) | (ticked(value2) ? kFlag : 0));
        const int selected = value2->optionSwitch->selected;
        // Maps the switch's selected index to its mode id, falling back to "Set equal to" when no
        // valid option is selected.
        const int mode =
            selected >= 0 && selected < 3 ? int(value2->optionSwitch->optionIds[selected]) : int(kSetEqual);
        // Replaces bits 3 and 4 with the mode; for example, Offset sets 0x10.
        r.flags = static_cast<std::uint8_t>((r.flags & ~kValue2ModeBits) | (mode << kValue2ModeShift));
        setVelocityMode(r.flags);
    } else {
        edited = false;
    }
    if (!edited)
        return;
    control->invalid();
    // Every handled edit goes into the model at once, and the device send waits for the timer.
    keepInModel(shown);
    // An edit is a change of the song, as every recorded send is.
    if (PluginLink* plugin = model())
        plugin->nudgeSave(kEditSaveStep);
    startTimer();
}

void QXC_Transformer::handleSelector(KMOpenTileSelector* selector, Transformation& r)
{
    const bool output = selector == outType;
    // A second event from the selector that owns the open popup stores the picked tile, if any,
    // then closes the popup. An event from the other selector closes the popup and opens one for
    // itself.
    if (popup && popup->getOwner() == selector) {
        if (selector->picked) {
            // picked is cleared so a later event does not store the same pick again.
            selector->picked = 0;
            const auto picked = static_cast<std::uint8_t>(selector->selectedTag);
            if (output) {
                r.outType = picked;
                selector->setFillColor(picked != kNoType && picked != kAnyType ? alpha(kGreen, 0.5)
                                                                               : kTransparentCColor);
            } else {
                r.inType = picked;
                selector->setFillColor(picked != kAnyType ? alpha(kGreen, 0.5) : alpha(kWhite, 0));
            }
        }
        closeTileSelector();
        return;
    }
    closeTileSelector();
    openTileSelector(selector);
}

void QXC_Transformer::openTileSelector(KMOpenTileSelector* selector)
{
    // The popup spans 96 % of the page's width and the bottom 28 % of its height. For the output
    // selector it is raised by 90 % of its own height.
    CRect where = getSmallerRect(CRect(0, 0, getWidth(), getHeight()), 0.96, 0.28, kAnchorBottom);
    if (selector == outType)
        where.offset(0, -0.9 * where.getHeight());
    popup = new KMTileSelector(where, this, static_cast<float>(effectiveScale), artwork, selector);
    popup->columns = selector->columns;
    addView(popup);
}

const KMOpenTileSelector* QXC_Transformer::openTypeSelector() const
{
    return popup ? popup->getOwner() : nullptr;
}

void QXC_Transformer::reopenTypeSelector(bool output, int32 type)
{
    KMOpenTileSelector* selector = output ? outType : inType;
    // Does nothing while any popup is already open.
    if (!selector || popup)
        return;
    selector->setSelectedFromTag(type);
    selector->setValue(1);
    openTileSelector(selector);
}

void QXC_Transformer::closeTileSelector()
{
    if (!popup)
        return;
    KMTileSelector* closing = popup;
    // popup is cleared before removal, so any code reached while the view is removed sees no popup
    // open.
    popup = nullptr;
    removeView(closing, true);
}

// ---- Sending ----

void QXC_Transformer::startTimer()
{
    // The timer is created once and stopped.
    if (!sendTimer)
        sendTimer = ObjectRef<CVSTGUITimer>::adopt(new CVSTGUITimer(this, kSendDelayMs, false));
    // Each edit restarts the delay, so a burst of edits sends a single report once kSendDelayMs
    // passes without another.
    sendTimer->stop();
    sendTimer->start();
    sendPending = true;
}

CMessageResult QXC_Transformer::notify(CBaseObject* sender, IdStringPtr message)
{
    // Messages other than this page's own timer firing go to the base class.
    if (!sendTimer || sender != sendTimer.get() || std::strcmp(message, CVSTGUITimer::kMsgTimer) != 0)
        return KMContainer::notify(sender, message);
    flushPendingSend();
    return kMessageNotified;
}

void QXC_Transformer::flushPendingSend()
{
    // Stopping the timer first means a flush from removed does not repeat when the timer fires.
    if (sendTimer)
        sendTimer->stop();
    if (!sendPending)
        return;
    sendPending = false;
    // The 64-byte report must hold kReportRecords bytes plus kInstances records; unused bytes stay
    // zero.
    unsigned char report[64] = {};
    report[0] = QX_RecTransformers;
    for (int i = 0; i < kInstances; ++i)
        std::memcpy(report + kReportRecords + sizeof(Transformation) * static_cast<std::size_t>(i), record(i),
                    sizeof(Transformation));
    sendDataToDevice(qxuf.curDevice, report, sizeof report, kSendTimeoutMs);
}

// ---- What the device reports ----

void QXC_Transformer::setInstanceTranspose(int instance, int v)
{
    Transformation* r = record(instance);
    if (!r)
        return;
    // The device's transposition is stored with bit 7 set so that it applies, and the instance is
    // switched on.
    r->value1 = static_cast<std::uint8_t>(v | kFlag);
    if (instance == shown)
        showNumber(value1, byteOnEdit(v), true);
    setInstanceState(instance, true);
}

void QXC_Transformer::setInstanceVelocity(int instance, int v)
{
    Transformation* r = record(instance);
    if (!r)
        return;
    // A velocity whose low 7 bits are zero becomes 1; for example, 0x80 is stored as 0x81.
    if ((v & kLow7) == 0)
        v = 1;
    r->value2 = static_cast<std::uint8_t>(v | kFlag);
    if (instance == shown)
        showNumber(value2, byteOnEdit(v), true);
    setInstanceState(instance, true);
}

void QXC_Transformer::setChannel(int instance, int channel)
{
    Transformation* r = record(instance);
    if (!r)
        return;
    // The channel is normalised to 1 to 16 and marked to apply.
    r->outChannel = static_cast<std::uint8_t>(channelOf(channel) | kFlag);
    if (instance == shown)
        showNumber(outChannel, channelOnEdit(channel), true);
    setInstanceState(instance, true);
}

void QXC_Transformer::setInstanceState(int instance, bool on)
{
    Transformation* r = record(instance);
    if (!r)
        return;
    setBit(r->flags, kPower, on);
    // The new power state goes to the model before the controls and tab show it.
    keepInModel(instance);
    if (instance == shown)
        setPower(on);
    showTabPower(instance);
}

// The colour argument is ignored. The tab's meter resets, and for the shown instance the ticked
// output fields flash yellow.
void QXC_Transformer::setActive(int instance, const CColor&)
{
    KMTextButton* t = tab(instance);
    if (!t)
        return;
    t->setMeter(0, true);
    if (instance != shown)
        return;
    for (KMCheckBoxNumericTextEdit* field : {outChannel, static_cast<KMCheckBoxNumericTextEdit*>(value1),
                                             static_cast<KMCheckBoxNumericTextEdit*>(value2)})
        flash(field, kYellow, 0.2f);
}

void QXC_Transformer::setActive(int instance, bool on)
{
    // Only an activation flashes; turning off does nothing.
    if (on)
        setActive(instance, kYellow);
}

// Resets the tab's meter, and for the shown instance flashes a ticked value 2 field green.
void QXC_Transformer::setVelocityActive(int instance, const CColor&)
{
    KMTextButton* t = tab(instance);
    if (!t)
        return;
    t->setMeter(0, true);
    if (instance == shown)
        flash(value2, kGreen, 0.1f);
}

// Resets the tab's meter, and for the shown instance flashes a ticked output channel field green.
void QXC_Transformer::setChannelActive(int instance, const CColor&)
{
    KMTextButton* t = tab(instance);
    if (!t)
        return;
    t->setMeter(0, true);
    if (instance == shown)
        flash(outChannel, kGreen, 0.1f);
}

void QXC_Transformer::setSendToTransformer(int bits)
{
    // Bit i sets switch i. For example, bits 5 turns switches 0 and 2 on and the rest off.
    for (int i = 0; i < kMaxSources; ++i)
        if (KMSVG_Button* button = sendSwitch(i))
            button->setValue((bits >> i) & 1 ? 1.0f : 0.0f);
}

void QXC_Transformer::flashSendToggle(int source)
{
    // Only a switch that is on restarts its fade.
    if (KMSVG_Button* button = sendSwitch(source); button && button->isOn())
        button->restartFade();
}

void QXC_Transformer::flashSendToggle(int source, const CColor&)
{
    // The colour argument is ignored.
    flashSendToggle(source);
}
