#pragma once
#include <memory>
#include <string_view>

namespace rt {

// Anything a tween can animate: numeric properties addressed by name ("x", "alpha", "scaleX", ...).
// A tween keeps only the life token, so a target that is destroyed makes its tweens inert.
class Tweenable {
public:
    virtual ~Tweenable() = default;
    virtual bool hasTweenProperty(std::string_view name) const = 0;
    virtual double tweenProperty(std::string_view name) const = 0;
    virtual void setTweenProperty(std::string_view name, double value) = 0;

    std::weak_ptr<void> lifeToken() const { return life_; }

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

// A clip whose frames a frame tween can play (frames count from 1).
class FramePlayable {
public:
    virtual ~FramePlayable() = default;
    virtual int currentFrame() const = 0;
    virtual int totalFrames() const = 0;
    virtual void gotoAndStop(int frame) = 0;
};

}  // namespace rt
