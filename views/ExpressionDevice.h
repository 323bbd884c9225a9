#pragma once
// The device picture on the editor's main page (tag 106): the outline of the current device in its
// colour, and one socket per input of the model (ExpressionJack, tags 'j0'..'j3').
//
// The sockets are made when the picture is attached, and added to the frame after it as its
// siblings, so they draw over it and take their own clicks; the picture itself takes no mouse.
// They live as long as the frame. Until the first setType() they have empty rectangles and
// nothing is drawn; without an open device neither outline nor sockets draw.
//
// setType() applies a device-memory head: it keeps the head, makes its byte 1 the current input
// (not in the plug-in, where the current input is its own), and places the sockets for the
// model's base type: four in a row (bases 1 and 8), three (base 2, socket 3 hidden) or one
// (base 0, sockets 1-3 hidden; socket 0's visibility is left as it is). Another base type leaves
// the sockets as they are and draws no outline. The editor may write `memory` directly and apply
// it later with setType(getType()); applying a head again changes nothing.
//
// Colour: heads of layout version 9 or less carry the colour codes of white (4) and black (5)
// exchanged; the picture draws them corrected, while `memory` keeps the head as the device sent
// it.

#include "device/protocol/ExpDevMem.h"
#include "views/QXColors.h"
#include "widgets/KMControl.h"

#include <array>

class ExpressionJack;
class KMTipMan;
class SVGPathView;

class ExpressionDevice : public KMControl, public QXColors
{
public:
    static constexpr int kSockets = 4;
    // Below this layout version white and black are exchanged.
    static constexpr int kFirstTrueColourLayout = 10;

    ExpressionDevice(const CRect& size, IControlListener* listener, long controlTag, float scale,
                     KMTipMan* tips = nullptr);

    // The catalogue the sockets draw their pedals from.
    void setCatalogue(SVGPathView* drawings);
    void afterAttached() override;

    void setType(ExpDevMem head);
    ExpDevMem getType() const { return memory; }
    // Marks socket `input` current (redrawing the sockets whose mark changed) and, when it is not
    // the current input yet, makes it so in qxuf.curJack and redraws; true then. An input the
    // device does not have changes nothing.
    bool setCurrent(int input);
    // The outline of the current model inside the view; empty before the first setType().
    CRect getDeviceSize() const;

    // Socket `input` (0-3); null before the picture is attached or for another input.
    ExpressionJack* getJack(int input) const;
    // What the editor's reports tell a socket; another input than 0-3 is ignored.
    void setJackType(int input, int pedalKind);
    void setJackPlugged(int input, bool plugged);
    void clearJackFlash(int input);
    // The pedal kind socket `input` shows; -1 for a socket the picture does not have.
    int getJackType(int input) const;
    // Position `index` (0-2) of socket `input`'s live pedal; redraws the socket and answers true
    // on a change.
    bool setJackPosition(int input, int index, float v);
    void setJackReleased(int input, bool released);
    // The two numbers a socket's debug tooltip shows.
    void setJackDebug(int input, int first, int second);
    // Places the first `count` sockets again for the current model (after the device type changed).
    void relayoutJacks(int count);

    // The device's global channel (1-16) in the head the picture keeps (the low nibble of its
    // channel settings): every change, the device's or the user's, is written here, and what shows
    // the channel later reads it from here.
    void setGlobalChannel(int channel);
    int getGlobalChannel() const { return memory.globalChannel(); }

    CMessageResult notify(CBaseObject* sender, IdStringPtr message) override;
    float drawImage(CDrawContext* context) override;

    // The device's colour code as the picture draws it.
    static int pictureColour(const ExpDevMem& head);
    // The outline inside `view` for a base type.
    static CRect deviceSize(const CRect& view, int baseType);
    // Socket i's rectangle inside `view` for a base type with sockets (0, 1, 2, 8); empty for a
    // socket the model lacks.
    static CRect socketRect(const CRect& view, int baseType, int socket);

    // The head last applied, as the device sent it.
    ExpDevMem memory{};

private:
    void placeSockets(int baseType, int count = kSockets);
    int inputCount() const;
    int baseType() const;

    std::array<ExpressionJack*, kSockets> sockets{};
    SVGPathView* catalogue = nullptr;
    KMTipMan* tipManager;
    bool typeApplied = false;
};
