/*
 * Keeps and draws the live picture of one controller. The setters store values, positions and
 * readout texts, and mark the view for a redraw only when something actually changed. drawImage
 * draws the pose through DrawPedals, then prints each enabled readout at a point taken as
 * fractions of the rectangle the drawing occupied. A readout prints its stored text when one is
 * set, and otherwise its value mapped into its range; setValue clears the stored text so that the
 * number shows again. Positions are ignored while the view cannot be seen, and setReadOut is
 * ignored while inDraw is set.
 */
#include "views/Ped.h"

#include "device/model/SharedState.h"
#include "device/protocol/DeviceRecords.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr CColor kReadoutColour{255, 195, 90, 255};
constexpr double kFontSize = 16;

// Going through snprintf's "%s" truncates the text to size - 1 characters and always terminates it
// when size is above 0.
void copyText(char* out, std::size_t size, const char* text)
{
    std::snprintf(out, size, "%s", text);
}

}  // namespace

// Readouts A and B both follow `readouts`; readout C starts off.
Ped::Ped(const CRect& size, float scale, bool readouts)
    : KMView(size, scale), readout{readouts, readouts, false}
{
    setMouseEnabled(false);
}

void Ped::setFillColor(CColor colour)
{
    // Setting an equal colour returns early, so repeating the same colour causes no redraw.
    if (colour == fillColor)
        return;
    fillColor = colour;
    invalid();
}

void Ped::setValue(float a, float b, bool alsoPose)
{
    const float given[] = {a, b};
    for (std::size_t i = 0; i < 2; ++i) {
        // Writing the test as !(x > -1) also skips NaN, which a plain x <= -1 test would let
        // through and store. Only values A and B are touched here; value C is never changed.
        if (!(given[i] > -1) || given[i] == values[i])
            continue;
        values[i] = given[i];
        // Emptying the text makes readoutText print the number again. For example, a value of 0.5
        // in the range 0..127 prints 64.
        readoutTexts[i][0] = '\0';
        invalid();
    }
    // The raw a and b are passed on; setPos does its own -1 and NaN filtering.
    if (alsoPose)
        setPos(a, b, true);
}

void Ped::setPos(float a, float b, bool redraw)
{
    if (!getCanSee())
        return;
    // std::min(NaN, 1.0f) returns the NaN, because its comparison is false, and the > -1 test
    // below then drops it.
    const float given[] = {std::min(a, 1.0f), b};
    for (std::size_t i = 0; i < 2; ++i) {
        if (!(given[i] > -1) || given[i] == positions[i])
            continue;
        positions[i] = given[i];
        if (redraw)
            invalid();
    }
}

void Ped::setPosition(int index, float v, bool redraw)
{
    // An index outside 0..2 returns before positions is indexed.
    if (!getCanSee() || index < 0 || index >= kReadouts)
        return;
    const float limited = std::min(v, 1.0f);
    float& stored = positions[static_cast<std::size_t>(index)];
    // Only NaN and an unchanged value are skipped. There is no -1 filter here, so any other value
    // is stored, negative ones included.
    if (limited == stored || std::isnan(limited))
        return;
    stored = limited;
    if (redraw)
        invalid();
}

void Ped::setReadOut(int a, int b, bool onOff, bool redraw)
{
    // While inDraw is set, the call does nothing: no text changes and no redraw.
    if (inDraw)
        return;
    const int given[] = {a, b};
    for (std::size_t i = 0; i < 2; ++i) {
        // -1 keeps that text, and any other value overwrites it. In on/off mode any nonzero value
        // reads "ON" (127 → "ON", 0 → "OFF"); otherwise the number is printed, so 64 → "64".
        if (given[i] == -1)
            continue;
        Text& text = readoutTexts[i];
        if (onOff)
            copyText(text.data(), text.size(), given[i] != 0 ? "ON" : "OFF");
        else
            std::snprintf(text.data(), text.size(), "%d", given[i]);
    }
    if (redraw)
        invalid();
}

void Ped::clearLatched(int set)
{
    // An out-of-range set is ignored.
    if (set >= 0 && set < kReadouts)
        latched[static_cast<std::size_t>(set)] = false;
}

CPoint Ped::getTextPosition(int index, const CRect& drawn, bool secondLine) const
{
    // hasLabel is false for an out-of-range index, so apart() gives 0 and no label offset is
    // applied.
    const bool hasLabel =
        index >= 0 && index < kReadouts && labels[static_cast<std::size_t>(index)][0] != '\0';
    // A readout with a label moves aside by `d`, its label the other way.
    auto apart = [&](double d) { return hasLabel ? (secondLine ? d : -d) : 0.0; };
    auto at = [&](double x, double y) { return getPointOnRect(drawn, x, y); };
    switch (pedalType) {
    case QX_ExpressionPedal:
        return at(0.33, 0.71);
    case QX_SustainPedal:
        // The sustain position depends on label A alone, whatever the index. Without that label
        // the value sits at x 0.25; with it, the value sits at 0.18 and the label at 0.32.
        return at(labels[0][0] == '\0' ? 0.25 : secondLine ? 0.32 : 0.18, 0.5);
    case QX_HiHatPedal:
        return at(0.095, 0.55);
    case QX_Footswitch:
        if (singleFootswitchReadout)
            return at(0.5, 0.7);
        // With two readouts, A sits at x 0.23 and B at x 0.77. When there is a label, the value
        // moves to y 0.6 and its label to y 0.8.
        if (index == 0 || index == 1)
            return at(index == 0 ? 0.23 : 0.77, 0.7 + apart(0.1));
        break;
    case QX_Ribbon:
        return at(0.552, 0.2);
    case QX_RotaryEncoder:
        if (index == 0 || index == 1)
            return at(index == 0 ? 0.23 : 0.7, 0.785);
        break;
    case QX_TripleFootswitch:
        if (index >= 0 && index < kReadouts)
            return at(0.25 + 0.25 * index, 0.74 + apart(0.045));
        break;
    case QX_PianoPedals:
        if (index >= 0 && index < kReadouts)
            return at(0.28 + 0.22 * index, 0.87 + apart(0.045));
        break;
    default:
        break;
    }
    // Any kind or index not handled above falls back to the middle of the drawing.
    return at(0.5, 0.5);
}

void Ped::readoutText(int index, char* out, std::size_t size) const
{
    // The index is not range-checked; it expects 0..kReadouts-1, which is what drawImage's loop
    // passes.
    const auto i = static_cast<std::size_t>(index);
    if (readoutTexts[i][0] != '\0') {
        copyText(out, size, readoutTexts[i].data());
        return;
    }
    // This maps v from 0..1 into minimum..maximum in double precision. For example, with min 0,
    // max 127 and v 0.25 the result is 31.75, and floor(31.75 + 0.5) rounds it to 32.
    const double v = (static_cast<double>(maximum[i]) - minimum[i]) * values[i] + minimum[i];
    const double rounded = std::floor(v + 0.5);
    // A value no MIDI range can give prints nothing.
    if (!std::isfinite(rounded) || std::fabs(rounded) > INT_MAX) {
        copyText(out, size, "");
        return;
    }
    std::snprintf(out, size, "%d", static_cast<int>(rounded));
}

void Ped::setupFont()
{
    // The size scales with the view, for example 32 at a scaler of 2.
    font = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", kFontSize * getScaler()));
}

// A readout is drawn only if its flag is set and the kind has that many readouts. A always
// qualifies. B needs the two-readout footswitch, the rotary encoder, or a kind with three message
// sets. C needs a kind with three message sets.
bool Ped::drawsReadout(int index) const
{
    if (!readout[static_cast<std::size_t>(index)])
        return false;
    switch (index) {
    case 0:
        return true;
    case 1:
        if (pedalType == QX_Footswitch)
            return !singleFootswitchReadout;
        return pedalType == QX_RotaryEncoder || hasThreeMessageSets(pedalType);
    default:
        return hasThreeMessageSets(pedalType);
    }
}

void Ped::drawText(CDrawContext* context, const char* text, CPoint at)
{
    const CRect area = getViewSize();
    // The box is half the view's width and 55 % of its height, centred on `at`, so the text
    // centres on that point.
    const CRect box(0, 0, 0.5 * area.getWidth(), 0.55 * area.getHeight());
    context->drawString(text, setCenterOnPoint(box, at), kCenterText, true);
}

void Ped::drawReadout(CDrawContext* context, int index, const CRect& drawn)
{
    char text[kTextSize];
    readoutText(index, text, sizeof text);
    drawText(context, text, getTextPosition(index, drawn, false));
    const auto i = static_cast<std::size_t>(index);
    // A label is printed only alongside a readout text; a plain number is printed without its
    // label.
    if (readoutTexts[i][0] != '\0' && labels[i][0] != '\0')
        drawText(context, labels[i].data(), getTextPosition(index, drawn, true));
}

float Ped::drawImage(CDrawContext* context)
{
    // Every path returns 0. With no device open, or `shown` unset, nothing at all is drawn.
    if (qxuf.numDevices == 0 || !shown)
        return 0;
    const CRect area = getViewSize();

    CRect pedal = area;
    // The three-button footswitch stands 5 % of the height lower, its switches nearer the middle.
    if (pedalType == QX_TripleFootswitch)
        pedal.offset(0, 0.05 * area.getHeight());
    // drawPosed poses the drawing with the three positions and returns the area it drew. The
    // readout points are fractions of that area, not of the view.
    const CRect drawn =
        drawPosed(context, area, fillColor, pedal, pedalType, positions[0], positions[1], positions[2]);
    // Nothing drawn, nothing to place the readouts by.
    if (drawn.isEmpty())
        return 0;

    // The font and colour are set once and shared by all readouts.
    context->setFont(font.get());
    context->setFontColor(kReadoutColour);
    for (int i = 0; i < kReadouts; ++i) {
        if (drawsReadout(i))
            drawReadout(context, i, drawn);
    }
    return 0;
}
