/*
 * Draws a key slot's keyboard icon from the shared keyboard drawing, with the slot's layers lit
 * over it. A flash request only sets a flag; the next draw starts the timer, and the base button's
 * `pressLevel` then scales the brightness. A yellow frame shows the selection and the hover state.
 * Without a drawing, only the frame is drawn.
 */
#include "views/KeyboardIcon.h"

#include "artwork/drawings/SVGPathView.h"
#include "views/KeyboardKeys.h"

namespace {

constexpr CColor kFrameYellow(255, 255, 0, 255);
constexpr CColor kKeyGreen(0, 255, 0, 255);
constexpr CColor kModifierBlue(0, 0, 255, 255);
constexpr int kFlashTickMs = 10;

}  // namespace

KeyboardIcon::KeyboardIcon(const CRect& size, IControlListener* owner, long controlTag, float uiScale,
                           SVGPathView* artwork)
    : KMButton(size, owner, controlTag, nullptr, "", uiScale, nullptr), catalogue(artwork)
{}

void KeyboardIcon::setKeyMap(SingleKeyMap map)
{
    // An unchanged map causes no redraw.
    if (map == keyMap)
        return;
    keyMap = map;
    invalid();
}

void KeyboardIcon::flash()
{
    flashRequested = true;
    invalid();
}

std::vector<std::string> KeyboardIcon::litLayers(SingleKeyMap map)
{
    std::vector<std::string> layers;
    // A usage with no key on the drawing adds no key layer. The modifier layers follow in
    // kKeyModifiers order.
    if (isKeyUsage(map.key))
        layers.emplace_back(keyLayerName(map.key).c_str());
    for (const KeyModifier& modifier : kKeyModifiers)
        if (map.modifiers & modifier.bit)
            layers.emplace_back(modifier.layer);
    return layers;
}

void KeyboardIcon::drawView(CDrawContext* context, CRect rect)
{
    if (flashRequested) {
        // The flash timer is started from drawing, not from flash() itself.
        startTimer(kFlashTickMs, -1);
        flashRequested = false;
    }
    KMPathContainer* keyboard = catalogue ? &catalogue->get<SVG_Keyboard>() : nullptr;
    if (keyboard)
        keyboard->draw(context, rect, KMPathContainer::kAlignCentre, CColor(255, 255, 255, 0));
    drawFrameAround(context, rect);
    if (!keyboard)
        return;
    const float flash = pressLevel;
    for (const std::string& layer : litLayers(keyMap)) {
        // Key layers are named "k…" and modifier layers "m…", so the first letter chooses the
        // colour.
        const bool isKey = layer.front() == 'k';
        keyboard->drawLayer(context, rect, layer.c_str(), KMPathContainer::kAlignCentre,
                            isKey ? kKeyGreen : kModifierBlue, 0.8f * (0.4f + (isKey ? 0.6f : 0.4f) * flash));
    }
    // The yellow back is drawn only while a flash is running.
    if (flash != 0)
        keyboard->drawLayer(context, rect, "back", KMPathContainer::kAlignCentre, kFrameYellow, 0.1f * flash);
}

void KeyboardIcon::drawFrameAround(CDrawContext* context, CRect rect) const
{
    const bool selected = isOn();
    if (!selected && !mouseOver)
        return;
    // Selected and hovered gives 1.0, selected alone 0.7, and hovered alone 0.4.
    const float level = selected && mouseOver ? 1.0f : selected ? 0.7f : 0.4f;
    context->setFrameColor(alpha(kFrameYellow, level));
    context->setLineWidth(effectiveScale);
    context->drawRect(rect, kDrawStroked);
}
