/*
 * Chooses the HID back end from the environment and sends back-end notices to the installed sink
 * or to standard error.
 */
#include "platform/hid/HidBackend.h"

#include <cstdio>
#include <cstdlib>

#include "platform/hid/HidrawBackend.h"
#include "platform/hid/VirtualHidBackend.h"

std::unique_ptr<HidBackend> HidBackend::fromEnvironment()
{
    const char* list = std::getenv("QX_VIRTUAL_DEVICES");
    // Unset, the hidraw back end reads the real /sys and /dev trees.
    if (!list)
        return std::make_unique<HidrawBackend>("/sys", "/dev");
    auto backend = std::make_unique<VirtualHidBackend>();
    backend->plugFromList(list);
    return backend;
}

void HidBackend::notice(const std::string& line) const
{
    if (noticeSink_)
        noticeSink_(line);
    else
        std::fprintf(stderr, "%s\n", line.c_str());
}
