/*
 * A push button drawn as a bug: a filled oval body and six stroked legs, three on each side,
 * mirrored about the centre. A click opens a web page whose query carries the editor's version,
 * whether it runs as a plug-in or standalone, and the firmware version, then reports to the
 * listener.
 */
#include "panels/settings/KMBugReportButton.h"

#include "device/firmware/FirmwareVersions.h"
#include "device/model/HostLinks.h"
#include "kit/CDrawContext.h"
#include "kit/CGraphicsPath.h"
#include "kit/ObjectRef.h"
#include "platform/os/KMOS.h"
#include "widgets/KMDrawTools.h"

#include <cstdio>

namespace {

// One leg: from its outer point through its knee to the body's centre, as fractions of the legs' box.
struct Leg
{
    CPoint outer, knee;
};
// The two sides mirror each other about x = 0.5: 0.15 and 0.85, 0.2 and 0.8, and knees at 0.25 and
// 0.75.
constexpr Leg kLegs[] = {
    {{0.15, 0.9}, {0.25, 0.7}}, {{0.15, 0.6}, {0.25, 0.5}}, {{0.2, 0.15}, {0.25, 0.3}},
    {{0.85, 0.9}, {0.75, 0.7}}, {{0.85, 0.6}, {0.75, 0.5}}, {{0.8, 0.15}, {0.75, 0.3}},
};

// For example, a 100 by 100 box at (10, 10) maps (0.25, 0.7) to (35, 80).
CPoint at(const CRect& r, const CPoint& f)
{
    return CPoint(r.left + f.x * r.getWidth(), r.top + f.y * r.getHeight());
}

}  // namespace

KMBugReportButton::KMBugReportButton(const CRect& rect, IControlListener* owner, long controlTag, float scale,
                                     KMTipMan* tips)
    : KMButton(rect, owner, controlTag, nullptr, "Report a Bug", scale, tips, "---", "---")
{
    setPushButton(true);
}

std::string KMBugReportButton::address()
{
    // Starts empty, so the query still forms if nothing is written. snprintf truncates the query
    // to the buffer.
    char firmware[256] = "";
    getFirmVerString(firmware, true, sizeof firmware);
    char query[1024];
    std::snprintf(query, sizeof query, "%s?product=QXC&os=Linux&version=%d.%d.%d.%d&type=%s&firmVer=%s",
                  kPage, kSoftwareVersion[0], kSoftwareVersion[1], kSoftwareVersion[2], kSoftwareVersion[3],
                  pluginBuild ? "plugin" : "standalone", firmware);
    return query;
}

CMouseEventResult KMBugReportButton::onMouseDown(CPoint&, const CButtonState& buttons)
{
    // Stored before valueChanged runs, so the buttons of this click are on hand while the listener
    // handles it.
    lastButtons = buttons.getButtonState();
    KMOS::loadWebpage(address().c_str());
    valueChanged();
    return kMouseEventHandled;
}

float KMBugReportButton::drawImage(CDrawContext* context)
{
    const CRect r = getViewSize();
    const CColor white = KMDrawTools::alpha(CColor(255, 255, 255, 255), 0.9);
    const CRect square = KMDrawTools::getSmallerRect(r, 0.3, 0.3, kAnchorCentre);
    context->setFillColor(white);
    context->setFrameColor(white);
    // The body is shaped to 0.5 inside the central 30% square.
    context->drawEllipse(KMDrawTools::getShapedRect(square, 0.5, kAnchorCentre), kDrawFilled);

    auto legs = ObjectRef<CGraphicsPath>::adopt(context->createGraphicsPath());
    // createGraphicsPath can return null; then only the body is drawn.
    if (!legs)
        return 0;
    // Every leg ends at the centre of a 90% box, so all six meet under the body.
    const CRect box = KMDrawTools::getSmallerRect(r, 0.9, 0.9, kAnchorCentre);
    const CPoint centre = at(box, {0.5, 0.5});
    for (const Leg& leg : kLegs) {
        legs->beginSubpath(at(box, leg.outer));
        legs->addLine(at(box, leg.knee));
        legs->addLine(centre);
    }
    context->setLineWidth(effectiveScale);
    context->drawGraphicsPath(legs.get(), CDrawContext::kPathStroked);
    return 0;
}
