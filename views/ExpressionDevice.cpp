/*
 * Draws the picture of the current device model, a rounded outline filled with the device's
 * colour, and places one ExpressionJack per input over it. Jacks are created once in afterAttached
 * as frame siblings tagged from "j0" and are positioned by placeSockets from the base type of the
 * memory head given to setType. Until setType runs, the picture and device size are empty and
 * inputCount reports every socket. The per-input setters forward to the jack at that index. The
 * current input lives in the shared qxuf.curJack.
 */
#include "views/ExpressionDevice.h"

#include "device/model/HostLinks.h"
#include "device/model/QX_Device_Properties.h"
#include "device/model/SharedState.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "views/ExpressionJack.h"

#include <algorithm>

namespace {

constexpr int kWhite = 4;
constexpr int kBlack = 5;

// Width to height of each model's front, and how much of that the outline and the socket row fill.
struct Shape
{
    double aspect;
    double outlineWidth;
};

Shape shapeOf(int baseType)
{
    switch (baseType) {
    case 0:
        // The base-type shapes used here: 0 has one socket, 1 and 8 have four, 2 has three, and
        // any other type has no picture.
        return {1.48, 0.95};
    case 1:
    case 8:
        return {5.428, 0.96};
    case 2:
        return {3.8, 0.962};
    default:
        return {2.8, 0.95};
    }
}

bool hasPicture(int baseType)
{
    return baseType == 0 || baseType == 1 || baseType == 2 || baseType == 8;
}

// A row of `count` equal sockets across `strip`.
CRect slot(const CRect& strip, int count, int socket)
{
    // Example: a strip 400 wide with 4 sockets gives w = 100, and socket 2 spans left+200 to
    // left+300.
    const double w = strip.getWidth() / count;
    return CRect(strip.left + socket * w, strip.top, strip.left + (socket + 1) * w, strip.bottom);
}

}  // namespace

ExpressionDevice::ExpressionDevice(const CRect& size, IControlListener* listener, long controlTag,
                                   float scale, KMTipMan* tips)
    : KMControl(size, listener, controlTag, scale), tipManager(tips)
{}

int ExpressionDevice::pictureColour(const ExpDevMem& head)
{
    const int colour = head.colour();
    // Before the true-colour layouts, colour codes kWhite and kBlack are swapped for the picture;
    // every other code passes through.
    if (head.format >= kFirstTrueColourLayout)
        return colour;
    return colour == kWhite ? kBlack : colour == kBlack ? kWhite : colour;
}

CRect ExpressionDevice::deviceSize(const CRect& view, int baseType)
{
    const Shape shape = shapeOf(baseType);
    // The device's rect is first fitted to the model's aspect and then trimmed to the outline's
    // share across and 95% down.
    return getSmallerRect(getShapedRect(view, shape.aspect, kAnchorCentre), shape.outlineWidth, 0.95,
                          kAnchorCentre);
}

CRect ExpressionDevice::socketRect(const CRect& view, int baseType, int socket)
{
    switch (baseType) {
    case 0:
        // The one-input model has only socket 0; any other index gets an empty rect, which hides
        // that jack.
        if (socket != 0)
            return CRect();
        return getShapedRect(
            getSmallerRect(getShapedRect(view, 2.3, kAnchorCentre), 0.95, 0.95, kAnchorCentre), 1.4,
            kAnchorCentre);
    case 1:
    case 8:
        return slot(getSmallerRect(getShapedRect(view, 5.428, kAnchorCentre), 0.945, 0.95, kAnchorCentre), 4,
                    socket);
    case 2:
        // Sockets beyond the third get an empty rect and are hidden.
        if (socket > 2)
            return CRect();
        return slot(getSmallerRect(getShapedRect(view, 3.8, kAnchorCentre), 0.95, 0.95, kAnchorCentre), 3,
                    socket);
    default:
        return CRect();
    }
}

void ExpressionDevice::setCatalogue(SVGPathView* drawings)
{
    catalogue = drawings;
    for (ExpressionJack* socket : sockets) {
        if (socket)
            socket->setCatalogue(drawings);
    }
}

void ExpressionDevice::afterAttached()
{
    // The picture takes no clicks; the jacks laid over it take them.
    setMouseEnabled(false);
    CFrame* frame = getFrame();
    if (!frame)
        return;
    for (int i = 0; i < kSockets; ++i) {
        if (sockets[static_cast<std::size_t>(i)])
            continue;
        auto* socket = new ExpressionJack(CRect(), getListener(), makeTag("j0") + i, getScaler(), tipManager);
        socket->setCatalogue(catalogue);
        frame->addView(socket);
        sockets[static_cast<std::size_t>(i)] = socket;
    }
    // afterResize presumably places the new jacks, because they were created with empty rects.
    afterResize();
}

int ExpressionDevice::baseType() const
{
    return deviceProps.getBaseTypeFromType(memory.type());
}

int ExpressionDevice::inputCount() const
{
    // Before any type has been applied, every socket index counts as an input, so setCurrent
    // accepts 0 to kSockets-1.
    return typeApplied ? deviceProps.getNumInputs(memory.type()) : kSockets;
}

void ExpressionDevice::setType(ExpDevMem head)
{
    typeApplied = true;
    memory = head;
    // In the plugin build the head's current jack is not applied.
    if (!pluginBuild)
        setCurrent(head.currentJack);
    placeSockets(baseType());
    invalid();
}

void ExpressionDevice::placeSockets(int base, int count)
{
    // A base type without a picture leaves the jacks where they were.
    if (!hasPicture(base))
        return;
    const CRect view = getViewSize();
    for (int i = 0; i < std::min(count, kSockets); ++i) {
        ExpressionJack* socket = sockets[static_cast<std::size_t>(i)];
        if (!socket)
            continue;
        const CRect rect = socketRect(view, base, i);
        if (rect.isEmpty()) {
            socket->setCanSee(false);
            continue;
        }
        socket->setViewSize(rect, true, true);
        // The one-input model leaves its socket shown or hidden as it was.
        if (base != 0)
            socket->setCanSee(true);
    }
}

bool ExpressionDevice::setCurrent(int input)
{
    if (input < 0 || input >= inputCount())
        return false;
    // The jacks' current flags are refreshed even when the input is already current.
    for (int i = 0; i < kSockets; ++i) {
        if (ExpressionJack* socket = sockets[static_cast<std::size_t>(i)])
            socket->setCurrent(i == input);
    }
    // Returns false for an unchanged input, so that only a real change triggers a redraw.
    if (input == qxuf.curJack)
        return false;
    qxuf.curJack = input;
    invalid();
    return true;
}

CRect ExpressionDevice::getDeviceSize() const
{
    if (!typeApplied)
        return CRect();
    return deviceSize(getViewSize(), baseType());
}

ExpressionJack* ExpressionDevice::getJack(int input) const
{
    if (input < 0 || input >= kSockets)
        return nullptr;
    return sockets[static_cast<std::size_t>(input)];
}

void ExpressionDevice::setJackType(int input, int pedalKind)
{
    if (ExpressionJack* socket = getJack(input))
        socket->setPedalKind(pedalKind);
}

void ExpressionDevice::setJackPlugged(int input, bool plugged)
{
    if (ExpressionJack* socket = getJack(input))
        socket->setPresent(plugged);
}

void ExpressionDevice::clearJackFlash(int input)
{
    if (ExpressionJack* socket = getJack(input))
        socket->clearFlash();
}

int ExpressionDevice::getJackType(int input) const
{
    const ExpressionJack* socket = getJack(input);
    return socket ? socket->getPedalKind() : -1;
}

bool ExpressionDevice::setJackPosition(int input, int index, float v)
{
    ExpressionJack* socket = getJack(input);
    if (!socket || index < 0 || index > 2)
        return false;
    float& stored = socket->position[static_cast<std::size_t>(index)];
    // An equal value changes nothing. NaN never compares equal, so it is always stored and
    // redrawn.
    if (stored == v)
        return false;
    stored = v;
    // Only that jack is redrawn; the device picture is not.
    socket->invalid();
    return true;
}

void ExpressionDevice::setJackReleased(int input, bool released)
{
    if (ExpressionJack* socket = getJack(input))
        socket->released = released;
}

void ExpressionDevice::setJackDebug(int input, int first, int second)
{
    ExpressionJack* socket = getJack(input);
    if (!socket)
        return;
    socket->debugValues = {first, second};
    // Storing the pair alone is not enough: the jack must rebuild its debug display from it.
    socket->updateDebugData();
}

void ExpressionDevice::relayoutJacks(int count)
{
    if (typeApplied)
        placeSockets(baseType(), count);
}

void ExpressionDevice::setGlobalChannel(int channel)
{
    // The channel is clamped to 1-16 and stored as 0-15 in the low nibble, keeping the high
    // nibble. Example: channel 10 with settings 0x30 gives 0x39, and channel 20 gives index 15.
    const int index = std::clamp(channel, 1, 16) - 1;
    memory.channelSettings = static_cast<std::uint8_t>((memory.channelSettings & 0xF0) | index);
}

CMessageResult ExpressionDevice::notify(CBaseObject*, IdStringPtr)
{
    return kMessageNotified;
}

float ExpressionDevice::drawImage(CDrawContext* context)
{
    const int base = baseType();
    // Nothing is drawn with no devices open, before a type is applied, or for a model without a
    // picture.
    if (qxuf.numDevices == 0 || !typeApplied || !hasPicture(base))
        return 0;
    const CRect rect = getDeviceSize();
    const float scale = getScaler();
    const auto outline = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    if (!outline)
        return 0;
    // Example: a device 120 high gets corners of radius 10.
    outline->addRoundRect(getSmallerPx(rect, scale, scale, kAnchorCentre), rect.getHeight() / 12);
    context->setFrameColor(kBlackCColor);
    context->setLineWidth(scale);
    context->drawGraphicsPath(outline.get(), CDrawContext::kPathStroked);
    // The fill covers the inner half of the black line.
    context->setFillColor(alpha(getQXColor(pictureColour(memory)), 0.5));
    context->drawGraphicsPath(outline.get(), CDrawContext::kPathFilled);
    return 0;
}
