#pragma once
// The notice shown at start-up after a firmware update was interrupted: where the log is (copied
// to the desktop, or the folder it was kept in when the copy failed, on a line of its own), and
// the user is asked to send it to support; when no log was kept, it says so and asks for no file.
// A folder too wide for the notice loses the middle of its path, so that its start and its own
// name can still be read. "Close" (a red flush button that lightens under the pointer) asks the
// editor to remove the notice through qxuf.removeCrashNotice; the notice takes every other press
// too, so nothing under it reacts.

#include "device/settings/KM_Paths.h"
#include "kit/ObjectRef.h"
#include "widgets/KMControl.h"

#include <string>
#include <vector>

class CFontDesc;

class CrashNotice : public KMControl
{
public:
    static constexpr const char* kTitle = "Crash during firmware update detected";
    static constexpr const char* kCopied = "QXC_log.txt has been copied to the desktop.";
    static constexpr const char* kNotCopied = "QXC_log.txt could not be copied to the desktop; it is in";
    static constexpr const char* kRequest =
        "Please help us fix this: e-mail that file to support@quexo.example.";
    static constexpr const char* kNoLog = "No log of the update was kept.";
    static constexpr const char* kRequestWithoutLog =
        "Please help us fix this: tell support@quexo.example what happened.";

    // `crash` as the crash check found it; `logFolder`: the folder of the log when it could not
    // be copied.
    CrashNotice(const CRect& size, IControlListener* listener, long tag, float scale, KM_Paths::Crash crash,
                const char* logFolder);

    // The lines under the title, each whole: a folder too wide is shortened only where it is drawn.
    const std::vector<std::string>& getLines() const { return lines; }

    // The Close button, in the parent's coordinates.
    CRect closeRect() const;
    bool isOverClose() const { return overClose; }

    void afterAttached() override;
    void afterResize() override { afterAttached(); }
    float drawImage(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseUp(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;

private:
    void closeIfInside(const CPoint& where) const;

    std::vector<std::string> lines;
    // The index in `lines` of the folder's line; -1 without one.
    int folderLine = -1;
    ObjectRef<CFontDesc> smallFont;
    ObjectRef<CFontDesc> largeFont;
    bool overClose = false;
};
