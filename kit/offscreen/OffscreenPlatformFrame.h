#pragma once
// A window back end without a window: for tests and for rendering frames into images.
//
// It accepts every request and remembers it: whether it is open and in what parent, the window
// size, the rectangles the frame asked to redraw (window pixels, in the order asked), the
// clipboard text, which stays inside this object, and the window moves and maximise requests, in
// the order asked. A test may make it refuse resizes, as a host can.

#include "kit/IPlatformFrame.h"

#include <vector>

class OffscreenPlatformFrame : public IPlatformFrame
{
public:
    bool open(CFrame& frame, void* parent) override;
    void close() override;
    void* getNativeHandle() const override { return nullptr; }
    void invalidRect(const CRect& windowRect) override { invalidRects_.push_back(windowRect); }
    bool setSize(CCoord width, CCoord height) override;
    bool setClipboardText(const std::string& text) override;
    std::string getClipboardText() override { return clipboard_; }
    void moveWindow(int phase) override { windowRequests_.push_back(phase); }
    void maximize() override { windowRequests_.push_back(kMaximizeRequest); }

    CFrame* getFrame() const { return frame_; }
    void* getParent() const { return parent_; }
    CPoint getSize() const { return size_; }
    const std::vector<CRect>& getInvalidRects() const { return invalidRects_; }
    void clearInvalidRects() { invalidRects_.clear(); }
    // moveWindow phases as given, and kMaximizeRequest for each maximize().
    static constexpr int kMaximizeRequest = -1;
    const std::vector<int>& getWindowRequests() const { return windowRequests_; }
    void clearWindowRequests() { windowRequests_.clear(); }
    // While refused, setSize() answers false and keeps the size.
    void setRefuseResize(bool refuse) { refuseResize_ = refuse; }

private:
    CFrame* frame_ = nullptr;
    void* parent_ = nullptr;
    CPoint size_;
    std::vector<CRect> invalidRects_;
    std::string clipboard_;
    std::vector<int> windowRequests_;
    bool refuseResize_ = false;
};
