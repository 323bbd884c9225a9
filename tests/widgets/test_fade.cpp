// The fade timers stepped with the frame's manual clock, and the bitmap cache's slots.

#include "kit/offscreen/OffscreenFrame.h"
#include "widgets/KMBitmapCache.h"
#include "widgets/KMFlashTimer.h"
#include "widgets/KMMeterTimer.h"
#include "widgets/KMView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A view that fades with a meter timer, starting it from its draw as owners do, and records the
// level after every tick.
class MeterOwner : public KMView, public KMMeterTimer
{
public:
    // Points the meter timer's owner at this view; the tests rely on its ticks reaching notify
    // below, where they are recorded.
    MeterOwner() : KMView(CRect(0, 0, 50, 20), 1) { KMMeterTimer::owner = this; }

    // The timer starts only from a draw, and only once setMeter has set startRequested, so a test
    // must run f.idleAndRedraw() after setMeter before advancing the clock, or no tick ever comes.
    float drawImage(CDrawContext*) override
    {
        if (startRequested)
            startTimer();
        return 0;
    }
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
    {
        // The base handler runs first, so level already holds the tick's new value when it is
        // recorded; messages from any other sender pass through unrecorded.
        KMMeterTimer::notify(sender, message);
        if (sender == KMMeterTimer::timer)
            levels.push_back(level);
        return kMessageNotified;
    }

    std::vector<double> levels;
};

// The flash timer's counterpart of MeterOwner; with no draw hook here, tests start it by calling
// startTimer themselves.
class FlashOwner : public KMView, public KMFlashTimer
{
public:
    FlashOwner() : KMView(CRect(0, 0, 50, 20), 1)
    {
        KMFlashTimer::owner = this;
        // Ticks every 10 ms of the frame's manual clock, so each advance(10) runs one step.
        period = 10;
    }
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override
    {
        KMFlashTimer::notify(sender, message);
        if (sender == KMFlashTimer::timer)
            levels.push_back(level);
        return kMessageNotified;
    }

    std::vector<float> levels;
};

class FadeTest : public testing::Test
{
protected:
    // Hands the new view to the frame's view list; the test never deletes it itself.
    template <class T> T* add()
    {
        auto* view = new T;
        f.frame().addView(view);
        return view;
    }

    OffscreenFrame f{100, 100};
};

TEST_F(FadeTest, ANotificationHoldsThenFadesOut)
{
    auto* note = add<MeterOwner>();
    note->firstPeriod = 2000;
    note->nextPeriod = 20;
    note->fadeOutStep = 0.05;
    // setMeter(1, true) lifts the level straight to the top and raises meterFlag; the fade waits
    // for the first draw to start its timer.
    note->setMeter(1, true);
    EXPECT_TRUE(note->meterFlag);
    EXPECT_EQ(note->level, 1);
    f.idleAndRedraw();
    ASSERT_NE(note->KMMeterTimer::timer, nullptr);

    // The first tick waits the whole firstPeriod: 1999 ms is one short, so nothing has been
    // recorded yet.
    f.advance(1999);
    EXPECT_TRUE(note->levels.empty());
    // The millisecond that completes 2000 ms gives the first tick (1 − 0.05 = 0.95); after that,
    // ticks come every nextPeriod of 20 ms, giving 0.90.
    f.advance(1);
    f.advance(20);
    ASSERT_EQ(note->levels.size(), 2u);
    EXPECT_DOUBLE_EQ(note->levels[0], 0.95);
    EXPECT_DOUBLE_EQ(note->levels[1], 0.90);

    // Twenty ticks take the level from 1 to 0, the last at 2380 ms, well inside the extra 2000 ms,
    // and that last tick stops the timer.
    f.advance(2000);
    EXPECT_FALSE(note->KMMeterTimer::timer->isRunning());
    EXPECT_EQ(note->levels.back(), 0);
    // Every tick took 0.05 off until one found the level at 0.05 or less.
    const std::size_t last = note->levels.size() - 1;
    EXPECT_LE(note->levels[last - 1], 0.05 + 1e-9);
    for (std::size_t i = 1; i < last; ++i)
        EXPECT_NEAR(note->levels[i - 1] - note->levels[i], 0.05, 1e-9) << i;

    // A new flash starts again from the top.
    note->setMeter(0.5f, false);
    // Whatever value is passed, the level restarts at 1; the value itself is kept apart in
    // meterValue.
    EXPECT_EQ(note->level, 1);
    EXPECT_EQ(note->meterValue, 0.5);
}

TEST_F(FadeTest, AHiddenOwnerIgnoresTheMeter)
{
    auto* note = add<MeterOwner>();
    note->setCanSee(false);
    // Hidden, the owner lets setMeter change nothing: the level stays 0, no start is requested and
    // meterFlag stays down.
    note->setMeter(1, true);
    EXPECT_EQ(note->level, 0);
    EXPECT_FALSE(note->startRequested);
    EXPECT_FALSE(note->meterFlag);
}

TEST_F(FadeTest, FadeInHoldAndOut)
{
    auto* meter = add<MeterOwner>();
    meter->mode = 1;
    meter->firstPeriod = 10;
    meter->setMeter(1, false);
    f.idleAndRedraw();
    f.advance(300);
    // Mode 1 is expected to give eight ticks at the full level, then six falling by sevenths (6/7
    // down to 1/7), then one at 0: fifteen ticks in all within the 300 ms advanced.
    std::vector<double> expected(8, 1.0);
    for (int i = 6; i > 0; --i)
        expected.push_back(i / 7.0);
    expected.push_back(0);
    ASSERT_EQ(meter->levels.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(meter->levels[i], expected[i], 1e-6) << i;
    EXPECT_FALSE(meter->KMMeterTimer::timer->isRunning());

    // Hold ticks leave the owner alone.
    meter->setMeter(1, false);
    // The restart runs one tick at the full level; clearing the dirty flag after it shows whether
    // the next hold tick asks for a redraw.
    f.idleAndRedraw();
    f.advance(10);
    meter->setDirty(false);
    f.advance(10);
    EXPECT_FALSE(meter->isDirty());
}

TEST_F(FadeTest, APowerCurveFlashRisesAndFalls)
{
    auto* flash = add<FlashOwner>();
    flash->steps = 7;
    flash->downStep = 2;
    flash->startTimer();
    f.advance(500);
    // Seven rising ticks at (i/7)² for i = 0…6, then seven falling at i²/49 for i = 7…1, with the
    // last forced to 0; for example, the fourth rise is 9/49 ≈ 0.184.
    std::vector<float> expected;
    for (int i = 0; i < 7; ++i)
        expected.push_back(std::pow(i / 7.0f, 2.0f));
    for (int i = 7; i > 0; --i)
        expected.push_back(static_cast<float>(i * i) / 49);
    expected.back() = 0;
    ASSERT_EQ(flash->levels.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(flash->levels[i], expected[i], 1e-6) << i;
    // Finishing raises done, rewinds stepIndex to 0 and stops the timer.
    EXPECT_TRUE(flash->done);
    EXPECT_EQ(flash->stepIndex, 0);
    EXPECT_FALSE(flash->KMFlashTimer::timer->isRunning());
}

TEST_F(FadeTest, ALinearFlashHoldsAtTheTop)
{
    auto* flash = add<FlashOwner>();
    flash->linear = 1;
    flash->upStep = 0.5f;
    flash->downStep = 0.5f;
    flash->holdTime = 15;
    // noRedraw keeps rising and falling ticks from marking the view dirty; the final tick still
    // does, as the end of the test checks.
    flash->noRedraw = true;
    flash->startTimer();
    f.idleAndRedraw();
    f.advance(30);
    // Three ticks have run by 30 ms (0.5, then 1, then 1), so the next 20 ms lie within the hold
    // at the top.
    flash->setDirty(false);
    f.advance(20);
    // Holding and, with noRedraw, rising or falling redraw nothing.
    EXPECT_FALSE(flash->isDirty());
    f.advance(100);
    // Two steps of 0.5 up, four ticks at 1 while the hold lasts, one step down, then 0 twice:
    // eight ticks, after which nothing more is recorded.
    EXPECT_EQ(flash->levels, (std::vector<float>{0.5f, 1, 1, 1, 1, 0.5f, 0, 0}));
    // heldTime counts in the 10 ms period, so the hold ends at 20, the first count past holdTime
    // 15.
    EXPECT_EQ(flash->heldTime, 20);
    EXPECT_TRUE(flash->done);
    // The end is always shown.
    EXPECT_TRUE(flash->isDirty());
}

TEST_F(FadeTest, TimersIgnoreOtherSendersAndMessages)
{
    auto* meter = add<MeterOwner>();
    meter->firstPeriod = 10;
    meter->fadeOutStep = 0.5;
    meter->setMeter(1, false);
    meter->startTimer();
    // Calling the base handlers directly bypasses the recording in the owners' notify, so level
    // and stepIndex, not the recorded lists, show whether a tick ran.
    EXPECT_EQ(meter->KMMeterTimer::notify(nullptr, CVSTGUITimer::kMsgTimer), kMessageNotified);
    EXPECT_EQ(meter->KMMeterTimer::notify(meter->KMMeterTimer::timer, "other"), kMessageNotified);
    EXPECT_EQ(meter->level, 1);

    auto* flash = add<FlashOwner>();
    flash->steps = 7;
    flash->startTimer();
    // The flash handler is given the meter's timer as sender; it is not its own, so no step is
    // taken.
    flash->KMFlashTimer::notify(meter->KMMeterTimer::timer, CVSTGUITimer::kMsgTimer);
    EXPECT_TRUE(flash->levels.empty());
    EXPECT_EQ(flash->stepIndex, 0);
}

// A bitmap that counts its destruction.
class CountedBitmap : public CBitmap
{
public:
    // Keeps a reference to the caller's counter, which must outlive the bitmap; every destruction
    // adds one to it.
    explicit CountedBitmap(int& destroyed) : destroyed_(destroyed) {}
    ~CountedBitmap() override { ++destroyed_; }
    CCoord getWidth() const override { return 1; }
    CCoord getHeight() const override { return 1; }
    double getScaleFactor() const override { return 1; }
    CColor getPixel(int32, int32) const override { return kTransparentCColor; }
    bool writePNG(const char*) const override { return false; }

private:
    int& destroyed_;
};

TEST(BitmapCacheTest, PositionsMapToSlots)
{
    int destroyed = 0;
    KMBitmapCache cache;
    EXPECT_TRUE(cache.empty);
    // With 64 slots a position p lands in slot p × 63 cut down to a whole number: 1.0 gives 63,
    // and 0.999 gives 62.94 and so slot 62, so positions are truncated, not rounded; −0.2 and NaN
    // land in slot 0.
    cache.setCacheSize(64);
    auto* top = new CountedBitmap(destroyed);
    cache.cacheBM(top, 1.0f);
    EXPECT_EQ(cache.slots[63], top);
    EXPECT_FALSE(cache.empty);
    cache.cacheBM(new CountedBitmap(destroyed), -0.2f);
    EXPECT_NE(cache.slots[0], nullptr);
    EXPECT_EQ(cache.getBitmap(0.999f), cache.slots[62]);
    EXPECT_EQ(cache.slotFor(std::nanf("")), 0);

    // A second picture for a slot replaces the first.
    cache.cacheBM(new CountedBitmap(destroyed), 1.0f);
    // The first bitmap in slot 63 is destroyed, not kept, when the second takes its place.
    EXPECT_EQ(destroyed, 1);

    cache.setCacheSize(64);
    EXPECT_EQ(destroyed, 1);
    cache.setCacheSize(32);
    // Setting the size it already has keeps every cached bitmap, but a real resize destroys both
    // remaining ones, and the old top position no longer finds one.
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(cache.getBitmap(1.0f), nullptr);

    // Sizes stay within the slots there are.
    cache.setCacheSize(500);
    // Sizes are clamped to 1…128; with one slot, every position maps to slot 0.
    EXPECT_EQ(cache.cacheSize, 128);
    EXPECT_EQ(cache.slotFor(1.0f), 127);
    cache.setCacheSize(-4);
    EXPECT_EQ(cache.cacheSize, 1);
    EXPECT_EQ(cache.slotFor(1.0f), 0);

    cache.cacheBM(new CountedBitmap(destroyed), 0.5f);
    cache.clear();
    // clear destroys the one bitmap cached at 0.5 and empties the slots.
    EXPECT_EQ(destroyed, 4);
    EXPECT_TRUE(cache.empty);
    EXPECT_EQ(cache.slots[0], nullptr);

    {
        KMBitmapCache kept;
        kept.cacheBM(new CountedBitmap(destroyed), 0);
        // The copy holds the same pointer as the original, yet leaving the scope destroys the
        // bitmap only once, taking the count from 4 to 5.
        const KMBitmapCache copy(kept);
        EXPECT_EQ(copy.slots[0], kept.slots[0]);
    }
    EXPECT_EQ(destroyed, 5);
}

}  // namespace
