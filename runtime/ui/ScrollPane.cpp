/*
 * Shows a tall content through a masked viewport and moves it by setting its y to minus the scroll
 * position. Changes of size, content or position end in layout(), which redraws the mask and the
 * bar from the stored numbers. A press registers move and release listeners on the stage, and
 * endDrag() takes them off again. Those listeners hold a bare pointer to the pane, so no press may
 * outlive it or its time on the stage.
 */
#include "runtime/ui/ScrollPane.h"

#include <algorithm>
#include <cmath>

#include "runtime/display/Stage.h"

namespace rt {

namespace {
constexpr uint32_t kTrackColor = 0xD9D4F0;
constexpr uint32_t kThumbColor = 0x504697;
// Keeps the thumb big enough to see when the content is very long.
constexpr double kMinThumb = 40;
}  // namespace

// The bar is added last so that it draws over the content. layout() has to wait until the mask and
// the bar exist.
ScrollPane::ScrollPane(double width, double height) : width_(width), height_(height) {
    mask_ = std::make_shared<Shape>();
    mask_->setName("mask");
    addChild(mask_);
    viewport_ = std::make_shared<Container>();
    viewport_->setName("viewport");
    viewport_->setMask(mask_);
    addChild(viewport_);
    bar_ = std::make_shared<Shape>();
    bar_->setName("verticalScrollBar");
    addChild(bar_);
    addEventListener(PointerEvent::MOUSE_DOWN, [this](Event& e) {
        if (auto* p = e.as<PointerEvent>()) beginDrag(*p);
    });
    layout();
}

// Takes the listeners off a stage that would otherwise call into a destroyed pane.
ScrollPane::~ScrollPane() { endDrag(); }

void ScrollPane::onStageChanged(bool added) {
    Container::onStageChanged(added);
    if (!added) endDrag();  // a pane taken off the stage mid-drag lets go of it
}

void ScrollPane::setSource(DisplayObjectPtr content) {
    // The old content leaves the viewport while content_ still points to it.
    if (content_) viewport_->removeChild(content_);
    content_ = std::move(content);
    if (content_) viewport_->addChild(content_);
    position_ = 0;
    refreshPane();
}

void ScrollPane::setWidth(double w) { setSize(w, height_); }
void ScrollPane::setHeight(double h) { setSize(width_, h); }

void ScrollPane::setSize(double w, double h) {
    width_ = std::max(0.0, w);
    height_ = std::max(0.0, h);
    // A taller window shortens the scroll range, so the position has to be fitted again.
    refreshPane();
}

double ScrollPane::maxVerticalScrollPosition() const { return std::max(0.0, contentHeight_ - height_); }

void ScrollPane::setVerticalScrollPosition(double position) {
    // Clamped before comparing, so pushing on past either end sends no further SCROLL.
    double kept = std::clamp(position, 0.0, maxVerticalScrollPosition());
    if (kept == position_) return;
    position_ = kept;
    // Runs before the event, so handlers find the content and the bar already moved.
    layout();
    dispatchEvent(Event(SCROLL));
}

void ScrollPane::refreshPane() {
    contentHeight_ = 0;
    if (content_) {
        // Measured in the content's own space, so the y that layout() gives it does not count.
        // Drawing from y 10 with height 90 makes 100, the gap above included.
        Rect r = content_->getBounds(content_.get());
        if (!r.isEmpty()) contentHeight_ = std::max(0.0, r.y + r.height);
    }
    double before = position_;
    position_ = std::clamp(position_, 0.0, maxVerticalScrollPosition());
    layout();
    if (position_ != before) dispatchEvent(Event(SCROLL));
}

void ScrollPane::setScrollBarsHidden(bool hidden) {
    barsHidden_ = hidden;
    layout();
}

// The whole window counts, gaps in the content too; the right and bottom edges lie outside.
bool ScrollPane::hitTestContent(double x, double y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

void ScrollPane::layout() {
    auto& m = mask_->graphics();
    m.clear();
    m.beginFill(0x000000);
    m.drawRect(0, 0, width_, height_);
    m.endFill();
    // The pane owns the content's y, and a value set from outside is overwritten here.
    if (content_) content_->setY(-position_);
    drawBar();
    invalidate();
}

void ScrollPane::drawBar() {
    bool show = !barsHidden_ && contentHeight_ > height_ && height_ > 0;
    bar_->setVisible(show);
    auto& g = bar_->graphics();
    g.clear();
    if (!show) return;
    const double x = width_ - kBarWidth;
    g.beginFill(kTrackColor);
    g.drawRoundRect(x, 0, kBarWidth, height_, kBarWidth);
    g.endFill();
    // The thumb takes the share of the window that the window takes of the content. With height
    // 200 and content 500 it is 80, leaving 120 of travel; position 150 of 300 puts its top at 60.
    // Content of 4000 would give 10, raised to 40.
    double thumb = std::max(kMinThumb, height_ * height_ / contentHeight_);
    // In a window lower than the minimum the thumb fills the track and the travel is 0, never
    // negative.
    thumb = std::min(thumb, height_);
    double travel = height_ - thumb;
    double max = maxVerticalScrollPosition();
    double top = max > 0 ? travel * position_ / max : 0;
    g.beginFill(kThumbColor);
    g.drawRoundRect(x, top, kBarWidth, thumb, kBarWidth);
    g.endFill();
}

void ScrollPane::beginDrag(PointerEvent& e) {
    // A second press during the first must not register listeners again, as only one pair of ids
    // is kept.
    if (!scrollDrag_ || pressing_) return;
    Stage* s = stage();
    if (!s) return;
    pressing_ = true;
    dragging_ = false;
    // Remembered because stage() may no longer give this stage when the listeners have to come
    // off.
    dragStage_ = s;
    pressStageY_ = e.stageY;
    pressPosition_ = position_;
    // Heard on the stage, so the drag goes on when the pointer leaves the pane.
    moveListener_ = s->addEventListener(PointerEvent::MOUSE_MOVE, [this](Event& ev) {
        if (auto* p = ev.as<PointerEvent>()) dragTo(p->stageY);
    });
    upListener_ = s->addEventListener(PointerEvent::MOUSE_UP, [this](Event&) { endDrag(); });
}

void ScrollPane::dragTo(double stageY) {
    if (!pressing_) return;
    // Counts only until the drag starts; after that, small moves and moves back to the start
    // scroll too.
    if (!dragging_ && std::abs(stageY - pressStageY_) < kDragThreshold) return;
    if (!dragging_) {
        dragging_ = true;
        // From here the release lands on the pane itself, not on a row of the content.
        setMouseChildren(false);
    }
    // Both points are converted so that a scaled pane follows the pointer: at scale 2, moving up
    // from 300 to 270 scrolls by 15 units. Measuring from the press rather than the last move
    // keeps clamping at the ends from adding up.
    double units = globalToLocal(0, pressStageY_).y - globalToLocal(0, stageY).y;
    setVerticalScrollPosition(pressPosition_ + units);
}

// May be called at any time, also twice or without a press, since it resets all it acts on.
void ScrollPane::endDrag() {
    if (dragStage_) {
        dragStage_->removeEventListener(moveListener_);
        dragStage_->removeEventListener(upListener_);
    }
    dragStage_ = nullptr;
    moveListener_ = upListener_ = 0;
    pressing_ = false;
    // Only a press that became a drag switched the children's mouse input off, so only then is it
    // switched on again.
    if (dragging_) {
        dragging_ = false;
        setMouseChildren(true);
    }
}

}  // namespace rt
