/*
 * Builds an on-screen keyboard from the layers of the keyboard drawing and turns clicks on it into
 * edits of a SingleKeyMap. Each button is created once, in addChildren, which the first draw
 * triggers after it has built the drawing. A button's rect is its layer's bounding box, moved to
 * the drawing's origin and scaled to the view's width, and its tag comes from the layer name. That
 * tag is how applyButton finds the modifier bit or key usage a click means. After each change,
 * showAndSend updates the slot's icon and sends the map, but only while the window edits the same
 * input. setKeyMap clears every button before lighting the map's buttons.
 */
#include "views/KeyboardView.h"

#include "artwork/drawings/SVGPathView.h"
#include "device/link/DeviceSends.h"
#include "device/model/SharedState.h"
#include "kit/ControlTag.h"
#include "views/KeyboardIcon.h"
#include "views/KeyboardKeys.h"
#include "widgets/KMIconButtons.h"

#include <cstring>
#include <string>
#include <utility>

namespace {

// The drawing's width at which the buttons have scale 1.
constexpr double kDesignWidth = 650;
constexpr float kCapFontSize = 8;
constexpr CColor kCapText(255, 255, 255, 255);
// On the white and light grey caps white captions cannot be read.
constexpr CColor kCapTextOnLight(40, 40, 40, 255);
constexpr CColor kCapGrey(127, 127, 127, 255);
constexpr CColor kCapOn(0, 255, 0, 255);
constexpr double kUpperLineDrop = 0.06;
constexpr CColor kBackground(0, 0, 0, 255);

using Captions = std::pair<const char*, const char*>;

// Captions by usage range: 4–29 letters, 30–39 digits, 40–57 signs, 58–69 F-keys, 70–88 navigation
// and 89–99 keypad. For example, 45 gives signs[5], "_" above "-". The blank pair at index 10
// keeps the later signs aligned across usage 50. The usage must lie in 4..99.
Captions keyCaptions(int usage)
{
    static const char* const letters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                          "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
    static const Captions digits[] = {{"!", "1"}, {"@", "2"}, {"#", "3"}, {"$", "4"}, {"%", "5"},
                                      {"^", "6"}, {"&", "7"}, {"*", "8"}, {"(", "9"}, {")", "0"}};
    static const Captions signs[] = {{"Enter", ""}, {"Esc", ""}, {"Back", ""}, {"Tab", ""}, {"Space", ""},
                                     {"_", "-"},    {"+", "="},  {"{", "["},   {"}", "]"},  {"|", "\\"},
                                     {"", ""},      {":", ";"},  {"\"", "'"},  {"~", "`"},  {"<", ","},
                                     {">", "."},    {"?", "/"},  {"Caps", ""}};
    static const char* const functions[] = {"F1", "F2", "F3", "F4",  "F5",  "F6",
                                            "F7", "F8", "F9", "F10", "F11", "F12"};
    static const Captions navigation[] = {
        {"Prt ", "Scrn"}, {"Scroll", "Lock"}, {"Pause", " Break"}, {"Ins", ""},       {"Home", ""},
        {"Page", "Up"},   {"Del", ""},        {"End", ""},         {"Page", " Down"}, {"Right", ""},
        {"Left", ""},     {"Down", ""},       {"Up", ""},          {"Num", "Lock"},   {"/", ""},
        {"*", ""},        {"-", ""},          {"+", ""},           {"Enter", ""}};
    static const char* const pad[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "."};
    if (usage <= 29)
        return {letters[usage - 4], ""};
    if (usage <= 39)
        return digits[usage - 30];
    if (usage <= 57)
        return signs[usage - 40];
    if (usage <= 69)
        return {functions[usage - 58], ""};
    if (usage <= 88)
        return navigation[usage - 70];
    return {pad[usage - 89], ""};
}

// A caption colour that reads on a cap of `cap`'s colour.
CColor captionOn(const CColor& cap)
{
    double hue = 0;
    double saturation = 0;
    double lightness = 0;
    cap.toHSL(hue, saturation, lightness);
    // Lightness above 0.5 counts as a light cap and gets dark text.
    return lightness > 0.5 ? kCapTextOnLight : kCapText;
}

// The usage of a key button's tag ('k' and decimal digits); 0 for any other tag.
int usageOfTag(long tag)
{
    // The search builds the tag of every key layer name and compares it with the given tag;
    // modifier, Meta and close tags give 0.
    for (int usage = kFirstKeyUsage; usage <= kLastKeyUsage; ++usage)
        if (isKeyUsage(usage) && tag == makeTag(keyLayerName(usage).c_str()))
            return usage;
    return 0;
}

}  // namespace

// ---- Key cap ----

KeyboardButton::KeyboardButton(const CRect& rect, IControlListener* listener, long controlTag,
                               const char* caption, const char* secondCaption, float scale, CColor capColour)
    : KMTextButton(rect, listener, controlTag, caption, scale, captionOn(capColour), alpha(kCapGrey, 0.2),
                   alpha(kCapOn, 0.5), kCapFontSize, nullptr, nullptr, nullptr, nullptr, 0)
{
    // At most 7 characters are copied, and the zero-initialised last byte stays the terminator, so
    // a longer second caption is cut.
    std::strncpy(second.data(), secondCaption, second.size() - 1);
}

void KeyboardButton::drawText(CDrawContext* context, double shift)
{
    // A one-line cap is drawn by the base button.
    if (second[0] == '\0') {
        KMTextButton::drawText(context, shift);
        return;
    }
    setupFont();
    context->setFont(font.get());
    const CRect& view = getViewSize();
    // A disabled cap's captions are drawn grey.
    const CColor colour = enabled ? fontColor : kCapGrey;
    const auto centred = [&](const char* caption, CRect box) {
        // The box is narrowed to the string's width and centred, so left-aligned drawing places
        // the text in the middle.
        const double w = context->getStringWidth(caption);
        box.left += (box.getWidth() - w) / 2;
        box.right = box.left + w;
        drawLabel(context, box, caption, font.get(), colour, kLeftText, kGlowAuto, false, resizing);
    };
    const double line = font->getSize();
    // The upper line starts 6 % below the top, 2.4 px on a 40 px cap, and is one font size tall.
    const double top = view.top + kUpperLineDrop * view.getHeight();
    const CRect upper(view.left, top, view.right, top + line);
    centred(text, upper);
    // Below the upper line, so that the two never touch on a small cap.
    centred(second.data(), CRect(view.left, upper.bottom, view.right, view.bottom));
}

// ---- Keyboard ----

KeyboardView::KeyboardView(const CRect& size, IControlListener* owner, float uiScale)
    : KMContainer(size, uiScale, owner, nullptr)
{
    setBackgroundColor(kTransparentCColor);
}

void KeyboardView::zeroPointers()
{
    // Clearing `built` lets the next draw create the buttons again.
    buttons.fill(nullptr);
    built = false;
}

void KeyboardView::addChildren()
{
    if (built || !catalogue)
        return;
    KMPathContainer& keyboard = catalogue->get<SVG_Keyboard>();
    // An unready drawing leaves `built` false, so a later draw tries again.
    if (keyboard.layerCount() == 0)
        return;
    built = true;
    const CRect area(0, 0, getViewSize().getWidth(), getViewSize().getHeight());
    // Buttons have scale 1 at 650 px wide; a 325 px view gives 0.5.
    const float buttonScale = static_cast<float>(area.getWidth() / kDesignWidth);
    const CRect bounds = keyboard.getBounds(nullptr);
    const double factor = area.getWidth() / bounds.getWidth();
    const auto over = [&](const KMPathLayer* found) {
        // A layer missing from the drawing yields a zero-size rect and a grey cap.
        CRect r = found ? found->path->getBoundingBox() : CRect();
        r.offset(-bounds.left, -bounds.top);
        return CRect(r.left * factor, r.top * factor, r.right * factor, r.bottom * factor);
    };
    const auto add = [&](std::size_t at, const char* layer, Captions captions) {
        const KMPathLayer* found = keyboard.getLayer(layer);
        auto* button = new KeyboardButton(over(found), this, makeTag(layer), captions.first, captions.second,
                                          buttonScale, found ? found->colour : kCapGrey);
        buttons[at] = button;
        addView(button);
    };
    // Order in `buttons`: the 95 keys by usage, the 8 modifiers, then Meta, which fills indices
    // 0–103.
    std::size_t at = 0;
    for (int usage = kFirstKeyUsage; usage <= kLastKeyUsage; ++usage)
        if (isKeyUsage(usage))
            add(at++, keyLayerName(usage).c_str(), keyCaptions(usage));
    for (const KeyModifier& modifier : kKeyModifiers)
        add(at++, modifier.layer, {modifier.caption, ""});
    add(at++, kMetaLayer, {"Meta", ""});

    // The close button reports to the container's listener, not to this view, and it takes the
    // last slot, index 104.
    auto* close = new KMCloseButton(getSmallerRect(area, 0.1, 0.1, kAnchorTopRight), listener,
                                    makeTag("ckbd"), buttonScale, nullptr);
    buttons[at] = close;
    addView(close);
    // Applies the map stored earlier, so a map set before the buttons existed is shown.
    setKeyMap(keyMap, slot);
}

void KeyboardView::drawRect(CDrawContext* context, const CRect& update)
{
    if (!built && catalogue) {
        // The drawing is built with this context first, so addChildren can find its layers.
        catalogue->get<SVG_Keyboard>().build(context);
        addChildren();
    }
    context->setFillColor(kBackground);
    context->drawRect(getViewSize(), kDrawFilled);
    if (catalogue) {
        KMPathContainer& keyboard = catalogue->get<SVG_Keyboard>();
        const CRect bounds = keyboard.getBounds(context);
        const CRect& area = getViewSize();
        // The drawing keeps its aspect ratio at the view's width: bounds of 650 x 250 in a 325 px
        // wide view give a height of 125.
        const double height = bounds.getHeight() * area.getWidth() / bounds.getWidth();
        keyboard.draw(context, CRect(area.left, area.top, area.right, area.top + height),
                      KMPathContainer::kAlignLeft);
    }
    // The buttons are drawn after, and so over, the drawing.
    KMContainer::drawRect(context, update);
}

CControl* KeyboardView::findButton(long wanted) const
{
    for (CControl* button : buttons)
        if (button && button->getTag() == wanted)
            return button;
    return nullptr;
}

void KeyboardView::setKeyMap(SingleKeyMap map, int keySlot)
{
    // Clearing every button first leaves nothing lit from an earlier map. Key 0 is not a key
    // usage, so a map with no key lights none.
    for (CControl* button : buttons)
        if (button)
            button->setValue(0);
    keyMap = map;
    slot = keySlot;
    for (const KeyModifier& modifier : kKeyModifiers)
        if (map.modifiers & modifier.bit)
            setKeyValue(makeTag(modifier.layer), 1);
    setKeyFromValue(map.key, 1);
}

void KeyboardView::setKeyFromValue(int usage, float value)
{
    if (!isKeyUsage(usage))
        return;
    setKeyValue(makeTag(keyLayerName(usage).c_str()), value);
}

void KeyboardView::setKeyValue(long wanted, float value)
{
    if (CControl* button = findButton(wanted)) {
        button->setValue(value);
        button->invalid();
    }
}

void KeyboardView::valueChanged(CControl* control)
{
    if (!control)
        return;
    applyButton(*control);
    showAndSend();
}

void KeyboardView::applyButton(const CControl& button)
{
    const long pressed = button.getTag();
    // The button counts as on when its value is above 0.5.
    const bool on = button.getValue() > 0.5f;
    for (const KeyModifier& modifier : kKeyModifiers) {
        if (pressed != makeTag(modifier.layer))
            continue;
        // Sets or clears the bit: Shift (0x04) turned off in 0x05 leaves 0x01.
        keyMap.modifiers = static_cast<std::uint8_t>(on ? keyMap.modifiers | modifier.bit
                                                        : keyMap.modifiers & ~modifier.bit);
        return;
    }
    // Meta and close tags match no modifier and give usage 0, so they leave the map unchanged.
    const int usage = usageOfTag(pressed);
    if (usage == 0)
        return;
    if (on) {
        // Turning the previous key off keeps at most one key lit.
        if (keyMap.key != 0 && keyMap.key != usage)
            setKeyFromValue(keyMap.key, 0);
        keyMap.key = static_cast<std::uint8_t>(usage);
    } else if (keyMap.key == usage) {
        keyMap.key = 0;
    }
}

void KeyboardView::showAndSend() const
{
    // An out-of-range slot, or a window that now edits another input, stops both the icon update
    // and the send.
    if (slot < 0 || slot >= kSlots || input != qxuf.editedInput())
        return;
    if (KeyboardIcon* icon = icons[static_cast<std::size_t>(slot)])
        icon->setKeyMap(keyMap);
    sendKeyMap(input.device, input.input, slot, keyMap);
}
