/*
 * Builds a strip of equal text copies and moves it left behind a mask with one tween after
 * another. setTime must come before startAnimation, which does nothing while no copy width is
 * known. The first run brings the strip in from the right edge, and each later run covers one copy
 * width and starts the next.
 */
#include "view/viewComponents/BusstationDigitalWatch.h"

#include <cstdio>

#include "Rounding.h"
#include "runtime/Runtime.h"
#include "runtime/display/Clip.h"
#include "runtime/text/TextField.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

BusstationDigitalWatch::BusstationDigitalWatch(rt::Runtime& runtime) : runtime_(runtime) {
    _textfieldMask = std::make_shared<rt::Shape>();
    _textfieldMask->graphics().beginFill(0xFF0000);
    _textfieldMask->graphics().drawRect(0, 0, BACKGROUND_WIDTH, BACKGROUND_HEIGHT);
    _textfieldMask->graphics().endFill();
    addChild(_textfieldMask);
    _textfieldContainer = std::make_shared<rt::Container>();
    addChild(_textfieldContainer);
    _textfieldContainer->setMask(_textfieldMask);
}

// The tween's callback captures this, so it must be gone before the object is.
BusstationDigitalWatch::~BusstationDigitalWatch() { stopAnimation(); }

std::string BusstationDigitalWatch::timeText(int hours, int minutes) {
    char buf[32];
    // Each copy brings a little bus of its own before the time, so copies side by side read "bus 08:00 bus
    // 08:00"; plus signs at both ends would meet as "08:00 + + 08:00".
    std::snprintf(buf, sizeof buf, "  %02d:%02d  ", hours, minutes);
    return buf;
}

void BusstationDigitalWatch::setTime(int hours, int minutes) {
    _textfieldContainer->removeChildren();
    _textfieldContainer->setX(BACKGROUND_WIDTH);
    text_ = timeText(hours, minutes);
    double stripWidth = 0;
    // Two window widths keep the window filled when the strip has moved one copy left, for copies
    // up to 590 wide: at 250 wide, five copies make 1250, and 1000 remain at x = -250.
    while (stripWidth < 2 * BACKGROUND_WIDTH) {
        auto copy = createLibraryClip(runtime_, "AssetBusstationDigitalWatch");
        if (auto tf = copy->childAs<rt::TextField>("tf")) {
            tf->setAutoSize(rt::AutoSize::Left);
            tf->setText(text_);
        }
        copy->setX(stripWidth);
        copy->setCacheAsBitmap(true);
        _textfieldContainer->addChild(copy);
        _tWidth = static_cast<int>(copy->width());
        if (_tWidth <= 0) break;  // nothing to lay side by side (no clip library)
        stripWidth += _tWidth;
    }
}

void BusstationDigitalWatch::startAnimation() {
    stopAnimation();
    if (_tWidth <= 0) return;
    auto& strip = *_textfieldContainer;
    // The time follows from the distance left: for copies 250 wide, 840 units at first, then 250 a
    // run, at about 100 a second before rounding.
    const double seconds = roundHalfUp((strip.x() + _tWidth) / SCROLL_SPEED);
    scroll_ = runtime_.tweens->to(strip, seconds, {{"x", -static_cast<double>(_tWidth)}},
                                  {.ease = rt::Ease::Linear, .onComplete = [this] {
                                       scroll_ = 0;
                                       // The copies are alike, so the jump from -_tWidth to 0 does
                                       // not show.
                                       _textfieldContainer->setX(0);
                                       startAnimation();
                                   }});
}

void BusstationDigitalWatch::stopAnimation() {
    runtime_.tweens->killTweensOf(*_textfieldContainer);
    scroll_ = 0;
}

bool BusstationDigitalWatch::scrolling() const { return scroll_ != 0 && runtime_.tweens->active(scroll_); }

}  // namespace zz
