/*
 * Has a shape invalidated whenever its graphics report a change.
 */
#include "runtime/display/Shape.h"

namespace rt {

namespace {
void shapeChanged(void* owner) { static_cast<Shape*>(owner)->invalidate(); }
}  // namespace

Shape::Shape() { graphics_.setChangeCallback(&shapeChanged, this); }

}  // namespace rt
