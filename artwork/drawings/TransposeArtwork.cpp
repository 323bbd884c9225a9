#include "artwork/drawings/IconArtwork.h"

KMArtwork transposeArtwork()
{
    return {};
}
