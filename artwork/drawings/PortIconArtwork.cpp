// Sockets and the USB symbol, seen from the front.

#include "artwork/drawings/IconArtwork.h"
#include "artwork/drawings/PenStrokes.h"

KMArtwork midiPortArtwork()
{
    const CPoint centre(50, 1002.4);
    const double radius = 35;
    const double shell = 5;
    // Five pins on the upper half circle, as on a DIN socket.
    const double pinCircle = 19;
    const double pinRadius = 4.2;

    KMPathBuilder socket;
    socket.ring(centre, radius, radius - shell);
    for (double angle : {180.0, 225.0, 270.0, 315.0, 360.0}) {
        socket.append(KMPathBuilder().circle(onCircle(centre, pinCircle, angle), pinRadius));
    }
    // The key notch at the bottom of the shell.
    socket.append(KMPathBuilder().rect({centre.x - 4, centre.y + 22, centre.x + 4, centre.y + radius - 2}));
    return KMArtwork().add(0x333333ff, socket);
}

// The trident: a round base, a shaft ending in a head, a branch ending in a circle above and one
// ending in a square below.
KMArtwork usbSymbolArtwork()
{
    const double pen = 4;
    const double shaftY = 0;
    KMPathBuilder symbol;
    symbol.circle({0, shaftY}, 7);
    symbol.append(arrow({0, shaftY}, {100, shaftY}, pen, 14, 16));
    symbol.append(penLine({{26, shaftY}, {42, -17}, {62, -17}}, pen));
    symbol.append(KMPathBuilder().circle({67, -17}, 5.5));
    symbol.append(penLine({{44, shaftY}, {58, 17}, {76, 17}}, pen));
    symbol.append(KMPathBuilder().rect({76, 11.5, 87, 22.5}));
    return KMArtwork().add(0x00000050, symbol).fitPathsTo({18.4, 978.4, 128.0, 1027.1});
}

// The opening of a USB-A socket: the shell's outline and the tongue in its upper half.
KMArtwork usbPortArtwork()
{
    const CRect box(-38.3, 352.5, -7.2, 364.1);
    const double wall = 1.6;
    const CRect inside = CRect(box).inset(wall, wall);
    KMPathBuilder port;
    port.roundRect(box, 1.2);
    port.roundRect(inside, 0.6, false);
    port.append(KMPathBuilder().rect(
        {inside.left + 2.8, inside.top + 1.4, inside.right - 2.8, inside.top + inside.getHeight() * 0.48}));
    return KMArtwork().add(0x000000ff, port);
}

// A USB-B socket: the shell with its top corners cut, and the tongue of the same shape inside.
KMArtwork usbBPortArtwork()
{
    const double w = 26.5;
    const double h = 23.6;
    const double wall = 2.6;
    const double cut = 6;
    KMPathBuilder port;
    port.append(solid({{cut, 0}, {w - cut, 0}, {w, cut}, {w, h}, {0, h}, {0, cut}}));
    const double c2 = cut - wall * 0.6;
    port.append(hole({{wall + c2, wall},
                      {w - wall - c2, wall},
                      {w - wall, wall + c2},
                      {w - wall, h - wall},
                      {wall, h - wall},
                      {wall, wall + c2}}));
    // The tongue.
    const CRect tongue(8.2, 7.4, w - 8.2, h - 6);
    const double tc = 2.2;
    port.append(solid({{tongue.left + tc, tongue.top},
                       {tongue.right - tc, tongue.top},
                       {tongue.right, tongue.top + tc},
                       tongue.getBottomRight(),
                       tongue.getBottomLeft(),
                       {tongue.left, tongue.top + tc}}));
    return KMArtwork().add(0xffffffff, port).fitPathsTo({-220.9, 72.5, -194.4, 96.1});
}

// A jack socket from the front: the nut, the dark gap, the sleeve and the hole.
KMArtwork jackArtwork()
{
    const CRect box(2.0, 266.9, 29.7, 294.6);
    const CPoint centre = box.getCenter();
    const double r = box.getWidth() / 2;
    return KMArtwork()
        .add(0xe6e6e6ff, KMPathBuilder().circle(centre, r))
        .add(0x000000ff, KMPathBuilder().circle(centre, r * 0.8))
        .add(0xe6e6e6ff, KMPathBuilder().circle(centre, r * 0.62))
        .add(0x1a1a1aff, KMPathBuilder().circle(centre, r * 0.3));
}
