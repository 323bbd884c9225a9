// Arbitrary path text: both readers stop where they must, and no coordinate they hand the path
// is infinite or NaN.
#include "artwork/KMPathContainer.h"
#include "artwork/SVGSupport.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

void checkFinite(const CGraphicsPath& path)
{
    for (const CGraphicsPath::Element& e : path.getElements()) {
        for (const CPoint& p : e.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y))
                __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CGraphicsPath parsed;
    const PathDataResult result = KMPathContainer::addSVGPath(&parsed, text);
    if (!result && result.offset > size)
        __builtin_trap();
    checkFinite(parsed);

    // The reduced reader takes a terminated text.
    const std::string terminated(text);
    CGraphicsPath reduced;
    SVGSupport::addToPath(&reduced, terminated.c_str());
    checkFinite(reduced);
    return 0;
}
