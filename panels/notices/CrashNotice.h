#pragma once
// The notice shown at start-up after a firmware update was interrupted: the log has been copied
// to the desktop, and the user is asked to send it to support. "Close" (a red flush button that
// lightens under the pointer) asks the editor to remove the notice through
// qxuf.removeCrashNotice; the notice takes every other press too, so nothing under it reacts.

#include "kit/ObjectRef.h"
#include "widgets/KMControl.h"

class CFontDesc;

class CrashNotice : public KMControl
{
public:
    static constexpr const char* kTitle = "Crash during firmware update detected";
    static constexpr const char* kCopied = "QXC_log.txt has been copied to the desktop.";
    static constexpr const char* kRequest =
        "Please help us fix this: e-mail that file to support@quexo.example.";

    CrashNotice(const CRect& size, IControlListener* listener, long tag, float scale);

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

    ObjectRef<CFontDesc> smallFont;
    ObjectRef<CFontDesc> largeFont;
    bool overClose = false;
};
