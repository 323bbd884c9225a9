// The name dialog and the confirmation overlay, offscreen: the name rules, Return, the confirm
// button, a click away, and the one answer a question takes.

#include "kit/ControlTag.h"
#include "kit/offscreen/OffscreenFrame.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "widgets/KMControl.h"
#include "widgets/KMNewTextButton.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextEdit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qxtest {
namespace {

constexpr double kWidth = 465;
constexpr double kHeight = 300;

struct Recorder : IControlListener
{
    // Records the tag and, while a dialog is attached, the name held at the moment of each report.
    // The test thus sees the name the editor would read.
    void valueChanged(CControl* control) override
    {
        tags.push_back(control->getTag());
        if (dialog)
            names.push_back(dialog->name);
    }
    std::vector<int32> tags;
    std::vector<std::string> names;
    ConfirmName* dialog = nullptr;
};

TEST(ConfirmNameRules, RefusesEmptyTooLongAndPathCharacters)
{
    const struct
    {
        std::string name;
        bool accepted;
    } cases[] = {
        {"", false},
        {"a/b", false},
        {"x:y", false},
        {"back\\slash", false},
        {"what?", false},
        {"\"quoted\"", false},
        {"<>", false},
        {"pipe|", false},
        {std::string(60, 'n'), false},
        {std::string(59, 'n'), true},
        {"my set 1", true},
        {"A.B", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfirmName::isAcceptableName(c.name), c.accepted) << '"' << c.name << '"';
}

class NameDialog : public ::testing::Test
{
protected:
    // Each call builds a new frame, so a second open in one test replaces the first dialog. The
    // dialog is 12% of the height, 36 units at the top of the 300-unit frame. idleAndRedraw gives
    // it one pass to open its field.
    ConfirmName& open(bool rename = false)
    {
        frame = std::make_unique<OffscreenFrame>(kWidth, kHeight);
        dialog = new ConfirmName(CRect(0, 0, kWidth, kHeight * 0.12), 1, &editor, nullptr);
        dialog->setRenameMode(rename);
        // Links the recorder to this dialog so each report captures the current name.
        editor.dialog = dialog;
        frame->frame().addView(dialog);
        frame->idleAndRedraw();
        return *dialog;
    }
    void type(const std::string& text)
    {
        // Every character goes in as its own key-down, as typing would.
        for (char c : text)
            frame->keyDown(OffscreenFrame::characterKey(c));
    }
    void pressReturn() { frame->keyDown(OffscreenFrame::virtualKey(VKEY_RETURN)); }
    void clickOn(CView* view)
    {
        // Takes the centre from getViewSize without conversion, so it is right only while the
        // view's parents start at the frame origin, as this dialog does.
        const CPoint p = view->getViewSize().getCenter();
        frame->mouseMove(p);
        frame->click(p);
    }

    std::unique_ptr<OffscreenFrame> frame;
    ConfirmName* dialog = nullptr;
    Recorder editor;
};

TEST_F(NameDialog, OpensWithTheFocusInAnEmptyFieldAndTheModesCaption)
{
    open(true);
    EXPECT_TRUE(dialog->getNameField()->isFieldOpen());
    EXPECT_EQ(dialog->getFilename(), "");
    EXPECT_STREQ(dialog->getConfirmButton()->getText(), "rename");
    EXPECT_FALSE(dialog->isReadyToClose());
    // Reopening in save mode checks that the caption follows the mode.
    open(false);
    EXPECT_STREQ(dialog->getConfirmButton()->getText(), "save");
}

TEST_F(NameDialog, ReturnWithAnAcceptedNameReportsTheField)
{
    open();
    type("my set 1");
    pressReturn();
    // Return reports the field's own tag, "file", not the confirm button's.
    EXPECT_EQ(editor.tags, (std::vector<int32>{makeTag("file")}));
    EXPECT_EQ(editor.names, (std::vector<std::string>{"my set 1"}));
    EXPECT_TRUE(dialog->isReadyToClose());
}

TEST_F(NameDialog, ARefusedNameKeepsTheDialogOpenWithTheFocus)
{
    open();
    type("a/b");
    pressReturn();
    EXPECT_TRUE(editor.tags.empty());
    EXPECT_TRUE(dialog->getNameField()->isFieldOpen());
    EXPECT_EQ(frame->frame().getFocusView(), dialog->getNameField());

    // The confirm button refuses the same name just as Return did.
    clickOn(dialog->getConfirmButton());
    EXPECT_TRUE(editor.tags.empty());
    EXPECT_TRUE(dialog->getNameField()->isFieldOpen());
}

TEST_F(NameDialog, TheConfirmButtonReportsItselfOnce)
{
    open();
    type("Gig");
    clickOn(dialog->getConfirmButton());
    EXPECT_EQ(editor.tags, (std::vector<int32>{makeTag("ok")}));
    EXPECT_EQ(editor.names, (std::vector<std::string>{"Gig"}));

    // The capture runs: the dialog waits quietly for the device.
    dialog->stopFocusReports();
    // The point lies far below the 36-unit dialog. After stopFocusReports this click away adds no
    // cancel, so the count stays at one.
    frame->click(CPoint(5, kHeight - 5));
    EXPECT_EQ(editor.tags.size(), 1u);
    EXPECT_TRUE(dialog->isReadyToClose());
}

TEST_F(NameDialog, AClickAwayWithAChangedNameCancels)
{
    open();
    type("Gig");
    // Without stopFocusReports, the same click away cancels.
    frame->mouseMove(CPoint(5, kHeight - 5));
    frame->click(CPoint(5, kHeight - 5));
    EXPECT_EQ(editor.tags, (std::vector<int32>{makeTag("cncl")}));
    EXPECT_TRUE(dialog->isReadyToClose());
}

TEST_F(NameDialog, CancelReportsCancel)
{
    open();
    type("Gig");
    clickOn(dialog->getCancelButton());
    // The test accepts cancel being reported more than once, as long as every report is cancel.
    ASSERT_FALSE(editor.tags.empty());
    EXPECT_EQ(editor.tags.back(), makeTag("cncl"));
    for (int32 tag : editor.tags)
        EXPECT_EQ(tag, makeTag("cncl"));
    EXPECT_TRUE(dialog->isReadyToClose());
}

// The view that raised the question.
class Opener : public KMControl
{
public:
    // The question reports to its asker with this tag, "wipe".
    Opener() : KMControl(CRect(0, 0, 10, 10), nullptr, makeTag("wipe"), 1) {}
};

class Below : public CView
{
public:
    explicit Below(const CRect& r) : CView(r) {}
    // Counts clicks that reach the view beneath the question.
    CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override
    {
        ++clicks;
        return kMouseEventHandled;
    }
    void draw(CDrawContext*) override {}
    int clicks = 0;
};

class Question : public ::testing::Test
{
protected:
    KMConfirmation& open(IControlListener* reportTo)
    {
        frame = std::make_unique<OffscreenFrame>(kWidth, kHeight);
        below = new Below(CRect(0, 0, kWidth, kHeight));
        frame->frame().addView(below);
        question = new KMConfirmation(CRect(0, 0, kWidth, kHeight), reportTo, nullptr, 1);
        question->setOpener(opener.get());
        question->setLabel("Sure?");
        frame->frame().addView(question);
        frame->idleAndRedraw();
        return *question;
    }
    // Clicks without a preceding move and without coordinate conversion; the question sits at the
    // frame origin.
    void clickOn(CView* view) { frame->click(view->getViewSize().getCenter()); }

    std::unique_ptr<OffscreenFrame> frame;
    // adopt takes over the new object's reference, so the fixture holds the opener for the test's
    // length.
    ObjectRef<Opener> opener = ObjectRef<Opener>::adopt(new Opener);
    Below* below = nullptr;
    KMConfirmation* question = nullptr;
    Recorder asker;
};

TEST_F(Question, OKThenCancelGivesOneAnswer)
{
    open(&asker);
    EXPECT_FALSE(question->isAnswered());
    clickOn(question->getOKButton());
    EXPECT_TRUE(question->isAnswered());
    EXPECT_EQ(question->getAnswer(), KMConfirmation::kOK);
    EXPECT_EQ(asker.tags, (std::vector<int32>{makeTag("wipe")}));
    // A second answer after the first is ignored: the answer stays kOK and no second report is
    // made.
    clickOn(question->getCancelButton());
    EXPECT_EQ(question->getAnswer(), KMConfirmation::kOK);
    EXPECT_EQ(asker.tags.size(), 1u);
    EXPECT_EQ(below->clicks, 0);
}

TEST_F(Question, CancelReportsTheOpenerToo)
{
    open(&asker);
    clickOn(question->getCancelButton());
    // Cancel reports the same "wipe" tag as OK, so the asker must read getAnswer to tell the two
    // apart.
    EXPECT_EQ(question->getAnswer(), KMConfirmation::kCancel);
    EXPECT_EQ(asker.tags, (std::vector<int32>{makeTag("wipe")}));
}

TEST_F(Question, WithoutAnAskerTheAnswerIsOnlyRecorded)
{
    // With no listener the answer is kept on the question only.
    open(nullptr);
    clickOn(question->getOKButton());
    EXPECT_EQ(question->getAnswer(), KMConfirmation::kOK);
    EXPECT_TRUE(asker.tags.empty());
}

TEST_F(Question, TheVeilTakesClicksAndTheFlashEndsBeforeItCloses)
{
    open(&asker);
    // Clicks on two far corners of the veil are taken by it and answer nothing.
    frame->click(CPoint(4, 4));
    frame->click(CPoint(kWidth - 4, kHeight - 4));
    EXPECT_EQ(below->clicks, 0);
    EXPECT_FALSE(question->isAnswered());
    clickOn(question->getOKButton());
    frame->idleAndRedraw();
    EXPECT_FALSE(question->isReadyToClose()) << "the press still flashes";
    // Advances 20 units per step for up to 200 steps, stopping as soon as the flash has ended and
    // the question is ready to close.
    for (int i = 0; i < 200 && !question->isReadyToClose(); ++i) {
        frame->advance(20);
        frame->idleAndRedraw();
    }
    EXPECT_TRUE(question->isReadyToClose());
}

}  // namespace
}  // namespace qxtest
