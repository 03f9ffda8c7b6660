/*
 * Runs the life cycle behind the mini-games: it turns incoming notifications into hook calls,
 * keeps the step and its grade, and drives the hint clips. Control enters through
 * handleNotification(), goes to playStart() and then startGame(), and moves from step to step when
 * the speech requested by praise() is reported as ended. The ids of running timers, tweens and the
 * reward watch are kept beside the scope that owns that work, with 0 meaning none. clean() and
 * hide() share one teardown, after which a late praise report starts no step.
 */
#include "view/games/GameMediator.h"

#include <algorithm>
#include <stdexcept>

#include "ApplicationFacade.h"
#include "controller/notifications/PlaySoundNotification.h"
#include "model/ConfigurationProxy.h"
#include "model/TrackingProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/library/ClipLibrary.h"
#include "view/games/GameRegistry.h"

namespace zz {

namespace {
using F = ApplicationFacade;
}

// The facade must really be an ApplicationFacade, since the cast to reach the runtime is
// unchecked. The settings are kept by reference, so the record has to outlive the game.
GameMediator::GameMediator(rt::Facade& facade, std::string name, rt::ContainerPtr container,
                           GameSettings& gameSettings, std::string speechStem)
    : rt::Mediator(facade, std::move(name)),
      _gameSettings(gameSettings),
      runtime_(static_cast<ApplicationFacade&>(facade).runtime()),
      container_(std::move(container)),
      _speechStem(std::move(speechStem)),
      scope_(runtime_) {
    container_->setVisible(false);
}

// Both lookups run before the main constructor does, so an unknown id throws while the container
// is still untouched.
GameMediator::GameMediator(rt::Facade& facade, std::string name, rt::ContainerPtr container,
                           const std::string& gameId)
    : GameMediator(facade, std::move(name), std::move(container), gameRecord(facade, gameId), stemOf(gameId)) {}

// Members are destroyed in reverse order of declaration, so scope_, declared last, goes first,
// while the clips and the container pointer still exist.
GameMediator::~GameMediator() = default;

std::string GameMediator::stemOf(const std::string& gameId) {
    const auto* game = findGame(gameId);
    if (!game) throw std::logic_error("no game \"" + gameId + "\" in the game registry");
    return game->speechStem;
}

const std::string& GameMediator::gameId() const { return _gameSettings.id; }

ConfigurationProxy& GameMediator::config() const {
    auto* c = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    if (!c) throw std::logic_error("a game needs the ConfigurationProxy");
    return *c;
}

// Static, with the facade passed in, because it supplies a constructor argument before the base
// object exists. A missing proxy and a missing record end in the same exception.
GameSettings& GameMediator::gameRecord(rt::Facade& facade, const std::string& gameId) {
    auto* config = facade.retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    GameSettings* settings = config ? config->getGameSettingsById(gameId) : nullptr;
    if (!settings) throw std::logic_error("no game record \"" + gameId + "\" for its game");
    return *settings;
}

// Each name here has its branch in handleNotification(); a new common one needs both.
std::vector<std::string> GameMediator::listNotificationInterests() const {
    return {F::START_GAME_CMD,
            F::HIDE_GAME_HELP_CMD,
            F::SHOW_GAME_INTRO_CMD,
            F::SHOW_GAME_HELP_CMD,
            F::SPEECH_PLAYING_COMPLETED_INF,
            F::SPEECH_PLAYING_ABORTED_INF,
            F::SHOW_GAME_CHEAT_CMD,
            F::HIDE_GAME_CHEAT_CMD,
            F::CLEAN_GAMES_CMD,
            F::HIDE_GAMES_CMD};
}

void GameMediator::handleNotification(const rt::Notification& n) {
    const auto& name = n.name();
    // Only the very record of this game concerns it, not another one with the same id.
    const bool own = n.body().as<GameSettings>() == &_gameSettings;
    if (name == F::START_GAME_CMD) {
        if (own) playStart();
    } else if (name == F::HIDE_GAME_HELP_CMD) {
        onHideGameHelp(n);
    } else if (name == F::SHOW_GAME_INTRO_CMD || name == F::SHOW_GAME_HELP_CMD) {
        // Applies to the help of whichever game is named. Only the timer and clip stop;
        // _idleTimeoutActive stays as it was, which lets onHideGameHelp() resume the hints.
        clearIdleTimer();
    } else if (name == F::SPEECH_PLAYING_COMPLETED_INF) {
        onSpeechCompleted(n.body().text());
    } else if (name == F::SPEECH_PLAYING_ABORTED_INF) {
        onSpeechAborted(n.body().text());
    } else if (name == F::SHOW_GAME_CHEAT_CMD) {
        if (own) startCheat();
    } else if (name == F::HIDE_GAME_CHEAT_CMD) {
        if (own) endCheat();
    } else if (name == F::CLEAN_GAMES_CMD) {
        clean();
    } else if (name == F::HIDE_GAMES_CMD) {
        hide();
    }
}

void GameMediator::playStart() {
    // With this cleared, the next HIDE_GAME_HELP_CMD carrying the game's id counts as the end of
    // the intro and starts step 1. Clearing the praise flag keeps a speech left from the previous
    // play from starting a step.
    _gameStarted = false;
    _awaitingPraiseEnd = false;
    _gameSettings.resetTempArray();
    sendFeedbackBar();
    if (sendsGameStartedAtPlayStart()) sendNotification(F::GAME_STARTED_INF, &_gameSettings);
    _step = 1;
    _try = 0;
    resetPlay();
    trackEvent("game_start_" + gameId());
}

void GameMediator::startCheat() {
    if (!canShowCheat()) return;
    // Alpha is used because playIdleAnimation() and clearIdleTimer() switch visibility themselves:
    // a hint that fires while the solution shows still plays, but unseen.
    if (_idleAnimation) _idleAnimation->setAlpha(0);
    ++_try;
    showGameCheat();
    gradeStep(GameSettings::LIGHT_YELLOW);
}

// Nothing checks that a solution is showing, so an override of hideGameCheat() must cope with
// being called without one.
void GameMediator::endCheat() {
    hideGameCheat();
    if (_idleAnimation) _idleAnimation->setAlpha(1);
    sendNotification(F::GAME_CHEAT_HIDDEN_INF);
}

void GameMediator::onHideGameHelp(const rt::Notification& n) {
    auto* settings = n.body().as<GameSettings>();
    // Matching the id is enough to start the game, while onHelpClosed() below requires the very
    // same record. The early return keeps the end of the intro from also counting as a closed help
    // video.
    if (settings && settings->id == gameId() && !_gameStarted) {
        startGame();
        return;
    }
    // Resumes hints for whatever record arrives, even none, because opening any intro or help
    // stopped them.
    if (_idleTimeoutActive) startIdleTimer(ConfigurationProxy::USER_IDLE_TIME);
    if (settings == &_gameSettings && _gameStarted) onHelpClosed();
}

bool GameMediator::isPraise(const std::string& speechId) const {
    // The parameter hides the method of the same name, hence this->.
    return speechId == this->speechId("_well_done") || speechId == this->speechId("_almost_done");
}

void GameMediator::onSpeechCompleted(const std::string& speechId) {
    if (isPraise(speechId) && _awaitingPraiseEnd) startNextStep();
}

// A praise cut by the help button moves on behind the video; one cut by anything else must not leave the
// step with no way on either.
void GameMediator::onSpeechAborted(const std::string& speechId) {
    if (isPraise(speechId) && _awaitingPraiseEnd) startNextStep();
}

void GameMediator::startStepSounds() {
    sendNotification(F::HIDE_GAME_CHEAT_BUTTON_CMD);
    playMusic(gameId() + "_music");
    playSound(gameId() + "_ambience", true);
}

void GameMediator::highlightStep() const { sendNotification(F::HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD, _step); }

void GameMediator::armIdleHints(double firstDelayMs) {
    _idleTimeoutActive = true;
    startIdleTimer(firstDelayMs);
}

// A hint clip already playing runs on to its end; its completion finds the flag cleared and sets
// no new timer.
void GameMediator::disarmIdleHints() {
    _idleTimeoutActive = false;
    cancelTimer(idleTimer_);
    idleTimer_ = 0;
}

void GameMediator::gradeStep(int grade) {
    auto& grades = _gameSettings.stepsColorArrayTemp;
    // Steps count from 1 and slots from 0, so step 3 writes grades[2]. A step outside the array
    // writes nothing, but the bar is still refreshed. Grade before calling praise(), which moves
    // _step on and would shift the grade to the next slot.
    if (_step >= 1 && _step <= static_cast<int>(grades.size())) grades[_step - 1] = grade;
    sendFeedbackBar();
}

void GameMediator::sendFeedbackBar() const {
    sendNotification(F::UPDATE_FEEDBACK_BAR_CMD, _gameSettings.stepsColorArrayTemp);
}

void GameMediator::praise(bool wellDone) {
    // Solving step 2 makes _step 3 here, so the end of the praise runs startGame() for step 3. The
    // flag must also be set before the speech is requested, or a report arriving during that call
    // would be ignored and the game would stay where it is.
    ++_step;
    _awaitingPraiseEnd = true;
    playSpeech(speechId(wellDone ? "_well_done" : "_almost_done"));
}

void GameMediator::startNextStep() {
    // Cleared before startGame(), so a second report of the same praise cannot skip a step.
    _awaitingPraiseEnd = false;
    startGame();
}

void GameMediator::startIdleTimer(double delayMs) {
    // Leaves at most one idle timer pending, and also cuts short and hides a hint that is playing.
    clearIdleTimer();
    idleTimer_ = after(delayMs, [this] {
        idleTimer_ = 0;
        showIdleAnimation();
    });
}

void GameMediator::showIdleAnimation() { playIdleAnimation(idleAnimationStartFrame()); }

void GameMediator::playIdleAnimation(int startFrame) {
    // Without an idle clip the chain ends here, since the next timer is set only when the clip
    // completes.
    if (!_idleAnimation) return;
    _idleAnimation->gotoAndStop(startFrame);
    _idleAnimation->setVisible(true);
    idlePlay_ = playFramesTo(*_idleAnimation, _idleAnimation->totalFrames(), {.onComplete = [this] {
                                 idlePlay_ = 0;
                                 _idleAnimation->gotoAndStop(1);
                                 _idleAnimation->setVisible(false);
                                 if (_idleTimeoutActive) startIdleTimer(ConfigurationProxy::USER_IDLE_TIME);
                             }});
}

void GameMediator::clearIdleTimer() {
    cancelTimer(idleTimer_);
    idleTimer_ = 0;
    killTween(idlePlay_);
    idlePlay_ = 0;
    if (_idleAnimation) {
        _idleAnimation->gotoAndStop(1);
        _idleAnimation->setVisible(false);
    }
}

// Repeats by itself: play, hide, wait USER_IDLE_TIME, play again. No flag guards it, so it goes on
// until clearRewardHelpIdleTimer() or the end of the scope.
void GameMediator::showRewardHelpAnimation() {
    if (!_rewardIdleAnimation) return;
    killTween(rewardPlay_);
    _rewardIdleAnimation->gotoAndStop(1);
    _rewardIdleAnimation->setVisible(true);
    rewardPlay_ = playFramesTo(*_rewardIdleAnimation, _rewardIdleAnimation->totalFrames(), {.onComplete = [this] {
                                   rewardPlay_ = 0;
                                   _rewardIdleAnimation->setVisible(false);
                                   rewardTimer_ = after(ConfigurationProxy::USER_IDLE_TIME, [this] {
                                       rewardTimer_ = 0;
                                       showRewardHelpAnimation();
                                   });
                               }});
}

void GameMediator::clearRewardHelpIdleTimer() {
    cancelTimer(rewardTimer_);
    rewardTimer_ = 0;
    killTween(rewardPlay_);
    rewardPlay_ = 0;
    if (_rewardIdleAnimation) {
        _rewardIdleAnimation->gotoAndStop(1);
        _rewardIdleAnimation->setVisible(false);
    }
}

void GameMediator::endHintClips() {
    clearIdleTimer();
    clearRewardHelpIdleTimer();
}

void GameMediator::clean() {
    stopSound(gameId() + "_ambience");
    // The hook runs before the teardown, so the game's own timer and tween ids are still valid in
    // it. In hide() the order is reversed, and hideGame() finds them already ended.
    cleanGame();
    endHintClips();
    endScope();
}

void GameMediator::hide() {
    container_->setVisible(false);
    endHintClips();
    endScope();
    hideGame();
}

// CLEAN_GAMES_CMD is among this game's own interests, so it leads back into clean() and ends the
// scope.
void GameMediator::finishGame() {
    sendNotification(F::FADE_OUT_GAME_CMD);
    sendNotification(F::CLEAN_GAMES_CMD);
    sendNotification(F::SHOW_MAIN_MENU_CMD);
}

void GameMediator::playSound(const std::string& soundId, bool loop, int alternatives, bool multiply) const {
    sendNotification(F::PLAY_SOUND_CMD, PlaySoundNotification(soundId, loop, alternatives, multiply));
}

void GameMediator::stopSound(const std::string& soundId) const { sendNotification(F::STOP_SOUND_CMD, soundId); }
void GameMediator::playMusic(const std::string& musicId) const { sendNotification(F::PLAY_MUSIC_CMD, musicId); }
void GameMediator::playSpeech(const std::string& speechId) const { sendNotification(F::PLAY_SPEECH_CMD, speechId); }

void GameMediator::trackEvent(const std::string& action) const {
    // Tracking is optional: without its proxy the event is dropped, whereas config() throws.
    if (auto* tracking = facade().retrieveProxy<TrackingProxy>(TrackingProxy::NAME)) tracking->trackEvent(action);
}

void GameMediator::debug(const std::string& text) const {
    sendNotification(F::DEBUG_MESSAGE_CMD, mediatorName() + " " + text);
}

rt::ClipPtr GameMediator::addHintClip(const std::string& libraryName, double x, double y) {
    auto clip = runtime_.library->create(libraryName);
    clip->setPosition(x, y);
    // The clip lies above the scene and would otherwise catch presses meant for what is under it.
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    clip->gotoAndStop(1);
    clip->setVisible(false);
    container_->addChild(clip);
    return clip;
}

void GameMediator::addIdleAnimation(const std::string& libraryName, double x, double y) {
    _idleAnimation = addHintClip(libraryName, x, y);
}

void GameMediator::addRewardIdleAnimation(const std::string& libraryName, double x, double y) {
    _rewardIdleAnimation = addHintClip(libraryName, x, y);
}

// --- what the game started ---

rt::Timers::Id GameMediator::after(double delayMs, std::function<void()> fn) {
    // Ids from this and the next four methods belong to scope_; end them through cancelTimer() or
    // killTween().
    return scope_.after(delayMs, std::move(fn));
}

rt::Timers::Id GameMediator::every(double periodMs, std::function<void()> fn, int repeatCount) {
    return scope_.every(periodMs, std::move(fn), repeatCount);
}

rt::Tweens::Id GameMediator::tween(rt::Tweenable& target, double seconds, std::vector<rt::TweenProperty> properties,
                                   rt::TweenOptions options) {
    return scope_.tween(target, seconds, std::move(properties), std::move(options));
}

rt::Tweens::Id GameMediator::playFramesTo(rt::Clip& clip, int targetFrame, rt::FrameTweenOptions options) {
    return scope_.playFramesTo(clip, targetFrame, std::move(options));
}

rt::Tweens::Id GameMediator::callTimes(rt::Tweenable& target, int count, double seconds, std::function<void()> call,
                                       rt::TimedCallOptions options) {
    return scope_.callTimes(target, count, seconds, std::move(call), std::move(options));
}

// The hints go with everything else: a cleaned or hidden game can never arm them again, whatever it hears.
void GameMediator::endScope() {
    _idleTimeoutActive = false;
    // Speech is not held by the scope, so a praise may still report its end after the teardown;
    // this makes that report harmless.
    _awaitingPraiseEnd = false;
    scope_.end();
    // The scope has dropped this work, so the old ids must not be used for a later cancel.
    idleTimer_ = rewardTimer_ = 0;
    idlePlay_ = rewardPlay_ = 0;
    rewardEndWatch_ = 0;
}

void GameMediator::finishGameAtLastFrame(rt::ClipPtr clip, bool stopThere) {
    // A second call replaces the earlier watch, so the game is not finished twice.
    removeFrameCallback(rewardEndWatch_);
    rewardEndWatch_ = onFrame([this, clip = std::move(clip), stopThere] {
        // Checked once per frame: with 40 frames, 1 to 39 return here and 40 goes on. A null clip
        // finishes the game at the first check.
        if (clip && clip->currentFrame() < clip->totalFrames()) return;
        if (clip && stopThere) clip->stop();
        removeFrameCallback(rewardEndWatch_);
        rewardEndWatch_ = 0;
        finishGame();
    });
}

}  // namespace zz
