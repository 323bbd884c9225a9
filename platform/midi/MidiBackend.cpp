/*
 * Holds one process-wide error handler atomically; each report goes to it, a null text as empty,
 * or is dropped while none is set.
 */
#include "platform/midi/MidiBackend.h"

#include <atomic>

namespace {

std::atomic<MidiErrorHandler> errorHandler{nullptr};

}  // namespace

void setMidiErrorHandler(MidiErrorHandler handler)
{
    errorHandler.store(handler);
}

void reportMidiError(const char* message)
{
    if (MidiErrorHandler handler = errorHandler.load())
        handler(message != nullptr ? message : "");
}
