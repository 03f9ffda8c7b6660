/*
 * Declares the proxy that owns the analytics client, along with the fixed action names for its
 * events. The client starts out null, setupTracking may fill it, and trackEvent works in both
 * states. The names are plain strings, and trackEvent does not check an action against them.
 */
#pragma once
#include <memory>
#include <string>

#include "runtime/mvc/Proxy.h"

namespace rt {
class AnalyticsClient;
}

namespace zz {

// Usage events of category "app", sent in the installed app only, never with personal data.
class TrackingProxy : public rt::Proxy {
public:
    // Serves as the name given to the proxy base and as the prefix of the debug lines.
    static inline const std::string NAME = "TrackingProxy";
    // trackEvent adds this category itself, so callers pass only action, label and value.
    static inline const std::string TRACKING_EVENT_CATEGORY = "app";

    // The three bare words carry no game name, unlike the actions below them.
    static inline const std::string TRACKING_EVENT_TYPE_START = "start";
    static inline const std::string TRACKING_EVENT_TYPE_ACTIVATE = "activate";
    static inline const std::string TRACKING_EVENT_TYPE_DEACTIVATE = "deactivate";
    // The part after "game_start_" is the game's id in GameSettings, here "bedtime"; the stop and
    // reward names end the same way.
    static inline const std::string TRACKING_EVENT_START_GAME_BEDTIME = "game_start_bedtime";
    static inline const std::string TRACKING_EVENT_START_GAME_BUSSTATION = "game_start_busstation";
    static inline const std::string TRACKING_EVENT_START_GAME_HOMEWORK = "game_start_homework";
    static inline const std::string TRACKING_EVENT_START_GAME_SCHOOL = "game_start_school";
    static inline const std::string TRACKING_EVENT_START_GAME_SWING = "game_start_swing";
    static inline const std::string TRACKING_EVENT_START_GAME_TOOTHBRUSH = "game_start_toothbrush";
    static inline const std::string TRACKING_EVENT_STOP_GAME_BEDTIME = "game_stop_bedtime";
    static inline const std::string TRACKING_EVENT_STOP_GAME_BUSSTATION = "game_stop_busstation";
    static inline const std::string TRACKING_EVENT_STOP_GAME_HOMEWORK = "game_stop_homework";
    static inline const std::string TRACKING_EVENT_STOP_GAME_SCHOOL = "game_stop_school";
    static inline const std::string TRACKING_EVENT_STOP_GAME_SWING = "game_stop_swing";
    static inline const std::string TRACKING_EVENT_STOP_GAME_TOOTHBRUSH = "game_stop_toothbrush";
    static inline const std::string TRACKING_EVENT_REWARD_GAME_BEDTIME = "game_reward_bedtime";
    static inline const std::string TRACKING_EVENT_REWARD_GAME_BUSSTATION = "game_reward_busstation";
    static inline const std::string TRACKING_EVENT_REWARD_GAME_HOMEWORK = "game_reward_homework";
    static inline const std::string TRACKING_EVENT_REWARD_GAME_SCHOOL = "game_reward_school";
    static inline const std::string TRACKING_EVENT_REWARD_GAME_SWING = "game_reward_swing";
    static inline const std::string TRACKING_EVENT_REWARD_GAME_TOOTHBRUSH = "game_reward_toothbrush";
    // These values have no "game_" part although the constants say GAME: the bedtime one is
    // "skip_intro_bedtime", so swapping the prefix of a start name does not give it.
    static inline const std::string TRACKING_EVENT_SKIP_INTRO_GAME_BEDTIME = "skip_intro_bedtime";
    static inline const std::string TRACKING_EVENT_SKIP_INTRO_GAME_BUSSTATION = "skip_intro_busstation";
    static inline const std::string TRACKING_EVENT_SKIP_INTRO_GAME_HOMEWORK = "skip_intro_homework";
    static inline const std::string TRACKING_EVENT_SKIP_INTRO_GAME_SCHOOL = "skip_intro_school";
    static inline const std::string TRACKING_EVENT_SKIP_INTRO_GAME_SWING = "skip_intro_swing";
    static inline const std::string TRACKING_EVENT_SKIP_INTRO_GAME_TOOTHBRUSH = "skip_intro_toothbrush";
    static inline const std::string TRACKING_EVENT_SHOW_CERTIFICATE = "show_certificate";

    explicit TrackingProxy(rt::Facade& facade);
    ~TrackingProxy() override;

    // Creates the analytics client, in the installed app only. The view root calls it once.
    void setupTracking();
    // Reports the action as a debug line, then sends it when a client exists.
    void trackEvent(const std::string& action, const std::string& label = {}, int value = 0);
    // False before setupTracking, and still false after it when the environment did not allow a
    // client.
    bool hasClient() const { return client_ != nullptr; }

private:
    // Once set it is not replaced, because setupTracking returns at once when it finds a client.
    std::unique_ptr<rt::AnalyticsClient> client_;
};

}  // namespace zz
