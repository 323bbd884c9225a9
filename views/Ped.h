#pragma once
// The large live picture of the controller plugged into the current input: the controller drawn
// by its kind and posed by its live positions, with the current MIDI values (or ON/OFF) printed
// where they fit each kind.
//
// The editor writes most of the state directly: the pedal kind, `shown` (nothing is drawn until
// the idle pass sets it, nor while no device is open), which readouts are drawn, the values with
// their ranges, readout and label texts, positions. A value v prints as the integer
// (maximum - minimum) × v + minimum, rounded half up; a readout text, when not empty, is printed
// instead, with its label beside or below it. Texts are in "Arial", 16 × the effective scale, in
// amber, centred on fractions of the rectangle the pedal drawing occupied.
//
// Positions sent while the picture is hidden are dropped; position A is limited to 1, position B
// is not (its raw value reaches the drawing). An index, value or text of -1 leaves that field
// alone.

#include "kit/CFontDesc.h"
#include "kit/ObjectRef.h"
#include "views/DrawPedals.h"
#include "widgets/KMView.h"

#include <array>

class Ped : public KMView, public DrawPedals
{
public:
    static constexpr int kReadouts = 3;
    static constexpr std::size_t kTextSize = 21;
    using Text = std::array<char, kTextSize>;

    Ped(const CRect& size, float scale, bool readouts);

    void setFillColor(CColor colour);
    CColor getFillColor() const { return fillColor; }
    // For a, then b: a value above -1 that differs from value A (B) is stored, its readout text
    // cleared and the picture redrawn. With `alsoPose` the two go to setPos(a, b, true) as well.
    void setValue(float a, float b, bool alsoPose);
    // Positions A (limited to 1) and B (raw), each when above -1 and different; ignored while
    // hidden. A stored change redraws when `redraw` is set.
    void setPos(float a, float b, bool redraw);
    // Position `index` (0 A, 1 B, 2 C; another is ignored), limited to 1; ignored while hidden.
    void setPosition(int index, float v, bool redraw);
    // Readout texts A and B: "ON"/"OFF" in on/off mode, else the number; -1 leaves a text alone.
    // Ignored while the picture draws.
    void setReadOut(int a, int b, bool onOff, bool redraw);
    // Forgets the latched state of message set `set` (0-2).
    void clearLatched(int set);
    // Where readout `index` (or its label, with `secondLine`) is centred, for the rectangle the
    // pedal drawing occupied.
    CPoint getTextPosition(int index, const CRect& drawn, bool secondLine) const;
    // What readout `index` prints: its text, or else its value in its range.
    void readoutText(int index, char* out, std::size_t size) const;

    void setupFont() override;
    float drawImage(CDrawContext* context) override;

    // The pedal kind (QX_PedalType).
    int pedalType = 0;
    bool shown = false;
    std::array<bool, kReadouts> readout{};
    // The footswitch shows one readout, centred, instead of two.
    bool singleFootswitchReadout = false;
    std::array<float, kReadouts> values{};
    std::array<float, kReadouts> minimum{};
    std::array<float, kReadouts> maximum{127, 127, 127};
    std::array<float, kReadouts> positions{};
    std::array<Text, kReadouts> readoutTexts{};
    std::array<Text, kReadouts> labels{};
    // Per message set, whether the device reported it latched (the editor's record).
    std::array<bool, kReadouts> latched{};

private:
    bool drawsReadout(int index) const;
    void drawReadout(CDrawContext* context, int index, const CRect& drawn);
    void drawText(CDrawContext* context, const char* text, CPoint at);

    CColor fillColor = kWhiteCColor;
    ObjectRef<CFontDesc> font;
};
