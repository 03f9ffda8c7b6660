#pragma once
// Internal: the picture a cacheAsBitmap object keeps between frames.
#include "runtime/display/DisplayObject.h"

#include <cairo.h>

namespace rt {

struct DisplayObject::BitmapCache {
    cairo_surface_t* surface = nullptr;
    Matrix drawnWith;  // surface transform the cache was drawn with, translation included
    int originX = 0, originY = 0;  // surface pixel of the cache's top-left corner
    Rect full;                     // where the whole picture lay when drawn
    Rect covered;                  // the part of it the cache holds
    ~BitmapCache() {
        if (surface) cairo_surface_destroy(surface);
    }
};

}  // namespace rt
