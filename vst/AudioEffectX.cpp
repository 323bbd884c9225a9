/*
 * Adds the 2.x opcodes to the dispatcher and passes every other opcode to AudioEffect::dispatcher.
 * Name requests go through a scratch buffer bounded to the host's length. Key opcodes reach the
 * editor only while it is open. Capability strings in either direction are first copied to at most
 * 64 characters.
 */
#include "vst/AudioEffectX.h"

#include "vst/AEffEditor.h"

#include <cstring>

namespace {

// Hosts send a few capabilities longer than any we know; nothing past this is read.
constexpr std::size_t kMaxCanDoLength = 64;

template <class Fill> VstIntPtr fillHostName(void* destination, std::size_t maxLength, Fill fill)
{
    if (!destination)
        return 0;
    char scratch[AudioEffect::kScratchLength] = {};
    // The answer is 1 only when the plug-in reports a name, though the buffer is filled either
    // way.
    const bool filled = fill(scratch);
    scratch[sizeof scratch - 1] = 0;
    vstCopyString(static_cast<char*>(destination), scratch, maxLength);
    return filled ? 1 : 0;
}

VstKeyCode keyFromHost(VstInt32 character, VstIntPtr virt, float modifiers)
{
    // The host sends the character in index, the virtual key in value and the modifiers in opt;
    // the last two are converted to 8-bit values.
    VstKeyCode key;
    key.character = character;
    key.virt = static_cast<uint8>(virt);
    key.modifier = static_cast<uint8>(modifiers);
    // The host's Enter is the field's Return.
    if (key.virt == VKEY_ENTER)
        key.virt = VKEY_RETURN;
    return key;
}

}  // namespace

VstIntPtr AudioEffectX::dispatcher(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    switch (opcode) {
    case effProcessEvents:
        return ptr ? processEvents(static_cast<VstEvents*>(ptr)) : 0;
    case effCanBeAutomated:
        return canParameterBeAutomated(index) ? 1 : 0;
    case effSetSpeakerArrangement:
        return setSpeakerArrangement(reinterpret_cast<void*>(value), ptr) ? 1 : 0;
    case effSetBypass:
        return setBypass(value != 0) ? 1 : 0;
    case effGetEffectName:
        return fillHostName(ptr, kVstMaxEffectNameLen, [this](char* s) { return getEffectName(s); });
    case effGetVendorString:
        return fillHostName(ptr, kVstMaxVendorStrLen, [this](char* s) { return getVendorString(s); });
    case effGetProductString:
        return fillHostName(ptr, kVstMaxProductStrLen, [this](char* s) { return getProductString(s); });
    case effGetVendorVersion:
        return getVendorVersion();
    case effCanDo: {
        if (!ptr)
            return 0;
        char text[kMaxCanDoLength + 1];
        // A bounded, writable copy is made, since canDo takes a non-const string.
        vstCopyString(text, static_cast<const char*>(ptr), kMaxCanDoLength);
        return canDo(text);
    }
    case effGetPlugCategory:
        return getPlugCategory();
    case effGetTailSize:
        return getGetTailSize();
    case effGetVstVersion:
        return getVstVersion();
    case effStartProcess:
        return startProcess();
    case effStopProcess:
        return stopProcess();
    case effEditKeyDown:
    case effEditKeyUp: {
        // Keys for a closed or missing editor answer 0, which leaves them to the host.
        if (!editor || !editor->isOpen())
            return 0;
        VstKeyCode key = keyFromHost(index, value, opt);
        const bool used = opcode == effEditKeyDown ? editor->onKeyDown(key) : editor->onKeyUp(key);
        return used ? 1 : 0;
    }
    default:
        return AudioEffect::dispatcher(opcode, index, value, ptr, opt);
    }
}

bool AudioEffectX::updateDisplay()
{
    return callHost(audioMasterUpdateDisplay) != 0;
}

bool AudioEffectX::sizeWindow(VstInt32 width, VstInt32 height)
{
    // Width travels as the index and height as the value.
    return callHost(audioMasterSizeWindow, width, height) != 0;
}

VstInt32 AudioEffectX::canHostDo(const char* text)
{
    char copy[kMaxCanDoLength + 1];
    // The host receives a terminated copy of at most 64 characters, whatever the caller passed.
    vstCopyString(copy, text, kMaxCanDoLength);
    return static_cast<VstInt32>(callHost(audioMasterCanDo, 0, 0, copy));
}
