#pragma once
// The MIDI transformer page: the device's three transformer instances, one shown at a time, each
// matching messages by type, channel and number and transforming, duplicating or deleting them.
//
// The header holds the title, the device with a "Send To Transformer" switch under each source
// (tags 'ug' + source, reported to the editor) and the instance tabs "1" to "3". The editing area
// below holds the power button, the operation ("Transform", "Duplicate", "Delete"), the input
// match (type, channel, number) and the output (type, channel, value 1, value 2); an instance that
// is off dims them, and "Delete" disables the output fields whatever the power.
//
// Records. The page keeps the three 8-byte records. In a plug-in they are a copy of the plug-in's
// model of the current device, read when the page is built and again when the model changed under
// it (followModel); every edit and every record the device reports is written back, so they travel
// with the host's song, and an edit moves "Save". Every edit (not a tab change) restarts a 100 ms timer; when
// it fires, the three records go to the current device as report 0x91. A send still pending when the page
// leaves the window is made then. Building asks the device for its transformer state (commands 105 and 97);
// the editor hands the answer (report 0x92) to loadTransformation().
//
// Instances beyond the third are ignored by every operation that takes one.

#include "device/protocol/DeviceRecords.h"
#include "kit/CVSTGUITimer.h"
#include "kit/IControlListener.h"
#include "kit/ObjectRef.h"
#include "panels/diagram/QX_Device_Measurements.h"
#include "widgets/KMContainer.h"

#include <array>
#include <cstdint>

class KMCheckBoxNumericTextEdit;
class KMCheckBoxNumericTextEditWithOption;
class KMMovablePanel;
class KMOpenTileSelector;
class KMSVG_Button;
class KMTextButton;
class KMTextLabel;
class KMTileSelector;
class KM_Help_View;
class PluginLink;
class QX_DeviceRoutingView;
class SVGPathView;

class QXC_Transformer : public KMContainer, public IControlListener, public QX_Device_Measurements
{
public:
    static constexpr int kInstances = 3;
    static constexpr int kMaxSources = 6;
    static constexpr std::uint32_t kSendDelayMs = 100;

    // `listener` is the editor; `catalogue` draws the device and the icons.
    QXC_Transformer(const CRect& rect, float scale, IControlListener* listener, SVGPathView* catalogue,
                    KMTipMan* tipManager, KM_Help_View* helpView = nullptr);
    ~QXC_Transformer() override;

    void addChildren() override;
    void zeroPointers() override;
    void valueChanged(CControl* control) override;
    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    // Leaving the window makes a pending send and closes the tile pop-up.
    bool removed(CView* parent) override;
    // Builds the children again for a device whose layout changed. A number being
    // typed into stays open with its text.
    void rebuild();
    // The page takes the wheel over it, so nothing under it turns.
    bool onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                 const CButtonState& buttons) override;

    // ---- Records ----

    // Record i (0-2); null for any other i.
    Transformation* record(int instance);
    // In a plug-in: the records read again and shown when the model changed since the last read.
    void followModel();
    int getShownInstance() const { return shown; }
    // Shows instance `instance` (0-2) as its tab does; others are ignored.
    void showInstance(int instance)
    {
        if (instance >= 0 && instance < kInstances)
            showTab(instance);
    }
    // Shows the shown instance's record in every control.
    void loadTransformation();
    // Report 0x92: the device's three records and the byte that follows them.
    void loadTransformation(const Transformation (&records)[kInstances], int extra);
    // Sends report 0x91 now when an edit is waiting for the timer.
    void flushPendingSend();
    bool isSendPending() const { return sendPending; }

    // ---- What the device reports ----

    void setInstanceTranspose(int instance, int v);
    // Velocity 0 is taken as 1.
    void setInstanceVelocity(int instance, int v);
    void setChannel(int instance, int channel);
    void setInstanceState(int instance, bool on);
    // Activity: the tab flashes and, for the shown instance, each applied output field in yellow.
    void setActive(int instance, const CColor& colour);
    void setActive(int instance, bool on);
    void setVelocityActive(int instance, const CColor& colour);
    void setChannelActive(int instance, const CColor& colour);
    // Bit s: source s goes through the transformer.
    void setSendToTransformer(int bits);
    // Asks the current device for the "Send To Transformer" switches (command 97).
    void requestSendSwitches() const;
    void flashSendToggle(int source);
    void flashSendToggle(int source, const CColor& colour);
    void closeTileSelector();
    // The type selector whose tile pop-up is open, or null.
    const KMOpenTileSelector* openTypeSelector() const;
    // Opens the pop-up of the output's or the input's type selector as its button does, the
    // button showing `type`.
    void reopenTypeSelector(bool output, int32 type);

    // ---- Enable and dim rules ----

    void setPower(bool on);
    void setEnableTransform(bool on);
    void setValue1UseEqual(bool equal);
    void setVelocityMode(std::uint8_t flags);

    // ---- Children, for the editor and the tests ----

    KMTextButton* tab(int instance) const;
    KMSVG_Button* powerButton() const { return power; }
    KMTextButton* operationButton(int operation) const;
    KMTextLabel* operationLabel() const { return messagesLabel; }
    KMTextLabel* outputLabel() const { return outputPanelLabel; }
    KMOpenTileSelector* inputTypeSelector() const { return inType; }
    KMOpenTileSelector* outputTypeSelector() const { return outType; }
    KMCheckBoxNumericTextEdit* inputChannelEdit() const { return inChannel; }
    KMCheckBoxNumericTextEdit* inputNumberEdit() const { return inNumber; }
    KMCheckBoxNumericTextEdit* outputChannelEdit() const { return outChannel; }
    KMCheckBoxNumericTextEditWithOption* value1Edit() const { return value1; }
    KMCheckBoxNumericTextEditWithOption* value2Edit() const { return value2; }
    KMSVG_Button* sendSwitch(int source) const;
    KMTileSelector* tileSelector() const { return popup; }
    // A rectangle of `size` in the header's lower right corner, right of the instance tabs and below
    // the device picture, where the page has no control; in the parent's coordinates.
    CRect freeHeaderCorner(const CPoint& size) const;

private:
    // The header's part of the page, inside its margin.
    CRect headerArea(const CRect& local) const;
    void addHeader(const CRect& local);
    void addEditingArea(const CRect& local);
    void addOperation(const CRect& area);
    void addInput(const CRect& area);
    void addOutput(const CRect& area);
    KMOpenTileSelector* addTypeSelector(const CRect& r, const char* tag, bool output);
    void showTab(int instance);
    void showOperation(int operation);
    void showTabPower(int instance);
    void handleSelector(KMOpenTileSelector* selector, Transformation& r);
    void openTileSelector(KMOpenTileSelector* selector);
    void startTimer();
    void requestState() const;

    Transformation& shownRecord() { return *record(shown); }
    static PluginLink* model();
    void readModel(PluginLink& plugin);
    void keepInModel(int instance);

    SVGPathView* artwork;
    std::array<Transformation, kInstances> records;
    unsigned modelChangesRead = 0;
    int shown = 0;
    // The byte of report 0x92 after the records; kept as the device sends it.
    std::uint8_t reportExtra = 0;
    bool sendPending = false;
    ObjectRef<CVSTGUITimer> sendTimer;
    KMTileSelector* popup = nullptr;

    KMMovablePanel* header = nullptr;
    KMTextLabel* title = nullptr;
    QX_DeviceRoutingView* picture = nullptr;
    std::array<KMSVG_Button*, kMaxSources> sendSwitches{};
    std::array<KMTextButton*, kInstances> tabs{};
    KMMovablePanel* editingPanel = nullptr;
    KMSVG_Button* power = nullptr;
    std::array<KMTextButton*, 3> operations{};
    KMTextLabel* operationTitle = nullptr;
    KMTextLabel* messagesLabel = nullptr;
    KMTextLabel* outputPanelLabel = nullptr;
    KMOpenTileSelector* inType = nullptr;
    KMCheckBoxNumericTextEdit* inChannel = nullptr;
    KMCheckBoxNumericTextEdit* inNumber = nullptr;
    KMOpenTileSelector* outType = nullptr;
    KMCheckBoxNumericTextEdit* outChannel = nullptr;
    KMCheckBoxNumericTextEditWithOption* value1 = nullptr;
    KMCheckBoxNumericTextEditWithOption* value2 = nullptr;
};
