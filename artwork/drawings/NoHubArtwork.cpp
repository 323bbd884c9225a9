#include "artwork/drawings/DeviceArtwork.h"
KMArtwork noHubArtwork()
{
    KMArtwork a;
    a.add(0xff0000ff, KMPathBuilder().rect({0, 0, 10, 10}));
    return a;
}
