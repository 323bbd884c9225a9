#pragma once
// Keeps the X errors of one connection on that connection.
//
// Xlib hands every error to one handler for the whole process, and its default handler ends the
// process. A window living in someone else's process (a plug-in's editor in a host) must neither
// end it nor reach the handler the host installed, so the errors of the connection this object
// watches are caught before that handler: counted here, never reported further. Requests that may
// fail through no fault of ours (the host destroyed our parent first, say) are then checked with
// failedSince(), and a window named by such an error counts as gone.
//
// Install it right after opening the connection and destroy it after closing the connection.

typedef struct _XDisplay Display;

#include <cstdint>

namespace x11 {

class ConnectionErrors
{
public:
    explicit ConnectionErrors(Display* display);
    ~ConnectionErrors();
    ConnectionErrors(const ConnectionErrors&) = delete;
    ConnectionErrors& operator=(const ConnectionErrors&) = delete;

    // Errors caught so far; a mark for failedSince().
    std::uint64_t count() const { return count_; }
    // Waits for every request sent so far to be answered; true when one since `mark` failed.
    bool failedSince(std::uint64_t mark) const;
    // True once an error said that `resource` (a window or pixmap) does not exist.
    bool saidMissing(unsigned long resource) const;

private:
    friend struct ErrorCatcher;
    void record(int code, unsigned long resource);

    Display* display_;
    std::uint64_t count_ = 0;
    unsigned long missing_[4] = {};
    unsigned missingNext_ = 0;
};

}  // namespace x11
