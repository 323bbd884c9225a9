/*
 * Aliases of std::unique_ptr pair each Cairo and Pango object type with the function that releases
 * it, so destroying a handle calls that function once on a non-null pointer. Releaser turns a
 * plain release function into a deleter type at compile time, and GObjectReleaser drops one
 * GObject reference.
 */
#pragma once
// Owning handles for Cairo and Pango objects: each releases its object exactly once.

#include <cairo.h>
#include <glib-object.h>
#include <pango/pango.h>

#include <memory>

namespace qxcairo {

template <typename T, void (*Release)(T*)> struct Releaser
{
    void operator()(T* object) const { Release(object); }
};

// The layout handle is released through the generic GObject unref rather than a function of its
// own type.
struct GObjectReleaser
{
    void operator()(void* object) const { g_object_unref(object); }
};

using ContextPtr = std::unique_ptr<cairo_t, Releaser<cairo_t, cairo_destroy>>;
using SurfacePtr = std::unique_ptr<cairo_surface_t, Releaser<cairo_surface_t, cairo_surface_destroy>>;
using PatternPtr = std::unique_ptr<cairo_pattern_t, Releaser<cairo_pattern_t, cairo_pattern_destroy>>;
using PathPtr = std::unique_ptr<cairo_path_t, Releaser<cairo_path_t, cairo_path_destroy>>;
using FontOptionsPtr =
    std::unique_ptr<cairo_font_options_t, Releaser<cairo_font_options_t, cairo_font_options_destroy>>;
using FontDescriptionPtr =
    std::unique_ptr<PangoFontDescription, Releaser<PangoFontDescription, pango_font_description_free>>;
using AttrListPtr = std::unique_ptr<PangoAttrList, Releaser<PangoAttrList, pango_attr_list_unref>>;
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectReleaser>;

}  // namespace qxcairo
