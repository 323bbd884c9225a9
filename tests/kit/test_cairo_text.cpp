// Text through Pango: widths against the Liberation metrics that stand in for Arial and
// Courier New, and the placement of drawn strings and text paths.

#include "kit/TextProbe.h"
#include "kit/cairo/CairoOffscreenContext.h"
#include "tests/support/PixelProbe.h"

#include <gtest/gtest.h>

using qxtest::inkBox;
using qxtest::Owned;

namespace {

constexpr double kCapHeight = 1409.0 / 2048;

class CairoTextTest : public testing::Test
{
protected:
    void SetUp() override
    {
        context.reset(CairoOffscreenContext::create(100, 100));
        ASSERT_TRUE(context);
        clear();
        context->setFont(&font);
        context->setFontColor(kBlackCColor);
    }

    void clear()
    {
        context->setFillColor(kWhiteCColor);
        context->drawRect(CRect(0, 0, 100, 100), kDrawFilled);
    }

    CRect ink(int tolerance = 100)
    {
        context->flush();
        return inkBox(*context->getBitmap(), kWhiteCColor, tolerance);
    }

    CFontDesc font{"Arial", 20};
    Owned<CairoOffscreenContext> context;
};

TEST_F(CairoTextTest, WidthsFollowTheMetricCompatibleFaces)
{
    struct Case
    {
        const char* name;
        CCoord size;
        int32 style;
        const char* text;
        double width;  // advance widths of the faces, in em, times the size
    };
    const Case cases[] = {
        {"Arial", 12, kNormalFace, "Hello", 4667.0 / 2048 * 12},
        {"Arial", 24, kNormalFace, "Hello", 4667.0 / 2048 * 24},
        {"Arial", 12, kBoldFace, "Hello", 5007.0 / 2048 * 12},
        {"Courier New", 10, kNormalFace, "abc", 3 * 1229.0 / 2048 * 10},
        {"Courier New", 10, kNormalFace, "i i", 3 * 1229.0 / 2048 * 10},
    };
    for (const Case& c : cases) {
        Owned<CFontDesc> f(new CFontDesc(c.name, c.size, c.style));
        context->setFont(f.get());
        EXPECT_NEAR(context->getStringWidth(c.text), c.width, 0.05)
            << c.name << " " << c.size << " " << c.text;
    }
    EXPECT_EQ(context->getStringWidth(""), 0);
    EXPECT_EQ(context->getStringWidth(nullptr), 0);

    // A size change of a font already in use shows at the next use.
    context->setFont(&font);
    const CCoord before = context->getStringWidth("Hello");
    font.setSize(40);
    EXPECT_NEAR(context->getStringWidth("Hello"), 2 * before, 0.05);
}

TEST_F(CairoTextTest, StringsAlignInTheirRectangle)
{
    // "H" at 20 px: its ink sits between the baseline and the cap height (1409 units of 2048), with side
    // bearings of about 0.08 em. Ascent 0.905 em and descent 0.212 em are centred vertically.
    const double baseline = 50 + (0.905 - 0.212) / 2 * 20;
    struct Case
    {
        CHoriTxtAlign align;
        double inkCentreX;
    };
    const double inkWidth = (1479.0 - 2 * 164) / 2048 * 20;
    const Case cases[] = {
        {kLeftText, 10 + 164.0 / 2048 * 20 + inkWidth / 2},
        {kCenterText, 50},
        {kRightText, 90 - 164.0 / 2048 * 20 - inkWidth / 2},
    };
    for (const Case& c : cases) {
        clear();
        context->drawString("H", CRect(10, 0, 90, 100), c.align);
        const CRect box = ink();
        EXPECT_NEAR(box.getCenter().x, c.inkCentreX, 1.0) << c.align;
        EXPECT_NEAR(box.bottom, baseline, 1.0) << c.align;
        EXPECT_NEAR(box.getHeight(), kCapHeight * 20, 1.0) << c.align;
    }
}

TEST_F(CairoTextTest, AStringLaidOutBeforeShowsUnderAnyClipWhatItsLayoutShows)
{
    // A string drawn before is placed by the extents its layout gave then, and left out where
    // they fall wholly outside the clip. Under a text probe every string is laid out: the reference.
    struct Listening : TextProbe
    {
        void drawn(const DrawnText&) override {}
    };
    context->setDrawMode(kAntiAliasing | kNonIntegralMode);
    const auto pixels = [&] {
        context->flush();
        return qxtest::pixelsIn(*context->getBitmap(), CRect(0, 0, 100, 100));
    };
    for (const CHoriTxtAlign align : {kLeftText, kCenterText, kRightText}) {
        SCOPED_TRACE(align);
        const CRect rect(10, 0, 90, 100);
        clear();
        context->drawString("Wi", rect, align);
        const CRect whole = ink(1);
        for (const double x : {whole.left - 1.2, whole.left - 0.2, whole.left + 0.6, whole.right - 0.4,
                               whole.right + 0.1, whole.right + 1.1}) {
            SCOPED_TRACE(x);
            const auto drawSliver = [&] {
                clear();
                const CDrawContext::GlobalState keep(*context);
                context->setClipRect(CRect(x, 0, x + 0.3, 100));
                context->drawString("Wi", rect, align);
                return pixels();
            };
            Listening probe;
            TextProbe::set(&probe);
            const auto laidOut = drawSliver();
            TextProbe::set(nullptr);
            EXPECT_EQ(qxtest::largestDifference(drawSliver(), laidOut), 0);
        }
    }
}

TEST_F(CairoTextTest, BaselineStringsAndTextPathsMeet)
{
    context->drawString("Hg", CPoint(10, 60));
    const CRect drawn = ink();
    EXPECT_NEAR(drawn.left, 10 + 164.0 / 2048 * 20, 1.0);
    EXPECT_NEAR(drawn.top, 60 - kCapHeight * 20, 1.0);
    EXPECT_GT(drawn.bottom, 63);  // the descender of g

    // The path starts at x = 0 on the baseline y = 0; filled at (10, 60) it covers the same ink.
    Owned<CGraphicsPath> path(context->createTextPath(&font, "Hg"));
    ASSERT_TRUE(path);
    const CRect box = path->getBoundingBox();
    EXPECT_NEAR(box.top, -kCapHeight * 20, 0.5);
    EXPECT_GT(box.bottom, 3);
    clear();
    context->setFillColor(kBlackCColor);
    const CGraphicsTransform at = CGraphicsTransform().translate(10, 60);
    context->drawGraphicsPath(path.get(), CDrawContext::kPathFilled, &at);
    const CRect filled = ink();
    EXPECT_NEAR(filled.left, drawn.left, 1.0);
    EXPECT_NEAR(filled.top, drawn.top, 1.0);
    EXPECT_NEAR(filled.right, drawn.right, 1.0);
    EXPECT_NEAR(filled.bottom, drawn.bottom, 1.0);

    EXPECT_EQ(context->createTextPath(&font, "   "), nullptr);
}

TEST_F(CairoTextTest, TextTakesTheFontColourAndAlpha)
{
    context->setFontColor(CColor(200, 0, 0, 255));
    context->drawString("WWW", CRect(0, 0, 100, 100));
    EXPECT_FALSE(ink().isEmpty());
    const CRect box = ink();
    CColor darkest = kWhiteCColor;
    for (int x = static_cast<int>(box.left); x < box.right; ++x) {
        const CColor c = context->getBitmap()->getPixel(x, static_cast<int32>(box.getCenter().y));
        if (c.green < darkest.green)
            darkest = c;
    }
    EXPECT_EQ(darkest, CColor(200, 0, 0, 255));

    clear();
    context->setGlobalAlpha(0.0f);
    context->drawString("WWW", CRect(0, 0, 100, 100));
    EXPECT_TRUE(ink(0).isEmpty());

    // Invalid UTF-8 is drawn as far as it goes rather than refused or read past.
    context->setGlobalAlpha(1.0f);
    context->drawString(
        "A\xff\xfe"
        "B",
        CRect(0, 0, 100, 100));
    EXPECT_FALSE(ink().isEmpty());
}

}  // namespace
