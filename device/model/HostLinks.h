#pragma once
// The owners above the device layer, set by the application or the plug-in. The standalone application sets
// `editor`; a plug-in sets `pluginBuild` at load, and `expressPtr` while one of its instances owns the
// devices.

#include <atomic>

class EditorLink;
class PluginLink;

// The editor window, null while there is none. Main thread only.
extern EditorLink* editor;

// The process is a plug-in: connection and restore go through the plug-in's model of the devices.
extern std::atomic<bool> pluginBuild;

// The plug-in instance that owns the devices, null when none. Read on the HID thread.
extern std::atomic<PluginLink*> expressPtr;
