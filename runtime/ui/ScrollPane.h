#pragma once
#include "runtime/display/Container.h"
#include "runtime/display/Event.h"
#include "runtime/display/Shape.h"

namespace rt {

// A window of width × height onto a taller content: the content is clipped to the window and moved
// up by the vertical scroll position. With drag scrolling on, pressing anywhere on the pane and
// moving the pointer drags the content along; a drag of more than a few pixels takes the release
// from the content, so it does not click what lies under the pointer. A vertical scroll bar shows
// at the right edge while the content is taller than the window, unless the bars are hidden.
// Every change of the scroll position sends SCROLL to the pane.
class ScrollPane : public Container {
public:
    static constexpr const char* SCROLL = "scroll";
    static constexpr double kBarWidth = 14;
    static constexpr double kDragThreshold = 8;  // stage pixels before a press turns into a drag

    ScrollPane(double width = 100, double height = 100);
    ~ScrollPane() override;

    // The content; the pane measures it at once. Null empties the pane.
    void setSource(DisplayObjectPtr content);
    const DisplayObjectPtr& source() const { return content_; }

    // The window, in the pane's own units; setting them resizes the window and never scales the pane.
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double w) override;
    void setHeight(double h) override;
    void setSize(double w, double h);

    double verticalScrollPosition() const { return position_; }
    // Kept within 0 .. maxVerticalScrollPosition(); sends SCROLL when the position changes.
    void setVerticalScrollPosition(double position);
    double maxVerticalScrollPosition() const;
    // The visible height of the content: the window's height.
    double verticalPageSize() const { return height_; }
    // The height of the content from its origin to its lowest drawing, as last measured.
    double contentHeight() const { return contentHeight_; }
    // Measures the content again (after it changed) and keeps the position within the new range.
    void refreshPane();

    bool scrollDrag() const { return scrollDrag_; }
    void setScrollDrag(bool on) { scrollDrag_ = on; }
    // Hides (or shows again) both scroll bars; the pane still scrolls.
    void setScrollBarsHidden(bool hidden);
    bool scrollBarsHidden() const { return barsHidden_; }
    // The vertical bar as drawn now (null while it is not shown).
    const Shape* verticalBar() const { return bar_->visible() ? bar_.get() : nullptr; }

    Rect contentBounds() const override { return {0, 0, width_, height_}; }
    bool hitTestContent(double x, double y) const override;

protected:
    void onStageChanged(bool added) override;

private:
    void layout();
    void drawBar();
    void beginDrag(PointerEvent& e);
    void dragTo(double stageY);
    void endDrag();

    double width_, height_;
    double position_ = 0;
    double contentHeight_ = 0;
    bool scrollDrag_ = false;
    bool barsHidden_ = false;
    DisplayObjectPtr content_;
    ShapePtr mask_;
    ContainerPtr viewport_;  // holds the content, clipped by the mask beside it
    ShapePtr bar_;

    // A press in progress.
    bool pressing_ = false;
    bool dragging_ = false;
    double pressStageY_ = 0;
    double pressPosition_ = 0;
    Stage* dragStage_ = nullptr;  // the stage heard while a press is in progress
    ListenerId moveListener_ = 0, upListener_ = 0;
};

using ScrollPanePtr = std::shared_ptr<ScrollPane>;

}  // namespace rt
