#pragma once
#include "runtime/display/Geometry.h"

#include <vector>

namespace rt {

class Stage;
class DisplayObject;

// Whole surface pixels to draw again: a few rectangles, overlapping ones merged.
class DamageRegion {
public:
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
        long area() const { return long(width) * height; }
        bool operator==(const Box&) const = default;
    };

    // Pixels outside the surface are never kept.
    void setSurface(int width, int height) { width_ = width, height_ = height; }
    // Adds the pixels r touches.
    void add(const Rect& r);
    void addWhole() { add(Rect{0, 0, double(width_), double(height_)}); }
    void clear() { boxes_.clear(); }
    bool isEmpty() const { return boxes_.empty(); }
    const std::vector<Box>& boxes() const { return boxes_; }
    long area() const;
    // The boxes' bounds, as a Rect.
    Rect bounds() const;
    // Whether r shares a pixel with one of the boxes.
    bool meets(const Rect& r) const;

private:
    void addBox(Box b);
    int width_ = 0, height_ = 0;
    std::vector<Box> boxes_;
};

// Finds what changed on the stage since its last drawing: walks the tree as the renderer draws it and adds,
// for every object that changed, where it was drawn last time and where it is drawn now (after transforms and
// masks), together with what left the stage. Remembers each object's place for the next time. Subtrees in
// which nothing changed, under containers that did not move, keep their places and are not walked.
class DamageWalk {
public:
    // sources (when given) gets the objects whose drawing changed: each one that added damage of its own.
    static void collect(Stage& stage, DamageRegion& damage, std::vector<const DisplayObject*>* sources = nullptr);
    // Where obj's drawing lay in the last walk (empty when it was not drawn then).
    static Rect lastArea(const DisplayObject& obj);
    // obj's subtree leaves the places the walks remember (it left the stage, or is no longer drawn).
    static void forget(DisplayObject& obj);

private:
    // covered: an object above adds all of this one already, where it was and where it is.
    // same: parentMatrix and clip are those of the last walk, which reached o.
    struct Pass {
        DamageRegion& damage;
        std::vector<const DisplayObject*>* sources;
    };
    static Rect walk(Pass& pass, DisplayObject& o, const Matrix& parentMatrix, const Rect& clip, bool covered,
                     bool same);
};

}  // namespace rt
