#pragma once
// The recent history of an input's position, drawn as a trace that scrolls from right to left
// behind a view: the mix-in keeps the last 1000 samples (20 s at the editor's 20 ms idle pass) in
// a fixed ring, so a sample costs no allocation.
//
// Samples arrive only while the owner view can be seen. A resting pedal does not fill the history
// with zeros: a 0 is kept only while one of the last 10 samples is above 0, so the trace stops
// scrolling 10 samples after the pedal came to rest at 0.
//
// Hold (flags bit 0x40): while it is set the ring repeats the held value; when it has just become
// set the held value is the newest sample so far, and bit 0x80 makes the sample itself the held
// value. The editor's idle pass sends both bits, so its samples go in as they are.

#include "kit/CDrawContext.h"
#include "kit/CRect.h"

#include <array>
#include <cstdint>

class KMExt;

class ScrollingViewExt
{
public:
    static constexpr int kCapacity = 1000;
    static constexpr std::uint8_t kHoldBit = 0x40;
    static constexpr std::uint8_t kTakeSampleBit = 0x80;

    // `owner` is the view that is redrawn for each sample and whose visibility gates them.
    void init(KMExt* owner);
    void clearHistory();
    void addData(float value, std::uint8_t flags);

    int getCount() const { return count; }
    // The sample `age` steps back from the newest (0 the newest); 0 outside the history.
    float getSample(int age) const;

    // The trace, newest sample at the right edge, consecutive samples the owner's effective scale
    // apart, height v of `rect` from its bottom; white, brighter for higher values. A step of
    // more than 5 % of the height is drawn as pieces of about 5 % each, each as bright as its
    // own height, so a jump reads as a ramp of brightness.
    void drawWaveform(CDrawContext* context, CRect rect) const;

protected:
    // Whether the owner draws the history at all (the editor shows it only in the hi-hat modes).
    bool waveformEnabled = true;

private:
    bool anyRecentAboveZero() const;
    void push(float value);

    KMExt* owner = nullptr;
    std::array<float, kCapacity> values{};
    int count = 0;
    int writeIndex = 0;
    float heldValue = 0;
    bool holding = false;
};
