// The road between the world and a game: the circle that opens the game layer from the level
// layer's play button and closes it back there, and the keeping of better grades.
#include <algorithm>
#include <cmath>

#include "ApplicationFacade.h"
#include "controller/notifications/PlaySoundNotification.h"
#include "model/ConfigurationProxy.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "view/MainMediator.h"

namespace zz {

using F = ApplicationFacade;

void MainMediator::createGameMask() {
    gameMask_ = std::make_shared<rt::Shape>();
    gameMask_->setName("gameMask");
    auto& g = gameMask_->graphics();
    g.beginFill(0x000000);
    g.drawCircle(0, 0, MASK_RADIUS);
    g.endFill();
    gameMask_->setPosition(MASK_OPEN_X, MASK_OPEN_Y);
    mainContainer_->addChild(gameMask_);
    gameContainer_->setMask(gameMask_);
    gameContainer_->setVisible(false);
}

double MainMediator::openMaskSize() const {
    auto& cfg = config();
    const double right = cfg.stageLayoutWidth() - MASK_OPEN_X;
    const double down = ConfigurationProxy::LAYOUT_HEIGHT_COMPLETE / 2.0;
    return std::max(MASK_OPEN_SIZE, 2 * std::hypot(right, down) + 120);
}

void MainMediator::startGame(GameSettings* game) {
    currentGame_ = game;
    sendNotification(F::PLAY_GAME_INTRO_SPEECH_CMD, game);
}

void MainMediator::openGameLayer() {
    if (!gameMask_) return;
    sendNotification(F::STOP_MUSIC_CMD);
    const double seconds = config().LEVEL_TESTING_VERSION ? 0 : 1;
    auto& tweens = *runtime().tweens;
    tweens.killTweensOf(*gameMask_);
    gameMask_->setPosition(MASK_START_X, MASK_START_Y);
    gameMask_->setWidth(MASK_CLOSED_SIZE);
    gameMask_->setHeight(MASK_CLOSED_SIZE);
    gameContainer_->setVisible(true);
    // A game started over one still open: the world shows around the new circle.
    if (gameCovers_) coverBackground(false);
    rt::TweenOptions options;
    options.ease = rt::Ease::QuadIn;
    options.onStart = [this] { sendNotification(F::INIT_GAME_HELP_CMD, currentGame_); };
    options.onComplete = [this] {
        coverBackground(true);
        if (currentGame_) sendNotification(F::SHOW_GAME_INTRO_CMD, currentGame_);
    };
    tweens.to(*gameMask_, seconds,
              {{"width", openMaskSize()}, {"height", openMaskSize()}, {"x", MASK_OPEN_X}, {"y", MASK_OPEN_Y}},
              std::move(options));
    sendNotification(F::PLAY_SOUND_CMD, PlaySoundNotification("transition_to_game"));
}

void MainMediator::saveGameSettings(GameSettings* game) {
    if (!game || !game->colorImprovement()) return;
    game->stepsColorArray = game->stepsColorArrayTemp;
    sendNotification(F::UPDATE_SETTINGS_FILE_CMD);
}

void MainMediator::coverBackground(bool covered) {
    gameCovers_ = covered;
    // Only once a fade in after a video has ended: while the layers are half transparent it shows through.
    if (covered && bgContainer_->visible() && bgContainer_->alpha() == 1) {
        bgContainer_->setVisible(false);
        bgContainer_->releasePictures();
    } else if (!covered && !videoActive_) {
        bgContainer_->setVisible(true);
    }
}

void MainMediator::closeGameLayer() {
    if (gameCovers_) coverBackground(false);
    if (gameMask_ && runtime().tweens) {
        rt::TweenOptions options;
        options.ease = rt::Ease::QuadOut;
        options.onComplete = [this] {
            sendNotification(F::HIDE_GAMES_CMD);
            sendNotification(F::PLAY_ZIBOZABO_FEEDBACK_ANIMATION_CMD);
            sendNotification(F::STOP_SPEECH_CMD);
            gameContainer_->setVisible(false);
        };
        // Takes the mask over from an opening still under way, wherever it has got to.
        runtime().tweens->to(*gameMask_, 1.0,
                             {{"width", MASK_CLOSED_SIZE}, {"height", MASK_CLOSED_SIZE}, {"x", MASK_START_X},
                              {"y", MASK_START_Y}},
                             std::move(options));
    }
    if (currentGame_) {
        const char* sound = nullptr;
        switch (currentGame_->getFeedbackColor()) {
            case GameSettings::LIGHT_GREEN: sound = "transition_to_menu_greenlight"; break;
            case GameSettings::LIGHT_YELLOW: sound = "transition_to_menu_yellowlight"; break;
            case GameSettings::LIGHT_OFF: sound = "transition_to_menu_nolight"; break;
            default: break;  // a locked game closes in silence
        }
        if (sound) sendNotification(F::PLAY_SOUND_CMD, PlaySoundNotification(sound));
    }
    currentGame_ = nullptr;
}

}  // namespace zz
