// The layout of every screen of `make screens`, at both zooms: no control that takes clicks lies
// at its centre under where another one takes them, and no caption or value is cut or runs out of
// its box.

#include "editor/Editor.h"
#include "editor/InputActivator.h"
#include "kit/CControl.h"
#include "kit/CFrame.h"
#include "kit/CViewContainer.h"
#include "kit/TextProbe.h"
#include "panels/firmware/FirmwareUpdater.h"
#include "panels/monitor/KM_Filter_Options.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "panels/notices/CrashNotice.h"
#include "panels/notices/TestResultView.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/settings/AboutBox.h"
#include "panels/settings/QX_Options.h"
#include "panels/settings/SettingsPanel.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/sysex/QX_SysEx_Editor.h"
#include "panels/transformer/QXC_Transformer.h"
#include "tests/screens/ScreenCatalogue.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/TextRecorder.h"
#include "views/KeyboardView.h"
#include "widgets/KMExt.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

namespace qxtest {

void PrintTo(const Screen& screen, std::ostream* out)
{
    *out << screen.model << "-" << screen.name;
}

namespace {

// Half a unit: what antialiasing and rounding of positions leave.
constexpr CCoord kSlack = 0.5;
// Two levels of a channel: an antialiased edge drawn the same fraction into another pixel.
constexpr int kRounding = 2;

struct PlacedControl
{
    CView* view;
    CRect rect;                          // in the frame's coordinates
    CRect takesClicks;                   // the part of it the frame hands clicks in, likewise
    std::size_t end;                     // one past the last control inside it, in walking order
    std::vector<const CView*> overlays;  // the overlays it lies in, outermost first
};

// The intended cases: each of these, and every dialog, lies over the window below it and hides
// what it covers.
std::set<const CView*> overlaysOf(Editor& e)
{
    return {e.routingPage,  e.transformerPage, e.presetPage,  e.monitorPage,   e.optionsPage,
            e.firmwarePage, e.settingsPanel,   e.aboutBox,    e.testResults,   e.noConnectTitle,
            e.sysExEditor,  e.keyboardView,    e.crashNotice, e.inputActivator};
}

// Whether `over` lies in an overlay that `under` is not in.
bool inOverlayAbove(const PlacedControl& over, const PlacedControl& under)
{
    if (over.overlays.size() > under.overlays.size())
        return true;
    return !std::equal(over.overlays.begin(), over.overlays.end(), under.overlays.begin());
}

bool shown(const CView* view)
{
    const auto* widget = dynamic_cast<const KMExt*>(view);
    return view->isVisible() && view->getMouseEnabled() && (!widget || widget->getCanSee());
}

// `rect` in the coordinates of the view's parent, as the view's size and mouseable area are.
CRect inFrame(const CView* view, CRect rect)
{
    if (const CView* parent = view->getParentView()) {
        CPoint topLeft = rect.getTopLeft();
        CPoint bottomRight = rect.getBottomRight();
        parent->localToFrame(topLeft);
        parent->localToFrame(bottomRight);
        rect = CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);
    }
    return rect;
}

CRect inFrame(const CView* view)
{
    return inFrame(view, view->getViewSize());
}

// The shown controls in drawing order: a later one lies over an earlier one.
bool isOverlay(const CView* view, const std::set<const CView*>& overlays)
{
    return overlays.contains(view) || dynamic_cast<const KMConfirmation*>(view) ||
           dynamic_cast<const ConfirmName*>(view) || dynamic_cast<const KM_Filter_Options*>(view);
}

void collectOverlays(CView* view, const std::set<const CView*>& overlays, std::vector<CView*>& found)
{
    if (!view->isVisible())
        return;
    if (isOverlay(view, overlays))
        found.push_back(view);
    if (auto* container = dynamic_cast<CViewContainer*>(view))
        for (uint32 i = 0; i < container->getNbViews(); ++i)
            collectOverlays(container->getView(i), overlays, found);
}

void collectControls(CView* view, const std::set<const CView*>& overlays, std::vector<const CView*>& within,
                     std::vector<PlacedControl>& found)
{
    if (!shown(view))
        return;
    const bool overlay = isOverlay(view, overlays);
    if (overlay)
        within.push_back(view);
    const std::size_t index = found.size();
    if (dynamic_cast<CControl*>(view))
        found.push_back({view, inFrame(view), inFrame(view, view->getMouseableArea()), 0, within});
    if (auto* container = dynamic_cast<CViewContainer*>(view))
        for (uint32 i = 0; i < container->getNbViews(); ++i)
            collectControls(container->getView(i), overlays, within, found);
    if (index < found.size() && found[index].view == view)
        found[index].end = found.size();
    if (overlay)
        within.pop_back();
}

std::string describe(const CView* view, const CRect& rect)
{
    std::ostringstream out;
    out << typeid(*view).name();
    if (const auto* control = dynamic_cast<const CControl*>(view)) {
        const auto tag = static_cast<uint32_t>(control->getTag());
        out << " '";
        for (int shift = 24; shift >= 0; shift -= 8)
            if (const char c = static_cast<char>(tag >> shift & 0xFF); c >= ' ' && c < 127)
                out << c;
        out << "' (" << control->getTag() << ")";
    }
    out << " at " << rect.left << "," << rect.top << " " << rect.getWidth() << "x" << rect.getHeight();
    return out.str();
}

std::vector<std::string> coveredControls(Editor& editor)
{
    std::vector<PlacedControl> controls;
    std::vector<const CView*> within;
    collectControls(editor.getFrame(), overlaysOf(editor), within, controls);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const CPoint centre = controls[i].rect.getCenter();
        for (std::size_t j = controls[i].end; j < controls.size(); ++j) {
            if (!controls[j].takesClicks.pointInside(centre) || inOverlayAbove(controls[j], controls[i]))
                continue;
            faults.push_back(describe(controls[i].view, controls[i].rect) + " under " +
                             describe(controls[j].view, controls[j].rect));
            break;
        }
    }
    return faults;
}

std::string describe(const DrawnText& text)
{
    std::ostringstream out;
    out << '"' << text.text << "\" (" << text.font << " " << text.fontSize << ") at " << text.ink.left << ","
        << text.ink.top << " " << text.ink.getWidth() << "x" << text.ink.getHeight();
    if (text.box)
        out << " in a box of " << text.box->getWidth() << "x" << text.box->getHeight();
    out << " clipped to " << text.clip.left << "," << text.clip.top << " " << text.clip.getWidth() << "x"
        << text.clip.getHeight();
    return out.str();
}

bool inside(const CRect& inner, const CRect& outer)
{
    return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
           inner.top >= outer.top - kSlack && inner.bottom <= outer.bottom + kSlack;
}

// Texts drawn on the window whose glyphs lie on each other (the same text twice at one place is a
// redraw, not a fault).
void textsOnTexts(const std::vector<DrawnText>& texts, const CDrawContext* window,
                  std::vector<std::string>& faults)
{
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const DrawnText& a = texts[i];
        if (a.context != window)
            continue;
        CRect seen = a.ink;
        seen.bound(a.clip);
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const DrawnText& b = texts[j];
            CRect other = b.ink;
            other.bound(b.clip);
            if (b.context != window || (a.text == b.text && a.ink == b.ink) || seen.isEmpty() ||
                other.isEmpty())
                continue;
            CRect shared = seen;
            shared.bound(other);
            if (shared.getWidth() > kSlack && shared.getHeight() > kSlack)
                faults.push_back("on each other: " + describe(a) + " and " + describe(b));
        }
    }
}

// Texts that a later opaque fill on the same surface hides in part, such as a neighbour's background.
std::vector<std::string> paintedOver(const TextRecorder& recorder,
                                     const std::function<bool(const DrawnText&)>& ignored)
{
    std::vector<std::string> faults;
    for (const TextRecorder::Cover& cover : recorder.covers) {
        for (std::size_t i = 0; i < cover.textsBefore; ++i) {
            const DrawnText& text = recorder.texts[i];
            if (text.context != cover.context || ignored(text))
                continue;
            CRect shared = text.ink;
            shared.bound(text.clip);
            shared.bound(cover.area);
            if (shared.getWidth() > kSlack && shared.getHeight() > kSlack)
                faults.push_back("painted over: " + describe(text) + " by a fill at " +
                                 std::to_string(cover.area.left) + "," + std::to_string(cover.area.top) +
                                 " " + std::to_string(cover.area.getWidth()) + "x" +
                                 std::to_string(cover.area.getHeight()));
        }
    }
    return faults;
}

std::vector<std::string> cutTexts(const std::vector<DrawnText>& texts, const CDrawContext* window)
{
    std::vector<std::string> faults;
    textsOnTexts(texts, window, faults);
    for (const DrawnText& text : texts) {
        if (!text.ink.rectOverlap(text.clip))
            continue;
        if (!inside(text.ink, text.clip))
            faults.push_back("cut: " + describe(text));
        else if (text.box && (text.logical.getWidth() > text.box->getWidth() + kSlack ||
                              text.ink.getHeight() > text.box->getHeight() + kSlack))
            faults.push_back("out of its box: " + describe(text));
    }
    return faults;
}

// Texts whose ink runs across the edge of a control that takes clicks in the same layer: a caption
// running into the control beside it. Ink wholly inside a control is the control's own.
std::vector<std::string> textsIntoControls(const std::vector<DrawnText>& texts, const CDrawContext* window,
                                           Editor& editor)
{
    const std::set<const CView*> overlays = overlaysOf(editor);
    std::vector<PlacedControl> controls;
    std::vector<const CView*> within;
    collectControls(editor.getFrame(), overlays, within, controls);
    std::vector<CView*> layers;
    collectOverlays(editor.getFrame(), overlays, layers);
    std::vector<std::string> faults;
    for (const DrawnText& text : texts) {
        CRect ink = text.ink;
        ink.bound(text.clip);
        if (text.context != window || ink.isEmpty())
            continue;
        const CView* layer = nullptr;
        for (const CView* overlay : layers)
            if (inside(ink, inFrame(overlay)))
                layer = overlay;
        for (const PlacedControl& control : controls) {
            CRect shared = ink;
            shared.bound(control.rect);
            const CView* its = control.overlays.empty() ? nullptr : control.overlays.back();
            if (its == layer && !inside(ink, control.rect) && shared.getWidth() > kSlack &&
                shared.getHeight() > kSlack)
                faults.push_back("runs into " + describe(control.view, control.rect) + ": " + describe(text));
        }
    }
    return faults;
}

// Drops every drawn view's cached look, so the next redraw draws all of it again.
void dropCaches(CView* view)
{
    if (auto* widget = dynamic_cast<KMExt*>(view))
        widget->clearCache();
    if (auto* container = dynamic_cast<CViewContainer*>(view))
        for (uint32 i = 0; i < container->getNbViews(); ++i)
            dropCaches(container->getView(i));
}

// The texts below the shown overlays that those hide: drawn with one overlay out of view, inside it.
std::vector<DrawnText> textsUnderOverlays(ScreenSession& session)
{
    std::vector<CView*> overlays;
    collectOverlays(session.editor().getFrame(), overlaysOf(session.editor()), overlays);
    std::vector<DrawnText> hidden;
    for (CView* overlay : overlays) {
        overlay->setVisible(false);
        // Cached views draw no text; every text under the overlay must be seen.
        dropCaches(session.editor().getFrame());
        TextRecorder recorder;
        session.redrawAll();
        overlay->setVisible(true);
        for (const DrawnText& text : recorder.texts)
            if (text.context == session.backBufferContext() && inFrame(overlay).rectOverlap(text.ink))
                hidden.push_back(text);
    }
    return hidden;
}

// Every covered control and every text cut, painted over or run into a control, as a failure.
void expectNoLayoutFault(ScreenSession& session)
{
    CFrame* frame = session.editor().getFrame();
    for (const std::string& fault : coveredControls(session.editor()))
        ADD_FAILURE() << fault;
    const std::vector<DrawnText> hidden = textsUnderOverlays(session);
    dropCaches(frame);
    TextRecorder recorder;
    session.redrawAll();
    const auto isHidden = [&](const DrawnText& text) {
        return std::any_of(hidden.begin(), hidden.end(),
                           [&](const DrawnText& h) { return h.text == text.text && h.ink == text.ink; });
    };
    for (const std::string& fault : paintedOver(recorder, isHidden))
        ADD_FAILURE() << fault;
    std::erase_if(recorder.texts, isHidden);
    for (const std::string& fault : cutTexts(recorder.texts, session.backBufferContext()))
        ADD_FAILURE() << fault;
    for (const std::string& fault :
         textsIntoControls(recorder.texts, session.backBufferContext(), session.editor()))
        ADD_FAILURE() << fault;
}

// The screen staged in a session at `size` and settled.
void stage(const Screen& screen, ScreenSession& session)
{
    if (screen.stage)
        screen.stage(session);
    session.ticks(ScreenSession::kSettleTicks);
    if (screen.finish)
        screen.finish(session);
}

class Layout : public testing::TestWithParam<Screen>
{};

TEST_P(Layout, NoControlIsCoveredAndNoTextIsCut)
{
    const ScratchHome home;
    const Screen& screen = GetParam();
    for (int zoom : {1, 2}) {
        SCOPED_TRACE(screen.fileName(zoom));
        if (screen.before)
            screen.before();
        ScreenSession session(screen.devices, zoom, CPoint(ScreenSession::kWidth, ScreenSession::kHeight),
                              nullptr, screen.plugin);
        stage(screen, session);
        expectNoLayoutFault(session);
    }
}

// A window the window manager gives another shape (a tiling one ignores the aspect hint) draws as
// the widest 5:3 window of its height, or a 5:3 window of its width, centred in the rest: the page
// and its text as in that window, nothing cut.
struct OtherShape
{
    CPoint window;
    CPoint fiveByThree;
    // Below the smallest window (500 x 300) the three-button footswitch's CHANNEL runs out of its
    // box in the 5:3 window too: the layout is checked from the smallest window up.
    bool checked;
};

const OtherShape kOtherShapes[] = {{CPoint(1000, 400), CPoint(668, 400), true},
                                   {CPoint(400, 600), CPoint(400, 240), false}};

// The page drawn in a window of `size` resized from the smallest, in the whole pixels it covers;
// with `checked` its layout checked.
std::vector<CColor> rebuiltAt(const Screen& screen, CPoint size, bool checked)
{
    ScreenSession session(screen.devices, 1, CPoint(ScreenSession::kWidth, ScreenSession::kHeight));
    EXPECT_TRUE(session.connected());
    EXPECT_TRUE(session.editor().getFrame()->setSize(size.x, size.y));
    session.tick();
    EXPECT_EQ(session.editor().rect.right, size.x) << "the window was not built at its new size";
    stage(screen, session);
    if (checked)
        expectNoLayoutFault(session);
    session.redrawAll();
    const CRect page = session.editor().getEditorSize();
    return pixelsIn(session.image(), CRect(std::round(page.left), std::round(page.top),
                                           std::round(page.right), std::round(page.bottom)));
}

class OtherShapes : public testing::TestWithParam<Screen>
{};

TEST_P(OtherShapes, AWindowOfAnotherShapeDrawsAsTheLargestFiveByThreeWindowInsideIt)
{
    const ScratchHome home;
    const Screen& screen = GetParam();
    for (const OtherShape& shape : kOtherShapes) {
        SCOPED_TRACE(std::to_string(static_cast<int>(shape.window.x)) + " x " +
                     std::to_string(static_cast<int>(shape.window.y)));
        const std::vector<CColor> other = rebuiltAt(screen, shape.window, shape.checked);
        EXPECT_LE(largestDifference(other, rebuiltAt(screen, shape.fiveByThree, false)), kRounding);
    }
}

// The input page of every model and controller kind: the captions, values and arrows that run out of
// a page drawn too large.
std::vector<Screen> inputPages()
{
    std::vector<Screen> pages;
    for (const Screen& screen : allScreens())
        if (screen.name.starts_with("input") && !screen.plugin)
            pages.push_back(screen);
    return pages;
}

INSTANTIATE_TEST_SUITE_P(InputPages, OtherShapes, testing::ValuesIn(inputPages()),
                         [](const testing::TestParamInfo<Screen>& shown) {
                             return shown.param.identifier();
                         });

INSTANTIATE_TEST_SUITE_P(EveryScreen, Layout, testing::ValuesIn(allScreens()),
                         [](const testing::TestParamInfo<Screen>& shown) {
                             return shown.param.identifier();
                         });

}  // namespace
}  // namespace qxtest
