/*
 * A control that logs every call made on it as a line of text and draws only an outline with its
 * name. record builds each line from a call name and its numbers. wasTold matches whole lines
 * exactly, so a query's numbers must be written in their %g form.
 */
#include "views/QXContractView.h"

#include "kit/CFontDesc.h"
#include "kit/ObjectRef.h"

#include <algorithm>
#include <cstdio>

QXContractView::QXContractView(const char* contractName, const CRect& size, IControlListener* owner,
                               long controlTag, float uiScale)
    : KMControl(size, owner, controlTag, uiScale), name(contractName)
{}

bool QXContractView::wasTold(const std::string& call) const
{
    // The match is on the whole line, so "setCurrent 2" does not match "setCurrent 2 1".
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

void QXContractView::record(const char* what, std::initializer_list<double> args)
{
    std::string line = what;
    for (double arg : args) {
        char number[32];
        // %g prints 2.0 as "2" and 0.5 as "0.5", which gives lines such as "setCurrent 2".
        std::snprintf(number, sizeof number, " %g", arg);
        line += number;
    }
    calls.push_back(std::move(line));
}

void QXContractView::drawView(CDrawContext* context, CRect rect)
{
    const CColor outline{255, 255, 255, 110};
    context->setFrameColor(outline);
    context->setLineWidth(getScaler());
    context->drawRect(getSmallerPx(rect, getScaler(), -1, kAnchorCentre), kDrawStroked);
    // The font is rebuilt on every draw at 8 × the scaler.
    auto font = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", 8 * getScaler()));
    context->setFont(font.get());
    context->setFontColor(outline);
    context->drawString(name, rect, kCenterText);
}
