// The factory test results and the crash notice: which results draw in which colour and with
// which lines, the slots kept and dropped, and the clicks that close them.

#include "device/model/SharedState.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/notices/CrashNotice.h"
#include "panels/notices/TestResultView.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/RecordingDrawContext.h"
#include "tests/support/TextRecorder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace qxtest {
namespace {

TestResult result(std::uint8_t flags, const char* name = "ADC", int samples = 1)
{
    TestResult r{};
    // A name as long as the field or longer keeps no terminator, as the device sends it.
    std::memcpy(r.name, name, std::min(std::strlen(name), sizeof r.name));
    r.flags = flags;
    r.samples = static_cast<std::uint16_t>(samples);
    // The cast wraps -5 into the unsigned field; the later "Val: -5" expectation shows the view
    // reads it back as signed.
    r.measured = static_cast<std::uint32_t>(-5);
    // Fixed numbers keep the drawn strings predictable: the range line is maximum minus minimum,
    // 130 - 100 = 30.
    r.average = 2.5f;
    r.threshold = 3.0f;
    r.minimum = 100;
    r.maximum = 130;
    return r;
}

// Keeps the text of each drawString call in drawing order, so tests can compare whole sequences of
// lines.
std::vector<std::string> strings(const RecordingDrawContext& context)
{
    std::vector<std::string> out;
    for (const auto& call : context.callsOf("drawString"))
        out.push_back(call.text);
    return out;
}

class TestResults : public ::testing::Test
{
protected:
    TestResults()
    {
        // Reset before and after each test, so a request flag set in one test is not seen by the
        // next.
        resetSharedState();
        // The view covers the whole 300 × 240 frame, so a click anywhere in the frame lands on it.
        view = new TestResultView(CRect(0, 0, 300, 240), nullptr, 0, 1);
        frame.frame().addView(view);
    }
    ~TestResults() override { resetSharedState(); }

    // Each call draws into a fresh recording context over the view's full size, so every log
    // starts empty.
    std::unique_ptr<RecordingDrawContext> drawn() const
    {
        auto context = std::make_unique<RecordingDrawContext>();
        view->drawView(context.get(), view->getViewSize());
        return context;
    }

    OffscreenFrame frame{300, 240};
    TestResultView* view = nullptr;
};

TEST_F(TestResults, PresentResultsAreGreyUntilEvaluatedThenRedOrGreen)
{
    const CColor grey = KMDrawTools::alpha(kGreyCColor, 0.5);
    // Each flag byte is paired with the fill it should get: with 0x04 set, 0x06 gives green, 0x07
    // red, and 0x04 or 0x05 grey; without 0x04 the cell is transparent.
    const struct
    {
        std::uint8_t flags;
        CColor fill;
    } cases[] = {
        {0x04, grey},
        {0x05, grey},
        {0x06, KMDrawTools::alpha(kGreenCColor, 0.5)},
        {0x07, KMDrawTools::alpha(kRedCColor, 0.5)},
        {0x03, kTransparentCColor},
        {0x00, kTransparentCColor},
    };
    for (const auto& c : cases) {
        // Puts the flag byte in any failure message, so the failing case can be told apart.
        SCOPED_TRACE(int(c.flags));
        EXPECT_EQ(TestResultView::cellColour(result(c.flags)), c.fill);
    }

    // Added as FAIL, ABSENT, PASS; ABSENT has flags 0x03, so its name must not be drawn at all.
    view->addResult(result(0x07, "FAIL"));
    view->addResult(result(0x03, "ABSENT"));
    view->addResult(result(0x06, "PASS"));
    const auto context = drawn();
    const auto names = strings(*context);
    EXPECT_EQ(std::count(names.begin(), names.end(), "ABSENT"), 0);
    // Text on a red cell is white and on a green cell black; each string is checked by its text,
    // not by its position in the calls.
    for (const auto& call : context->callsOf("drawString")) {
        if (call.text == "FAIL") {
            EXPECT_EQ(call.fontColor, kWhiteCColor);
        }
        if (call.text == "PASS") {
            EXPECT_EQ(call.fontColor, kBlackCColor);
        }
    }
    // The third result sits in the third cell of the first row.
    const auto fills = context->callsOf("drawRect");
    ASSERT_GE(fills.size(), 3u);
    // The first result's fill is the second drawRect call and the third result's is the fourth, so
    // the undrawn ABSENT result still holds the second cell.
    EXPECT_EQ(fills[1].rect, view->cellRect(0));
    EXPECT_EQ(fills[3].rect, view->cellRect(2));
}

TEST_F(TestResults, OneSampleShowsItsValueAndSeveralTheirAverageAndSpread)
{
    view->addResult(result(0x04, "ONE", 1));
    // Five samples switch the value line to the average; decimals 1 and compare 1 turn the
    // condition into "< 3.00" and the average into "2.50".
    TestResult five = result(0x04, "FIVE", 5);
    five.decimals = 1;
    five.compare = 1;
    view->addResult(five);
    const auto context = drawn();
    EXPECT_EQ(strings(*context),
              (std::vector<std::string>{"ONE", "Val: -5", "Cond: > 3", "100", "130", "RNG: 30", "FIVE",
                                        "Avg: 2.50", "Cond: < 3.00", "100", "130", "RNG: 30"}));
    // Grey blended 30% towards white, the colour expected for the minimum and maximum when a
    // result has several samples.
    const CColor lighter = KMDrawTools::cb(kGreyCColor, kWhiteCColor, 0.3);
    const auto calls = context->callsOf("drawString");
    // Index 3 is the first result's minimum, white with one sample; indices 9 and 10 are the
    // second result's minimum and maximum in the lighter grey, and 11 its range back in white.
    EXPECT_EQ(calls[3].fontColor, kWhiteCColor);
    EXPECT_EQ(calls[9].fontColor, lighter);
    EXPECT_EQ(calls[10].fontColor, lighter);
    EXPECT_EQ(calls[11].fontColor, kWhiteCColor);
}

TEST_F(TestResults, FortyAreKeptThirtySixShownAndNamesEndAtTheirField)
{
    for (int i = 0; i < 41; ++i) {
        char name[48];
        // Each name is "T", two digits, "-", 26 letters and "12": 3 + 1 + 26 + 2 = 32 characters,
        // exactly filling the field.
        std::snprintf(name, sizeof name, "T%02d-ABCDEFGHIJKLMNOPQRSTUVWXYZ12", i);
        view->addResult(result(0x04, name));
    }
    // Forty-one results are added; slot 39 still holding T39 shows the early results stay put once
    // the slots are full.
    EXPECT_EQ(view->count(), TestResultView::kSlots);
    EXPECT_EQ(std::string(view->slot(39).name, 3), "T39");
    const auto names = strings(*drawn());
    // Only 36 cells are drawn, with six strings each: name, value line, condition, minimum,
    // maximum and range, 216 in all.
    ASSERT_EQ(names.size(), 36u * 6);
    EXPECT_EQ(names[0].size(), 32u) << "a name that fills its 32 bytes has no terminator";
    // Index 210 is the first string of the 36th cell, the name of result T35.
    EXPECT_EQ(names[35 * 6].substr(0, 3), "T35");
}

TEST_F(TestResults, AClickAnywhereClosesTheView)
{
    // A point near the bottom-right corner, away from any text, still hides the view through the
    // shared request field.
    frame.click(CPoint(250, 200));
    EXPECT_EQ(qxuf.testResultRequest, QX_ShowRequestHide);
}

TEST(CrashNoticeTest, TellsWhatHappenedAndClosesOnlyFromClose)
{
    resetSharedState();
    OffscreenFrame frame(500, 300);
    // The notice spans y 40 to 240 of the 500-wide frame; LogCopied with an empty folder picks the
    // copied message.
    auto* notice = new CrashNotice(CRect(0, 40, 500, 240), nullptr, 0, 1, KM_Paths::Crash::LogCopied, "");
    frame.frame().addView(notice);
    frame.renderAll();
    // A 100 × 20 button centred both ways in the notice: x 200 to 300 across 500, y 130 to 150
    // around the notice's middle at 140.
    EXPECT_EQ(notice->closeRect(), CRect(200, 130, 300, 150));

    RecordingDrawContext context;
    // Drawing straight into a recording context gives the lines in order, without the frame.
    notice->drawImage(&context);
    EXPECT_EQ(strings(context), (std::vector<std::string>{CrashNotice::kTitle, CrashNotice::kCopied,
                                                          CrashNotice::kRequest, "Close"}));
    const auto lines = context.callsOf("drawString");
    EXPECT_DOUBLE_EQ(lines[0].rect.top, 50);
    EXPECT_DOUBLE_EQ(lines[1].rect.top, 70);
    EXPECT_DOUBLE_EQ(lines[0].fontSize, 200.0 / 15);
    EXPECT_DOUBLE_EQ(lines[1].fontSize, 10);

    frame.mouseMove(CPoint(250, 140));
    EXPECT_TRUE(notice->isOverClose());
    frame.mouseMove(CPoint(300, 140));
    EXPECT_FALSE(notice->isOverClose()) << "the right edge lies outside";
    frame.click(CPoint(100, 100));
    EXPECT_FALSE(qxuf.removeCrashNotice);
    // The button's top-left corner counts as inside, while its right edge does not.
    frame.click(CPoint(200, 130));
    EXPECT_TRUE(qxuf.removeCrashNotice);
    resetSharedState();
}

// Whether every character of the text is whole UTF-8.
bool wholeCharacters(const std::string& text)
{
    // The lead byte gives the length: under 0x80 one byte, 0xC0 up two, 0xE0 up three, 0xF0 up
    // four; 0x80 to 0xBF cannot start a character.
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 0;
        // A sequence running past the end is a character cut in half, as when shortening drops the
        // last byte of a "€".
        if (length == 0 || i + length > text.size())
            return false;
        // Each following byte must have 10 as its top two bits; "é" is C3 A9, and A9 & 0xC0 gives
        // 0x80.
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return false;
        i += length;
    }
    return true;
}

// The folder the log was kept in, at any length of home: its line lies inside the notice, starts as
// the path does and ends in the folder's own name; only a line too wide loses the middle of the path.
TEST(CrashNoticeTest, TheLogsFolderCanBeReadAtAnyLengthOfHome)
{
    constexpr CCoord kWidth = 500;
    std::string accented;
    // Sixty copies of a two-byte and a three-byte character: 300 bytes but only 120 characters.
    for (int i = 0; i < 60; ++i)
        accented += "\xC3\xA9\xE2\x82\xAC";  // é€
    const struct
    {
        const char* name;
        std::string home;
        bool shortened;
    } homes[] = {
        {"short", "/home/ann", false},
        {"50 characters", "/home/" + std::string(44, 'n'), false},
        {"300 characters", "/home/" + std::string(294, 'n'), true},
        {"accented characters", "/home/" + accented, true},
    };
    for (const auto& h : homes) {
        SCOPED_TRACE(h.name);
        const std::string folder = h.home + "/.Kelmora";
        OffscreenFrame frame(kWidth, 300);
        auto* notice = new CrashNotice(CRect(0, 67.5, kWidth, 304.5), nullptr, 0, 1,
                                       KM_Paths::Crash::LogNotCopied, folder.c_str());
        frame.frame().addView(notice);
        TextRecorder recorder;
        frame.renderAll();

        // The lines hold the whole folder with a full stop whatever its length; only the drawn
        // text is shortened.
        EXPECT_EQ(notice->getLines(),
                  (std::vector<std::string>{CrashNotice::kNotCopied, folder + ".", CrashNotice::kRequest}));
        int folderLines = 0;
        for (const DrawnText& text : recorder.texts) {
            // Every drawn line's ink, not just the folder's, must stay within the notice's 500
            // points.
            EXPECT_GE(text.ink.left, 0) << text.text;
            EXPECT_LE(text.ink.right, kWidth) << text.text;
            if (!text.text.ends_with("/.Kelmora."))
                continue;
            ++folderLines;
            EXPECT_TRUE(wholeCharacters(text.text)) << text.text;
            // A shortened line differs from the folder, while a short home must show exactly the
            // folder and its full stop.
            EXPECT_EQ(text.text != folder + ".", h.shortened) << text.text;
            if (h.shortened) {
                EXPECT_TRUE(text.text.starts_with("/home/")) << text.text;
                // The ellipsis marks where the middle of the path was taken out.
                EXPECT_NE(text.text.find("\u2026"), std::string::npos) << text.text;
            }
        }
        // Exactly one drawn line carries the folder, so the path is never split over two lines.
        EXPECT_EQ(folderLines, 1);
    }
}

}  // namespace
}  // namespace qxtest
