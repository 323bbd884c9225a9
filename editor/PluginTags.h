#pragma once
// The control tags of the plug-in-only views. "Deactivate" shares its code with the routing panel's
// DIN switch of row 0, which the panel keeps to itself; the editor takes it only from its own button.

#include "kit/ControlTag.h"

inline constexpr int32 kActivateTag = makeTag("AIN");
inline constexpr int32 kDeactivateTag = makeTag("DIN");
inline constexpr int32 kPluginScaleTag = makeTag("SCL");
