#pragma once
// The X11 back end of a frame: a window on its own X connection, drawn through a back buffer.
//
// Two kinds of window. Opened without a parent, the frame gets a top-level window for the
// application, with its title (WM_NAME and _NET_WM_NAME), WM_CLASS, _NET_WM_PID, size hints for
// the minimum size and, on request, the aspect ratio of its first size, and the WM_DELETE_WINDOW
// protocol: a close request goes to the close handler, which may refuse it. Opened with a parent
// (an X11 Window id cast to a pointer), it gets a child window of it, as a plug-in's editor does
// inside a host's window; that window is driven entirely by idle() and never blocks.
//
// A child window is a guest in the host's process. The X errors of its connection stay on that
// connection (see x11::ConnectionErrors): none reaches the process's handler, and a window that
// an error or a DestroyNotify says is gone (the host destroyed its own window first) is no longer
// drawn, resized or offered the clipboard. It carries _XEMBED_INFO and follows XEMBED: it learns
// its embedder, and a focus-out from it closes an open text field. It takes the keyboard focus
// only while a text field is open (asking an XEMBED embedder first) and gives it back, where it
// was, once the field closes; a click alone leaves the focus where the host has it. A key that
// reaches the window and that the frame does not use is sent on to the parent window. The child
// keeps its own size whatever the parent does: it changes size only through setSize, after asking
// the host (a host that fits its window around the editor would otherwise make both grow without
// end).
//
// Events. Presses, releases, moves, the wheel (buttons 4 to 7, one step each) and keys reach the
// frame's entry points in window pixels. X11 reports no double click: a second left press within
// 400 ms and 4 pixels of the first carries kDoubleClick. A press that the frame handles grabs the
// pointer until the last button is released, so a drag keeps its events outside the window.
//
// Drawing. The frame's invalid rectangles are drawn into a back buffer at the next idle(), and
// only those rectangles (and exposed ones) are copied to the window, through a server pixmap that
// is the window's background, so the server repaints exposed parts even when idle() is not called.
//
// Live resize. Size changes that come from outside (the user dragging the window's border, or a
// host) set the frame's live-resize flag; the flag clears once no change has come for
// kLiveResizeQuietMs. Only a flag set this way is cleared here: the views' own resize grip and the
// editor set and clear it as they need. The live-resize handler hears the start and the end.
//
// Scale. The frame's zoom is the display's scale, Xft.dpi / 96 (1 when unset), unless the options
// turn it off.
//
// Timers run on the frame's loop: idle() fires the due ones; run() waits in poll() on the X
// connection for no longer than the next timer allows.
//
// The frame owns this object: nothing called from idle() (views, timers, the close handler) may
// close the frame. Ask the loop to end with quit() and close the frame after run() returns.

#include "kit/IPlatformFrame.h"
#include "kit/x11/X11ConnectionErrors.h"
#include "kit/x11/X11Input.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

typedef struct _XDisplay Display;

class X11Frame : public IPlatformFrame
{
public:
    struct Options
    {
        // The X display to connect to; empty for $DISPLAY.
        std::string displayName;
        // Top-level windows only.
        std::string title;
        std::string instanceName;
        std::string className;
        // In unzoomed units; 0 for no minimum.
        CCoord minimumWidth = 0;
        CCoord minimumHeight = 0;
        bool keepAspectRatio = false;
        bool useDisplayScale = true;
    };

    // Answers whether the window may close now; a refusal leaves it open.
    using CloseHandler = std::function<bool()>;
    // Asks the host to make room for a child window of the new size (window pixels); false when
    // it refuses.
    using HostResizeHandler = std::function<bool(CCoord width, CCoord height)>;
    // Told true when a resize from outside begins and false when it has gone quiet.
    using LiveResizeHandler = std::function<void(bool live)>;

    X11Frame();
    explicit X11Frame(Options options);
    ~X11Frame() override;
    X11Frame(const X11Frame&) = delete;
    X11Frame& operator=(const X11Frame&) = delete;

    bool open(CFrame& frame, void* parent) override;
    void close() override;
    // The X11 Window id as a pointer.
    void* getNativeHandle() const override;
    void invalidRect(const CRect& windowRect) override;
    bool setSize(CCoord width, CCoord height) override;
    bool setClipboardText(const std::string& text) override;
    // Asks the clipboard's owner and waits for the answer for at most half a second.
    std::string getClipboardText() override;

    // Handles every queued event, fires the due timers, ends a live resize that has gone quiet,
    // sweeps the frame's dirty views and redraws. Never blocks.
    void idle();
    // A child window takes the keyboard focus when a text field has opened and gives it back when
    // it has closed; idle() does this too, keys handed over by the host call it at once.
    void syncKeyboardFocus();
    // The window no longer exists (or its parent went): nothing is drawn any more.
    bool isWindowGone() const;
    // The scale of a display (Xft.dpi / 96, 1 when unset), read on a connection of its own; for a
    // size that must be known before a window opens.
    static double readDisplayScale(const std::string& displayName);
    // idle() until quit() or an accepted close request, sleeping in poll() in between.
    void run();
    void quit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

    void setCloseHandler(CloseHandler handler) { closeHandler_ = std::move(handler); }
    // A child window asks this handler before it changes size; without one it just resizes.
    void setHostResizeHandler(HostResizeHandler handler) { hostResizeHandler_ = std::move(handler); }
    void setLiveResizeHandler(LiveResizeHandler handler) { liveResizeHandler_ = std::move(handler); }

    // Moves a top-level window with the pointer: phase 1 starts, 0 follows the pointer's travel
    // since the start, 2 ends. Nothing for a child window.
    void moveWindow(int phase) override;
    // Toggles the maximised state of a top-level window: through the window manager when it
    // offers it, otherwise by filling the screen (keeping the aspect ratio when asked) and back.
    void maximize() override;

    Display* getDisplay() const { return display_; }
    unsigned long getWindow() const { return window_; }
    // The scale read from the display's Xft.dpi resource when the window opened.
    double getDisplayScale() const { return displayScale_; }
    // The window rectangles copied from the back buffer by the last idle(), for tests.
    const std::vector<CRect>& getLastShownRects() const { return lastShown_; }
    // The Expose events handled so far, for tests: a window holds the frame's pixels only after
    // its first one was shown.
    int getExposeCount() const { return exposeCount_; }

    // A live resize ends this long after the last size change, on the timer service's clock.
    static constexpr std::uint64_t kLiveResizeQuietMs = 250;

private:
    struct Atoms;
    struct Surfaces;

    bool createWindow(unsigned long parent);
    void setTopLevelProperties();
    void setEmbeddedProperties();
    void handleParentEvent(void* event);
    void handleXEmbed(long message, unsigned long embedder);
    void sendXEmbed(unsigned long to, long message);
    bool wantsKeyboardFocus() const;
    void releaseKeyboardFocus();
    void handleEvent(void* event);
    void handleButtonPress(void* event);
    void handleButtonRelease(void* event);
    void handleMotion(void* event);
    void handleKey(void* event, bool press);
    void handleConfigure(int width, int height);
    void setLiveResize(bool live);
    void handleClientMessage(void* event);
    void handleSelectionRequest(void* event);
    void resizeBuffer(int width, int height);
    void redrawAndShow();
    void addShown(const CRect& pixels);
    int pollTimeoutMs() const;
    bool windowManagerSupports(unsigned long atom) const;

    Options options_;
    CFrame* frame_ = nullptr;
    Display* display_ = nullptr;
    unsigned long window_ = 0;
    bool embedded_ = false;
    bool windowGone_ = false;
    std::unique_ptr<x11::ConnectionErrors> errors_;
    unsigned long parent_ = 0;
    unsigned long embedder_ = 0;
    bool holdingFocus_ = false;
    unsigned long returnFocus_ = 0;
    std::unique_ptr<Atoms> atoms_;
    std::unique_ptr<Surfaces> surfaces_;
    int width_ = 0;
    int height_ = 0;
    double displayScale_ = 1.0;

    bool redrawPending_ = false;
    std::vector<CRect> exposed_;
    std::vector<CRect> lastShown_;
    int exposeCount_ = 0;

    x11::DoubleClickDetector clicks_;
    bool pointerGrabbed_ = false;

    int requestedWidth_ = -1;
    int requestedHeight_ = -1;
    std::uint64_t liveResizeEndMs_ = 0;
    bool liveResize_ = false;

    int moveStartPointerX_ = 0;
    int moveStartPointerY_ = 0;
    int moveStartWindowX_ = 0;
    int moveStartWindowY_ = 0;
    bool moving_ = false;
    bool maximized_ = false;
    int restoreX_ = 0;
    int restoreY_ = 0;
    int restoreWidth_ = 0;
    int restoreHeight_ = 0;

    std::string clipboard_;
    bool quitRequested_ = false;
    CloseHandler closeHandler_;
    HostResizeHandler hostResizeHandler_;
    LiveResizeHandler liveResizeHandler_;
};
