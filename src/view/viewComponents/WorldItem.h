#pragma once
#include <functional>
#include <memory>

#include "runtime/animation/Easing.h"
#include "runtime/display/Clip.h"

namespace rt {
class Tweens;
}

namespace zz {

class GameSettings;

// One level's object on the world ring: its child in the front disc copy and its child in the behind
// copy. An enabled level shows in front; a disabled one only as a dark shape behind the characters.
// The highlighted object beats (pulse) and zooms when its game starts.
class WorldItem {
public:
    WorldItem(rt::Tweens& tweens, rt::ClipPtr asset, rt::ClipPtr behind, GameSettings& settings);

    void highlight();
    void lowlight();
    void pulse();
    void showGameStartState();

    const rt::ClipPtr& asset() const { return _asset; }
    const rt::ClipPtr& behindAsset() const { return _behind; }
    GameSettings& settings() const { return _settings; }
    bool highlighted() const { return _highlighted; }
    double initialScale() const { return _initialScale; }

private:
    void scaleTo(double scale, double seconds, rt::Ease ease, double delay = 0, std::function<void()> done = {});

    rt::Tweens& _tweens;
    rt::ClipPtr _asset;
    rt::ClipPtr _behind;
    GameSettings& _settings;
    bool _highlighted = false;
    double _initialScale = 1;
};

}  // namespace zz
