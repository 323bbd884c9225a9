// The editor's entry points whose behaviour comes with later stages: each does nothing yet.

#include "device/model/SharedState.h"
#include "editor/Editor.h"

void Editor::showTranspose(bool)
{}
void Editor::setMode1(QX_PedalMode)
{}
void Editor::setMode2(QX_PedalMode)
{}
void Editor::setMode3(QX_PedalMode)
{}
void Editor::setCal(bool)
{}
void Editor::setPedalType(int, int)
{}
void Editor::removeKeyboard()
{}
void Editor::buildMenu(int, int, bool)
{}
void Editor::refreshPolarity()
{}
void Editor::closeSelectors()
{}
void Editor::setMom1(bool)
{}
void Editor::setMom2(bool)
{}
void Editor::setMom3(bool)
{}
void Editor::showPedalSelector(bool)
{}
void Editor::handleRenameSnapshot()
{}
void Editor::handleKeyboard(int)
{}
