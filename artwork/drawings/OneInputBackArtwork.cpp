#include "artwork/drawings/DeviceArtwork.h"
KMArtwork oneInputBackArtwork()
{
    KMArtwork a;
    a.add(0xff0000ff, KMPathBuilder().rect({0, 0, 10, 10}));
    return a;
}
