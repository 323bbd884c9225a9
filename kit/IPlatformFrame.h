#pragma once
// What a frame needs of the window system; one implementation per back end.
//
// The back end creates the window when the frame opens: a top-level window when `parent` is null,
// else a child of the native window `parent` (for X11, the Window id cast to a pointer; for the
// plug-in, the host's window). It feeds input to the frame's event entry points (onMouseDown and
// the rest, in window coordinates), reports resizes made by the user with CFrame::platformResized,
// and, whenever invalidRect() has asked for it, runs CFrame::redraw on a context over its back
// buffer and shows the rectangles that call returns.
//
// Timers are not the window's: the back end's loop calls CTimerService::get().fireDue() and waits
// for events no longer than CTimerService::get().getNextDueTime() allows. The plug-in, which has
// no loop of its own, does both from the host's idle call.

#include "kit/CRect.h"

#include <string>

class CFrame;

class IPlatformFrame
{
public:
    virtual ~IPlatformFrame() = default;

    virtual bool open(CFrame& frame, void* parent) = 0;
    virtual void close() = 0;
    // The native window, or null when there is none.
    virtual void* getNativeHandle() const = 0;

    // Part of the window, in window pixels, needs a redraw pass.
    virtual void invalidRect(const CRect& windowRect) = 0;
    // Resizes the window (and, embedded, asks the host to follow); false when refused.
    virtual bool setSize(CCoord width, CCoord height) = 0;

    // UTF-8 text on the system clipboard.
    virtual bool setClipboardText(const std::string& text) = 0;
    virtual std::string getClipboardText() = 0;

    // Window services a view may ask for; nothing by default and nothing for an embedded window,
    // which belongs to its host. moveWindow: phase 1 remembers the pointer and the window's place,
    // 0 moves the window by the pointer's travel since then, 2 ends the move.
    virtual void moveWindow(int /*phase*/) {}
    // Maximises the window, or brings it back when it is maximised.
    virtual void maximize() {}
};
