/*
 * Slides a lantern clip in and out at the left edge and sets its inner light to the grade of the
 * level last shown. A show request only stores the level and starts a delay; the slide begins when
 * the timer fires, and a hide request cancels that wait. The container's visible flag tells
 * whether the lantern is out of sight, and it is cleared only once the slide out has ended. Grade
 * updates change the light at once, without moving the lantern.
 */
#include "view/FeedbackLanternMediator.h"

#include <stdexcept>

#include "ApplicationFacade.h"
#include "controller/notifications/PlaySoundNotification.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/library/ClipLibrary.h"

namespace zz {

namespace {
using AF = ApplicationFacade;
constexpr double kSlideSeconds = 1.0;
}  // namespace

FeedbackLanternMediator::FeedbackLanternMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {
    rt::Runtime& runtime = static_cast<ApplicationFacade&>(facade).runtime();
    if (!runtime.library) throw std::logic_error("the lantern needs the clip library");
    _showTimer = std::make_unique<rt::TimerSlot>(*runtime.timers);
    container_->setVisible(false);
    // The lantern lies over the world, so neither the container nor its children may take pointer
    // input.
    container_->setMouseEnabled(false);
    container_->setMouseChildren(false);
    _lantern = runtime.library->create("AssetLantern");
    _lantern->setName("AssetLantern");
    _lantern->gotoAndStop(1);
    _light = _lantern->childAs<rt::Clip>("lantern");
    if (!_light) throw std::logic_error("AssetLantern has no lantern light");
    _light->gotoAndStop(1);
    // Measured once and used for both parking and sliding out: a lantern 180 wide rests at x -180,
    // just past the left edge.
    _outX = -_lantern->width();
    _lantern->setPosition(_outX, LANTERN_Y);
    container_->addChild(_lantern);
}

std::vector<std::string> FeedbackLanternMediator::listNotificationInterests() const {
    return {AF::SHOW_LEVEL_LAYER_CMD, AF::HIDE_LEVEL_LAYER_CMD, AF::UPDATE_FEEDBACK_BAR_CMD};
}

void FeedbackLanternMediator::handleNotification(const rt::Notification& n) {
    if (n.name() == AF::SHOW_LEVEL_LAYER_CMD) {
        auto* level = n.body().as<GameSettings>();
        if (!level) return;
        // Only the pointer is kept, also after hiding, so the settings must outlive their use
        // here. The grade is read when the delay ends, so a change in between is still shown.
        _level = level;
        _showTimer->once(SHOW_DELAY_MS, [this] { showLantern(); });
    } else if (n.name() == AF::HIDE_LEVEL_LAYER_CMD) {
        // Without this a hide within the delay would be followed by the lantern sliding in.
        _showTimer->cancel();
        hideLantern();
    } else if (n.name() == AF::UPDATE_FEEDBACK_BAR_CMD) {
        if (_level) setLight(_level->getFeedbackColor());
    }
}

void FeedbackLanternMediator::setLight(int grade) {
    int frame = 1;
    switch (grade) {
        case GameSettings::LIGHT_RED: frame = 2; break;
        case GameSettings::LIGHT_YELLOW: frame = 3; break;
        case GameSettings::LIGHT_GREEN: frame = 4; break;
        default: frame = 1; break;
    }
    _light->gotoAndStop(frame);
}

void FeedbackLanternMediator::showLantern() {
    if (!_level) return;
    const int grade = _level->getFeedbackColor();
    sendNotification(AF::DEBUG_MESSAGE_CMD, NAME + " show grade " + std::to_string(grade) + " of " + _level->id);
    // Must be asked before the container is shown. A lantern still sliding out counts as visible
    // and turns back without the sound.
    if (!container_->visible()) sendNotification(AF::PLAY_SOUND_CMD, PlaySoundNotification("lantern_in"));
    container_->setVisible(true);
    rt::Tweens& tweens = *static_cast<ApplicationFacade&>(facade()).runtime().tweens;
    // A slide out still running would pull x the other way.
    tweens.killTweensOf(*_lantern);
    tweens.to(*_lantern, kSlideSeconds, {{"x", 0}}, {.ease = rt::Ease::BackOut});
    setLight(grade);
    _lantern->gotoAndPlay(2);
}

void FeedbackLanternMediator::hideLantern() {
    rt::Tweens& tweens = *static_cast<ApplicationFacade&>(facade()).runtime().tweens;
    tweens.killTweensOf(*_lantern);
    // A hidden lantern is out of sight already: there is nothing to slide or play.
    if (!container_->visible()) return;
    sendNotification(AF::PLAY_SOUND_CMD, PlaySoundNotification("lantern_out"));
    // The container stays visible until the slide ends, or the lantern would vanish at once.
    tweens.to(*_lantern, kSlideSeconds, {{"x", _outX}},
              {.ease = rt::Ease::SineIn, .onComplete = [this] { container_->setVisible(false); }});
    _lantern->gotoAndPlay("backmove");
}

}  // namespace zz
