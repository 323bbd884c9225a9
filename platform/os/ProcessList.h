#pragma once

// True when a running process has exactly this command name (as in /proc/<pid>/comm, at most
// 15 characters). procRoot replaces /proc in tests.
bool isProcessRunning(const char* name, const char* procRoot = "/proc");
