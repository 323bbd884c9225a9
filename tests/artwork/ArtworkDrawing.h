#pragma once
// A container built from authored artwork through the real path-data reader, so that tests see
// the layers a drawing class would build.

#include "artwork/KMArtworkBuild.h"
#include "tests/support/RecordingDrawContext.h"

#include <utility>

namespace qxtest {

class ArtworkDrawing : public KMPathContainer
{
public:
    explicit ArtworkDrawing(KMArtwork art) : art_(std::move(art)) {}

    // Builds through a context that only makes paths.
    void buildNow()
    {
        RecordingDrawContext context(CRect(0, 0, 10, 10));
        build(&context);
    }

private:
    void buildPaths(CDrawContext* context) override { buildArtwork(*this, context, art_); }

    KMArtwork art_;
};

}  // namespace qxtest
