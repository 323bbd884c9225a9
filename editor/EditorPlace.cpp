// The user's place carried over a rebuild at another size: read from the window before its views
// go, opened again in the views built anew.

#include "editor/EditorPlace.h"

#include "device/model/SharedState.h"
#include "editor/Editor.h"
#include "editor/KMAnimatedView.h"
#include "editor/PageBar.h"
#include "editor/QXCLayout.h"
#include "kit/CFrame.h"
#include "kit/CTextEdit.h"
#include "kit/ControlTag.h"
#include "panels/monitor/KM_MIDI_Monitor.h"
#include "panels/monitor/MIDIActivity.h"
#include "panels/notices/CrashNotice.h"
#include "panels/notices/TestResultView.h"
#include "panels/routing/KM_Routing_Filter.h"
#include "panels/routing/QXC_Routing.h"
#include "panels/routing/RoutingPanel.h"
#include "panels/settings/SettingsPanel.h"
#include "panels/snapshots/ConfirmName.h"
#include "panels/snapshots/KMConfirmation.h"
#include "panels/snapshots/PresetList.h"
#include "panels/snapshots/PresetManager.h"
#include "panels/sysex/QX_SysEx_Editor.h"
#include "panels/sysex/QX_SysEx_TextEdit.h"
#include "panels/sysex/QX_SysEx_View.h"
#include "panels/transformer/QXC_Transformer.h"
#include "views/KeyboardIcon.h"
#include "views/KeyboardView.h"
#include "views/Ped.h"
#include "widgets/KMBasicNumbericTextEdit.h"
#include "widgets/KMContainer.h"
#include "widgets/KMExt.h"
#include "widgets/KMNumericTextEdit.h"
#include "widgets/KMTextButton.h"
#include "widgets/KMTextEdit.h"
#include "widgets/KMTypingCarrier.h"
#include "widgets/svg/KMOpenTileSelector.h"

#include <algorithm>

namespace {

// Only for a re-sync whose record never comes: the record itself ends the hold.
constexpr float kPlaceHoldBackstopSeconds = 3.0f;

// A null edit gives a default Field.
EditorPlace::Field fieldOf(const CTextEdit* edit)
{
    EditorPlace::Field field;
    if (!edit)
        return field;
    field.open = edit->isFieldOpen();
    field.text = edit->getFieldText();
    field.caret = edit->getFieldCursor();
    return field;
}

// The field shows the text as the user left it; an open field has the keyboard and the caret
// where it was.
void putField(CTextEdit* edit, const EditorPlace::Field& field)
{
    // A closed field takes the text without the keyboard. A field that was open gets the keyboard
    // back, with the caret where the user left it.
    if (!edit)
        return;
    if (!field.open) {
        // A field built open gives the keyboard back, as the user's field had.
        if (edit->isFieldOpen()) {
            edit->setFieldText(field.text.c_str());
            CFrame* frame = edit->getFrame();
            if (frame && frame->getFocusView() == edit)
                frame->setFocusView(nullptr);
            else
                edit->looseFocus();
        }
        edit->setText(field.text.c_str());
        return;
    }
    // The field is given the keyboard before its typed text and caret are set.
    if (!edit->isFieldOpen())
        edit->takeFocus();
    edit->setFieldText(field.text.c_str());
    edit->setFieldCursor(field.caret);
}

// A number field of any page; the other text fields are carried with their dialogs.
bool isNumber(const CView* view)
{
    // True for either of the two numeric edit classes.
    return dynamic_cast<const KMBasicNumbericTextEdit*>(view) || dynamic_cast<const KMNumericTextEdit*>(view);
}

}  // namespace

// Each check may first drop an expired hold.
bool Editor::keepingPlace()
{
    checkPlaceHold();
    return placeHold.has_value();
}

void Editor::checkPlaceHold()
{
    // The hold ends when another input is being edited or when placeBackstop no longer tests true.
    if (placeHold && (placeHold->input != qxuf.editedInput() || !placeBackstop))
        placeHold.reset();
}

// Returns true while a hold is running, so the caller can treat the record as part of the rebuild.
// Each record counts one down: a hold of two records ends on the second.
bool Editor::takeResyncRecord()
{
    if (!keepingPlace())
        return false;
    if (--placeHold->records <= 0)
        placeHold.reset();
    return true;
}

// Runs once per restore, and only after the hold has ended. restorePlace clears placeSettled.
void Editor::settlePlace()
{
    if (placeSettled || placeHold)
        return;
    placeSettled = true;
    if (presetPage && controls) {
        // Views the re-sync built under the snapshot page take its fade, as under one the user opens.
        controls->setDimmed(true);
        controls->setDimmed(false);
    }
}

void Editor::closeEditorsOfAnotherInput()
{
    // Editors left open for another input are closed before anything is read, so their state is
    // not carried over.
    const EditedInput now = qxuf.editedInput();
    if (keyboardView && keyboardView->getInput() != now)
        removeKeyboard();
    if (sysExEditor && sysExEditor->getInput() != now)
        closeSysExEditor();
}

void Editor::takeOpenNumber(EditorPlace& place)
{
    // Only a number field holding the keyboard is carried.
    auto* number = dynamic_cast<KMTextEdit*>(frame ? frame->getFocusView() : nullptr);
    if (!isNumber(number) || !number->isFieldOpen())
        return;
    // What was typed and where it was are kept in place.number.
    place.number = number->typing();
    // What was typed is no entry of the user's yet.
    number->closeWithoutEntry();
}

void Editor::reopenNumber(const EditorPlace& place)
{
    // The new views are searched by the field's tag. Nothing reopens when no view with that tag is
    // a number field.
    KMTextEdit* number = place.number ? topOfTag<KMTextEdit>(*frame, place.number->tag) : nullptr;
    if (isNumber(number))
        number->resumeTyping(*place.number);
}

// Reads each open page, panel and overlay into an EditorPlace. Things about to close are left out:
// a SysEx editor whose close is queued, a name dialog asked to close, a hidden test result view,
// and a question already answered.
EditorPlace Editor::takePlace()
{
    closeEditorsOfAnotherInput();
    EditorPlace place;
    place.page = shownPage();
    takeOpenNumber(place);
    if (transformerPage) {
        place.transformerInstance = transformerPage->getShownInstance();
        if (const KMOpenTileSelector* types = transformerPage->openTypeSelector()) {
            // 1 means the output types selector is open, 0 any other.
            place.transformerTypes = types == transformerPage->outputTypeSelector() ? 1 : 0;
            place.transformerType = types->selectedTag;
        }
    }
    const RoutingPanel* matrix = routingPage ? routingPage->getPanel() : nullptr;
    if (const KM_Routing_Filter* filter = matrix ? matrix->getFilterPanel() : nullptr) {
        place.routingFilterPort = filter->port;
        place.routingFilterMask = filter->mask;
    }
    if (const PresetList* list = presetPage ? presetPage->getList() : nullptr) {
        place.snapshotFile = list->getCurrentFilename();
        place.snapshotFirstRow = list->getFirstVisible();
    }
    if (presetPage) {
        place.snapshotQuestion = presetPage->openQuestion();
        place.snapshotQuestionOpen = place.snapshotQuestion.action != PresetList::kActionNone;
    }
    if (monitorPage) {
        place.monitorShown = true;
        place.monitorLines = monitorPage->getLines();
        place.monitorFilterOpen = monitorPage->getFilterPanel() != nullptr;
    }
    if (sysExEditor && !qxuf.closeSysExEditorRequest) {
        place.sysExOpen = true;
        place.sysExSlot = sysExEditor->slot;
        place.sysExChanged = sysExEditor->changed;
        place.sysExField = fieldOf(sysExEditor->getField());
        place.sysExError = sysExEditor->getErrorText();
        place.sysExErrorPosition = sysExEditor->getErrorPosition();
    }
    if (nameDialog && qxuf.nameDialogRequest != QX_NameDialogClose) {
        place.nameDialogOpen = true;
        place.nameDialogRename = nameDialog->mode == ConfirmName::Rename;
        place.nameField = fieldOf(nameDialog->getNameField());
        place.nameGiven = nameDialog->name;
        // The field loses the keyboard as the window lets go of it: that is no cancel.
        nameDialog->waitForAnswer();
    }
    if (confirmation && !confirmation->isAnswered() && confirmation->getOpener()) {
        place.questionOpen = true;
        place.question = confirmation->getLabel();
        place.questionOpener = confirmation->getOpener()->getTag();
        place.questionAbout = confirmation->getAbout().value_or(AskedAbout{});
    }
    if (firmwarePage && firmwarePage->showsWhatTheDeviceCannotTell())
        place.firmwareShown = firmwarePage->shown();
    if (firmwarePage) {
        place.firmwareChoices = firmwarePage->choices();
        place.firmwareIssue = firmwarePage->autoUpdateIssue;
        const CControl* button = firmwarePage->getTestResultsButton();
        place.testResultsButtonOn = button && button->getValue() > 0.5f;
    }
    if (testResults && qxuf.testResultRequest != QX_ShowRequestHide) {
        place.testResultsOpen = true;
        for (int i = 0; i < testResults->count(); ++i)
            place.testResults.push_back(testResults->slot(i));
    }
    // If several menus are open, the last set found is kept.
    for (int set = 0; set < 3; ++set)
        if (const KMAnimatedView* menu = modeMenu(set); menu && menu->open)
            place.modeMenuSet = set;
    place.pedalKindsOpen = pedalKindPopup != nullptr;
    place.pedalKind = pedalPicture ? pedalPicture->pedalType : 0;
    // Sliding out or out; on its way back in it counts as closed.
    place.settingsPanelOut =
        settingsPanel && settingsPanel->getDirection() >= 0 && settingsPanel->getViewSize().right > 0;
    place.aboutOpen = aboutBox != nullptr;
    place.unplugNoticeOpen = restoreNotice != nullptr;
    place.transposeOpen = transposeView != nullptr;
    if (keyboardView) {
        place.keyboardOpen = true;
        place.keyboardSlot = keyboardView->getSlot();
        place.keyboardKeys = keyboardView->getKeyMap();
    }
    if (crashNotice && frame) {
        // Out of the window, still alive: it comes back as it is.
        frame->removeView(crashNotice, false);
        // place.crashNotice now holds the notice, and the editor's pointer is cleared.
        place.crashNotice = ObjectRef<CView>::adopt(crashNotice);
        crashNotice = nullptr;
    }
    return place;
}

// Rebuilds the user's place in the new views. The hold counts the records still owed from an
// earlier rebuild plus this one's, so a second rebuild before the answers arrive keeps waiting for
// both. Without a frame, or when this window does not drive the devices, nothing is restored.
void Editor::restorePlace(EditorPlace& place, int resyncRecords)
{
    // The devices still owe the records of a rebuild they have not answered yet.
    const int stillOwed = keepingPlace() ? placeHold->records : 0;
    placeHold.reset();
    placeSettled = false;
    if (!frame || !ownsDevices)
        return;
    // Both rebuilds ask the devices again exactly when this window drives connected devices that
    // can answer (no firmware update under way); the current one answers with the record of the
    // input shown.
    if (qxuf.numDevices != 0 && stillOwed + resyncRecords > 0) {
        placeHold = PlaceHold{qxuf.editedInput(), stillOwed + resyncRecords};
        placeBackstop.start(kPlaceHoldBackstopSeconds);
    }
    // A page request left from before the rebuild is dropped, so it cannot replace the page
    // reopened here.
    qxuf.pageRequest = QX_NoRequest;
    if (CView* notice = place.crashNotice.get()) {
        if (auto* laidOut = dynamic_cast<KMExt*>(notice))
            laidOut->rebase(jackEditorRect, scale);
        // The window takes its own reference before place.crashNotice lets go of the one it held.
        notice->remember();
        frame->addView(notice);
        crashNotice = static_cast<CrashNotice*>(notice);
        place.crashNotice = {};
    }
    // Pointers to the carried firmware state are set only while the page is rebuilt, then cleared,
    // so later builds do not read a place that has gone.
    carriedFirmware = place.firmwareShown ? &*place.firmwareShown : nullptr;
    carriedChoices = &place.firmwareChoices;
    reopenPage(place.page, place.firmwareIssue);
    carriedFirmware = nullptr;
    carriedChoices = nullptr;
    // The test results button is turned back on only when it was on before.
    if (CControl* button = firmwarePage ? firmwarePage->getTestResultsButton() : nullptr;
        button && place.testResultsButtonOn)
        button->setValue(1);
    if (transformerPage && place.transformerInstance >= 0)
        transformerPage->showInstance(place.transformerInstance);
    if (transformerPage && place.transformerTypes >= 0)
        transformerPage->reopenTypeSelector(place.transformerTypes == 1, place.transformerType);
    if (RoutingPanel* matrix = routingPage ? routingPage->getPanel() : nullptr;
        matrix && place.routingFilterPort >= 0)
        matrix->openFilterPanel(place.routingFilterPort, place.routingFilterMask);
    if (PresetList* list = presetPage ? presetPage->getList() : nullptr)
        list->selectFile(place.snapshotFile, place.snapshotFirstRow);
    if (monitorPage && place.monitorShown) {
        monitorPage->showLines(place.monitorLines);
        if (place.monitorFilterOpen)
            monitorPage->openFilterPanel();
    }
    // The open number is reopened after the pages, whose fields it may belong to, and before the
    // overlays.
    reopenNumber(place);
    reopenOverlays(place);
    tipsToFront();
}

// Opens the carried page again. The monitor is built here directly, and the other pages through
// their show calls.
void Editor::reopenPage(int page, int firmwareIssue)
{
    switch (page) {
    case QX_PageMonitor:
        // The device streams the monitor's events still.
        if (!monitorPage && layout) {
            monitorPage = new KM_MIDI_Monitor(layout->getRawControlsSpace(), scale, this, artwork, tipManager,
                                              helpView);
            frame->addView(monitorPage);
        }
        if (midiActivity)
            midiActivity->setMonitorButton(1);
        break;
    case QX_PageTransformer:
        showTransformer(true);
        break;
    case QX_PageRouting:
        showRouting(true);
        break;
    case QX_PageSnapshots:
        showPresets(true);
        break;
    case QX_PageFirmware:
        showFirmwareUpdate(true, firmwareIssue);
        break;
    case QX_PageSettings:
        showOptions(true);
        break;
    default:
        break;
    }
    // The input editor button is lit only when the input editor is the page now shown.
    if (pageBar)
        pageBar->setButtonValue(makeTag("edtr"), shownPage() == QX_PageInputEditor ? 1.0f : 0.0f);
    if (page == QX_PageInputEditor || page == QX_PageRouting || page == QX_PageTransformer)
        handleSettingUpActivate();
}

// Opens the overlays in a set order. The question the user had open comes last, after the dialog
// it may belong to.
void Editor::reopenOverlays(EditorPlace& place)
{
    if (place.settingsPanelOut && !settingsPanel && versionButton) {
        versionButton->setValue(1);
        // The settings panel is rebuilt through the version button's own path, then shown fully
        // out.
        takeVersionButton(1);
        if (settingsPanel)
            settingsPanel->showOut();
    }
    if (KMAnimatedView* menu = place.modeMenuSet >= 0 ? modeMenu(place.modeMenuSet) : nullptr) {
        menu->fadeIn();
        if (KMTextButton* button = modeButtons[static_cast<std::size_t>(place.modeMenuSet)])
            button->setValue(1);
    }
    if (place.pedalKindsOpen) {
        showPedalKind(place.pedalKind);
        showPedalSelector(true);
    }
    if (place.transposeOpen)
        showTranspose(true);
    if (place.sysExOpen && !sysExEditor) {
        // With no editor open, this opens one on the slot with its stored bytes. The carried text
        // then replaces those bytes.
        takeSysExView(place.sysExSlot);
        if (QX_SysEx_View* view = sysExViews[static_cast<std::size_t>(std::clamp(place.sysExSlot, 0, 2))])
            view->setValue(1);
        if (sysExEditor) {
            putField(sysExEditor->getField(), place.sysExField);
            // The bytes-remaining count follows the restored text's length.
            sysExEditor->updateBytesRemaining(static_cast<int>(place.sysExField.text.size()));
            sysExEditor->changed = place.sysExChanged;
            if (!place.sysExError.empty())
                sysExEditor->showErrorLine(place.sysExError, place.sysExErrorPosition);
        }
    }
    if (place.keyboardOpen && !keyboardView && place.keyboardSlot >= 0) {
        handleKeyboard(place.keyboardSlot);
        if (keyboardView) {
            keyboardView->setKeyMap(place.keyboardKeys, place.keyboardSlot);
            // The keyboard icon is lit, and its cache cleared so it draws afresh.
            if (KeyboardIcon* icon = keyboardIcons[static_cast<std::size_t>(place.keyboardSlot)]) {
                icon->setValue(1);
                icon->clearCache();
                icon->invalid();
            }
        }
    }
    if (place.nameDialogOpen && !nameDialog && presetPage) {
        openNameDialog(place.nameDialogRename);
        if (nameDialog) {
            // A question still open keeps the dialog waiting, so the field losing the keyboard to
            // it does not cancel the dialog.
            if (place.questionOpen)
                nameDialog->waitForAnswer();
            putField(nameDialog->getNameField(), place.nameField);
            nameDialog->name = place.nameGiven;
        }
    }
    if (place.aboutOpen)
        openAboutBox();
    if (place.unplugNoticeOpen)
        showUnplugNotice();
    if (place.testResultsOpen && !testResults && frame) {
        openTestResultView();
        // The test results are added again in the order they were read.
        for (const TestResult& result : place.testResults)
            testResults->addResult(result);
    }
    if (place.snapshotQuestionOpen && presetPage)
        presetPage->askAgain(place.snapshotQuestion);
    if (!place.questionOpen || confirmation)
        return;
    // The opener is found by tag in the new views. With no answer waiting and no question open,
    // confirmed asks the question again.
    if (CControl* opener = topOfTag<CControl>(*frame, place.questionOpener))
        confirmed(opener, place.question.c_str(), place.questionAbout);
}

// The snapshot list stops taking input while the dialog is open. The dialog is 99.9% as wide as
// the controls area and 12% as tall, so an 800 by 500 area gives 799.2 by 60.
void Editor::openNameDialog(bool rename)
{
    if (nameDialog || !frame || !controls)
        return;
    if (presetPage)
        presetPage->setInputEnabled(false);
    CRect size = controls->getViewSize();
    size.setWidth(size.getWidth() * 0.999);
    size.setHeight(size.getHeight() * 0.12);
    nameDialog = new ConfirmName(size, scale, this, tipManager);
    nameDialog->setRenameMode(rename);
    frame->addView(nameDialog);
}

// Does nothing unless the input editor is the page shown. The setup activation runs only when
// another page was shown before.
void Editor::selectInputPageIfNoPage(QX_Pages before)
{
    if (shownPage() != QX_PageInputEditor)
        return;
    if (pageBar)
        pageBar->setButtonValue(makeTag("edtr"), 1);
    if (before != QX_PageInputEditor)
        handleSettingUpActivate();
}
