#pragma once
// Small drawings the drawing tests build their stages from.
#include "runtime/display/Shape.h"

#include <cstdint>
#include <memory>

namespace testshapes {

inline std::shared_ptr<rt::Shape> rect(double x, double y, double w, double h, uint32_t rgb, double alpha = 1) {
    auto s = std::make_shared<rt::Shape>();
    s->graphics().beginFill(rgb, alpha);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// Counts the drawings of its content (a kept picture of it in use draws none).
class CountedShape : public rt::Shape {
public:
    void draw(rt::RenderContext& ctx) const override {
        ++draws;
        Shape::draw(ctx);
    }
    mutable int draws = 0;
};

}  // namespace testshapes
