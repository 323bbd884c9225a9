/*
 * Shows a stored SysEx message as a button caption, or "Click to edit" when it is empty. setSysEx
 * stores or clears bytes through QX_SysEx_Ext, then refreshes the caption.
 */
#include "panels/sysex/QX_SysEx_View.h"

namespace {

constexpr const char* kEmptyCaption = "Click to edit";

}  // namespace

QX_SysEx_View::QX_SysEx_View(const CRect& rect, IControlListener* window, long buttonTag, float scale,
                             KMTipMan* tips, float size)
    : KMBeautyButton(rect, window, buttonTag, kEmptyCaption, scale, tips, size)
{
    setFontName("Courier New");
}

void QX_SysEx_View::setSysEx(const unsigned char* data, int length)
{
    // Input that is too long is ignored, but the caption is still refreshed.
    if (!data || length <= 0)
        clearSysEx();
    else if (length <= static_cast<int>(kMaxBytes))
        QX_SysEx_Ext::setSysEx(data, static_cast<std::size_t>(length), false);
    showCaption();
}

void QX_SysEx_View::showCaption()
{
    setText(hexText[0] ? hexText : kEmptyCaption);
    invalid();
}
