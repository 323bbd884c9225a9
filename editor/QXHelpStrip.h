#pragma once
// The window's help bubble: a right-clicked widget hands itself over and the strip will offer its
// manual page, help video and learn button. Until the strip is built it only remembers the widget.

#include "widgets/KM_Help_View.h"

class SVGPathView;

class QXHelpStrip : public KM_Help_View
{
public:
    QXHelpStrip(const CRect& rect, float scale, SVGPathView* drawings)
        : KM_Help_View(rect, scale), artwork(drawings)
    {}

    void setSender(KMExt* newSender, CPoint where) override
    {
        sender = newSender == sender ? nullptr : newSender;
        clickPoint = where;
    }
    KMExt* getSender() const { return sender; }
    // The address the page number of a control is appended to.
    void setManualLink(const char* address) { manualLink = address; }
    const char* getManualLink() const { return manualLink; }

private:
    SVGPathView* artwork;
    KMExt* sender = nullptr;
    CPoint clickPoint;
    const char* manualLink = "";
};
