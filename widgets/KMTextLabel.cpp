/*
 * KMTextLabel buffers text and hands it to the kit label at draw time. It sets up its KMMeterTimer
 * through the period and step fields, and KMNotification overrides them. setFontColor stores the
 * colour before dimming, and applyFontColor() dims it for the kit label at each draw.
 * KMNotification's draw starts a requested fade, then draws panel and text only while the level is
 * above kVisibleLevel.
 */
#include "widgets/KMTextLabel.h"

#include "platform/os/KMS.h"

#include <cstdio>

namespace {

constexpr int32 kLabelFirstPeriodMs = 20;
constexpr int32 kLabelNextPeriodMs = 120;
constexpr double kLabelFadeOutStep = 0.2;
constexpr int32 kNotificationFirstPeriodMs = 2000;
constexpr int32 kNotificationNextPeriodMs = 20;
constexpr double kNotificationFadeOutStep = 0.05;

}  // namespace

KMTextLabel::KMTextLabel(const CRect& rect, const char* text, float size, float scale, bool background,
                         CColor color)
    : CTextLabel(rect, text, nullptr, 0),
      KMExt(this, rect, scale),
      fontSize(size),
      drawBackground(background),
      fontColor(color)
{
    // The meter timer reports to this view; the copy constructor points it at the copy.
    owner = this;
    firstPeriod = kLabelFirstPeriodMs;
    nextPeriod = kLabelNextPeriodMs;
    fadeOutStep = kLabelFadeOutStep;
    mode = 0;
    setFontColor(color);
}

KMTextLabel::KMTextLabel(const KMTextLabel& other)
    : CTextLabel(other),
      KMMeterTimer(other),
      KMExt(other, this),
      fontSize(other.fontSize),
      drawBackground(other.drawBackground),
      fontColor(other.fontColor),
      textPending(other.textPending)
{
    owner = this;
    // The buffer is copied as a string, so the copy keeps any text not yet applied.
    std::snprintf(pendingText, sizeof pendingText, "%s", other.pendingText);
}

KMTextLabel::~KMTextLabel() = default;

void KMTextLabel::setText(const char* text, bool redraw)
{
    if (!text)
        return;
    // Cleared before appending, so safeCat bounds the new text exactly as addText does.
    pendingText[0] = 0;
    KMS::safeCat(pendingText, text, kPendingLimit);
    textPending = true;
    if (redraw)
        setDirty(true);
}

void KMTextLabel::addText(const char* text)
{
    if (!text)
        return;
    KMS::safeCat(pendingText, text, kPendingLimit);
    textPending = true;
}

void KMTextLabel::addText(int n)
{
    // 16 bytes hold any 32-bit int with its sign and terminator.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%d", n);
    addText(digits);
}

void KMTextLabel::setDrawBackground(bool draw)
{
    if (draw == drawBackground)
        return;
    drawBackground = draw;
    setDirty(true);
}

void KMTextLabel::setFontColor(const CColor& color)
{
    if (color != fontColor) {
        fontColor = color;
        setDirty(true);
    }
    // Always passed on. applyFontColor() later overwrites the kit colour with the dimmed one.
    CTextLabel::setFontColor(color);
}

CMessageResult KMTextLabel::notify(CBaseObject* sender, IdStringPtr message)
{
    KMMeterTimer::notify(sender, message);
    return kMessageNotified;
}

bool KMTextLabel::attached(CView* parent)
{
    CTextLabel::attached(parent);
    return KMExt::attached(parent);
}

void KMTextLabel::applyPendingText()
{
    if (!textPending)
        return;
    CTextLabel::setText(pendingText);
    pendingText[0] = 0;
    textPending = false;
}

void KMTextLabel::draw(CDrawContext* context)
{
    applyPendingText();
    KMExt::draw(context);
}

void KMTextLabel::setupFont()
{
    if (!font)
        font = ObjectRef<CFontDesc>::adopt(new CFontDesc("Arial", 0, kNormalFace));
    font->setSize(fontSize * effectiveScale);
    setFont(font.get());
}

void KMTextLabel::applyFontColor()
{
    // Example: a disabled, dimmed label gets share 1 − 0.5 − 0.3 = 0.2.
    const double share = 1.0 - (enabled ? 0.0 : 0.5) - (dimmed ? 0.3 : 0.0);
    CTextLabel::setFontColor(alpha(fontColor, share));
}

void KMTextLabel::drawView(CDrawContext* context, CRect)
{
    context->setFillColor(drawBackground ? getBackColor() : kTransparentCColor);
    applyFontColor();
    setupFont();
    if (drawBackground)
        drawBack(context);
    drawPlatformText(context, getText());
    // Cleared after drawing, so only a later change marks the label dirty again.
    setDirty(false);
}

KMNotification::KMNotification(const CRect& rect, const char* text, int size, float scale, bool background,
                               CColor color)
    : KMTextLabel(rect, text, static_cast<float>(size), scale, background, color)
{
    setBackColor(kTransparentCColor);
    setMouseEnabled(false);
    fadeOutStep = kNotificationFadeOutStep;
    firstPeriod = kNotificationFirstPeriodMs;
    nextPeriod = kNotificationNextPeriodMs;
    mode = 0;
}

void KMNotification::draw(CDrawContext* context)
{
    applyPendingText();
    if (sizesSet)
        checkSize();
    else
        recordFirstFrameSize();
    if (startRequested)
        startTimer();
    // Example: level 0.5 gives a panel alpha of 128 (0.5 × 255 + 0.5 rounded down).
    if (canSee && level > kVisibleLevel) {
        if (drawBackground)
            drawBack(context);
        CColor panel = kPanelColor;
        panel.alpha = static_cast<uint8>(static_cast<int>(level * 255 + 0.5));
        context->setFillColor(panel);
        context->drawRect(getViewSize(), kDrawFilled);
        applyFontColor();
        setupFont();
        CTextLabel::draw(context);
    }
    // Cleared even when nothing was drawn, so a hidden or faded notification does not keep asking
    // for draws.
    setDirty(false);
}
