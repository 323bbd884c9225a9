#pragma once
// Keeps every string drawn while it lives, as the kit's text probe reports it: what a test reads
// off the window's text, with where its glyphs lie and what clips them.

#include "kit/TextProbe.h"

#include <vector>

namespace qxtest {

class TextRecorder : public TextProbe
{
public:
    TextRecorder() { TextProbe::set(this); }
    ~TextRecorder() override { TextProbe::set(nullptr); }
    TextRecorder(const TextRecorder&) = delete;
    TextRecorder& operator=(const TextRecorder&) = delete;

    void drawn(const DrawnText& text) override { texts.push_back(text); }

    std::vector<DrawnText> texts;
};

}  // namespace qxtest
