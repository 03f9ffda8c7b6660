#pragma once
// Internal: the picture a cacheAsBitmap object keeps between frames.
#include "runtime/display/DisplayObject.h"
#include "runtime/display/PictureCells.h"

#include <cairo.h>

namespace rt {

struct DisplayObject::BitmapCache {
    cairo_surface_t* surface = nullptr;
    Matrix drawnWith;  // surface transform the cache was drawn with, translation included
    int originX = 0, originY = 0;  // surface pixel of the cache's top-left corner
    Rect full;                     // where the whole picture lay when drawn
    Rect covered;                  // the part of it the cache holds
    unsigned long lastUsed = 0;    // the renderer's frame in which the picture was last used
    PictureCells cells;

    BitmapCache();
    ~BitmapCache();
    BitmapCache(const BitmapCache&) = delete;
    BitmapCache& operator=(const BitmapCache&) = delete;
    // Lets the picture go; the next drawing makes it anew.
    void release();

    // The renderer calls this before each frame. A picture not used in the last 60 frames belongs to a screen
    // that has gone (a game left, a title passed) and gives its memory back; coming back costs one drawing.
    static void nextFrame();
    // Bytes held by all pictures.
    static long memory();
};

}  // namespace rt
