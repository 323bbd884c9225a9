#include "artwork/drawings/IconArtwork.h"

KMArtwork aboutArtwork()
{
    return {};
}
