#pragma once
// A plug-in scan as Linux hosts run it: load the library, make an instance, read what it is,
// close it and unload the library at once. Some hosts resume the instance (and suspend it again)
// before closing it; `resume` replays those.

#include "vst/VstAbi.h"

#include <string>

namespace qxtest {

struct ScanResult
{
    bool loaded = false;
    bool instantiated = false;
    std::string effectName;
    std::string vendor;
    std::string product;
    VstInt32 uniqueID = 0;
    VstInt32 version = 0;
    VstInt32 flags = 0;
    VstInt32 inputs = 0;
    VstInt32 outputs = 0;
    VstInt32 parameters = 0;
    VstInt32 programs = 0;
    VstIntPtr category = 0;
    VstIntPtr vstVersion = 0;
};

ScanResult scanPlugin(const char* libraryPath, bool resume);

}  // namespace qxtest
