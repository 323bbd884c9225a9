// The editor's entry points whose behaviour comes with later stages: each does nothing yet.

#include "editor/Editor.h"

void Editor::setMode1(QX_PedalMode)
{}
void Editor::setMode2(QX_PedalMode)
{}
void Editor::setMode3(QX_PedalMode)
{}
void Editor::refreshToggleAndInvert()
{}
