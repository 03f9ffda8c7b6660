#pragma once
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"

#include <vector>

namespace rt {

// A display object with children, drawn in order (the last child on top). It also owns a Graphics drawn
// below its children, so it serves as a sprite as well.
class Container : public DisplayObject {
public:
    Container();
    ~Container() override;

    // Adds on top; a child already elsewhere is taken from there first. Returns the child.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    template <class T> std::shared_ptr<T> add(std::shared_ptr<T> child) {
        addChild(child);
        return child;
    }
    // Returns the removed child, or null when it was not a child.
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChild(const DisplayObjectPtr& child) { return removeChild(child.get()); }
    DisplayObjectPtr removeChildAt(int index);
    void removeChildren();
    DisplayObjectPtr getChildAt(int index) const;
    // The first child of that name, or null.
    DisplayObjectPtr getChildByName(std::string_view name) const;
    template <class T> std::shared_ptr<T> childAs(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(getChildByName(name));
    }
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    int getChildIndex(const DisplayObjectPtr& child) const { return getChildIndex(child.get()); }
    void setChildIndex(const DisplayObject* child, int index);
    void setChildIndex(const DisplayObjectPtr& child, int index) { setChildIndex(child.get(), index); }
    void swapChildren(const DisplayObject* a, const DisplayObject* b);
    int numChildren() const { return int(children_.size()); }
    // Whether obj is this container or lies anywhere below it.
    bool contains(const DisplayObject* obj) const;
    bool contains(const DisplayObjectPtr& obj) const { return contains(obj.get()); }
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    // A button: the pointer turns into a hand over it (and over its children) while useHandCursor is on.
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    // The vector drawing below the children.
    Graphics& graphics();
    bool hasGraphics() const { return graphics_ != nullptr; }

    void draw(RenderContext& ctx) const override;
    bool drawsWithinPart() const override { return true; }
    bool paintsOpaque(const RenderContext& ctx, const Rect& box) const override {
        return graphics_ && graphics_->paintsOpaque(ctx, box);
    }
    Rect contentBounds() const override;
    void releaseOwnPictures() override {
        if (graphics_) graphics_->releasePicture();
    }
    Rect paintBounds() const override { return graphics_ ? graphics_->paintBounds() : Rect::empty(); }
    bool hitTestContent(double x, double y) const override;
    bool appendClipPath(RenderContext& ctx) const override;
    bool isInteractive() const override { return true; }
    Container* asContainer() override { return this; }
    const Container* asContainer() const override { return this; }

protected:
    void onStageChanged(bool added) override;
    // Called after a child was added or removed (timeline clips keep their bookkeeping here).
    virtual void childAdded(DisplayObject& child) {}
    virtual void childRemoved(DisplayObject& child) {}

private:
    void detach(size_t index);
    std::vector<DisplayObjectPtr> children_;
    std::unique_ptr<Graphics> graphics_;
    bool mouseChildren_ = true;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

using Sprite = Container;
using ContainerPtr = std::shared_ptr<Container>;

}  // namespace rt
