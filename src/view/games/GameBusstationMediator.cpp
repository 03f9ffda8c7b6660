/*
 * Runs a five-step play in which a bus video drives each step. startGame picks a full hour and
 * sets the three clocks, and startBus loads the video; the playhead, its end, a failure or a timer
 * then leads to onBusStopped, which opens the taps. A right tap plays the rest of the video, and
 * onBusLeft starts the next step, or endPlay waits for a swipe that plays the reward. The flags
 * busWaiting_, busLeaving_ and finished_ let several signals report the same moment while only the
 * first one counts. Listener and timer ids are members, where 0 means that none is in place.
 */
#include "view/games/GameBusstationMediator.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "ApplicationFacade.h"
#include "PackagedFiles.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Stage.h"
#include "runtime/video/FlvPlayback.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

namespace {
using F = ApplicationFacade;

// Looks the child up by name and type and throws if it is missing, so the constructor fails at
// once with the child's name instead of leaving a null pointer for a later step.
rt::ClipPtr sceneChild(const rt::Clip& scene, const std::string& name) {
    auto child = scene.childAs<rt::Clip>(name);
    if (!child) throw std::runtime_error("AssetGameBusstation has no child " + name);
    return child;
}

// Each picture of a clip's timeline is drawn once and then only placed: the clip steps through its frames
// and every timeline child it shows keeps its drawing.
void cacheFramePictures(rt::Clip& clip) {
    // Frames count from 1. The clip has to visit each frame because getChildAt reaches only the
    // children of the frame it stands on; afterwards it goes back to frame 1.
    for (int f = 1; f <= clip.totalFrames(); ++f) {
        clip.gotoAndStop(f);
        for (int i = 0; i < clip.numChildren(); ++i) clip.getChildAt(i)->setCacheAsBitmap(true);
    }
    clip.gotoAndStop(1);
}

constexpr double CLOCK_POSITIONS[3][2] = {{1040, 305}, {1035, 467}, {1030, 632}};
// The idle hint's art: its hand points at the board up to this frame and taps the middle clock from the
// next; in between it is led on to the clock that shows the time.
constexpr double IDLE_X = 550, IDLE_Y = 166;
constexpr int IDLE_HAND_LEAVES_BOARD = 11, IDLE_HAND_AT_CLOCK = 30;
}  // namespace

GameBusstationMediator::GameBusstationMediator(rt::Facade& facade, rt::ContainerPtr container)
    : GameMediator(facade, NAME, std::move(container), GameSettings::GAME_BUSSTATION) {
    scene_ = createLibraryClip(runtime(), "AssetGameBusstation");
    scene_->gotoAndStop(1);
    this->container().addChild(scene_);
    animation_ = sceneChild(*scene_, "animation");
    loop_ = sceneChild(*scene_, "loop");
    watchContainer_ = sceneChild(*scene_, "watchContainer");
    busContainer_ = sceneChild(*scene_, "animationBusContainer");
    btnTime_ = sceneChild(*scene_, "btnTime");
    street_ = sceneChild(*scene_, "background");
    // The stop and its clocks stand still for a whole step: drawn once, then only placed.
    sceneChild(*scene_, "busStop")->setCacheAsBitmap(true);
    street_->setCacheAsBitmap(true);
    for (int n = 1; n <= 3; ++n) {
        overlays_[n - 1] = sceneChild(*scene_, "overlay" + std::to_string(n));
        buttons_[n - 1] = sceneChild(*scene_, "btn" + std::to_string(n));
        overlays_[n - 1]->gotoAndStop(1);
        // The overlays take no pointer events, so a visible one cannot catch a tap meant for the
        // button of its clock.
        overlays_[n - 1]->setMouseEnabled(false);
        overlays_[n - 1]->setMouseChildren(false);
        auto watch = std::make_shared<BusstationAnalogWatch>(runtime());
        watch->setPosition(CLOCK_POSITIONS[n - 1][0], CLOCK_POSITIONS[n - 1][1]);
        watch->setCacheAsBitmap(true);
        watchContainer_->addChild(watch);
        _analogWatch[n - 1] = watch;
    }
    hideOverlays();
    animation_->gotoAndStop(1);
    animation_->setVisible(false);
    cacheFramePictures(*loop_);

    _digitalWatch = std::make_shared<BusstationDigitalWatch>(runtime());
    _digitalWatch->setPosition(550, 95);
    _digitalWatch->setRotation(2);
    _digitalWatch->setMouseEnabled(false);
    _digitalWatch->setMouseChildren(false);
    // Added after the scene, so the board is drawn above it; with its mouse input off, taps pass
    // through to what lies beneath.
    this->container().addChild(_digitalWatch);

    addIdleAnimation("AssetIdleAnimationBusstation", IDLE_X, IDLE_Y);
    addRewardIdleAnimation("AssetIdleRewardAnimationBusstation", 497, 664);
}

GameBusstationMediator::~GameBusstationMediator() = default;

// ---- play and steps ----

void GameBusstationMediator::resetPlay() {
    _arrayUsedHours.clear();
    finished_ = false;
    busWaiting_ = busLeaving_ = false;
}

// Draws again until the hour is not in the taken list: with 3 and 7 taken, a drawn 7 is dropped
// and a following 5 is returned. The loop ends only if the configuration can yield an hour outside
// the list, so the third wrong clock needs at least four different hours.
int GameBusstationMediator::drawHour(std::initializer_list<int> taken) const {
    for (;;) {
        int hour = config().getRandomHour();
        bool free = true;
        for (int t : taken) free = free && hour != t;
        if (free) return hour;
    }
}

void GameBusstationMediator::startGame() {
    _gameStarted = true;
    btnTime_->setMouseEnabled(true);
    startStepSounds();

    int target;
    // Hours already used in this play are drawn again. Once twelve are used a repeat is accepted,
    // as the loop might otherwise never end.
    do {
        target = config().getRandomHour();
    } while (std::find(_arrayUsedHours.begin(), _arrayUsedHours.end(), target) != _arrayUsedHours.end() &&
             _arrayUsedHours.size() < 12);
    _currentTime = TimeObject(target, 0);
    _digitalWatch->setTime(_currentTime.hours, _currentTime.minutes);
    _digitalWatch->setVisible(true);
    _digitalWatch->stopAnimation();
    _arrayUsedHours.push_back(target);

    hideOverlays();

    // Three wrong hours are drawn, each different from the target and from one another, though one
    // of them is overwritten below. So exactly one clock shows the target, whichever place it
    // falls on.
    const int h1 = drawHour({target});
    const int h2 = drawHour({target, h1});
    const int h3 = drawHour({target, h2, h1});
    const int hours[3] = {h1, h2, h3};
    for (int n = 0; n < 3; ++n) {
        _analogWatch[n]->setTime(hours[n], 0);
        _analogWatch[n]->setAlpha(1);
    }
    // The cast cuts the fraction off: 0.7 gives 2.1 and so index 2. The min below keeps the index
    // within the array even if random() returned exactly 1.
    const int right = static_cast<int>(config().random() * 3);
    _analogWatch[std::min(right, 2)]->setTime(_currentTime.hours, _currentTime.minutes);

    playSound("busstation_paper_scramble_", false, 2);
    highlightStep();
    container().setVisible(true);

    loop_->setVisible(true);
    loop_->gotoAndPlay(1);
    animation_->gotoAndStop(1);
    animation_->setVisible(false);

    startBus();
}

// ---- the bus video ----

void GameBusstationMediator::startBus() {
    busWaiting_ = busLeaving_ = false;
    videoFailed_ = false;
    // Holds the old player while the member is replaced, so it can be closed further down, after
    // the new one has its source. Its listeners end first: a late report from the old video must
    // not stop or fail the new bus.
    auto previous = _flvPlayback;
    if (previous) {
        for (auto id : videoListeners_) unlisten(id);
        videoListeners_.clear();
    }
    auto flv = std::make_shared<rt::FlvPlayback>(*runtime().video, *runtime().clock, config().layoutWidth(),
                                                 config().layoutHeight());
    flv->setMouseEnabled(false);
    flv->setMouseChildren(false);
    _flvPlayback = flv;
    // Kept apart from videoListeners_ because it ends earlier, as soon as the bus has stopped,
    // while the others stay on until the next bus or clearVideo.
    playheadListener_ = listen(*flv, rt::FlvPlayback::PLAYHEAD_UPDATE, [this](rt::Event& e) {
        if (auto* v = e.as<rt::VideoEvent>()) onPlayhead(v->playheadTime);
    });
    videoListeners_.push_back(listen(*flv, rt::FlvPlayback::LOAD_ERROR, [this](rt::Event&) { onVideoFailed(); }));
    // The street stays beneath the video: the picture covers only the design area, and on a stage of
    // another shape the street fills the margins above and below it.
    flv->setSource(packagedPath(config().isAirEnvironment() ? BUS_VIDEO : BUS_VIDEO_BROWSER));
    busContainer_->removeChildren();
    if (previous) previous->closeVideoPlayer(0);
    busContainer_->addChild(flv);
    playSound("busstation_bus_appear_", false, 2);
    // A video that ends before its stop, or never reports, still brings the bus.
    videoListeners_.push_back(listen(*flv, rt::FlvPlayback::COMPLETE, [this](rt::Event&) {
        if (!busLeaving_) onBusStopped();
    }));
    cancelTimer(arrivalFallback_);
    // Fires 10000 ms after the bus set off: 8 seconds to the stop plus 2000 ms of grace. The id is
    // zeroed first because the timer has run and must not be cancelled later.
    arrivalFallback_ = after(ARRIVAL_FALLBACK_MS, [this] {
        arrivalFallback_ = 0;
        onBusStopped();
    });
}

void GameBusstationMediator::onPlayhead(double seconds) {
    if (seconds >= BUS_STOP_SECONDS) onBusStopped();
}

void GameBusstationMediator::onBusStopped() {
    // Playhead, video end, failure and timer may all report the stop. The first one sets
    // busWaiting_ and the rest return here, so the taps are connected and the time is spoken once
    // per bus.
    if (busWaiting_ || busLeaving_ || finished_) return;
    busWaiting_ = true;
    cancelTimer(arrivalFallback_);
    arrivalFallback_ = 0;
    if (_flvPlayback) {
        _flvPlayback->pause();
        unlisten(playheadListener_);
        playheadListener_ = 0;
    }
    _digitalWatch->startAnimation();
    connectTaps();
    // While a help video runs every speech is over at once without a sound: the time waits for its end.
    if (config().helpVideoRunning) timeUnspoken_ = true;
    else speakTime();
    if (_step == 1) armIdleHints(FIRST_IDLE_HINT_MS);
}

void GameBusstationMediator::onBusLeft() {
    if (!busLeaving_) return;  // the video's end, its failure and the fallback: whichever comes first
    cancelTimer(leaveFallback_);
    leaveFallback_ = 0;
    if (_flvPlayback) {
        unlisten(completeListener_);
        completeListener_ = 0;
        _flvPlayback->stop();
    }
    busLeaving_ = false;
    startNextStep();
}

// A bus that cannot be shown must not keep the child waiting: it counts as arrived, and as gone.
void GameBusstationMediator::onVideoFailed() {
    // Remembered even while the bus is waiting, when nothing else happens here: the right tap then
    // skips play() and uses the short leaving time.
    videoFailed_ = true;
    street_->setVisible(true);
    if (busLeaving_) {
        onBusLeft();
    } else if (!busWaiting_ && !finished_) {
        onBusStopped();
    }
}

// Shared by cleanGame and hideGame. The listeners go before the player is stopped and closed, so
// nothing it reports while closing can move the step on. Clearing both flags also turns a late
// onBusLeft into a no-op.
void GameBusstationMediator::clearVideo() {
    for (auto id : {playheadListener_, completeListener_}) unlisten(id);
    for (auto id : videoListeners_) unlisten(id);
    if (_flvPlayback) {
        if (!_flvPlayback->source().empty()) {
            _flvPlayback->stop();
            _flvPlayback->closeVideoPlayer(0);
        }
    }
    playheadListener_ = completeListener_ = 0;
    videoListeners_.clear();
    _flvPlayback.reset();
    busContainer_->removeChildren();
    street_->setVisible(true);
    busWaiting_ = busLeaving_ = false;
}

// Time to wait before the bus counts as gone. With a 14-second video paused at 8, 6 seconds are
// left, giving 6000 + 2000 = 8000 ms. If the length is not known (0 or less), 8 seconds are
// assumed, giving 10000 ms.
double GameBusstationMediator::leaveFallbackMs() const {
    if (videoFailed_ || !_flvPlayback) return LEAVE_AFTER_FAILURE_MS;
    const double total = _flvPlayback->totalTime();
    const double left = total > 0 ? std::max(0.0, total - _flvPlayback->playheadTime()) : BUS_STOP_SECONDS;
    return left * 1000 + LEAVE_GRACE_MS;
}

void GameBusstationMediator::onHelpClosed() {
    if (!timeUnspoken_) return;
    timeUnspoken_ = false;
    // The video player clears its flag only after the help's end has been told: speak once it has.
    after(0, [this] {
        if (busWaiting_) speakTime();
    });
}

void GameBusstationMediator::showIdleAnimation() {
    GameMediator::showIdleAnimation();
    // The hint can be shown repeatedly; dropping the earlier callback keeps a single one running.
    // The direct call below places the hand without waiting for the next frame.
    removeFrameCallback(idleHandLead_);
    idleHandLead_ = onFrame([this] { leadIdleHandToTheRightClock(); });
    leadIdleHandToTheRightClock();
}

void GameBusstationMediator::leadIdleHandToTheRightClock() {
    auto& clip = *_idleAnimation;
    // The middle clock is the default because the art already points at it, so its offset is zero.
    int right = 1;
    for (int n = 0; n < 3; ++n)
        if (_analogWatch[n]->hours() == _currentTime.hours && _analogWatch[n]->minutes() == _currentTime.minutes) right = n;
    // The share of the way covered: 0 up to frame 11, 9/19 (about 0.47) at frame 20, and 1 from
    // frame 30. For the top clock the full offset is +5 and -162, so the clip ends at 555, 4.
    const double share = std::clamp(double(clip.currentFrame() - IDLE_HAND_LEAVES_BOARD) /
                                        (IDLE_HAND_AT_CLOCK - IDLE_HAND_LEAVES_BOARD), 0.0, 1.0);
    clip.setPosition(IDLE_X + share * (CLOCK_POSITIONS[right][0] - CLOCK_POSITIONS[1][0]),
                     IDLE_Y + share * (CLOCK_POSITIONS[right][1] - CLOCK_POSITIONS[1][1]));
    // A hidden hint needs no leading, so the callback removes itself; showIdleAnimation registers
    // it anew.
    if (!clip.visible()) {
        removeFrameCallback(idleHandLead_);
        idleHandLead_ = 0;
    }
}

// ---- taps ----

void GameBusstationMediator::connectTaps() {
    // Clears old listeners first, so that one tap can never be handled twice. On the first call
    // the ids are still 0, so unlisten has to accept 0.
    disconnectTaps();
    for (int n = 1; n <= 3; ++n)
        clockListeners_[n - 1] = listen(*buttons_[n - 1], rt::PointerEvent::CLICK, [this, n](rt::Event&) { onClockTap(n); });
    timeListener_ = listen(*btnTime_, rt::PointerEvent::CLICK, [this](rt::Event&) { speakTime(); });
}

void GameBusstationMediator::disconnectClock(int n) {
    unlisten(clockListeners_[n - 1]);
    clockListeners_[n - 1] = 0;
}

void GameBusstationMediator::disconnectTimeButton() {
    unlisten(timeListener_);
    timeListener_ = 0;
}

void GameBusstationMediator::disconnectTaps() {
    for (int n = 1; n <= 3; ++n) disconnectClock(n);
    disconnectTimeButton();
}

void GameBusstationMediator::speakTime() { sendNotification(F::PLAY_SPEECH_TIME_BUSSTATION_CMD, _currentTime); }

void GameBusstationMediator::onClockTap(int n) {
    clearIdleTimer();
    // Counted before the check, so a right first tap is graded with _try at 1, and one after a
    // single wrong tap with 2.
    ++_try;
    const auto& watch = *_analogWatch[n - 1];
    if (watch.hours() == _currentTime.hours && watch.minutes() == _currentTime.minutes) {
        for (int k = 1; k <= 3; ++k)
            if (k != n) showOverlay(k, 2);
        handleCorrectClick();
    } else {
        showOverlay(n, 1);
        // Only the tapped clock goes dead; the other two still answer. wrongAnswer also turns off
        // the time button, which comes back when the next bus stops.
        disconnectClock(n);
        wrongAnswer();
    }
}

void GameBusstationMediator::wrongAnswer() {
    disconnectTimeButton();
    playSound("wrong_answer_", false, 3);
    playSpeech(speechId("_incorrect"));
    sendNotification(F::SHOW_GAME_CHEAT_BUTTON_CMD);
}

void GameBusstationMediator::handleCorrectClick() {
    disconnectTimeButton();
    playSound("correct_answer_", false, 3);
    sendNotification(F::HIDE_GAME_CHEAT_BUTTON_CMD);
    // Green only for a step solved at the first tap, yellow otherwise.
    gradeStep(_try == 1 ? GameSettings::LIGHT_GREEN : GameSettings::LIGHT_YELLOW);
    disconnectTaps();
    busWaiting_ = false;
    if (_step < STEPS) {
        ++_step;
        // Set before play(), because the video's end calls onBusStopped unless the bus is leaving,
        // and onBusLeft does nothing unless it is.
        busLeaving_ = true;
        if (_flvPlayback) {
            completeListener_ = listen(*_flvPlayback, rt::FlvPlayback::COMPLETE, [this](rt::Event&) { onBusLeft(); });
            if (!videoFailed_) _flvPlayback->play();
            // Whichever comes first, the video's end or this timer, starts the next step;
            // onBusLeft clears the flag, so the other finds nothing to do.
            leaveFallback_ = after(leaveFallbackMs(), [this] {
                leaveFallback_ = 0;
                onBusLeft();
            });
        }
        playSound("busstation_bus_disappear_", false, 2);
        playSpeech(speechId(_try == 1 ? "_well_done" : "_almost_done"));
        if (!_flvPlayback) onBusLeft();
    } else {
        endPlay();
    }
    // Reset last, since both the grade and the choice of speech above read it.
    _try = 0;
}

// ---- overlays and the hint ----

void GameBusstationMediator::showOverlay(int n, int state) {
    auto& overlay = *overlays_[n - 1];
    // Remembers the lasting state, 1 for a wrongly tapped clock and 2 for those ruled out by a
    // right tap, so hideGameCheat can bring it back.
    _overlayPos[n - 1] = state;
    overlay.gotoAndStop(state);
    overlay.setAlpha(1);
    overlay.setVisible(true);
}

void GameBusstationMediator::hideOverlays() {
    for (int n = 0; n < 3; ++n) {
        // A cheat fade still running would go on changing the alpha and later run its completion
        // on the next step's overlay.
        runtime().tweens->killTweensOf(*overlays_[n]);
        overlays_[n]->setVisible(false);
        overlays_[n]->setAlpha(1);
        _overlayPos[n] = 0;
    }
}

void GameBusstationMediator::showGameCheat() {
    for (int n = 1; n <= 3; ++n) {
        const auto& watch = *_analogWatch[n - 1];
        if (watch.hours() == _currentTime.hours && watch.minutes() == _currentTime.minutes) continue;
        auto overlay = overlays_[n - 1];
        // Set directly and not through showOverlay: _overlayPos must keep the state from before
        // the cheat.
        overlay->gotoAndStop(2);
        overlay->setVisible(true);
        overlay->setAlpha(0);
        tween(*overlay, CHEAT_FADE_SECONDS, {{"alpha", 1}});
        tween(*overlay, CHEAT_FADE_SECONDS, {{"alpha", 0}},
              {.delay = CHEAT_SECONDS, .onComplete = [this, n, overlay] {
                   overlay->setVisible(false);
                   overlay->setAlpha(1);
                   if (n == 1 && _idleAnimation) _idleAnimation->setAlpha(1);
               }});
    }
}

void GameBusstationMediator::hideGameCheat() {
    for (int n = 0; n < 3; ++n) {
        auto& overlay = *overlays_[n];
        runtime().tweens->killTweensOf(overlay);
        overlay.setAlpha(1);
        // 0 means the overlay was hidden before the cheat; any other value is the frame to show
        // again.
        if (_overlayPos[n] > 0) {
            overlay.gotoAndStop(_overlayPos[n]);
            overlay.setVisible(true);
        } else {
            overlay.setVisible(false);
        }
    }
}

// ---- the end of the play and the reward ----

void GameBusstationMediator::endPlay() {
    // From here canShowCheat refuses the cheat, and onBusStopped ignores late signals.
    finished_ = true;
    // The clocks go and uncover the stop's signs; the board goes on showing the waiting bus's time.
    for (auto& watch : _analogWatch) watch->setAlpha(0);
    hideOverlays();
    sendNotification(F::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD);
    disconnectTimeButton();
    if (_gameSettings.getFeedbackTempColor() == GameSettings::LIGHT_GREEN) {
        playSpeech(speechId("_solved"));
        trackEvent("game_reward_" + gameId());
    } else {
        playSpeech(speechId("_try_again"));
    }
    sendNotification(F::SAVE_GAME_SETTINGS_CMD, &_gameSettings);
    showRewardHelpAnimation();
    listenForRewardPress();
}

void GameBusstationMediator::listenForRewardPress() {
    // One press listener is enough. It stays in place between gestures, so a swipe that was too
    // short can be tried again.
    if (pressListener_) return;
    pressListener_ = listen(*runtime().stage, rt::PointerEvent::MOUSE_DOWN, [this](rt::Event& e) {
        if (auto* p = e.as<rt::PointerEvent>()) onGesturePress(*p);
    });
}

void GameBusstationMediator::onGesturePress(const rt::PointerEvent& e) {
    clearRewardHelpIdleTimer();
    _startDragY = cutToInt(e.stageY);
    // Drops the listeners of an earlier press whose release never arrived, so moves are not
    // reported twice.
    endGesture();
    for (const char* type : {rt::PointerEvent::MOUSE_MOVE, rt::PointerEvent::MOUSE_UP, rt::Event::MOUSE_LEAVE})
        gestureListeners_.push_back(listen(*runtime().stage, type, [this](rt::Event& report) { onGestureReport(report); }));
}

void GameBusstationMediator::onGestureReport(const rt::Event& e) {
    const auto* p = e.as<rt::PointerEvent>();
    // Leaving the stage may come as a plain event without coordinates; the stage's last pointer
    // position stands in.
    const double y = p ? p->stageY : runtime().stage->mouseY();
    // A release ends the following but is still measured below, so a fast swipe whose only report
    // is the release counts too.
    if (e.type() == rt::PointerEvent::MOUSE_UP || e.type() == rt::Event::MOUSE_LEAVE) endGesture();
    // Up or down both count, and the distance must exceed 40: pressed at 300, a move to 340 is not
    // enough, but 341 starts the reward.
    if (std::abs(_startDragY - cutToInt(y)) > SWIPE_DISTANCE) {
        endGesture();
        playRewardingSequence();
    }
}

void GameBusstationMediator::endGesture() {
    for (auto id : gestureListeners_) unlisten(id);
    gestureListeners_.clear();
}

void GameBusstationMediator::removeStageListeners() {
    endGesture();
    unlisten(pressListener_);
    pressListener_ = 0;
}

void GameBusstationMediator::playRewardingSequence() {
    sendNotification(F::HIDE_INGAME_BUTTONS_CMD);
    playSound("busstation_zibozabo_walk");
    // The press listener goes too, so a second swipe cannot restart the walk while it plays.
    removeStageListeners();
    loop_->setVisible(false);
    loop_->stop();
    animation_->setVisible(true);
    animation_->gotoAndPlay(2);
    finishGameAtLastFrame(animation_, true);
}

// ---- leaving ----

void GameBusstationMediator::cleanGame() {
    // The bus's engine, arriving or driving off, stops with the game.
    for (const char* sound : {"busstation_bus_appear_0", "busstation_bus_appear_1", "busstation_bus_disappear_0",
                              "busstation_bus_disappear_1"})
        stopSound(sound);
    timeUnspoken_ = false;
    arrivalFallback_ = leaveFallback_ = 0;
    idleHandLead_ = 0;
    disconnectTaps();
    _digitalWatch->stopAnimation();
    // Comes after the loop of sounds and the taps; it also resets the waiting and leaving flags,
    // so no step can continue in a cleaned game.
    clearVideo();
    removeStageListeners();
    loop_->stop();
}

void GameBusstationMediator::hideGame() {
    _digitalWatch->stopAnimation();  // unseen in the hidden game, yet it would scroll on
    timeUnspoken_ = false;
    arrivalFallback_ = leaveFallback_ = 0;
    idleHandLead_ = 0;
    clearVideo();
    disconnectTaps();
    removeStageListeners();
    loop_->stop();
}

}  // namespace zz
