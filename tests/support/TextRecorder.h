#pragma once
// Keeps every string drawn while it lives, as the kit's text probe reports it: what a test reads
// off the window's text, with where its glyphs lie and what clips them, and the opaque fills that
// may hide them.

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
    void covered(const CRect& area, const CDrawContext* context) override
    {
        covers.push_back({texts.size(), area, context});
    }

    struct Cover
    {
        std::size_t textsBefore;  // the texts drawn before it, which it may hide
        CRect area;
        const CDrawContext* context;
    };

    std::vector<DrawnText> texts;
    std::vector<Cover> covers;
};

}  // namespace qxtest
