/*
 * Shows a level's front or behind clip, depending on whether the level is enabled, and animates
 * the scale of the front one. While _highlighted is set, pulse calls itself again at the end of
 * each beat; lowlight ends the loop and brings the clip back to its initial scale.
 */
#include "view/viewComponents/WorldItem.h"

#include <stdexcept>

#include "model/modelComponents/GameSettings.h"
#include "runtime/animation/Tweens.h"

namespace zz {

namespace {
// These scales are added to the initial scale, not multiplied: 0.4 takes 0.5 to 0.9.
constexpr double kPulseScale = 0.4, kPulseSeconds = 0.4;
constexpr double kBeatScale = 0.3, kBeatSeconds = 0.3, kBeatDelay = 0.5;
constexpr double kLowlightSeconds = 0.5;
constexpr double kGameStartScale = 0.6, kGameStartSeconds = 0.5;
// Disabled levels: darkened shapes behind the characters.
constexpr double kDisabledOffset = -100, kDisabledAlpha = 0.75;
}  // namespace

WorldItem::WorldItem(rt::Tweens& tweens, rt::ClipPtr asset, rt::ClipPtr behind, GameSettings& settings)
    : _tweens(tweens), _asset(std::move(asset)), _behind(std::move(behind)), _settings(settings) {
    if (!_asset || !_behind) throw std::logic_error("AssetWorld has no object for level " + settings.id);
    _asset->gotoAndStop(1);
    _behind->gotoAndStop(1);
    _initialScale = _asset->scaleX();
    if (settings.gameEnabled) {
        _behind->setVisible(false);
    } else {
        _asset->setVisible(false);
        rt::ColorTransform dark;
        dark.redOffset = dark.greenOffset = dark.blueOffset = kDisabledOffset;
        _behind->setColorTransform(dark);
        _behind->setAlpha(kDisabledAlpha);
    }
}

void WorldItem::scaleTo(double scale, double seconds, rt::Ease ease, double delay, std::function<void()> done) {
    _tweens.to(*_asset, seconds, {{"scaleX", scale}, {"scaleY", scale}},
               {.delay = delay, .ease = ease, .onComplete = std::move(done)});
}

void WorldItem::highlight() {
    if (_highlighted) return;
    _highlighted = true;
    pulse();
}

void WorldItem::lowlight() {
    // The beat's waiting tween has to go first, or it would pull against the way back.
    _tweens.killTweensOf(*_asset);
    if (!_highlighted) return;
    scaleTo(_initialScale, kLowlightSeconds, rt::Ease::SineOut);
    _highlighted = false;
}

void WorldItem::pulse() {
    _tweens.killTweensOf(*_asset);
    if (!_highlighted) return;
    // A beat every 0.8 s: up by 0.4, then, from 0.5 s on, back to 0.3 above the drawn size.
    scaleTo(_initialScale + kPulseScale, kPulseSeconds, rt::Ease::SineIn);
    // Its end calls pulse again: from an initial scale of 1 the clip goes to 1.4, 1.3, 1.4 and so
    // on.
    scaleTo(_initialScale + kBeatScale, kBeatSeconds, rt::Ease::SineIn, kBeatDelay,
            [this] { pulse(); });
}

void WorldItem::showGameStartState() {
    // This ends the beat, but _highlighted stays as it was, so a highlighted item needs lowlight
    // before highlight can start the beat again.
    _tweens.killTweensOf(*_asset);
    scaleTo(_initialScale + kGameStartScale, kGameStartSeconds, rt::Ease::SineIn);
}

}  // namespace zz
