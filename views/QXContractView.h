#pragma once
// The stand-in look and memory of a view whose behaviour is still to be built: it keeps every
// call the editor makes on it, in order, as a line of text ("setCurrent 2"), and draws a plain
// outline with its class name, so that the window can be assembled, shown and tested now. Each
// such view replaces this base by its own drawing and behaviour when it is built.

#include "widgets/KMControl.h"

#include <initializer_list>
#include <string>
#include <vector>

class QXContractView : public KMControl
{
public:
    QXContractView(const char* contractName, const CRect& size, IControlListener* owner, long controlTag,
                   float uiScale);

    const char* getContractName() const { return name; }
    // Every call so far, oldest first.
    const std::vector<std::string>& getCalls() const { return calls; }
    bool wasTold(const std::string& call) const;

    void drawView(CDrawContext* context, CRect rect) override;

protected:
    void record(const char* what, std::initializer_list<double> args = {});

private:
    const char* name;
    std::vector<std::string> calls;
};
