/*
 * Holds the strokes rubbed over a square, measures how far they reach and fades a cover in when
 * told to finish. Strokes are drawn from outside through paintingSprite, and reset rebuilds all
 * layers for another round.
 */
#include "view/viewComponents/HomeworkWatchMask.h"

namespace zz {

namespace {
rt::ShapePtr filledSquare(int size, double alpha) {
    auto square = std::make_shared<rt::Shape>();
    square->graphics().beginFill(0xFFFFFF, alpha);
    square->graphics().drawRect(0, 0, size, size);
    square->graphics().endFill();
    return square;
}
}  // namespace

HomeworkWatchMask::HomeworkWatchMask(rt::Tweens& tweens, int size) : tweens_(tweens), _size(size) { reset(); }

// The tween's completion captures this, so it must not be left running after the mask is gone.
HomeworkWatchMask::~HomeworkWatchMask() {
    if (coverTween_) tweens_.kill(coverTween_);
}

void HomeworkWatchMask::reset() {
    if (coverTween_) tweens_.kill(coverTween_);
    coverTween_ = 0;
    removeChildren();
    _finished = false;
    // Transparent, yet a filled shape: the whole square takes the pointer.
    addChild(filledSquare(_size, 0));
    _paintingSprite = std::make_shared<rt::Shape>();
    _paintingSprite->graphics().lineStyle(STROKE_THICKNESS, STROKE_COLOR, 1);
    addChild(_paintingSprite);
}

// The mask counts as finished at once, not when the fade ends. The cover's fill is opaque and its
// alpha starts at 0, so the tween has something to fade in.
void HomeworkWatchMask::finish() {
    _finished = true;
    auto cover = filledSquare(_size, 1);
    cover->setAlpha(0);
    addChild(cover);
    if (coverTween_) tweens_.kill(coverTween_);
    coverTween_ = tweens_.to(*cover, COVER_SECONDS, {{"alpha", 1}}, {.onComplete = [this] {
                                 coverTween_ = 0;
                                 // Without a line style, later moves over this layer draw nothing.
                                 _paintingSprite->graphics().clear();
                             }});
}

// In a square of size 200, strokes with a box of 100 by 50 give 12.5.
double HomeworkWatchMask::getPaintedPercentage() const {
    if (!_paintingSprite || _size <= 0) return 0;
    const rt::Rect box = _paintingSprite->graphics().bounds();
    if (box.isEmpty()) return 0;
    return 100.0 * box.width * box.height / (double(_size) * _size);
}

}  // namespace zz
