/*
 * Shows a grade as a frame of the light's clip and blinks the clip's ring on a repeating timer.
 */
#include "view/viewComponents/FeedbackBarLight.h"

#include <stdexcept>

#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/library/ClipLibrary.h"

namespace zz {

FeedbackBarLight::FeedbackBarLight(rt::Runtime& runtime) : _blinkTimer(*runtime.timers) {
    _asset = runtime.library->create("AssetFeedbackBarLight");
    addChild(_asset);
    _asset->gotoAndStop(1);
    _ring = _asset->childAs<rt::Clip>("ring");
    // Refusing a clip without a ring here lets highlight and lowlight use _ring unchecked.
    if (!_ring) throw std::logic_error("AssetFeedbackBarLight has no ring");
    _ring->setVisible(false);
}

void FeedbackBarLight::setLight(int grade) {
    switch (grade) {
        case GameSettings::LIGHT_OFF: _asset->gotoAndStop(1); break;
        case GameSettings::LIGHT_YELLOW: _asset->gotoAndStop(2); break;
        case GameSettings::LIGHT_GREEN: _asset->gotoAndStop(3); break;
        default: break;
    }
}

// Hiding the ring first makes the first tick show it, whatever state an earlier blink left.
void FeedbackBarLight::highlight() {
    _ring->setVisible(false);
    _blinkTimer.every(BLINK_SPEED, [this] { _ring->setVisible(!_ring->visible()); });
}

// The timer stops before the ring is hidden, since a later tick would show it again.
void FeedbackBarLight::lowlight() {
    _blinkTimer.cancel();
    _ring->setVisible(false);
}

}  // namespace zz
