#pragma once
// Text labels that belong to the window's frame. Dragging them will move the window; until the
// window drag is built they are plain labels.

#include "widgets/KMTextLabel.h"

// A label whose drag moves the window ("Currently running in plugin mode.").
class MovableTextLabel : public KMTextLabel
{
public:
    using KMTextLabel::KMTextLabel;
};

// The title of the no-connection screen; its hidden recovery trigger comes with the window chrome.
class TrickyMovableTextLabel : public MovableTextLabel
{
public:
    using MovableTextLabel::MovableTextLabel;
};
