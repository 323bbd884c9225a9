#pragma once
// A font by family name, size and style; reference counted.
//
// The size is the em height in the context's units (pixels at zoom 1). Changes take effect at
// the next draw that uses the font, also for fonts already handed to a context. The family name
// is resolved by the system's font configuration: "Arial" and "Courier New" find the
// metric-compatible Liberation faces.

#include "kit/CBaseObject.h"
#include "kit/KitTypes.h"

#include <string>

enum CTxtFace : int32 {
    kNormalFace = 0,
    kBoldFace = 1 << 0,
    kItalicFace = 1 << 1,
    kUnderlineFace = 1 << 2,
    kStrikethroughFace = 1 << 3,
};

class CFontDesc : public CBaseObject
{
public:
    explicit CFontDesc(const char* name = "", CCoord size = 0, int32 style = kNormalFace);
    CFontDesc(const CFontDesc& other) = default;
    CFontDesc& operator=(const CFontDesc& other) = default;

    // A null name counts as "".
    void setName(const char* name);
    const std::string& getName() const { return name_; }
    void setSize(CCoord size) { size_ = size; }
    CCoord getSize() const { return size_; }
    void setStyle(int32 style) { style_ = style; }
    int32 getStyle() const { return style_; }

    bool operator==(const CFontDesc& other) const
    {
        return name_ == other.name_ && size_ == other.size_ && style_ == other.style_;
    }

private:
    std::string name_;
    CCoord size_ = 0;
    int32 style_ = kNormalFace;
};

using CFontRef = CFontDesc*;

// The kit's standard fonts, all Arial: 18, 14, 12, 11, 10 and 9 pixels; kSystemFont is 12.
// They live for the whole process; remember() and forget() on them are balanced like any other.
extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontVeryBig;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;
extern const CFontRef kNormalFontSmall;
extern const CFontRef kNormalFontSmaller;
extern const CFontRef kNormalFontVerySmall;
