#pragma once
// The animated MIDI-mode menu of a set (tags 'mod1'-'mod3').
// A stand-in until it is built: it keeps what the editor tells it and draws a labelled outline.

#include "views/QXContractView.h"

class KMAnimatedView : public QXContractView
{
public:
    KMAnimatedView(const CRect& size, IControlListener* owner, long controlTag, float uiScale)
        : QXContractView("KMAnimatedView", size, owner, controlTag, uiScale)
    {}
    void buildMenu(int pedalType, int set, bool flag)
    {
        record("buildMenu", {double(pedalType), double(set), double(flag)});
    }
    void fadeIn()
    {
        open = true;
        record("fadeIn");
    }
    void fadeOut()
    {
        open = false;
        record("fadeOut");
    }
    // Set by fading in, cleared by fading out.
    bool open = false;
    // The mode of the tile picked last.
    int selection = 0;
};
