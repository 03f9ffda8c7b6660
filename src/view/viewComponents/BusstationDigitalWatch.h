#pragma once
#include <string>

#include "runtime/animation/Tweens.h"
#include "runtime/display/Container.h"
#include "runtime/display/Shape.h"

namespace rt {
struct Runtime;
}

namespace zz {

// The departure board's running time: copies of the text "+ 08:00 +" side by side on a strip that
// scrolls through a 590 x 90 window, in from the right and then on in a seamless loop one copy wide.
// Each copy is drawn once into a cached bitmap, so scrolling only moves pictures.
class BusstationDigitalWatch : public rt::Container {
public:
    static constexpr int BACKGROUND_WIDTH = 590;
    static constexpr int BACKGROUND_HEIGHT = 90;
    static constexpr double SCROLL_SPEED = 100;  // units a second

    explicit BusstationDigitalWatch(rt::Runtime& runtime);
    ~BusstationDigitalWatch() override;

    // New copies for the time, the strip just right of the window: nothing shows until it scrolls.
    void setTime(int hours, int minutes);
    void startAnimation();
    void stopAnimation();

    static std::string timeText(int hours, int minutes);
    const std::string& text() const { return text_; }
    int copyWidth() const { return _tWidth; }
    bool scrolling() const;
    rt::Container& strip() const { return *_textfieldContainer; }
    const rt::ShapePtr& window() const { return _textfieldMask; }

private:
    rt::Runtime& runtime_;
    rt::ShapePtr _textfieldMask;
    rt::ContainerPtr _textfieldContainer;
    int _tWidth = 0;
    std::string text_;
    rt::Tweens::Id scroll_ = 0;
};

}  // namespace zz
