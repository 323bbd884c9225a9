#include "kit/x11/X11ConnectionErrors.h"

#include <algorithm>
#include <mutex>
#include <vector>
// Last: Xlib defines macros (None, Bool, Status) that clash with names in other headers.
#include <X11/Xlib.h>
#include <X11/Xlibint.h>

namespace x11 {

namespace {

struct Watched
{
    Display* display;
    ConnectionErrors* errors;
};

// Connections may be opened and closed on several threads (one editor per host thread).
std::mutex& registryMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::vector<Watched>& registry()
{
    static std::vector<Watched> watched;
    return watched;
}

}  // namespace

struct ErrorCatcher
{
    // Xlib asks this, per connection and error code, whether to report the error; never.
    static Bool catchError(Display* display, XErrorEvent* event, xError*)
    {
        const std::lock_guard<std::mutex> lock(registryMutex());
        for (const Watched& watched : registry()) {
            if (watched.display == display)
                watched.errors->record(event->error_code, event->resourceid);
        }
        return False;
    }
};

ConnectionErrors::ConnectionErrors(Display* display) : display_(display)
{
    {
        const std::lock_guard<std::mutex> lock(registryMutex());
        registry().push_back({display_, this});
    }
    // Every code, core and extension alike: Xlib keeps one entry per code on each connection.
    for (int code = 1; code < 256; ++code)
        XESetWireToError(display_, code, &ErrorCatcher::catchError);
}

ConnectionErrors::~ConnectionErrors()
{
    const std::lock_guard<std::mutex> lock(registryMutex());
    auto& watched = registry();
    watched.erase(
        std::remove_if(watched.begin(), watched.end(), [this](const Watched& w) { return w.errors == this; }),
        watched.end());
}

bool ConnectionErrors::failedSince(std::uint64_t mark) const
{
    XSync(display_, False);
    return count_ != mark;
}

bool ConnectionErrors::saidMissing(unsigned long resource) const
{
    return resource != 0 &&
           std::find(std::begin(missing_), std::end(missing_), resource) != std::end(missing_);
}

void ConnectionErrors::record(int code, unsigned long resource)
{
    ++count_;
    if (code != BadWindow && code != BadDrawable && code != BadPixmap)
        return;
    missing_[missingNext_] = resource;
    missingNext_ = (missingNext_ + 1) % std::size(missing_);
}

}  // namespace x11
