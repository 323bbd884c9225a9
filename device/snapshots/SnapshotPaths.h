#pragma once
// Snapshot folders and file names. A path that would not fit its buffer is refused, never cut.

#include <string>

// Sets presetPath to the maker folder's "Snaps" when it is empty (and the path fits).
void setDefaultPresetPath();

// The snapshot folder of base type 0, 1, 2 or 8 (-1: the current device's) in `path` (capacity len), both
// folder levels created on demand with mode 0777. Returns the last creation's result: 0, or -1 when the
// folder exists, cannot be made, or the path does not fit (then `path` is empty). Without a snapshot root
// (`presetPath` empty: the maker folder was refused) there is no folder.
int getSnapshotPath(char* path, int baseType, int len);

// As getSnapshotPath, but says whether the whole folder path fits.
bool snapshotFolder(char* path, int baseType, int len);

// The base type of a device type 0-12; -1 for any other value.
int snapshotBaseOfType(int type);

// The base type of the open device `qxuf.curDevice`, from its usage; -1 when it has none of the family's.
int currentSnapshotBaseType();

// A snapshot name the user types: not empty, no '/', no leading '.'.
bool isAcceptableSnapshotName(const char* name);

// The file that a snapshot name the user typed stands for: the name with ".qxp" added, unless it
// ends in ".qxp" already.
std::string typedSnapshotFileName(const std::string& name);

// A file name the list took from the model folder: one that names a file of that folder (not
// empty, no '/', neither "." nor ".."), a leading '.' included.
bool isListedSnapshotName(const char* name);
