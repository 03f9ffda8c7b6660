#pragma once
#include "runtime/animation/Tweens.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"

namespace zz {

// The rubbing layer over one homework clock: a square that takes the pointer everywhere, the white strokes
// the child rubs over the clock, and, once the clock is rubbed out, a white cover that hides it.
class HomeworkWatchMask : public rt::Container {
public:
    static constexpr double STROKE_THICKNESS = 50;
    static constexpr uint32_t STROKE_COLOR = 0xFFFFFF;
    static constexpr double COVER_SECONDS = 1.0;

    HomeworkWatchMask(rt::Tweens& tweens, int size);
    ~HomeworkWatchMask() override;

    // Empty strokes and no cover; startedPainting stays as it is.
    void reset();
    // The clock counts as rubbed out: a white cover fades in over 1 s, and from then on moves draw nothing.
    void finish();
    // 100 x the area of the strokes' bounding box (thickness included) over the square's area: the box
    // counts, not what the strokes cover, so a diagonal from corner to corner gives about 100.
    double getPaintedPercentage() const;

    int size() const { return _size; }
    int id() const { return _id; }
    void setId(int id) { _id = id; }
    rt::Shape& paintingSprite() const { return *_paintingSprite; }
    bool startedPainting() const { return _startedPainting; }
    void setStartedPainting(bool v) { _startedPainting = v; }
    bool finished() const { return _finished; }
    void setFinished(bool v) { _finished = v; }

private:
    rt::Tweens& tweens_;
    rt::Tweens::Id coverTween_ = 0;
    int _size;
    int _id = 0;
    rt::ShapePtr _paintingSprite;
    bool _startedPainting = false;
    bool _finished = false;
};

using HomeworkWatchMaskPtr = std::shared_ptr<HomeworkWatchMask>;

}  // namespace zz
