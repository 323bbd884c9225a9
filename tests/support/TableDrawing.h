#pragma once
// A drawing built from a table of rows, as the real drawings are: for tests that need a built
// drawing (the container's draw() cannot be faked) and for the SVG export, which writes each
// layer's own path text so that librsvg reads it independently of our reader.

#include "artwork/KMPathContainer.h"

#include <string>
#include <vector>

namespace qxtest {

struct DrawingRow
{
    enum Kind { kPathData, kRect, kEllipse };
    Kind kind = kPathData;
    uint32 rgba = 0x000000ff;
    // Path data for kPathData; empty otherwise.
    std::string data{};
    // The rectangle of kRect, the bounding rectangle of kEllipse.
    CRect rect{};
    // Empty texts are handed on as null.
    std::string id{};
    std::string label{};
    std::string gradientId{};
};

struct GradientRow
{
    std::string name{};
    CColor first{};
    CColor second{};
    double startX = 0;
    double endX = 0;
    double startY = 0;
    double endY = 0;
};

class TableDrawing : public KMPathContainer
{
public:
    explicit TableDrawing(std::vector<DrawingRow> rows, std::vector<GradientRow> gradients = {})
        : rows_(std::move(rows)), gradients_(std::move(gradients))
    {}

    const std::vector<DrawingRow>& rows() const { return rows_; }
    const std::vector<GradientRow>& gradientRows() const { return gradients_; }
    // The path text of each layer, empty for rectangles and ellipses: for exportSvg().
    std::vector<std::string> sourceTexts() const
    {
        std::vector<std::string> texts;
        for (const DrawingRow& row : rows_)
            texts.push_back(row.data);
        return texts;
    }
    // How often buildPaths ran.
    int builds() const { return builds_; }
    // What the reader made of each path-data row, in row order.
    const std::vector<PathDataResult>& results() const { return results_; }

private:
    void buildPaths(CDrawContext* context) override
    {
        ++builds_;
        for (const GradientRow& g : gradients_) {
            CGraphicsPath* scratch = context->createGraphicsPath();
            addGradient(scratch->createGradient(0.0, 1.0, g.first, g.second), g.name.c_str(), g.startX,
                        g.endX, g.startY, g.endY);
            scratch->forget();
        }
        for (const DrawingRow& row : rows_) {
            CGraphicsPath* path = context->createGraphicsPath();
            if (row.kind == DrawingRow::kPathData)
                results_.push_back(addSVGPath(path, row.data));
            else if (row.kind == DrawingRow::kRect)
                path->addRect(row.rect);
            else
                addSVGEllipse(path, row.rect.getCenter().x, row.rect.getCenter().y, row.rect.getWidth() / 2,
                              row.rect.getHeight() / 2);
            addPath(path, CColor::fromRGBA(row.rgba), text(row.id), text(row.label), text(row.gradientId));
        }
    }

    static const char* text(const std::string& s) { return s.empty() ? nullptr : s.c_str(); }

    std::vector<DrawingRow> rows_;
    std::vector<GradientRow> gradients_;
    std::vector<PathDataResult> results_;
    int builds_ = 0;
};

// A small picture of five layers in a 0, 0 to 200, 100 box: an invisible frame, a ring with a
// hole wound the other way, a blob of curves and arcs filled with the gradient "shade", and two
// dots with the id "dot" of which the second is half transparent.
inline TableDrawing sampleDrawing()
{
    std::vector<DrawingRow> rows = {
        {DrawingRow::kRect, 0x10203000, "", CRect(0, 0, 200, 100), "frame"},
        {DrawingRow::kPathData,
         0x2a7fd4ff,
         "M 10 10 H 90 V 90 H 10 Z M 30 50 A 20 20 0 0 0 70 50 A 20 20 0 0 0 30 50 Z",
         {},
         "ring"},
        {DrawingRow::kPathData,
         0x808080ff,
         "m 110 80 c 0 -40 20 -70 50 -70 s 40 30 30 50 q -10 20 -40 20 t -40 0 z",
         {},
         "blob",
         "",
         "shade"},
        {DrawingRow::kEllipse, 0xd43f2aff, "", CRect(150, 60, 170, 80), "dot"},
        {DrawingRow::kEllipse, 0xd43f2a80, "", CRect(172, 60, 192, 80), "dot"},
    };
    std::vector<GradientRow> gradients = {
        {"shade", CColor(250, 200, 40, 255), CColor(120, 30, 160, 255), 110, 190, 10, 80},
    };
    return TableDrawing(std::move(rows), std::move(gradients));
}

}  // namespace qxtest
