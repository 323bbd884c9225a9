/*
 * Defines the three host-link globals; all start null or false.
 */
#include "device/model/HostLinks.h"

EditorLink* editor = nullptr;
std::atomic<bool> pluginBuild{false};
std::atomic<PluginLink*> expressPtr{nullptr};
