/*
 * Keeps the current probe and a table of text outlines keyed by path address. Each entry stores
 * the text and a copy of the path's elements, and a lookup answers only while the path still has
 * those elements, so another path at a reused address is not taken for text; set() empties the
 * table.
 */
#include "kit/TextProbe.h"

#include "kit/CGraphicsPath.h"

#include <map>

namespace {

struct Outline
{
    std::string text;
    // A later path at a freed outline's address is not the outline.
    CGraphicsPath::ElementList elements;
};

TextProbe* probe_ = nullptr;
std::map<const CGraphicsPath*, Outline> outlines_;

}  // namespace

void TextProbe::set(TextProbe* probe)
{
    probe_ = probe;
    outlines_.clear();
}

TextProbe* TextProbe::current()
{
    return probe_;
}

void TextProbe::nameOutline(const CGraphicsPath& path, const char* text)
{
    // Outlines are recorded only while a probe is set; naming the same path again replaces its
    // entry.
    if (probe_)
        outlines_[&path] = {text, path.getElements()};
}

const std::string* TextProbe::outlineText(const CGraphicsPath& path)
{
    const auto found = outlines_.find(&path);
    if (found == outlines_.end() || found->second.elements != path.getElements())
        return nullptr;
    return &found->second.text;
}
