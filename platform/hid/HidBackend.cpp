#include "platform/hid/HidBackend.h"

#include <cstdlib>

#include "platform/hid/VirtualHidBackend.h"

std::unique_ptr<HidBackend> HidBackend::fromEnvironment()
{
    const char* list = std::getenv("QX_VIRTUAL_DEVICES");
    auto backend = std::make_unique<VirtualHidBackend>();
    if (list)
        backend->plugFromList(list);
    return backend;
}
