/*
 * Plays spoken phrases one at a time, either a single recording or a queue that puts a time or
 * game introduction together from several. A notification sets the report names and fills the
 * queue, startEntry hands a recording to the mixer, and playbackEnded moves on to the next item or
 * reports completion. New requests and stops go through cut, which reports an abort if something
 * was sounding. playback_ holds the current channel, with 0 for silence, and the rest of the code
 * relies on it being cleared before a channel is stopped or reported.
 */
#include "view/SpeechPlayerMediator.h"


#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "model/SpeechProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/host/Log.h"
#include "view/games/GameRegistry.h"

namespace zz {

namespace {

using AF = ApplicationFacade;

// Gives null when the facade is not an ApplicationFacade, in which case speechLog writes nothing.
rt::Runtime* runtimeOf(rt::Facade& facade) {
    auto* app = dynamic_cast<ApplicationFacade*>(&facade);
    return app ? &app->runtime() : nullptr;
}

// Minute 0 is deliberately not a valid minute, because the full hour has its own recordings or
// forms.
bool isHour(int h) { return h >= 1 && h <= 12; }
bool isMinute(int m) { return m >= 1 && m <= 59; }

// An invalid number gives an empty id, which timeSpeechIds removes at the end. The prefix
// "speech_time_minute_" with 7 gives "speech_time_minute_7".
std::string numberedId(const char* prefix, int n, bool valid) { return valid ? prefix + std::to_string(n) : ""; }

}  // namespace

// self_ is a shared cell holding this object's address. Callbacks given to the mixer or the facade
// keep only a weak reference to it, so they can find out whether the mediator still exists.
SpeechPlayerMediator::SpeechPlayerMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)),
      self_(std::make_shared<SpeechPlayerMediator*>(this)) {}

// The cell is cleared before the mixer is told to stop, so an end callback fired by that stop no
// longer reaches a half-destroyed object.
SpeechPlayerMediator::~SpeechPlayerMediator() {
    *self_ = nullptr;
    if (playback_)
        if (rt::Mixer* mixer = mixerOf(facade())) mixer->stop(playback_);
}

std::vector<std::string> SpeechPlayerMediator::listNotificationInterests() const {
    return {AF::PLAY_SPEECH_CMD,
            AF::PLAY_SPEECH_TIME_CMD,
            AF::PLAY_SPEECH_TIME_BUSSTATION_CMD,
            AF::PLAY_SPEECH_TIME_HOMEWORK_CMD,
            AF::PLAY_SPEECH_TIME_SWING_CMD,
            AF::PLAY_SPEECH_TIME_BEDTIME_CMD,
            AF::PLAY_GAME_INTRO_SPEECH_CMD,
            AF::STOP_SPEECH_CMD};
}

void SpeechPlayerMediator::handleNotification(const rt::Notification& n) {
    const std::string& name = n.name();
    if (name == AF::STOP_SPEECH_CMD) {
        stopSpeech();
        return;
    }
    if (name == AF::PLAY_SPEECH_CMD) {
        // The names are set before playback starts because playSpeech may report completion before
        // it returns.
        setNames(AF::SPEECH_PLAYING_COMPLETED_INF, AF::SPEECH_PLAYING_ABORTED_INF);
        playSpeech(n.body().text());
        return;
    }
    if (name == AF::PLAY_GAME_INTRO_SPEECH_CMD) {
        setNames(AF::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF, AF::SPEECH_PLAYING_GAME_INTRO_ABORTED_INF);
        queue_.clear();
        // A body of another type leaves the queue empty. playSpeechQueue then still cuts the
        // running speech but reports no completion.
        if (auto* game = n.body().as<GameSettings>()) addGameIntroToQueue(*game);
        playSpeechQueue();
        return;
    }
    // The time requests: an optional lead-in, then the time.
    setNames(AF::SPEECH_PLAYING_COMPLETED_INF, AF::SPEECH_PLAYING_ABORTED_INF);
    queue_.clear();
    // At most one lead-in matches; PLAY_SPEECH_TIME_CMD has none. A bedtime request for 7:30 in
    // English queues speech_bedtime_stars, speech_time_minute_7 and speech_time_minute_30.
    if (name == AF::PLAY_SPEECH_TIME_BUSSTATION_CMD) queue_.push_back("speech_schoolbus_bus");
    if (name == AF::PLAY_SPEECH_TIME_HOMEWORK_CMD) queue_.push_back("speech_homework_teacher");
    if (name == AF::PLAY_SPEECH_TIME_SWING_CMD) queue_.push_back("speech_swing_be_back");
    if (name == AF::PLAY_SPEECH_TIME_BEDTIME_CMD) queue_.push_back("speech_bedtime_stars");
    if (auto* time = n.body().as<TimeObject>()) addTimeToQueue(*time);
    playSpeechQueue();
}

void SpeechPlayerMediator::setNames(const std::string& completion, const std::string& abort) {
    completionName_ = completion;
    abortName_ = abort;
}

// ---- requests ----

void SpeechPlayerMediator::playSpeech(const std::string& id) {
    if (!ConfigurationProxy::SPEECH_ENABLED) return;
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    // While a help video runs nothing is spoken, but completion is still reported so that whoever
    // waits for the phrase can carry on.
    if (config && config->helpVideoRunning) {
        currentSpeechId_ = id;
        speechLog("id=" + id + " help-video");
        report(completionName_, true);
        return;
    }
    // Comes before startEntry, which overwrites playback_ and currentSpeechId_. Otherwise the old
    // channel could no longer be stopped and its abort would carry the new id.
    cut(AF::SPEECH_PLAYING_ABORTED_INF);
    // Passing false marks the recording as a single one, so ids left over from an interrupted
    // queue are not continued when it ends.
    if (startEntry(id, false) && playback_) return;
    // No recording, or one that cannot sound (its file failed to load): over at once.
    currentSpeechId_ = id;
    report(completionName_, true);
}

void SpeechPlayerMediator::playSpeechQueue() {
    // From the request, and again whenever a queued item is over while others remain.
    for (;;) {
        if (!ConfigurationProxy::SPEECH_ENABLED) return;
        auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
        if (config && config->helpVideoRunning) {
            // Remembers the first queued id before the queue is cleared, because report sends
            // currentSpeechId_ as its body.
            currentSpeechId_ = queue_.empty() ? std::nullopt : std::optional<std::string>(queue_.front());
            speechLog("id=" + currentSpeechId_.value_or("") + " help-video");
            queue_.clear();
            report(completionName_, true);
            return;
        }
        // Does nothing when called from playbackEnded, which has already set playback_ to 0. Only
        // a new request finds something to interrupt.
        cut(abortName_);
        if (queue_.empty()) return;  // an empty request: no report

        // Copied rather than referenced, since pop_front destroys the element while the id is
        // still needed.
        const std::string id = queue_.front();
        const std::string length = std::to_string(queue_.size());
        if (startEntry(id, true)) {
            debug(NAME + " playSpeechQueue() _soundQueueArray.length:" + length + " id:" + id);
            queue_.pop_front();
            // Leaves the loop as soon as something sounds; playbackEnded comes back here for the
            // next item. With a, b and c queued and b missing, a plays, its end skips b and starts
            // c, and the end of c reports completion.
            if (playback_) return;
            // It cannot sound (its file failed to load): it is over at once.
        } else {
            debug(NAME + " playSpeechQueue() ERROR!!! _soundQueueArray.length:" + length + " id:" + id);
            // A missing recording is dropped and the rest of the queue goes on, so one absent file
            // does not silence the whole sentence.
            queue_.pop_front();
        }
        // Reached only when the last item made no sound. No end callback will follow, so
        // completion must be reported here.
        if (queue_.empty()) {
            report(completionName_, true);
            return;
        }
    }
}

void SpeechPlayerMediator::stopSpeech() {
    // Emptied before the cut, because a listener to the abort report may queue new speech at once,
    // and clearing afterwards would throw that away.
    queue_.clear();
    cut(AF::SPEECH_PLAYING_ABORTED_INF);
}

// ---- playback ----

bool SpeechPlayerMediator::startEntry(const std::string& id, bool queued) {
    auto* speech = facade().retrieveProxy<SpeechProxy>(SpeechProxy::NAME);
    SoundObject* entry = speech ? speech->getSpeechById(id) : nullptr;
    // False means there is no recording. A recording that exists but gets no channel returns true
    // with playback_ at 0, so callers must test both.
    if (!entry || !entry->sound()) {
        speechLog("id=" + id + " missing");
        return false;
    }
    currentSpeechId_ = id;
    rt::Mixer* mixer = mixerOf(facade());
    std::weak_ptr<SpeechPlayerMediator*> weak = self_;
    // The end callback needs the channel id, which is known only after play returns, so both share
    // this cell. If the callback ran during play it would read 0, which playbackEnded ignores.
    auto channel = std::make_shared<rt::ChannelId>(0);
    *channel = mixer ? mixer->play(
                           entry->sound(), 0, 0, SPEECH_VOLUME,
                           [weak, channel] {
                               auto self = weak.lock();
                               if (self && *self) (*self)->playbackEnded(*channel);
                           },
                           "speech")
                     : 0;
    playback_ = *channel;
    playbackQueued_ = queued;
    if (playback_)
        speechLog("id=" + id + " start ch=" + std::to_string(playback_) + " file=" + entry->filePath());
    else
        speechLog("id=" + id + " silent file=" + entry->filePath());
    return true;
}

void SpeechPlayerMediator::playbackEnded(rt::ChannelId channel) {
    // Ends of channels that were cut or replaced arrive here too, and must not advance the queue
    // or report completion for the speech now playing.
    if (channel == 0 || channel != playback_) return;
    // Cleared before reporting, so a listener that asks for new speech does not cause an abort for
    // one that has just finished.
    playback_ = 0;
    speechLog("id=" + currentSpeechId_.value_or("") + " end ch=" + std::to_string(channel));
    if (playbackQueued_ && !queue_.empty()) {
        playSpeechQueue();
        return;
    }
    report(completionName_, false);
}

void SpeechPlayerMediator::cut(const std::string& abortName) {
    if (!playback_) return;
    rt::ChannelId channel = playback_;
    // Cleared before the stop, so an end callback triggered by it fails the channel check in
    // playbackEnded and the speech is not reported as both aborted and completed.
    playback_ = 0;
    if (rt::Mixer* mixer = mixerOf(facade())) mixer->stop(channel);
    speechLog("id=" + currentSpeechId_.value_or("") + " abort ch=" + std::to_string(channel));
    report(abortName, false);
}

// Sends the current id under the given name, at once or after the running delivery. Callers set
// atOnce when a request is over without having sounded; its report must wait until the request
// itself has been delivered to everyone.
void SpeechPlayerMediator::report(const std::string& name, bool atOnce) {
    rt::Body body;
    if (currentSpeechId_) body = *currentSpeechId_;
    auto& bus = facade();
    // Outside a delivery the report goes straight out. During one, an ordinary report does so only
    // if none is waiting; otherwise it joins them, so that an abort cannot overtake an earlier
    // completion.
    if (!bus.delivering() || (!atOnce && waitingReports_ == 0)) {
        sendNotification(name, std::move(body));
        return;
    }
    ++waitingReports_;
    std::weak_ptr<SpeechPlayerMediator*> weak = self_;
    // name may refer to completionName_ or abortName_, which the next request overwrites.
    // Capturing it by value keeps the waiting report's own name.
    bus.afterDelivery([weak, name, body = std::move(body)]() mutable {
        auto self = weak.lock();
        if (!self || !*self) return;
        // Counted down before sending, so that reports caused by this one no longer see it as
        // waiting.
        --(*self)->waitingReports_;
        (*self)->sendNotification(name, std::move(body));
    });
}

void SpeechPlayerMediator::speechLog(const std::string& text) const {
    rt::Runtime* runtime = runtimeOf(facade());
    if (runtime && runtime->log) runtime->log->write("speech", text);
}

void SpeechPlayerMediator::debug(const std::string& text) { sendNotification(AF::DEBUG_MESSAGE_CMD, text); }

// ---- spoken times ----

void SpeechPlayerMediator::addTimeToQueue(const TimeObject& time) {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    // Without a configuration the time is left out, but a lead-in already queued is still played.
    if (!config) return;
    for (auto& id : timeSpeechIds(config->currentLanguage().id, time, config->maxHours())) queue_.push_back(id);
}

// For 7:15 in English the queue becomes speech_Menue_it_is, speech_time_minute_7,
// speech_time_minute_15, speech_Menue_time_to and then the game's phrase, which is left out if the
// game is not found or has none.
void SpeechPlayerMediator::addGameIntroToQueue(const GameSettings& game) {
    queue_.push_back("speech_Menue_it_is");
    addTimeToQueue(TimeObject(game.timeHour(), game.timeMinute()));
    queue_.push_back("speech_Menue_time_to");
    if (std::string phrase = gamePhraseId(game.id); !phrase.empty()) queue_.push_back(phrase);
}

std::string SpeechPlayerMediator::gamePhraseId(const std::string& gameId) {
    const auto* game = findGame(gameId);
    return game ? game->introPhrase : "";
}

// Chooses the recordings, in speaking order, that make up a time in the given language. All
// candidate ids are prepared first and each language picks from them. An unknown language gives an
// empty list.
std::vector<std::string> SpeechPlayerMediator::timeSpeechIds(const std::string& lang, const TimeObject& time,
                                                             int maxHours) {
    const int h = time.hours, m = time.minutes;
    const bool hourOk = isHour(h);
    // The next hour, for the forms that count toward it.
    const int next = h < maxHours ? h + 1 : 1;
    const std::string minH = numberedId("speech_time_minute_", h, hourOk);
    const std::string minN = numberedId("speech_time_minute_", next, hourOk);
    const std::string minM = numberedId("speech_time_minute_", m, isMinute(m));
    const std::string fullH = numberedId("speech_time_hour_full_", h, hourOk);
    const std::string mixedH = numberedId("speech_time_hour_mixed_", h, hourOk);
    const std::string hourH = numberedId("speech_time_hour_", h, hourOk);
    const std::string half = "speech_time_half", qPast = "speech_time_quarter_past", qTo = "speech_time_quarter_to";
    const std::string to = "speech_time_to", past = "speech_time_past";
    const std::string hourWord = "speech_time_hour", minuteWord = "speech_time_minute";
    const std::string min5 = "speech_time_minute_5", min10 = "speech_time_minute_10";

    std::vector<std::string> ids;
    if (lang == "en" || lang == "fr") {
        ids = m == 0 ? std::vector{fullH} : std::vector{minH, minM};
    } else if (lang == "de") {
        ids = m == 0 ? std::vector{fullH} : std::vector{mixedH, minM};
    } else if (lang == "it") {
        ids = m == 0 ? std::vector{hourH} : std::vector{hourH, minM};
    } else if (lang == "zh") {
        ids = m == 0 ? std::vector{fullH} : std::vector{hourH, minM};
    } else if (lang == "ar" || lang == "es" || lang == "ja") {
        // Quarters and halves have fixed phrases; only 45 counts toward the next hour. Other
        // minutes differ in word order: 3:20 in Spanish is hour word, 3, minute word, 20, while in
        // Japanese it is 3, hour word, 20, minute word.
        if (m == 0) ids = {fullH};
        else if (m == 15) ids = {minH, qPast};
        else if (m == 30) ids = {minH, half};
        else if (m == 45) ids = {minN, qTo};
        else if (lang == "ar") ids = {minH, minM};
        else if (lang == "es") ids = {hourWord, minH, minuteWord, minM};
        else ids = {minH, hourWord, minM, minuteWord};
    } else if (lang == "ru") {
        // Here quarter past and half also name the coming hour, so 3:15 gives
        // speech_time_quarter_past and speech_time_minute_4. Other minutes use the current hour.
        if (m == 0) ids = {fullH};
        else if (m == 15) ids = {qPast, minN};
        else if (m == 30) ids = {half, minN};
        else if (m == 45) ids = {qTo, minN};
        else ids = {minH, hourWord, minM, minuteWord};
    } else if (lang == "nl") {
        // Minutes from 20 to 40 in steps of five are told from the half before the next hour. 3:20
        // becomes speech_time_minute_10, speech_time_to, speech_time_half, speech_time_minute_4,
        // that is, ten to half four.
        switch (m) {
            case 0: ids = {fullH}; break;
            case 5: ids = {min5, past, minH}; break;
            case 15: ids = {qPast, minH}; break;
            case 20: ids = {min10, to, half, minN}; break;
            case 25: ids = {min5, to, half, minN}; break;
            case 30: ids = {half, minN}; break;
            case 35: ids = {min5, past, half, minN}; break;
            case 40: ids = {min10, past, half, minN}; break;
            case 45: ids = {qTo, minN}; break;
            case 55: ids = {min5, to, minN}; break;
            // Covers the minutes without a phrase of their own, 10 and 50 among them: 3:10 gives
            // speech_time_hour_full_3 and speech_time_minute_10.
            default: ids = {fullH, minM}; break;
        }
    }
    // Removes the empty ids of numbers out of range, so the queue never asks for a recording
    // without a name. Hour 0 with minute 15 in English leaves just speech_time_minute_15.
    std::erase(ids, std::string());
    return ids;
}

}  // namespace zz
