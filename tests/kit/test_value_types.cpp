/*
 * Tests of the value types: hit tests and geometry for CRect, packing and HSL conversion for
 * CColor, the bits of CButtonState, and the reference count of CBaseObject. The table-driven cases
 * print the point or color under test when they fail.
 */
#include "kit/CBaseObject.h"
#include "kit/CButtonState.h"
#include "kit/CColor.h"
#include "kit/CRect.h"

#include <gtest/gtest.h>

namespace {

TEST(CRectTest, PointInsideIsHalfOpen)
{
    // The arguments are left 10, top 20, right 30 and bottom 40, as the geometry test below also
    // shows.
    const CRect r(10, 20, 30, 40);
    struct Case
    {
        CPoint p;
        bool inside;
        bool inclusive;
    };
    // pointInside excludes the right and bottom edges, while pointInsideInclusive includes them,
    // as (30, 40) shows. Points just outside the left or top edge fail both tests.
    const Case cases[] = {
        {{10, 20}, true, true},                                   // top-left corner belongs to the rectangle
        {{29.999, 39.999}, true, true}, {{30, 25}, false, true},  // right edge does not
        {{15, 40}, false, true},                                  // bottom edge does not
        {{9.999, 25}, false, false},    {{15, 19.999}, false, false}, {{30, 40}, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.pointInside(c.p), c.inside) << c.p.x << "," << c.p.y;
        EXPECT_EQ(r.pointInsideInclusive(c.p), c.inclusive) << c.p.x << "," << c.p.y;
    }
}

TEST(CRectTest, GeometryOperations)
{
    EXPECT_EQ(CRect(30, 40, 10, 20).normalize(), CRect(10, 20, 30, 40));
    EXPECT_EQ(CRect(0, 0, 10, 10).bound(CRect(5, 5, 20, 20)), CRect(5, 5, 10, 10));
    // Disjoint rectangles bound to an empty rectangle.
    EXPECT_TRUE(CRect(0, 0, 10, 10).bound(CRect(20, 20, 30, 30)).isEmpty());
    EXPECT_EQ(CRect(0, 0, 10, 10).unite(CRect(20, 5, 30, 30)), CRect(0, 0, 30, 30));
    // An empty rectangle adds nothing to a union, whichever side it is on.
    EXPECT_EQ(CRect().unite(CRect(1, 2, 3, 4)), CRect(1, 2, 3, 4));
    EXPECT_EQ(CRect(1, 2, 3, 4).unite(CRect()), CRect(1, 2, 3, 4));
    EXPECT_EQ(CRect(0, 0, 10, 10).inset(2, 3), CRect(2, 3, 8, 7));
    EXPECT_EQ(CRect(0, 0, 10, 10).moveTo(CPoint(5, 6)), CRect(5, 6, 15, 16));
    // Each edge rounds to the nearest integer: 0.4 to 0, 0.6 to 1, 9.5 up to 10 and 10.49 down to
    // 10.
    EXPECT_EQ(CRect(0.4, 0.6, 9.5, 10.49).makeIntegral(), CRect(0, 1, 10, 10));
    EXPECT_EQ(CRect(0, 0, 10, 20).getCenter(), CPoint(5, 10));
    // Rectangles that only share an edge do not overlap.
    EXPECT_FALSE(CRect(0, 0, 10, 10).rectOverlap(CRect(10, 0, 20, 10)));
    EXPECT_TRUE(CRect(0, 0, 10, 10).rectOverlap(CRect(9, 9, 20, 20)));
}

TEST(CColorTest, FromRgbaPutsRedInTheHighByte)
{
    // The 32-bit value reads as red, green, blue and alpha from the high byte down.
    EXPECT_EQ(CColor::fromRGBA(0x11223344), CColor(0x11, 0x22, 0x33, 0x44));
    EXPECT_EQ(CColor::fromRGBA(0xFFFFFF00), kTransparentCColor);
    EXPECT_EQ(CColor(1, 2, 3, 4).toRGBA(), 0x01020304u);
}

TEST(CColorTest, HslConversions)
{
    struct Case
    {
        CColor rgb;
        double h, s, l;
    };
    const Case cases[] = {
        {{255, 0, 0}, 0, 1, 0.5},   {{0, 255, 0}, 120, 1, 0.5}, {{0, 0, 255}, 240, 1, 0.5},
        {{255, 255, 255}, 0, 0, 1}, {{0, 0, 0}, 0, 0, 0},       {{255, 0, 255}, 300, 1, 0.5},
    };
    for (const Case& c : cases) {
        double h = -1, s = -1, l = -1;
        c.rgb.toHSL(h, s, l);
        EXPECT_NEAR(h, c.h, 1e-9);
        EXPECT_NEAR(s, c.s, 1e-9);
        EXPECT_NEAR(l, c.l, 1e-9);
        // back starts with alpha 77 to show that fromHSL changes only red, green and blue.
        CColor back(9, 9, 9, 77);
        back.fromHSL(c.h, c.s, c.l);
        EXPECT_EQ(back, CColor(c.rgb.red, c.rgb.green, c.rgb.blue, 77));
    }
    // Steps through 254 colors spread over the 24-bit range. Shifting left by 8 and adding 0xFF
    // makes each one opaque, and every one must survive the round trip exactly.
    for (uint32 v = 0; v < 0x1000000; v += 0x010305) {
        const CColor original = CColor::fromRGBA(v << 8 | 0xFF);
        double h = 0, s = 0, l = 0;
        original.toHSL(h, s, l);
        CColor back;
        back.fromHSL(h, s, l);
        EXPECT_EQ(back, original) << std::hex << v;
    }
    CColor wrapped;
    // A hue of -240 degrees wraps around to 120, pure green.
    wrapped.fromHSL(-240, 1, 0.5);
    EXPECT_EQ(wrapped, CColor(0, 255, 0));
}

TEST(CButtonStateTest, BitsAreTheKitCodes)
{
    const CButtonState state(kLButton | kShift | kDoubleClick);
    EXPECT_EQ(kLButton, 2);
    EXPECT_EQ(kRButton, 8);
    EXPECT_EQ(kShift, 16);
    EXPECT_TRUE(state.isLeftButton());
    EXPECT_TRUE(state.isDoubleClick());
    EXPECT_FALSE(state.isRightButton());
    // The modifier state holds only Shift, not the button or double-click bits.
    EXPECT_EQ(state.getModifierState(), kShift);
    EXPECT_TRUE(state & kShift);
    // Comparing with an integer compares the whole bit set.
    EXPECT_TRUE(state == (kLButton | kShift | kDoubleClick)) << "compares as its bits";
    EXPECT_FALSE(state == kLButton);
}

class Tracked : public CBaseObject
{
public:
    explicit Tracked(bool& destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { destroyed_ = true; }

private:
    bool& destroyed_;
};

TEST(CBaseObjectTest, LastForgetDestroys)
{
    bool destroyed = false;
    auto* object = new Tracked(destroyed);
    // A new object starts with one reference, so a single remember makes two.
    object->remember();
    EXPECT_EQ(object->getNbReference(), 2);
    object->forget();
    EXPECT_FALSE(destroyed);
    object->forget();
    EXPECT_TRUE(destroyed);
}

}  // namespace
