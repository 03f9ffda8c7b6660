#pragma once
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/modelComponents/TimeObject.h"
#include "runtime/audio/Mixer.h"
#include "runtime/display/Container.h"
#include "runtime/mvc/Mediator.h"

namespace zz {

class GameSettings;

// The app's one speaking voice: plays one recording, or one queue of recordings back to back, at
// SPEECH_VOLUME, from the speech catalogue, and reports how each request ended under the names the
// request chose. It speaks times of day in the ten languages, the time prompts of four games and the
// phrase that opens a game. While a help video runs it plays nothing and answers at once.
//
// Replies "at once" (help video running, an id without a recording, a queue that played nothing more)
// are made while the request is being delivered. They go out once the outermost delivery in progress
// has returned, still in the same frame, so that every hearer of the notification that led to the
// request has heard it first: a game that is started by START_GAME_CMD hears it before the intro
// phrase's completion opens its circle. An abort goes out at once, before the cutting request starts
// its own speech, unless earlier replies still wait; then it waits behind them, so hearers see the
// reports in the order they were made.
class SpeechPlayerMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "SpeechPlayerMediator";
    static constexpr double SPEECH_VOLUME = 0.4;

    // The container is the speech holder layer; it stays empty.
    explicit SpeechPlayerMediator(rt::Facade& facade, rt::ContainerPtr container = nullptr);
    ~SpeechPlayerMediator() override;

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    // The speech ids of a time of day in a language, in speaking order. `maxHours` is the last hour
    // of the dial. Parts that a table lacks (an hour outside 1 to 12, a minute outside 0 to 59) are
    // left out; a language outside the ten gives nothing.
    static std::vector<std::string> timeSpeechIds(const std::string& languageId, const TimeObject& time,
                                                  int maxHours = 12);
    // The phrase that ends a game's intro ("" for a game without one).
    static std::string gamePhraseId(const std::string& gameId);

    rt::Container* container() const { return container_.get(); }
    bool playing() const { return playback_ != 0; }
    const std::optional<std::string>& currentSpeechId() const { return currentSpeechId_; }
    const std::deque<std::string>& queue() const { return queue_; }

private:
    void setNames(const std::string& completion, const std::string& abort);
    void playSpeech(const std::string& id);
    void playSpeechQueue();
    void stopSpeech();
    void addTimeToQueue(const TimeObject& time);
    void addGameIntroToQueue(const GameSettings& game);

    // Starts the recording of `id` when the catalogue has one: true when it counts as played.
    bool startEntry(const std::string& id, bool queued);
    void playbackEnded(rt::ChannelId channel);
    // Stops what plays, if anything, and reports the cut under `abortName`.
    void cut(const std::string& abortName);
    void report(const std::string& name, bool atOnce);
    void speechLog(const std::string& text) const;
    void debug(const std::string& text);

    rt::ContainerPtr container_;
    std::deque<std::string> queue_;
    rt::ChannelId playback_ = 0;
    bool playbackQueued_ = false;
    std::optional<std::string> currentSpeechId_;
    std::string completionName_;
    std::string abortName_;
    int waitingReports_ = 0;
    // Mixer and bus callbacks may come after this object is gone; they check this first.
    std::shared_ptr<SpeechPlayerMediator*> self_;
};

}  // namespace zz
