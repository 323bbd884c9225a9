// The control dispatcher's page, application and panel tags: page requests, overlays, the routing
// and snapshot panels, confirmations and the manual.

#include "device/protocol/DeviceCommands.h"
#include "device/settings/KM_Paths.h"
#include "device/snapshots/SnapshotPaths.h"
#include "editor/Editor.h"
#include "editor/EditorSends.h"
#include "kit/CFrame.h"
#include "kit/ControlTag.h"
#include "panels/ConfirmName.h"
#include "panels/KMConfirmation.h"
#include "platform/os/KMOS.h"

#include <array>
#include <cstring>
#include <string>

using namespace editor_sends;

namespace {

constexpr int kFactoryResetCommand = 80;

struct InputCommand
{
    const char* tag;
    unsigned char cmd;
};
constexpr InputCommand kDeviceCommands[] = {
    {"GT", 90},
    {"GIC", 93},
    {"UGIC", 94},
    {"LOOP", 82},
};

}  // namespace

bool Editor::takePageControl(int32 tag, CControl* control)
{
    const float v = control->getValue();
    constexpr std::array<const char*, 5> pages{"edtr", "adv", "trns", "vprs", "devs"};
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (tag != makeTag(pages[page]))
            continue;
        if (v > 0.5f)
            qxuf.pageRequest = page == 4 ? QX_PageRouting : static_cast<int>(page);
        control->setValue(1);
        return true;
    }
    switch (tag) {
    case makeTag("mm"):
        qxuf.pageRequest = v > 0.5f ? QX_PageMonitor : QX_PageInputEditor;
        return true;
    case makeTag("com"):
        qxuf.pageRequest = QX_PageInputEditor;
        return true;
    case makeTag("OPT"):
        showPage(v > 0.5f ? QX_PageSettings : QX_PageInputEditor, -1);
        return true;
    case makeTag("aSel"):
        qxuf.follow = v > 0.5f;
        return true;
    case makeTag("man"):
        openManual();
        return true;
    case makeTag("led"):
        send(95, v);
        return true;
    default:
        return false;
    }
}

bool Editor::takePanelControl(int32 tag, CControl* control)
{
    // Routing settings of the whole device travel with index 0.
    for (const InputCommand& c : kDeviceCommands) {
        if (tag != makeTag(c.tag))
            continue;
        send(c.cmd, control->getValue(), 0);
        return true;
    }
    if (tag >= makeTag("ug") && tag <= makeTag("ul")) {
        send(83, control->getValue(), tag - makeTag("ug"));
        return true;
    }
    if (tag == makeTag("ok") || tag == makeTag("file")) {
        takeSnapshotName(tag == makeTag("ok"));
        return true;
    }
    if (tag == makeTag("cncl")) {
        qxuf.nameDialogRequest = QX_NameDialogClose;
        return true;
    }
    if (tag == makeTag("wipe")) {
        if (confirmed(control, "This will reset all the settings on your device. Continue?"))
            send(kFactoryResetCommand, 1.0f);
        return true;
    }
    return false;
}

bool Editor::confirmed(CControl* opener, const char* question)
{
    if (!confirmation) {
        CFrame* window = getFrame();
        if (!window)
            return false;
        confirmation = new KMConfirmation(getCompFrameSize(), this, 0, scale);
        confirmation->setOpener(opener);
        confirmation->setLabel(question);
        window->addView(confirmation);
        return false;
    }
    // A second press of the opener before the user answers is no answer.
    if (!confirmation->isAnswered())
        return false;
    const bool ok = confirmation->getAnswer() == KMConfirmation::kOK;
    pendingConfirmation = confirmation;
    confirmation = nullptr;
    return ok;
}

void Editor::takeSnapshotName(bool fromButton)
{
    if (!nameDialog)
        return;
    if (nameDialog->mode == ConfirmName::Rename) {
        handleRenameSnapshot();
        qxuf.nameDialogRequest = QX_NameDialogClose;
        return;
    }
    // The name becomes a file of the snapshot folder: nothing that leaves the folder or does not fit.
    const std::string& name = nameDialog->name;
    if (name.find('\0') != std::string::npos || !isAcceptableSnapshotName(name.c_str()) ||
        name.size() >= kPathCapacity) {
        nameDialog->showInvalidName();
        return;
    }
    std::memcpy(presetSaveFilename, name.c_str(), name.size() + 1);
    if (!fromButton)
        qxuf.nameDialogRequest = QX_NameDialogClose;
    captureSettings = true;
    sendToVORC(QX_CmdSendMemory, 0.0f, qxuf.curDevice, 0, false, 0);
}

void Editor::openManual()
{
    if (auto* button = dynamic_cast<CControl*>(noConnectManual)) {
        button->setValue(0);
        button->invalid();
    }
    char folder[kPathCapacity] = {};
    KM_Paths::Get()->i_getKelmoraPublicSettingsPath(folder, static_cast<int>(sizeof folder));
    const std::string path = std::string(folder) + "/QuexoManual.pdf";
    KMOS::openLocalPDF(path.c_str());
}
