#include "kit/TextProbe.h"

namespace {

TextProbe* probe_ = nullptr;

}  // namespace

void TextProbe::set(TextProbe* probe)
{
    probe_ = probe;
}

TextProbe* TextProbe::current()
{
    return probe_;
}
