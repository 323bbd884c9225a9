/*
 * Hosts a CFrame in an X11 window, either top-level or embedded in a host's window through XEMBED,
 * on a connection of its own. open() connects, installs a ConnectionErrors watcher, matches the
 * frame's zoom to the display's Xft.dpi scale and creates the window; close() undoes all of it and
 * returns at once when nothing is open. Each idle() drains the event queue into handleEvent, fires
 * due timers, ends a quiet live resize, then redraws invalid parts into a Cairo image buffer and
 * copies changed pixels to the window through a server pixmap. Most requests first check
 * isWindowGone(), which a DestroyNotify or an error naming the window or parent turns true.
 */
#include "kit/x11/X11Frame.h"

#include "kit/CFrame.h"
#include "kit/CTextEdit.h"
#include "kit/CTimerService.h"
#include "kit/ObjectRef.h"
#include "kit/cairo/CairoDrawContext.h"
#include "kit/x11/X11ConnectionErrors.h"

#include <cairo.h>
#include <glib.h>
#include <poll.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
// Last: Xlib defines macros (None, Bool, Status) that clash with names in other headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long getClipboardText waits for the clipboard owner's answer before returning empty text.
constexpr auto kClipboardWait = std::chrono::milliseconds(500);
// Upper bound on clipboard bytes read, passed to readProperty as 16384 32-bit units.
constexpr long kClipboardMaxBytes = 64 * 1024;
// Range the Xft.dpi scale is clamped to: 96 dpi gives 1.0, 192 gives 2.0, and 480 is held at 4.0.
constexpr double kMinScale = 1.0;
constexpr double kMaxScale = 4.0;
// Longest poll() wait in run() when no timer or live resize is due, so the loop still wakes once a
// minute.
constexpr int kLongestWaitMs = 60 * 1000;

// Time comes from the timer service's clock, so live-resize deadlines and timers share one time
// base.
std::uint64_t nowMs()
{
    return CTimerService::get().getClock().nowMs();
}

// Derives the scale from the Xft.dpi resource: 1.0 when the resource string, database or value is
// missing or not a positive finite number, else dpi / 96 clamped; 144 dpi gives 1.5.
double scaleOf(Display* display)
{
    const char* resources = XResourceManagerString(display);
    if (!resources)
        return 1.0;
    XrmInitialize();
    XrmDatabase database = XrmGetStringDatabase(resources);
    if (!database)
        return 1.0;
    double scale = 1.0;
    char* type = nullptr;
    XrmValue value{};
    if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        // strtod reads the leading number; text that is not a number yields 0, which the check
        // below rejects.
        const double dpi = std::strtod(value.addr, nullptr);
        if (std::isfinite(dpi) && dpi > 0)
            scale = std::clamp(dpi / 96.0, kMinScale, kMaxScale);
    }
    // value.addr points into the database, so the dpi is parsed before the database is destroyed.
    XrmDestroyDatabase(database);
    return scale;
}

struct XFreer
{
    void operator()(unsigned char* data) const { XFree(data); }
};

// A window property as Xlib hands it over: its type, its item size in bits (8, 16 or 32, the
// last kept in longs) and its items.
struct Property
{
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    std::unique_ptr<unsigned char, XFreer> data;
};

// At most `maxLongs` × 4 bytes of the property; with `erase` the property goes once read.
Property readProperty(Display* display, Window window, Atom property, Atom type, long maxLongs, bool erase)
{
    Property result;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads from offset 0; bytes beyond maxLongs are left unread and counted in `after`, which is
    // ignored, so a larger property comes back cut short.
    const int status = XGetWindowProperty(display, window, property, 0, maxLongs, erase ? True : False, type,
                                          &result.type, &result.format, &result.count, &after, &data);
    // The data is owned before the status check, so a buffer Xlib returned is freed on every path.
    result.data.reset(data);
    // Format 0 marks failure; callers check format before touching data.
    if (status != Success || !data)
        result.format = 0;
    return result;
}

// Widens a rectangle to whole pixels and clips it to the window: (1.5, 2.2, 10.1, 20) in an 8×30
// window gives (1, 2, 8, 20).
CRect pixelBounds(const CRect& rect, int width, int height)
{
    CRect r(std::floor(rect.left), std::floor(rect.top), std::ceil(rect.right), std::ceil(rect.bottom));
    r.bound(CRect(0, 0, width, height));
    return r;
}

// Clipboard text between UTF-8 and the Latin-1 of the STRING type; what Latin-1 lacks becomes "?".
std::string convertText(const char* data, std::size_t length, const char* to, const char* from)
{
    // Characters the target set lacks become "?"; any other conversion failure returns null, and
    // the result is then empty.
    gsize written = 0;
    gchar* converted =
        g_convert_with_fallback(data, static_cast<gssize>(length), to, from, "?", nullptr, &written, nullptr);
    if (!converted)
        return {};
    std::string out(converted, written);
    g_free(converted);
    return out;
}

}  // namespace

// Interns each atom once per connection with only_if_exists False, so every name gets an atom even
// when no other client created it yet.
struct X11Frame::Atoms
{
    explicit Atoms(Display* d)
        : wmProtocols(XInternAtom(d, "WM_PROTOCOLS", False)),
          wmDeleteWindow(XInternAtom(d, "WM_DELETE_WINDOW", False)),
          netWmPing(XInternAtom(d, "_NET_WM_PING", False)),
          netWmName(XInternAtom(d, "_NET_WM_NAME", False)),
          netWmPid(XInternAtom(d, "_NET_WM_PID", False)),
          netWmState(XInternAtom(d, "_NET_WM_STATE", False)),
          netWmStateMaxVert(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
          netWmStateMaxHorz(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False)),
          netSupported(XInternAtom(d, "_NET_SUPPORTED", False)),
          utf8String(XInternAtom(d, "UTF8_STRING", False)),
          clipboard(XInternAtom(d, "CLIPBOARD", False)),
          targets(XInternAtom(d, "TARGETS", False)),
          text(XInternAtom(d, "TEXT", False)),
          transfer(XInternAtom(d, "QX_CLIPBOARD", False)),
          xembed(XInternAtom(d, "_XEMBED", False)),
          xembedInfo(XInternAtom(d, "_XEMBED_INFO", False))
    {}
    Atom wmProtocols, wmDeleteWindow, netWmPing, netWmName, netWmPid, netWmState, netWmStateMaxVert,
        netWmStateMaxHorz, netSupported, utf8String, clipboard, targets, text, transfer, xembed, xembedInfo;
};

// The back buffer and what copies it to the window. The buffer's pixels (32-bit native-endian
// xRGB) are what a TrueColor visual of depth 24 or 32 with 8-bit channels takes as they are, so
// they go out with XPutImage, no conversion. They go to a server pixmap that is also the window's
// background: the server itself repaints exposed parts from it, even while nobody runs our loop (a
// host that pauses its idle calls), and a copy of the pixmap shows the drawing at once.
struct X11Frame::Surfaces
{
    Surfaces(Display* d, unsigned long w, Visual* v, int bits) : display(d), window(w), visual(v), depth(bits)
    {}
    // Only what resize created is released; a Surfaces never resized frees nothing.
    ~Surfaces()
    {
        if (buffer)
            cairo_surface_destroy(buffer);
        if (pixmap)
            XFreePixmap(display, pixmap);
        if (gc)
            XFreeGC(display, gc);
    }
    // Accepts only visuals whose pixels match Cairo's ARGB32 words unconverted: depth 24 or 32,
    // TrueColor, red, green and blue masks 0xff0000, 0x00ff00 and 0x0000ff.
    static bool visualFits(const Visual* v, int depth)
    {
        return (depth == 24 || depth == 32) && v->c_class == TrueColor && v->red_mask == 0xff0000 &&
               v->green_mask == 0x00ff00 && v->blue_mask == 0x0000ff;
    }
    void resize(int width, int height)
    {
        if (buffer)
            cairo_surface_destroy(buffer);
        // ARGB32 even for depth 24: the top byte of each word is the alpha the visual ignores.
        buffer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        // A failed surface is dropped so buffer stays null; createWindow and redrawAndShow test
        // for null.
        if (cairo_surface_status(buffer) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(buffer);
            buffer = nullptr;
        }
        // Made on the root, not the window, so that a window already gone costs nothing more.
        const Pixmap old = pixmap;
        const Window root = RootWindow(display, DefaultScreen(display));
        // The pixmap takes the window's depth, which a background pixmap must match.
        pixmap = XCreatePixmap(display, root, static_cast<unsigned>(width), static_cast<unsigned>(height),
                               static_cast<unsigned>(depth));
        if (!gc)
            gc = XCreateGC(display, pixmap, 0, nullptr);
        // Cleared to pixel 0 first, so areas the old pixmap does not cover start black.
        XSetForeground(display, gc, 0);
        XFillRectangle(display, pixmap, gc, 0, 0, static_cast<unsigned>(width),
                       static_cast<unsigned>(height));
        // The old contents are kept where the sizes overlap; regions outside the old pixmap are
        // not copied and stay cleared.
        if (old) {
            XCopyArea(display, old, pixmap, gc, 0, 0, static_cast<unsigned>(width),
                      static_cast<unsigned>(height), 0, 0);
            XFreePixmap(display, old);
        }
        XSetWindowBackgroundPixmap(display, window, pixmap);
    }
    // Copies one rectangle of the buffer into the pixmap, then from the pixmap to the window, so
    // the background the server repaints from matches what was shown.
    void show(const CRect& r)
    {
        cairo_surface_flush(buffer);
        const int width = cairo_image_surface_get_width(buffer);
        const int height = cairo_image_surface_get_height(buffer);
        XImage* image = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0,
                                     reinterpret_cast<char*>(cairo_image_surface_get_data(buffer)),
                                     static_cast<unsigned>(width), static_cast<unsigned>(height), 32,
                                     cairo_image_surface_get_stride(buffer));
        if (!image)
            return;
        // The image takes the host's byte order, since the buffer holds native-endian words and
        // Xlib swaps only when image and server orders differ.
        const std::uint32_t probe = 1;
        image->byte_order = *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
        image->bitmap_bit_order = image->byte_order;
        // r is already whole pixels inside the buffer, from addShown, so these casts lose nothing.
        const int x = static_cast<int>(r.left);
        const int y = static_cast<int>(r.top);
        const auto w = static_cast<unsigned>(r.getWidth());
        const auto h = static_cast<unsigned>(r.getHeight());
        XPutImage(display, pixmap, gc, image, x, y, x, y, w, h);
        XCopyArea(display, pixmap, window, gc, x, y, w, h, x, y);
        // Detached before XDestroyImage, which would otherwise free the pixels the Cairo surface
        // owns.
        image->data = nullptr;  // the pixels are the buffer's
        XDestroyImage(image);
    }

    Display* display;
    unsigned long window;
    Visual* visual;
    int depth;
    GC gc = nullptr;
    Pixmap pixmap = 0;
    cairo_surface_t* buffer = nullptr;
};

X11Frame::X11Frame() = default;

X11Frame::X11Frame(Options options) : options_(std::move(options))
{}

// close() returns at once when not open, so destroying an unopened frame does nothing more.
X11Frame::~X11Frame()
{
    close();
}

bool X11Frame::open(CFrame& frame, void* parent)
{
    // A second open while connected is refused; close() must come first.
    if (display_)
        return false;
    display_ = XOpenDisplay(options_.displayName.empty() ? nullptr : options_.displayName.c_str());
    if (!display_)
        return false;
    // The error watcher is installed right after connecting, before any request that may fail.
    errors_ = std::make_unique<x11::ConnectionErrors>(display_);
    frame_ = &frame;
    atoms_ = std::make_unique<Atoms>(display_);
    displayScale_ = scaleOf(display_);
    const double previousZoom = frame.getZoom();
    // With useDisplayScale, an Xft.dpi of 192 sets zoom 2, and createWindow below sizes the window
    // from the zoomed view size.
    if (options_.useDisplayScale && displayScale_ != previousZoom)
        frame.setZoom(displayScale_);
    if (!createWindow(reinterpret_cast<unsigned long>(parent))) {
        // On failure everything is closed and the zoom put back, leaving the frame as it was
        // before the call.
        close();
        frame.setZoom(previousZoom);
        return false;
    }
    return true;
}

bool X11Frame::createWindow(unsigned long parent)
{
    embedded_ = parent != 0;
    const int screen = DefaultScreen(display_);
    Visual* visual = DefaultVisual(display_, screen);
    int depth = DefaultDepth(display_, screen);
    const unsigned long root = RootWindow(display_, screen);
    // Window pixels, rounded up and at least 1 since X rejects zero-sized windows: a 300.2-wide
    // view gives 301.
    width_ = std::max(1, static_cast<int>(std::ceil(frame_->getViewSize().getWidth())));
    height_ = std::max(1, static_cast<int>(std::ceil(frame_->getViewSize().getHeight())));

    XSetWindowAttributes attributes{};
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                            KeyPressMask | KeyReleaseMask | LeaveWindowMask | StructureNotifyMask;
    attributes.background_pixmap = 0;  // keep the old contents until the buffer is shown
    // Errors counted from here on belong to this window's creation.
    const std::uint64_t mark = errors_->count();
    if (embedded_) {
        // A child takes its parent's visual and depth, which need not be the screen's.
        XWindowAttributes parentAttributes{};
        // A parent the host already destroyed fails here as a counted error instead of reaching
        // the process's error handler.
        if (!XGetWindowAttributes(display_, parent, &parentAttributes) || errors_->failedSince(mark))
            return false;
        visual = parentAttributes.visual;
        depth = parentAttributes.depth;
        parent_ = parent;
        // Our own selection on the host's window, to learn of its end; the host's stays.
        XSelectInput(display_, parent_, StructureNotifyMask);
    }
    // Refused when the visual's pixels differ from the buffer's, since show() sends them
    // unconverted.
    if (!Surfaces::visualFits(visual, depth))
        return false;
    // Embedded windows take the parent's visual through CopyFromParent; top-level ones name the
    // screen's default visual.
    window_ = XCreateWindow(display_, embedded_ ? parent : root, 0, 0, static_cast<unsigned>(width_),
                            static_cast<unsigned>(height_), 0, CopyFromParent, InputOutput,
                            embedded_ ? CopyFromParent : visual, CWEventMask | CWBackPixmap, &attributes);
    // failedSince waits for the server's answer, so a rejected creation is known here rather than
    // later.
    if (errors_->failedSince(mark)) {
        window_ = 0;
        return false;
    }
    if (embedded_)
        setEmbeddedProperties();
    else
        setTopLevelProperties();

    // When embedded, the surfaces use the parent's visual and depth, the same pair checked above.
    surfaces_ = std::make_unique<Surfaces>(display_, window_, visual, depth);
    // resizeBuffer makes the pixmap the window's background and marks a redraw pending before the
    // window is mapped.
    resizeBuffer(width_, height_);
    XMapWindow(display_, window_);
    XFlush(display_);
    // Fails when Cairo could not make the buffer, though the window exists; open() then closes it.
    return surfaces_->buffer != nullptr;
}

void X11Frame::setEmbeddedProperties()
{
    // XEMBED version 0, mapped.
    const long info[] = {0, 1};
    // Format-32 data is passed as longs, as Xlib expects; the property's type is the _XEMBED_INFO
    // atom itself.
    XChangeProperty(display_, window_, atoms_->xembedInfo, atoms_->xembedInfo, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(info), 2);
}

void X11Frame::setTopLevelProperties()
{
    XClassHint classHint{};
    classHint.res_name = const_cast<char*>(options_.instanceName.c_str());
    classHint.res_class = const_cast<char*>(options_.className.c_str());
    XSetClassHint(display_, window_, &classHint);

    // The title goes into both WM_NAME, through XStoreName, and _NET_WM_NAME as UTF8_STRING, for
    // window managers reading either.
    XStoreName(display_, window_, options_.title.c_str());
    XChangeProperty(display_, window_, atoms_->netWmName, atoms_->utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(options_.title.data()),
                    static_cast<int>(options_.title.size()));
    // The process id and host name together let a window manager relate the window to its process.
    const long pid = getpid();
    XChangeProperty(display_, window_, atoms_->netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    char host[256] = {};
    // One byte is held back so the name stays NUL-terminated even when truncated.
    if (gethostname(host, sizeof host - 1) == 0) {
        XChangeProperty(display_, window_, XA_WM_CLIENT_MACHINE, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(host), static_cast<int>(std::strlen(host)));
    }

    // With WM_DELETE_WINDOW the window manager asks before closing; _NET_WM_PING lets it check
    // that the client still answers.
    Atom protocols[] = {atoms_->wmDeleteWindow, atoms_->netWmPing};
    XSetWMProtocols(display_, window_, protocols, 2);

    XSizeHints* hints = XAllocSizeHints();
    if (!hints)
        return;
    // Minimum sizes are in view units and scaled to window pixels: 200×100 at zoom 1.5 gives
    // 300×150.
    const double zoom = frame_->getZoom();
    hints->flags = PWinGravity;
    // Moves then place the client area itself, not the decorations around it.
    hints->win_gravity = StaticGravity;
    if (options_.minimumWidth > 0 && options_.minimumHeight > 0) {
        hints->flags |= PMinSize;
        hints->min_width = static_cast<int>(std::ceil(options_.minimumWidth * zoom));
        hints->min_height = static_cast<int>(std::ceil(options_.minimumHeight * zoom));
    }
    if (options_.keepAspectRatio) {
        hints->flags |= PAspect;
        // Minimum and maximum aspect are both the current size, so a 600×400 window keeps 3:2.
        hints->min_aspect.x = hints->max_aspect.x = width_;
        hints->min_aspect.y = hints->max_aspect.y = height_;
    }
    XSetWMNormalHints(display_, window_, hints);
    XFree(hints);
}

void X11Frame::close()
{
    if (!display_)
        return;
    // Focus goes back before the window is destroyed, while the window and the error watcher still
    // exist.
    releaseKeyboardFocus();
    surfaces_.reset();
    // A window already gone is not destroyed again, which would only raise an error.
    if (window_ && !isWindowGone())
        XDestroyWindow(display_, window_);
    window_ = 0;
    windowGone_ = false;
    parent_ = 0;
    embedder_ = 0;
    atoms_.reset();
    // errors_ is reset after XCloseDisplay, so errors from requests flushed on closing are still
    // caught.
    XCloseDisplay(display_);
    display_ = nullptr;
    errors_.reset();
    frame_ = nullptr;
    exposed_.clear();
    lastShown_.clear();
    pointerGrabbed_ = false;
    liveResize_ = false;
}

// The X window id as a pointer; 0 when no window exists.
void* X11Frame::getNativeHandle() const
{
    return reinterpret_cast<void*>(window_);
}

void X11Frame::invalidRect(const CRect&)
{
    // The frame keeps the rectangles; the next idle() draws what it collected.
    redrawPending_ = true;
}

bool X11Frame::setSize(CCoord width, CCoord height)
{
    if (!display_ || isWindowGone())
        return false;
    const int w = std::max(1, static_cast<int>(std::ceil(width)));
    const int h = std::max(1, static_cast<int>(std::ceil(height)));
    // When embedded, the host may refuse; a refusal leaves window and buffer unchanged.
    if (embedded_ && hostResizeHandler_ && !hostResizeHandler_(w, h))
        return false;
    // Remembered so handleConfigure can tell this size's ConfigureNotify from a user's drag.
    requestedWidth_ = w;
    requestedHeight_ = h;
    XResizeWindow(display_, window_, static_cast<unsigned>(w), static_cast<unsigned>(h));
    // The buffer takes the new size at once, so the next redraw fills it; the matching
    // ConfigureNotify then finds the size unchanged.
    resizeBuffer(w, h);
    XFlush(display_);
    return true;
}

// Pending exposes are dropped since they describe the old buffer, and a redraw pass is requested
// for the new one.
void X11Frame::resizeBuffer(int width, int height)
{
    width_ = width;
    height_ = height;
    surfaces_->resize(width, height);
    exposed_.clear();
    redrawPending_ = true;
}

bool X11Frame::setClipboardText(const std::string& text)
{
    if (!display_ || isWindowGone())
        return false;
    clipboard_ = text;
    // CurrentTime stands in for an event time; whether ownership was taken is confirmed by asking
    // the server back.
    XSetSelectionOwner(display_, atoms_->clipboard, window_, CurrentTime);
    // False when another client keeps the selection; the text stays stored either way.
    return XGetSelectionOwner(display_, atoms_->clipboard) == window_;
}

std::string X11Frame::getClipboardText()
{
    if (!display_ || isWindowGone())
        return {};
    const Window owner = XGetSelectionOwner(display_, atoms_->clipboard);
    // Our own selection is answered from memory, without a round trip.
    if (owner == window_)
        return clipboard_;
    if (owner == 0)
        return {};
    Atom target = atoms_->utf8String;
    // The owner is asked to write UTF-8 text into the QX_CLIPBOARD property on our window.
    XConvertSelection(display_, atoms_->clipboard, target, atoms_->transfer, window_, CurrentTime);
    XFlush(display_);
    const auto deadline = Clock::now() + kClipboardWait;
    while (Clock::now() < deadline && !isWindowGone()) {
        XEvent event;
        // Only this window's SelectionNotify is taken; other events stay queued for idle().
        if (!XCheckTypedWindowEvent(display_, window_, SelectionNotify, &event)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            pollfd p{ConnectionNumber(display_), POLLIN, 0};
            // Waits for server data up to the time left, but at least 1 ms so the loop does not
            // spin.
            poll(&p, 1, static_cast<int>(std::max<long>(1, left.count())));
            continue;
        }
        // A property of 0 means the owner refused this target.
        if (event.xselection.property == 0) {
            // Owners that know no UTF-8 still offer Latin-1.
            if (target == XA_STRING)
                return {};
            target = XA_STRING;
            XConvertSelection(display_, atoms_->clipboard, target, atoms_->transfer, window_, CurrentTime);
            XFlush(display_);
            continue;
        }
        const Property transfer =
            readProperty(display_, window_, atoms_->transfer, AnyPropertyType, kClipboardMaxBytes / 4, true);
        if (transfer.format != 8)
            return {};
        // count is in 8-bit items here, so it is the byte length.
        if (transfer.type == atoms_->utf8String)
            return std::string(reinterpret_cast<const char*>(transfer.data.get()), transfer.count);
        if (transfer.type != XA_STRING)
            return {};
        return convertText(reinterpret_cast<const char*>(transfer.data.get()), transfer.count, "UTF-8",
                           "ISO-8859-1");
    }
    // No answer within the wait, or the window went away: empty text.
    return {};
}

void X11Frame::idle()
{
    if (!display_)
        return;
    // Holds a reference to the frame so a handler that releases it cannot free it during the
    // sweep.
    const ObjectRef<CView> keep(frame_);
    // display_ is tested again each round because a handler may end in close().
    while (display_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        handleEvent(&event);
    }
    if (!display_)
        return;
    syncKeyboardFocus();
    // Timers fire after the events, so they see the state the events left.
    CTimerService::get().fireDue();
    if (!display_)
        return;
    // The live resize ends once no unrequested ConfigureNotify has come for kLiveResizeQuietMs.
    if (liveResize_ && nowMs() >= liveResizeEndMs_)
        setLiveResize(false);
    if (!display_)
        return;
    frame_->idle();
    redrawAndShow();
}

void X11Frame::run()
{
    while (display_ && !quitRequested_ && !isWindowGone()) {
        idle();
        if (!display_ || quitRequested_ || isWindowGone())
            break;
        XFlush(display_);
        // Events Xlib already read are handled at once; poll only sees data still waiting on the
        // socket.
        if (QLength(display_) > 0)
            continue;
        pollfd p{ConnectionNumber(display_), POLLIN, 0};
        poll(&p, 1, pollTimeoutMs());
    }
}

int X11Frame::pollTimeoutMs() const
{
    // Sleeps until the next timer or live-resize end, capped at a minute: a timer due at 1250 with
    // now at 1000 gives 250, an overdue one 0.
    const std::uint64_t now = nowMs();
    std::optional<std::uint64_t> wake = CTimerService::get().getNextDueTime();
    if (liveResize_)
        wake = wake ? std::min(*wake, liveResizeEndMs_) : liveResizeEndMs_;
    if (!wake)
        return kLongestWaitMs;
    return static_cast<int>(std::min<std::uint64_t>(*wake > now ? *wake - now : 0, kLongestWaitMs));
}

void X11Frame::redrawAndShow()
{
    // lastShown_ is rebuilt each pass and afterwards holds the rectangles copied to the window.
    lastShown_.clear();
    if (!surfaces_ || !surfaces_->buffer || isWindowGone())
        return;
    if (redrawPending_) {
        redrawPending_ = false;
        const double zoom = frame_->getZoom();
        // The context spans the buffer in view units with the zoom as scale: a 400×300 buffer at
        // zoom 2 is a 200×150 view area.
        CairoDrawContext context(surfaces_->buffer, CRect(0, 0, width_ / zoom, height_ / zoom), zoom);
        for (const CRect& rect : frame_->redraw(&context))
            addShown(CRect(rect.left * zoom, rect.top * zoom, rect.right * zoom, rect.bottom * zoom));
        context.flush();
    }
    // Exposed areas are only copied again from the buffer, not redrawn.
    for (const CRect& rect : exposed_)
        addShown(rect);
    exposed_.clear();
    if (lastShown_.empty())
        return;
    for (const CRect& rect : lastShown_)
        surfaces_->show(rect);
    XFlush(display_);
}

void X11Frame::addShown(const CRect& rect)
{
    CRect pixels = pixelBounds(rect, width_, height_);
    // Empty results, from rectangles wholly outside the window, are dropped.
    if (pixels.isEmpty())
        return;
    // Merge overlapping rectangles so that no pixel is copied twice.
    for (std::size_t i = 0; i < lastShown_.size();) {
        if (lastShown_[i].rectOverlap(pixels)) {
            pixels.unite(lastShown_[i]);
            lastShown_.erase(lastShown_.begin() + static_cast<std::ptrdiff_t>(i));
            // The scan restarts after a merge, since the grown rectangle may now overlap ones
            // already passed: (0,0,10,10), (20,0,30,10), then (5,0,25,10) collapse into
            // (0,0,30,10).
            i = 0;
        } else {
            ++i;
        }
    }
    lastShown_.push_back(pixels);
}

void X11Frame::handleEvent(void* raw)
{
    XEvent& event = *static_cast<XEvent*>(raw);
    // Events on the host's window come from the StructureNotify selection made in createWindow.
    if (parent_ && event.xany.window == parent_) {
        handleParentEvent(raw);
        return;
    }
    // Events for any other window are dropped.
    if (event.xany.window != window_)
        return;
    switch (event.type) {
    case Expose:
        ++exposeCount_;
        exposed_.emplace_back(event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                              event.xexpose.y + event.xexpose.height);
        break;
    case ButtonPress:
        handleButtonPress(raw);
        break;
    case ButtonRelease:
        handleButtonRelease(raw);
        break;
    case MotionNotify:
        handleMotion(raw);
        break;
    case LeaveNotify:
        // A leave caused by a grab or ungrab, or one while our grab holds the pointer, does not
        // count as the pointer leaving.
        if (event.xcrossing.mode == NotifyNormal && !pointerGrabbed_) {
            CPoint where(event.xcrossing.x, event.xcrossing.y);
            frame_->onMouseExited(where, x11::buttonStateFromState(event.xcrossing.state));
        }
        break;
    case KeyPress:
    case KeyRelease:
        handleKey(raw, event.type == KeyPress);
        break;
    case ConfigureNotify:
        // Moves arrive here too; handleConfigure ignores any that keep the size.
        handleConfigure(event.xconfigure.width, event.xconfigure.height);
        break;
    case DestroyNotify:
        // From here on isWindowGone() is true and requests to the window stop.
        windowGone_ = true;
        break;
    case ClientMessage:
        handleClientMessage(raw);
        break;
    case SelectionRequest:
        handleSelectionRequest(raw);
        break;
    case SelectionClear:
        // A clear queued before we took the clipboard again is stale.
        if (XGetSelectionOwner(display_, atoms_->clipboard) != window_)
            clipboard_.clear();
        break;
    default:
        break;
    }
}

void X11Frame::handleButtonPress(void* raw)
{
    const XButtonEvent& e = static_cast<XEvent*>(raw)->xbutton;
    CPoint where(e.x, e.y);
    int32 buttons = x11::buttonStateFromState(e.state);
    // Buttons 4 and 5 are the vertical wheel and 6 and 7 the horizontal one; 4 and 6 count as +1,
    // 5 and 7 as -1.
    if (e.button >= Button4 && e.button <= 7) {
        const CMouseWheelAxis axis = e.button <= Button5 ? kMouseWheelAxisY : kMouseWheelAxisX;
        const float distance = (e.button == Button4 || e.button == 6) ? 1.0f : -1.0f;
        frame_->onWheel(where, axis, distance, buttons);
        return;
    }
    buttons |= x11::buttonFromNumber(e.button);
    // Only a left-button press that clicks_ counts as a repeat becomes a double click.
    if (clicks_.press(e.button, e.time, e.x, e.y) && e.button == Button1)
        buttons |= kDoubleClick;
    const CMouseEventResult result = frame_->onMouseDown(where, buttons);
    // A handled press grabs the pointer, so a drag keeps its moves and release when the pointer
    // leaves the window.
    if (result == kMouseEventHandled && !pointerGrabbed_) {
        pointerGrabbed_ =
            XGrabPointer(display_, window_, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                         GrabModeAsync, GrabModeAsync, 0, 0, e.time) == GrabSuccess;
    }
}

void X11Frame::handleButtonRelease(void* raw)
{
    const XButtonEvent& e = static_cast<XEvent*>(raw)->xbutton;
    // Wheel buttons send no release to the frame; their press already did the whole step.
    if (e.button >= Button4)
        return;
    CPoint where(e.x, e.y);
    frame_->onMouseUp(where, x11::buttonStateFromState(e.state) | x11::buttonFromNumber(e.button));
    // e.state is the state before this release, so it still includes the released button.
    const unsigned int held = e.state & (Button1Mask | Button2Mask | Button3Mask);
    const unsigned int released = Button1Mask << (e.button - Button1);
    // The grab ends only when no other of buttons 1 to 3 is still held: releasing button 1 with
    // button 3 down keeps it.
    if (pointerGrabbed_ && display_ && (held & ~released) == 0) {
        XUngrabPointer(display_, e.time);
        pointerGrabbed_ = false;
    }
}

void X11Frame::handleMotion(void* raw)
{
    XEvent& event = *static_cast<XEvent*>(raw);
    // Only the latest position of a burst of moves matters; a move behind a press or a release
    // stays behind it.
    while (XEventsQueued(display_, QueuedAlready) > 0) {
        XEvent next;
        XPeekEvent(display_, &next);
        // Only moves already in Xlib's queue, right behind this one and on our window, are merged.
        if (next.type != MotionNotify || next.xany.window != window_)
            break;
        XNextEvent(display_, &event);
    }
    CPoint where(event.xmotion.x, event.xmotion.y);
    frame_->onMouseMoved(where, x11::buttonStateFromState(event.xmotion.state));
}

void X11Frame::handleKey(void* raw, bool press)
{
    XKeyEvent& e = static_cast<XEvent*>(raw)->xkey;
    char text[16];
    KeySym keySym = 0;
    // XLookupString supplies the keysym for the key and its modifiers; the text it writes is not
    // used.
    XLookupString(&e, text, sizeof text, &keySym, nullptr);
    VstKeyCode key = x11::keyCodeFromKeySym(keySym, e.state);
    // Keys with no mapping are dropped, for the host as well.
    if (key.virt == 0 && key.character == 0)
        return;
    const int32 used = press ? frame_->onKeyDown(key) : frame_->onKeyUp(key);
    // A result of 1 means the key was used; only embedded windows pass the rest on.
    if (used == 1 || !embedded_ || isWindowGone())
        return;
    // A key we do not use is the host's: it goes on to the window we live in.
    e.window = parent_;
    // With propagate True the event climbs to an ancestor that selects key events.
    XSendEvent(display_, parent_, True, press ? KeyPressMask : KeyReleaseMask, static_cast<XEvent*>(raw));
}

void X11Frame::handleConfigure(int width, int height)
{
    if (width == width_ && height == height_)
        return;
    // Matching the last size asked by setSize or maximize means our own request, not a drag;
    // either way the remembered request is cleared.
    const bool requested = width == requestedWidth_ && height == requestedHeight_;
    requestedWidth_ = requestedHeight_ = -1;
    resizeBuffer(width, height);
    if (!requested) {
        // The user (or the host) drags the size: a burst of these counts as one live resize.
        liveResizeEndMs_ = nowMs() + kLiveResizeQuietMs;
        if (!liveResize_)
            setLiveResize(true);
    }
    // The frame hears of the new size only after the buffer has it.
    frame_->platformResized(width, height);
}

void X11Frame::setLiveResize(bool live)
{
    // Tells the frame and the optional handler; idle() ends it once its deadline passes.
    liveResize_ = live;
    frame_->setInLiveResize(live);
    if (liveResizeHandler_)
        liveResizeHandler_(live);
}

void X11Frame::handleClientMessage(void* raw)
{
    XClientMessageEvent& e = static_cast<XEvent*>(raw)->xclient;
    if (e.message_type == atoms_->xembed && e.format == 32) {
        // In an XEMBED message l[1] is the message and l[3] its first datum, the embedder's window
        // for EMBEDDED_NOTIFY.
        handleXEmbed(e.data.l[1], static_cast<unsigned long>(e.data.l[3]));
        return;
    }
    if (e.message_type != atoms_->wmProtocols || e.format != 32)
        return;
    const Atom protocol = static_cast<Atom>(e.data.l[0]);
    if (protocol == atoms_->wmDeleteWindow) {
        // Without a close handler, or when it agrees, run() stops; the window itself is not
        // destroyed here.
        if (!closeHandler_ || closeHandler_())
            quitRequested_ = true;
    } else if (protocol == atoms_->netWmPing) {
        const Window root = RootWindow(display_, DefaultScreen(display_));
        e.window = root;
        // A ping is answered by sending the same message back, addressed to the root window.
        XSendEvent(display_, root, False, SubstructureNotifyMask | SubstructureRedirectMask,
                   static_cast<XEvent*>(raw));
    }
}

void X11Frame::handleSelectionRequest(void* raw)
{
    const XSelectionRequestEvent& request = static_cast<XEvent*>(raw)->xselectionrequest;
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // The property stays 0 for targets not offered, which tells the requestor the conversion
    // failed.
    reply.xselection.property = 0;
    // A requestor naming no property gets the data in one named after the target.
    const Atom property = request.property ? request.property : request.target;
    if (request.selection == atoms_->clipboard) {
        // TARGETS lists four formats; TEXT is answered as UTF-8.
        if (request.target == atoms_->targets) {
            const Atom offered[] = {atoms_->targets, atoms_->utf8String, XA_STRING, atoms_->text};
            XChangeProperty(display_, request.requestor, property, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(offered), 4);
            reply.xselection.property = property;
        } else if (request.target == atoms_->utf8String || request.target == atoms_->text) {
            XChangeProperty(display_, request.requestor, property, atoms_->utf8String, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(clipboard_.data()),
                            static_cast<int>(clipboard_.size()));
            reply.xselection.property = property;
        } else if (request.target == XA_STRING) {
            const std::string latin1 =
                convertText(clipboard_.data(), clipboard_.size(), "ISO-8859-1", "UTF-8");
            XChangeProperty(display_, request.requestor, property, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(latin1.data()),
                            static_cast<int>(latin1.size()));
            reply.xselection.property = property;
        }
        // The reply goes out for refused targets as well.
        XSendEvent(display_, request.requestor, False, 0, &reply);
    }
}

void X11Frame::moveWindow(int phase)
{
    if (!display_ || embedded_ || isWindowGone())
        return;
    // Moves a top-level window by hand: phase 1 records pointer and window origin in root
    // coordinates, phase 0 follows the pointer, phase 2 ends the move.
    if (phase == 2) {
        moving_ = false;
        return;
    }
    Window root = 0;
    Window child = 0;
    int pointerX = 0;
    int pointerY = 0;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    // XQueryPointer fails when the pointer is on another screen; nothing moves then.
    if (!XQueryPointer(display_, window_, &root, &child, &pointerX, &pointerY, &winX, &winY, &mask))
        return;
    if (phase == 1) {
        Window ignored = 0;
        XTranslateCoordinates(display_, window_, root, 0, 0, &moveStartWindowX_, &moveStartWindowY_,
                              &ignored);
        moveStartPointerX_ = pointerX;
        moveStartPointerY_ = pointerY;
        moving_ = true;
        return;
    }
    if (phase != 0 || !moving_)
        return;
    // Offset since phase 1 applied to the start: pointer from (100,100) to (130,90) moves a window
    // at (50,40) to (80,30).
    XMoveWindow(display_, window_, moveStartWindowX_ + pointerX - moveStartPointerX_,
                moveStartWindowY_ + pointerY - moveStartPointerY_);
    XFlush(display_);
}

bool X11Frame::windowManagerSupports(unsigned long atom) const
{
    const Window root = RootWindow(display_, DefaultScreen(display_));
    // Up to 4096 atoms of _NET_SUPPORTED from the root; no such property means false.
    const Property supported = readProperty(display_, root, atoms_->netSupported, XA_ATOM, 4096, false);
    if (supported.format != 32)
        return false;
    const Atom* atoms = reinterpret_cast<const Atom*>(supported.data.get());
    return std::find(atoms, atoms + supported.count, static_cast<Atom>(atom)) != atoms + supported.count;
}

void X11Frame::maximize()
{
    if (!display_ || embedded_ || isWindowGone())
        return;
    const int screen = DefaultScreen(display_);
    const Window root = RootWindow(display_, screen);
    // Only MAXIMIZED_HORZ is checked, and both directions are toggled in one message; l[3] of 1
    // marks a normal application as the source.
    if (windowManagerSupports(atoms_->netWmStateMaxHorz)) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window_;
        event.xclient.message_type = atoms_->netWmState;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 2;  // toggle
        event.xclient.data.l[1] = static_cast<long>(atoms_->netWmStateMaxVert);
        event.xclient.data.l[2] = static_cast<long>(atoms_->netWmStateMaxHorz);
        event.xclient.data.l[3] = 1;
        XSendEvent(display_, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
        XFlush(display_);
        return;
    }
    // No window manager to ask: fill the screen ourselves, and go back on the next call.
    if (maximized_) {
        maximized_ = false;
        requestedWidth_ = restoreWidth_;
        requestedHeight_ = restoreHeight_;
        XMoveResizeWindow(display_, window_, restoreX_, restoreY_, static_cast<unsigned>(restoreWidth_),
                          static_cast<unsigned>(restoreHeight_));
        XFlush(display_);
        return;
    }
    Window ignored = 0;
    // The window's root-relative origin and its size are kept for the way back.
    XTranslateCoordinates(display_, window_, root, 0, 0, &restoreX_, &restoreY_, &ignored);
    restoreWidth_ = width_;
    restoreHeight_ = height_;
    const int screenWidth = DisplayWidth(display_, screen);
    const int screenHeight = DisplayHeight(display_, screen);
    int w = screenWidth;
    int h = screenHeight;
    // With a kept aspect ratio the window is fitted inside the screen and centred: 800×600 on
    // 1920×1080 gives 1440×1080 at (240, 0).
    if (options_.keepAspectRatio && width_ > 0 && height_ > 0) {
        const double aspect = static_cast<double>(width_) / height_;
        if (w / aspect > h)
            w = static_cast<int>(h * aspect);
        else
            h = static_cast<int>(w / aspect);
    }
    maximized_ = true;
    requestedWidth_ = w;
    requestedHeight_ = h;
    XMoveResizeWindow(display_, window_, (screenWidth - w) / 2, (screenHeight - h) / 2,
                      static_cast<unsigned>(w), static_cast<unsigned>(h));
    XFlush(display_);
}

double X11Frame::readDisplayScale(const std::string& displayName)
{
    // Opens and closes a connection of its own, so no open frame is needed; 1.0 when the display
    // cannot be opened.
    Display* display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!display)
        return 1.0;
    const double scale = scaleOf(display);
    XCloseDisplay(display);
    return scale;
}

bool X11Frame::isWindowGone() const
{
    // A parent_ of 0 never matches, since saidMissing ignores 0.
    return windowGone_ || (errors_ && (errors_->saidMissing(window_) || errors_->saidMissing(parent_)));
}

void X11Frame::handleParentEvent(void* raw)
{
    const XEvent& event = *static_cast<XEvent*>(raw);
    // The host destroyed the window we live in, which takes ours with it.
    if (event.type == DestroyNotify)
        windowGone_ = true;
}

void X11Frame::handleXEmbed(long message, unsigned long embedder)
{
    enum : long { kEmbeddedNotify = 0, kFocusIn = 4, kFocusOut = 5 };
    switch (message) {
    case kEmbeddedNotify:
        embedder_ = embedder;
        break;
    case kFocusIn:
        break;
    case kFocusOut:
        // The embedder moved the keyboard elsewhere: the open field is over.
        holdingFocus_ = false;
        // Only an open text field gives up focus; other focus views stay.
        if (wantsKeyboardFocus())
            frame_->setFocusView(nullptr);
        break;
    default:
        break;
    }
}

bool X11Frame::wantsKeyboardFocus() const
{
    // Keyboard focus is wanted only while a text edit field is open.
    const auto* edit = dynamic_cast<const CTextEdit*>(frame_ ? frame_->getFocusView() : nullptr);
    return edit && edit->isFieldOpen();
}

void X11Frame::syncKeyboardFocus()
{
    if (!display_ || !embedded_ || isWindowGone())
        return;
    const bool wanted = wantsKeyboardFocus();
    if (wanted == holdingFocus_)
        return;
    if (!wanted) {
        releaseKeyboardFocus();
        XFlush(display_);
        return;
    }
    int revert = 0;
    // The current focus is saved so releaseKeyboardFocus can return it.
    XGetInputFocus(display_, &returnFocus_, &revert);
    // The embedder is asked first when known, then the focus is taken directly.
    if (embedder_)
        sendXEmbed(embedder_, 3 /* request focus */);
    // RevertToParent hands focus to the host's window if ours disappears.
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    holdingFocus_ = true;
    XFlush(display_);
}

void X11Frame::releaseKeyboardFocus()
{
    if (!holdingFocus_)
        return;
    holdingFocus_ = false;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    if (focus != window_)
        return;  // someone else has it already
    // Back where it was; to the window we live in when that was none, the root or ours.
    const bool ownOrNone = returnFocus_ == window_ || returnFocus_ == PointerRoot || returnFocus_ == 0;
    const Window target = ownOrNone ? parent_ : returnFocus_;
    const std::uint64_t mark = errors_->count();
    XSetInputFocus(display_, target, RevertToParent, CurrentTime);
    // When the saved window has since gone, setting focus fails and it falls back to the parent.
    if (errors_->failedSince(mark) && target != parent_)
        XSetInputFocus(display_, parent_, RevertToParent, CurrentTime);
}

void X11Frame::sendXEmbed(unsigned long to, long message)
{
    // l[0] carries the time and l[1] the message with no detail or data; with no event mask the
    // event goes to the client that created the target window.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = to;
    event.xclient.message_type = atoms_->xembed;
    event.xclient.format = 32;
    event.xclient.data.l[0] = CurrentTime;
    event.xclient.data.l[1] = message;
    XSendEvent(display_, to, False, NoEventMask, &event);
}
