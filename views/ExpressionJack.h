#pragma once
// One socket of the device picture (tags 'j0'..'j3'): a small live picture of the controller
// plugged into that input, following its position, marked while its input is current, lit under
// the mouse and flashing when the input moves. A click makes the input current: the socket tells
// its listener (the editor), whose listener it shares with the device picture.
//
// The editor's report handling writes the socket's state: the pedal kind and whether a pedal is
// present (setPedalKind, setPresent), positions A and B (setPosition, or directly) and position
// C (directly, then redraw()). The device picture sets `current`.
//
// Flash: setPosition with its flash argument leaves a flash pending; the next draw starts it: the
// level goes to 1, the first tick comes 125 ms later, then one every 20 ms taking 0.2 off the
// level, and the tick that finds it at 0.05 or less ends it at 0 (the sixth, about 225 ms in).
// Every tick redraws. The socket's back, a flush panel, is rendered once into a bitmap and then
// blitted; a rescale renders it again. The pedal picture over it puts back the pixels a pose left
// over the very same pixels before (DrawPedals::drawReplayed).
//
// Debug mode: a click with Shift or Alt held turns it on for the socket's life; from then on the
// tooltip's title shows the two debug numbers the editor stores ("%d %d"), shown while the
// pointer is over the socket.
//
// Without an open device the socket draws nothing and ignores clicks.

#include "views/DrawPedals.h"
#include "widgets/KMControl.h"
#include "widgets/KMTipExt.h"

#include <array>

class ExpressionJack : public KMControl, public DrawPedals, public KMTipExt
{
public:
    static constexpr uint32 kFirstFlashTickMs = 125;
    static constexpr uint32 kFlashTickMs = 20;
    static constexpr float kFlashStep = 0.2f;

    ExpressionJack(const CRect& size, IControlListener* listener, long controlTag, float scale,
                   KMTipMan* tips);
    ~ExpressionJack() override;
    ExpressionJack(const ExpressionJack&) = delete;
    ExpressionJack& operator=(const ExpressionJack&) = delete;

    // Each redraws and answers true on a change.
    bool setPedalKind(int kind);
    bool setPresent(bool present);
    bool setCurrent(bool isCurrent);
    int getPedalKind() const { return pedalKind; }
    bool isPresent() const { return pedalPresent; }
    bool isCurrent() const { return current; }

    // For a, then b: -1 leaves that position alone; a value that differs from the stored one (or
    // any value with `force`) is stored, leaves a flash pending as `flash` says, and redraws.
    void setPosition(float a, float b, bool force, bool flash);
    // Positions A, B and C.
    std::array<float, 3> position{};
    // The device reported the switch or pedal let go.
    bool released = false;

    // Drops a pending flash; redraws when one was pending.
    void clearFlash();
    bool isFlashPending() const { return flashPending; }
    float getFlashLevel() const { return flashLevel; }
    // Starts the flash at once.
    void startTimer();

    // The debug numbers the editor stores, and their tooltip title.
    std::array<int, 2> debugValues{};
    void updateDebugData();
    bool isDebugMode() const { return debugMode; }

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseEntered(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseExited(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;
    void clearCache() override;

    // Where the socket draws, for a socket rectangle r: the highlight, the back panel and the
    // pedal picture (by pedal kind).
    static CRect highlightRect(const CRect& r);
    static CRect backRect(const CRect& r);
    static CRect pedalRect(const CRect& r, int kind);

private:
    template <class T> bool redrawOnChange(T& field, T changed);
    void drawJack(CDrawContext* context);
    void makeJackBack(const CRect& rect, float whiteAlpha, bool pressed);
    void flashTick();
    bool hasDevice() const;

    int pedalKind = 0;
    bool pedalPresent = false;
    bool current = false;
    float flashLevel = 0;
    bool flashPending = false;
    ObjectRef<CVSTGUITimer> flashTimer;
    ObjectRef<CBitmap> back;
    bool debugMode = false;
};
