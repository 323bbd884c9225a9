/*
 * Keeps a drawing's layers and gradients in two vectors of heap records and runs the one-time
 * build that fills them. Each record is also chained to the one added after it through its next
 * pointer, in insertion order. build() and handleRender() share the requested_, building_ and
 * built_ flags. Lookups walk the vectors from the front.
 */
#include "artwork/KMPathContainer.h"

KMPathContainer::~KMPathContainer()
{
    freePaths();
    freeGradients();
}

bool KMPathContainer::build(CDrawContext* context)
{
    // building_ stops a buildPaths() that reaches build() again, through getBounds() or
    // drawLayer(), from starting a second build. A null context returns before any flag changes,
    // so the drawing can still be built later.
    if (built_ || building_ || context == nullptr)
        return false;
    building_ = true;
    buildPaths(context);
    building_ = false;
    // This is set even when buildPaths() added nothing, so an empty drawing is never built again.
    built_ = true;
    return true;
}

bool KMPathContainer::handleRender(CDrawContext* context, bool priority)
{
    if (built_)
        return false;
    // Priority pass: only a drawing that is requested and not already under way goes on to be
    // built.
    if (priority && (!requested_ || building_))
        return false;
    if (building_)
        return true;
    // The answer is true even when build() declines for a null context.
    build(context);
    return true;
}

void KMPathContainer::addPath(CGraphicsPath* path, CColor colour, const char* id, const char* label,
                              const char* gradientId)
{
    auto layer = std::make_unique<KMPathLayer>();
    layer->path = ObjectRef<CGraphicsPath>::adopt(path);
    layer->colour = colour;
    layer->id = id;
    layer->label = label;
    layer->gradientId = gradientId;
    // The records live on the heap, so the pointer taken here stays valid when the vector
    // reallocates.
    if (!layers_.empty())
        layers_.back()->next = layer.get();
    layers_.push_back(std::move(layer));
}

void KMPathContainer::addGradient(CGradient* gradient, const char* name, double startX, double endX,
                                  double startY, double endY, KMMatrix matrix)
{
    auto record = std::make_unique<KMGradient>();
    record->gradient = ObjectRef<CGradient>::adopt(gradient);
    record->name = name;
    record->matrix = matrix;
    record->kind = KMGradient::kLinear;
    record->linear = {static_cast<float>(startX), static_cast<float>(endX), static_cast<float>(startY),
                      static_cast<float>(endY)};
    if (!gradients_.empty())
        gradients_.back()->next = record.get();
    gradients_.push_back(std::move(record));
}

void KMPathContainer::addGradient(CGradient* gradient, const char* name, double r1, double r2, double r3,
                                  double r4, double r5, KMMatrix matrix)
{
    auto record = std::make_unique<KMGradient>();
    record->gradient = ObjectRef<CGradient>::adopt(gradient);
    record->name = name;
    record->matrix = matrix;
    record->kind = KMGradient::kRadial;
    record->radial = {static_cast<float>(r1), static_cast<float>(r2), static_cast<float>(r3),
                      static_cast<float>(r4), static_cast<float>(r5)};
    if (!gradients_.empty())
        gradients_.back()->next = record.get();
    gradients_.push_back(std::move(record));
}

KMPathLayer* KMPathContainer::getLayer(const char* id, int n) const
{
    if (id == nullptr)
        return nullptr;
    int matches = 0;
    for (const auto& layer : layers_) {
        if (!(layer->id == id))
            continue;
        // n counts earlier matches: n = 1 skips the first layer with this id and returns the
        // second, and any n ≤ 0 returns the first.
        if (matches >= n)
            return layer.get();
        ++matches;
    }
    return nullptr;
}

KMGradient* KMPathContainer::getKMGradient(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    for (const auto& gradient : gradients_) {
        // With duplicate names, only the earliest gradient added is found.
        if (gradient->name == name)
            return gradient.get();
    }
    return nullptr;
}

void KMPathContainer::freePaths()
{
    layers_.clear();
}

void KMPathContainer::freeGradients()
{
    gradients_.clear();
}
