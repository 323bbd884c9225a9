#pragma once
// The notice shown at start-up after a firmware update was interrupted: where the log is (copied
// to the desktop, or where it was kept when the copy failed), and the user is asked to send it to
// support. "Close" (a red flush button that
// lightens under the pointer) asks the editor to remove the notice through
// qxuf.removeCrashNotice; the notice takes every other press too, so nothing under it reacts.

#include "kit/ObjectRef.h"
#include "widgets/KMControl.h"

#include <string>

class CFontDesc;

class CrashNotice : public KMControl
{
public:
    static constexpr const char* kTitle = "Crash during firmware update detected";
    static constexpr const char* kCopied = "QXC_log.txt has been copied to the desktop.";
    static constexpr const char* kNotCopied = "QXC_log.txt could not be copied to the desktop; it is in ";
    static constexpr const char* kRequest =
        "Please help us fix this: e-mail that file to support@quexo.example.";

    // `logFolder`: the folder of the log when it could not be copied; empty when it was.
    CrashNotice(const CRect& size, IControlListener* listener, long tag, float scale, const char* logFolder);

    // The line that says where the log is.
    const std::string& getLogLine() const { return logLine; }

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

    std::string logLine;
    ObjectRef<CFontDesc> smallFont;
    ObjectRef<CFontDesc> largeFont;
    bool overClose = false;
};
