#pragma once
// A private X server for the tests that need a real display.
// Started on a free display number chosen by the server itself, awaited until a client can connect,
// and killed and reaped when the object goes away. Where no server can start, `available()` is false and
// `whyNot()` says why, so the caller can skip with that message.

#include <sys/types.h>
#include <string>

namespace qxtest {

class XvfbServer
{
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool available() const { return pid_ > 0 && !display_.empty(); }
    const std::string& whyNot() const { return whyNot_; }
    // ":N", usable with XOpenDisplay.
    const char* displayName() const { return display_.c_str(); }

private:
    bool start();
    bool readDisplayNumber(int fd);
    bool awaitConnection();
    void stop();

    pid_t pid_ = -1;
    std::string display_;
    std::string whyNot_;
};

}  // namespace qxtest
