#pragma once
// The tooltip part of a widget: its texts, and its mouse events turned into bubble requests to
// the shared KMTipMan.
//
// An on/off tip shows the title over `onText` (value above 0.5, "On" when empty) or `offText`
// ("Off" when empty) once per visit of the pointer, and a 2000 ms timer hides it again. In value
// mode (range controls, sliders, knobs) the bubble reads the value instead, "%.2f" and the unit
// ("Off" for 0 with `allowOff`), and a press pins it at full level until the release. A widget
// that is not available shows a one-line "Not Available" bubble that no widget owns. An empty
// title switches the widget's tooltips off; an `onText` of "---" makes a press show nothing.
//
// The widget calls the process* functions from its kit mouse handlers with its current value
// and forwards every notify() to notify_tips(). Nothing happens without a manager.

#include "kit/CVSTGUITimer.h"
#include "kit/CView.h"
#include "kit/ObjectRef.h"

class KMTipMan;

class KMTipExt
{
public:
    // Texts may be null (empty); each keeps at most 254 characters.
    KMTipExt(CView* view, KMTipMan* manager, const char* title, const char* onText = nullptr,
             const char* offText = nullptr, const char* unitName = nullptr);
    // The texts and settings of `other` for the widget `copyView`, with a timer of its own.
    KMTipExt(const KMTipExt& other, CView* copyView);
    KMTipExt(const KMTipExt&) = delete;
    KMTipExt& operator=(const KMTipExt&) = delete;
    virtual ~KMTipExt();

    virtual void processMouseUp(float value);
    virtual void processMouseDown(float value);
    // `which` picks the read-out's heading in value mode: 1 onText, 2 offText, else the title.
    virtual void processMouseMoved(float value, int which, bool available);
    // The widget's centre in frame coordinates, moved to its top edge (bottom edge with `below`).
    virtual CPoint getViewCenter();

    void processMouseEntered(float value, CPoint& where);
    void processMouseExited(float value, CPoint& where);
    // The on/off tip, once per visit.
    void displayTip(float value);
    // Hides this widget's bubble unless it was hidden since it was last shown.
    void setHide();
    // Every notification of the widget; handles the hide timer's. Returns 1.
    CMessageResult notify_tips(CBaseObject* sender, IdStringPtr message);

    void setTipTitle(const char* text);
    // What the bubble says while the widget is not available ("Not Available" unless told).
    void setNotAvailableTitle(const char* text);
    const char* getNotAvailableTitle() const { return notAvailableTitle; }
    // The texts under the title for on and off; null empties one.
    void setTipTexts(const char* on, const char* off);
    const char* getTipTitle() const { return title; }
    KMTipMan* getTipManager() const { return tipManager; }

    bool valueMode = false;
    bool below = false;
    bool allowOff = false;
    // While non-zero, moves show nothing.
    int32 moveSuppress = 0;
    bool hiddenOnce = false;
    bool shownOnce = false;

protected:
    static constexpr uint32 kHidePeriodMs = 2000;
    static constexpr char kNothingOnPress[] = "---";

    bool hasTitle() const { return title[0] != 0; }
    bool isInsideView(const CPoint& where) const;
    void startHideTimer();
    void restartHideTimer();
    void releasePinnedManager();

    ObjectRef<CVSTGUITimer> hideTimer;
    CView* view;
    char title[255] = {};
    char onText[255] = {};
    char offText[255] = {};
    char unitName[255] = {};
    char notAvailableTitle[255] = "Not Available";
    KMTipMan* tipManager;
};
