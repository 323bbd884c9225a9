/*
 * Draws the notice as a dark, nearly opaque rectangle. Below it sits a title band, then one band
 * per line, each band a tenth of the height, starting 5% down. The constructor picks the lines
 * once from the crash kind. Only the folder line is refitted, at each draw, against the current
 * width and font. Fonts are rebuilt from the height after attaching and after each resize. Presses
 * and releases go to closeIfInside, which only sets the shared flag; moves track overClose and
 * redraw when it changes.
 */
#include "panels/notices/CrashNotice.h"

#include "device/model/SharedState.h"
#include "kit/CDrawContext.h"
#include "kit/CFontDesc.h"

namespace {

constexpr double kBandTop = 0.05;
constexpr double kBandHeight = 0.10;
// The width a line may take: the notice less a margin on either side.
constexpr double kLineWidth = 0.9;
constexpr const char* kEllipsis = "\u2026";

ObjectRef<CFontDesc> arial(double size)
{
    return ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", size));
}

bool continues(const std::string& text, std::size_t at)
{
    // True for a UTF-8 continuation byte (bit pattern 10xxxxxx), and false past the end, so cut
    // points can be moved onto character starts.
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

std::size_t previousCharacter(const std::string& text, std::size_t at)
{
    // Steps back at least one byte, then over continuation bytes, landing on the start of the
    // previous character; `at` must be above 0 on entry.
    do
        --at;
    while (at > 0 && continues(text, at));
    return at;
}

std::size_t nextCharacter(const std::string& text, std::size_t at)
{
    // Steps past the whole current character; the result may equal text.size().
    do
        ++at;
    while (continues(text, at));
    return at;
}

std::vector<std::string> linesFor(KM_Paths::Crash crash, const char* logFolder)
{
    if (crash == KM_Paths::Crash::NoLog)
        return {CrashNotice::kNoLog, CrashNotice::kRequestWithoutLog};
    if (crash == KM_Paths::Crash::LogNotCopied)
        return {CrashNotice::kNotCopied, std::string(logFolder ? logFolder : "") + ".",
                CrashNotice::kRequest};
    return {CrashNotice::kCopied, CrashNotice::kRequest};
}

// The folder's line as it is drawn in `width` with the context's font.
std::string fitFolder(CDrawContext* context, const std::string& line, double width)
{
    if (context->getStringWidth(line.c_str()) <= width)
        return line;
    // The folder's own name stays whole; the path before it gives up characters from its middle.
    const std::size_t last = line.rfind('/');
    // `name` keeps its leading slash; with no slash the whole line is treated as path and only it
    // is shortened.
    const std::string name = last == std::string::npos ? std::string() : line.substr(last);
    const std::string path = line.substr(0, line.size() - name.size());
    // The cut starts at the middle byte, moved back to a character start so no multi-byte
    // character is split.
    std::size_t front = path.size() / 2;
    while (front > 0 && continues(path, front))
        --front;
    std::size_t back = front;
    for (;;) {
        const std::string shown = path.substr(0, front) + kEllipsis + path.substr(back) + name;
        // The loop ends once the text fits, or once the whole path is gone, leaving the ellipsis
        // and name even if they are still too wide.
        if (context->getStringWidth(shown.c_str()) <= width || (front == 0 && back == path.size()))
            return shown;
        // Trims front and back in turn so both kept ends stay about equal. For a 10-byte ASCII
        // path: front 5, back 5; 5 >= 10-5, so front becomes 4; 4 >= 5 fails, so back becomes 6; 4
        // >= 4, so front becomes 3.
        if (front > 0 && (front >= path.size() - back || back == path.size()))
            front = previousCharacter(path, front);
        else
            back = nextCharacter(path, back);
    }
}

}  // namespace

CrashNotice::CrashNotice(const CRect& size, IControlListener* owner, long controlTag, float scale,
                         KM_Paths::Crash crash, const char* logFolder)
    : KMControl(size, owner, controlTag, scale),
      lines(linesFor(crash, logFolder)),
      folderLine(crash == KM_Paths::Crash::LogNotCopied ? 1 : -1)
{}

CRect CrashNotice::closeRect() const
{
    return getSmallerRect(getViewSize(), 0.2, 0.1, kAnchorCentre);
}

void CrashNotice::afterAttached()
{
    // Font sizes follow the height: a 600-pixel notice gets 30- and 40-point Arial.
    smallFont = arial(getHeight() / 20);
    largeFont = arial(getHeight() / 15);
}

float CrashNotice::drawImage(CDrawContext* context)
{
    const CRect v = getViewSize();
    context->setFillColor(alpha(kBlackCColor, 0.85));
    context->drawRect(v, kDrawFilled);
    context->setFontColor(kWhiteCColor);

    const double bandH = v.getHeight() * kBandHeight;
    const auto band = [&](int n) {
        // Band 0 holds the title; band n+1 holds lines[n], so three lines fill down to 45% of the
        // height.
        const double top = v.top + v.getHeight() * kBandTop + n * bandH;
        return CRect(v.left, top, v.right, top + bandH);
    };
    if (largeFont)
        context->setFont(largeFont.get());
    context->drawString(kTitle, band(0), kCenterText);
    if (smallFont)
        context->setFont(smallFont.get());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string shown = static_cast<int>(n) == folderLine
                                      ? fitFolder(context, lines[n], v.getWidth() * kLineWidth)
                                      : lines[n];
        context->drawString(shown.c_str(), band(static_cast<int>(n) + 1), kCenterText);
    }

    const CRect button = closeRect();
    const CColor red = overClose ? cb(kRedCColor, kWhiteCColor, 0.3) : kRedCColor;
    makeFlushButton(context, button, effectiveScale, effectiveScale, red, false);
    if (smallFont)
        context->setFont(smallFont.get());
    context->setFontColor(kWhiteCColor);
    context->drawString("Close", button, kCenterText);
    return 0;
}

void CrashNotice::closeIfInside(const CPoint& where) const
{
    if (closeRect().pointInside(where))
        qxuf.removeCrashNotice = true;
}

CMouseEventResult CrashNotice::onMouseDown(CPoint& where, const CButtonState&)
{
    // Both the press and the release test the button, and every press is reported handled.
    closeIfInside(where);
    return kMouseEventHandled;
}

CMouseEventResult CrashNotice::onMouseUp(CPoint& where, const CButtonState&)
{
    closeIfInside(where);
    return kMouseEventHandled;
}

CMouseEventResult CrashNotice::onMouseMoved(CPoint& where, const CButtonState&)
{
    const bool over = closeRect().pointInside(where);
    if (over != overClose) {
        overClose = over;
        invalid();
    }
    return kMouseEventHandled;
}
