// The control-tag dispatcher: every control of the window reports its changes here.

#include "editor/Editor.h"

void Editor::valueChanged(CControl*)
{}
