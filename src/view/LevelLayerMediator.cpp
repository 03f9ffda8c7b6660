/*
 * Puts a single play button on the level layer and ties it to the level last announced by
 * SHOW_LEVEL_LAYER_CMD. That notification stores the level, sets the button's look and shows the
 * layer; a click then starts the stored level or plays the refusal speech. Both paths ask
 * locked(), so the dimming and the refusal follow the same rule.
 */
#include "view/LevelLayerMediator.h"

#include <stdexcept>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/library/ClipLibrary.h"

namespace zz {

namespace {
using AF = ApplicationFacade;
constexpr double kPlayButtonFromBottom = 200;
constexpr double kLockedAlpha = 0.5;
}  // namespace

LevelLayerMediator::LevelLayerMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {
    rt::Runtime& runtime = static_cast<ApplicationFacade&>(facade).runtime();
    // Checked before the container is touched, so a failed construction leaves its visibility as
    // it was.
    if (!runtime.library) throw std::logic_error("the level layer needs the clip library");
    container_->setVisible(false);
    _playButton = runtime.library->create("AssetLevelLayerPlayButton");
    _playButton->setName("AssetLevelLayerPlayButton");
    _playButton->setButtonMode(true);
    // MainMediator.h records this spot again as MASK_START_X and MASK_START_Y, so a move here has
    // to be repeated there.
    _playButton->setPosition(roundHalfUp(ConfigurationProxy::LAYOUT_WIDTH / 2.0),
                             ConfigurationProxy::LAYOUT_HEIGHT - kPlayButtonFromBottom);
    _playButton->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { handlePlayButton(); });
    container_->addChild(_playButton);
}

std::vector<std::string> LevelLayerMediator::listNotificationInterests() const {
    return {AF::SHOW_LEVEL_LAYER_CMD, AF::HIDE_LEVEL_LAYER_CMD, AF::HIGHLIGHT_PLAY_BUTTON_CMD};
}

bool LevelLayerMediator::locked(const GameSettings& level) const {
    auto* cfg = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    // All three must hold: without the configuration, or with blocking switched off, a level
    // marked as blocked still plays.
    return cfg && cfg->BLOCKING_ENABLED && level.blocked;
}

void LevelLayerMediator::handleNotification(const rt::Notification& n) {
    if (n.name() == AF::SHOW_LEVEL_LAYER_CMD) {
        auto* level = n.body().as<GameSettings>();
        // A notification without a level changes nothing: the previous level and the layer's
        // visibility stay.
        if (!level) return;
        _level = level;
        // A locked level only dims the button; it stays clickable, because the click is what plays
        // the explanation.
        _playButton->setAlpha(locked(*level) ? kLockedAlpha : 1);
        container_->setVisible(true);
        std::string grades;
        // The comma is left out while the string is empty, so 2, 0, 1 becomes "2,0,1" and an empty
        // array gives "[]" in the message.
        for (int g : level->stepsColorArray) grades += (grades.empty() ? "" : ",") + std::to_string(g);
        sendNotification(AF::DEBUG_MESSAGE_CMD, NAME + " level " + level->id + " steps [" + grades + "] grade " +
                                                    std::to_string(level->getFeedbackColor()));
    } else if (n.name() == AF::HIDE_LEVEL_LAYER_CMD) {
        container_->setVisible(false);
    } else if (n.name() == AF::HIGHLIGHT_PLAY_BUTTON_CMD) {
        highlightPlayButton();
    }
}

void LevelLayerMediator::highlightPlayButton() {
    rt::Tweens& tweens = *static_cast<ApplicationFacade&>(facade()).runtime().tweens;
    struct Beat {
        double delay, scale;
        rt::Ease ease;
    };
    // Each beat lasts 0.5 s: growth from 1.0 to 1.5 s, return by 2.0 s, a one-second rest, then
    // the same from 3.0 to 4.0 s. The last beat goes back to scale 1.0, so the button ends at
    // normal size.
    for (const Beat& b : {Beat{1.0, 1.2, rt::Ease::SineInOut}, Beat{1.5, 1.0, rt::Ease::BackOut},
                          Beat{3.0, 1.2, rt::Ease::SineInOut}, Beat{3.5, 1.0, rt::Ease::BackOut}})
        tweens.to(*_playButton, 0.5, {{"scaleX", b.scale}, {"scaleY", b.scale}}, {.delay = b.delay, .ease = b.ease});
}

void LevelLayerMediator::handlePlayButton() {
    if (!_level) return;
    if (locked(*_level)) {
        sendNotification(AF::PLAY_SPEECH_CMD, std::string("speech_Menue_not_playable"));
        return;
    }
    sendNotification(AF::HIDE_GAMES_CMD);
    sendNotification(AF::START_GAME_CMD, _level);
    container_->setVisible(false);
}

}  // namespace zz
