#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runtime/Scope.h"
#include "runtime/display/Clip.h"
#include "runtime/mvc/Mediator.h"

namespace rt {
struct Runtime;
}

namespace zz {

class ConfigurationProxy;
class GameSettings;

// The life cycle the six mini-games share. A game extends this class, builds its scene in its constructor,
// and overrides the hooks below; the base recognises the game's own notifications, keeps the step counter,
// grades and the idle and reward hints, and holds one scope for every timer, tween, frame callback and
// listener the game starts through it, the hints included, so that CLEAN_GAMES_CMD and HIDE_GAMES_CMD end
// all of them: nothing of a game acts after the child has left it.
//
// The road of a play: START_GAME_CMD with the game's own record (identity, not equal content) runs the play
// start; the intro's HIDE_GAME_HELP_CMD with the game's id runs startGame() for step 1; a solved step asks for
// the praise speech through praise(), which moves the step counter first, and the praise's end runs
// startGame() for the next step; the end of the play, the reward gesture and finishGame() close the game.
class GameMediator : public rt::Mediator {
public:
    GameMediator(rt::Facade& facade, std::string name, rt::ContainerPtr container, GameSettings& gameSettings,
                 std::string speechStem);
    // A game of the registry: its record and speech stem by its id.
    GameMediator(rt::Facade& facade, std::string name, rt::ContainerPtr container, const std::string& gameId);
    ~GameMediator() override;

    // Games that hear more names append them to these and call the base first for the common ones.
    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    rt::Container& container() const { return *container_; }
    GameSettings& gameSettings() const { return _gameSettings; }
    const std::string& gameId() const;
    int step() const { return _step; }
    int tries() const { return _try; }
    bool gameStarted() const { return _gameStarted; }
    bool idleTimeoutActive() const { return _idleTimeoutActive; }
    bool awaitingPraiseEnd() const { return _awaitingPraiseEnd; }
    const rt::ClipPtr& idleAnimation() const { return _idleAnimation; }
    const rt::ClipPtr& rewardIdleAnimation() const { return _rewardIdleAnimation; }
    // What the game's scope holds right now that can still act (finished timers and tweens are forgotten).
    std::size_t scopeSize() { return scope_.size(); }

    // Speech ids of the praise, feedback and closing speeches: "speech_" + stem + suffix.
    std::string speechId(const std::string& suffix) const { return "speech_" + _speechStem + suffix; }

protected:
    // --- hooks ---
    // The step start of the current _step (step 1 after the intro, each later one after the praise).
    virtual void startGame() = 0;
    // Play start, after the running grades were reset and reported: reset _try and the game's own state.
    // _step is already 1.
    virtual void resetPlay() {}
    // Whether the play start tells the in-game buttons of this game (the toothbrush game does so per step).
    virtual bool sendsGameStartedAtPlayStart() const { return true; }
    // SHOW_GAME_CHEAT_CMD with the game's own record: the base makes the idle clip transparent, counts a try,
    // calls showGameCheat() to show the step's solution and grades the step yellow. A game with nothing to
    // show (its play is over) answers false to canShowCheat(), and nothing happens.
    virtual bool canShowCheat() const { return true; }
    virtual void showGameCheat() {}
    // HIDE_GAME_CHEAT_CMD with the game's own record (and whenever the game ends its hint itself): the
    // solution goes; the base then makes the idle clip opaque and sends GAME_CHEAT_HIDDEN_INF.
    virtual void hideGameCheat() {}
    // CLEAN_GAMES_CMD: the game stops answering its input. The base has stopped the ambience and will end the
    // game's timers and hint clips.
    virtual void cleanGame() {}
    // HIDE_GAMES_CMD, after the container was hidden and everything of the game ended.
    virtual void hideGame() {}
    // A speech report of the running game. The default moves on from a praise: its completion, or its abort
    // while a help video runs, starts the next step.
    virtual void onSpeechCompleted(const std::string& speechId);
    virtual void onSpeechAborted(const std::string& speechId);
    // HIDE_GAME_HELP_CMD at the end of a help video of the running game (helpVideoRunning is still set).
    virtual void onHelpClosed() {}
    // The idle timer fired. The default plays the idle clip from idleAnimationStartFrame().
    virtual void showIdleAnimation();
    virtual int idleAnimationStartFrame() const { return 1; }

    // --- the common steps, for the games to call in their own order ---
    // HIDE_GAME_CHEAT_BUTTON_CMD, the game's music and its looping ambience.
    void startStepSounds();
    void highlightStep() const;
    // Step 1: idle hints are armed, the first after `firstDelayMs`.
    void armIdleHints(double firstDelayMs);
    void disarmIdleHints();
    // Grade of the current step in the running grades, then UPDATE_FEEDBACK_BAR_CMD.
    void gradeStep(int grade);
    void sendFeedbackBar() const;
    // A solved step before the last: the step counter moves on, then the praise is asked for, so a praise
    // reported at once (help video running, no recording) starts the right step.
    void praise(bool wellDone);
    // The next step: startGame() for the current _step.
    void startNextStep();
    // Plays the idle clip from its frame `startFrame` to its last frame; then it hides and, while idle hints
    // are armed, the next one follows USER_IDLE_TIME later.
    void playIdleAnimation(int startFrame);
    void startIdleTimer(double delayMs);
    void clearIdleTimer();
    void showRewardHelpAnimation();
    void clearRewardHelpIdleTimer();
    // Ends the hint now (a press that begins an answer): as HIDE_GAME_CHEAT_CMD does.
    void endCheat();
    // FADE_OUT_GAME_CMD, CLEAN_GAMES_CMD and SHOW_MAIN_MENU_CMD, in this order.
    void finishGame();
    // finishGame() once `clip` (a reward played from its start) shows its last frame; `stopThere` holds it there.
    void finishGameAtLastFrame(rt::ClipPtr clip, bool stopThere = false);

    void playSound(const std::string& soundId, bool loop = false, int alternatives = 0, bool multiply = false) const;
    void stopSound(const std::string& soundId) const;
    void playMusic(const std::string& musicId) const;
    void playSpeech(const std::string& speechId) const;
    void trackEvent(const std::string& action) const;
    void debug(const std::string& text) const;

    // The idle and reward-hint clips, created from the library and added to the container at (x, y) above
    // what it holds; they never take pointer input and rest hidden at frame 1.
    void addIdleAnimation(const std::string& libraryName, double x, double y);
    void addRewardIdleAnimation(const std::string& libraryName, double x, double y);

    // --- what the game starts, held in its scope: CLEAN_GAMES_CMD and HIDE_GAMES_CMD end every one ---
    // Something that must go on after the clean-up (a reward that plays while the game closes) uses
    // runtime() directly instead. Listeners set up once at construction, for the game's whole life, are
    // not in the scope; they answer only while the game lets them.
    rt::Timers::Id after(double delayMs, std::function<void()> fn);
    rt::Timers::Id every(double periodMs, std::function<void()> fn, int repeatCount = 0);
    rt::Tweens::Id tween(rt::Tweenable& target, double seconds, std::vector<rt::TweenProperty> properties,
                         rt::TweenOptions options = {});
    rt::Tweens::Id playFramesTo(rt::Clip& clip, int targetFrame, rt::FrameTweenOptions options = {});
    rt::Tweens::Id callTimes(rt::Tweenable& target, int count, double seconds, std::function<void()> call,
                             rt::TimedCallOptions options = {});
    rt::Tweens::Id frameTween(rt::Clip& clip, int targetFrame, int frames) {
        return scope_.frameTween(clip, targetFrame, frames);
    }
    rt::FrameClock::Id onFrame(rt::FrameClock::Callback fn) { return scope_.onFrame(std::move(fn)); }
    rt::ListenerId listen(rt::EventDispatcher& target, const std::string& type, rt::Listener fn) {
        return scope_.listen(target, type, std::move(fn));
    }
    void cancelTimer(rt::Timers::Id id) { scope_.cancel(id); }
    void killTween(rt::Tweens::Id id) { scope_.kill(id); }
    void removeFrameCallback(rt::FrameClock::Id id) { scope_.removeFrameCallback(id); }
    void unlisten(rt::ListenerId id) { scope_.unlisten(id); }

    rt::Runtime& runtime() const { return runtime_; }
    ConfigurationProxy& config() const;
    // The shared record of the game with this id, for a game's constructor to hand to the base.
    static GameSettings& gameRecord(rt::Facade& facade, const std::string& gameId);
    static std::string stemOf(const std::string& gameId);

    GameSettings& _gameSettings;
    int _step = 1;
    int _try = 0;
    bool _gameStarted = false;
    bool _idleTimeoutActive = false;
    rt::ClipPtr _idleAnimation;
    rt::ClipPtr _rewardIdleAnimation;

private:
    void playStart();
    void startCheat();
    void onHideGameHelp(const rt::Notification& n);
    void clean();
    void hide();
    void endHintClips();
    bool isPraise(const std::string& speechId) const;
    rt::ClipPtr addHintClip(const std::string& libraryName, double x, double y);
    void endScope();

    rt::Runtime& runtime_;
    rt::ContainerPtr container_;
    std::string _speechStem;
    bool _awaitingPraiseEnd = false;
    rt::Timers::Id idleTimer_ = 0;
    rt::FrameClock::Id rewardEndWatch_ = 0;
    rt::Tweens::Id idlePlay_ = 0;
    rt::Timers::Id rewardTimer_ = 0;
    rt::Tweens::Id rewardPlay_ = 0;
    rt::Scope scope_;
};

}  // namespace zz
