#pragma once
// The settings panel's bug-report button: a press opens the maker's bug-report page in the web
// browser, the query naming the product, this system, the editor's version, whether it runs
// standalone or as a plug-in, and the current device's firmware, then tells the listener ('bug').
// It draws a bug over the button's face.

#include "widgets/KMButton.h"

#include <string>

class KMBugReportButton : public KMButton
{
public:
    static constexpr const char* kPage = "https://quexo.example/bugReport.php";

    KMBugReportButton(const CRect& rect, IControlListener* owner, long controlTag, float scale,
                      KMTipMan* tips);
    CView* newCopy() const override { return new KMBugReportButton(*this); }

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    float drawImage(CDrawContext* context) override;

    // The page's address with the query, as opened.
    static std::string address();
};
