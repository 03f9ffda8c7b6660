/*
 * Declares the notification names that parts of the app use to address each other over the
 * facade's bus, together with the facade type that ties those names to one run's services. Senders
 * and receivers share the constants, so a name is spelled in one place and a mistyped constant
 * fails to compile, where a mistyped literal would not. The facade holds a reference to the
 * runtime without owning it, and code that has the facade reaches the services through it. Its
 * destructor releases the registered views and models while that reference can still be used.
 */
#pragma once
#include <string>
#include <vector>

#include "runtime/mvc/Facade.h"

namespace rt {
// Declared without its header, as a pointer return type needs no more; code that calls the mixer
// must include the full type itself.
class Mixer;
struct Runtime;
}

namespace zz {

// The facade of one run: the bus vocabulary and the registries. The app context owns it; nothing is
// process-wide, so every test builds its own. On creation it maps STARTUP_CMD to StartupCommand.
class ApplicationFacade : public rt::Facade {
public:
    // The text differs from the constant's name, so log or test text has to be matched against
    // "startUpNotification". The mapping is made as the facade is built, and the app builds its
    // facade before its root object, so the command is in place before the root can send this.
    static inline const std::string STARTUP_CMD = "startUpNotification";
    // The text on the bus is the value, not the identifier. From here on the two are the same
    // except for SHOW_DEVICE_INFO_CMD, CLEAN_GAMES_CMD and the four screensaver names. A new value
    // must differ from the existing ones, or two notifications could not be told apart.
    static inline const std::string DEBUG_MESSAGE_CMD = "DEBUG_MESSAGE_CMD";
    static inline const std::string APP_DEACTIVATED_INF = "APP_DEACTIVATED_INF";
    static inline const std::string APP_ACTIVATED_INF = "APP_ACTIVATED_INF";
    static inline const std::string ORIENTATION_CHANGED_INF = "ORIENTATION_CHANGED_INF";
    static inline const std::string POSITION_AND_SCALING_UPDATED_INF = "POSITION_AND_SCALING_UPDATED_INF";
    static inline const std::string UPDATE_SETTINGS_FILE_CMD = "UPDATE_SETTINGS_FILE_CMD";
    static inline const std::string SAVE_SETTINGS_COMPLETE_INF = "SAVE_SETTINGS_COMPLETE_INF";
    static inline const std::string SAVE_SETTINGS_ERROR_INF = "SAVE_SETTINGS_ERROR_INF";
    static inline const std::string SHOW_WELCOME_SCREEN_CMD = "SHOW_WELCOME_SCREEN_CMD";
    static inline const std::string RESET_WELCOME_SCREEN_CMD = "RESET_WELCOME_SCREEN_CMD";
    static inline const std::string SHOW_MAIN_MENU_CMD = "SHOW_MAIN_MENU_CMD";
    static inline const std::string SHOW_LEVEL_LAYER_CMD = "SHOW_LEVEL_LAYER_CMD";
    static inline const std::string HIDE_LEVEL_LAYER_CMD = "HIDE_LEVEL_LAYER_CMD";
    static inline const std::string HIGHLIGHT_PLAY_BUTTON_CMD = "HIGHLIGHT_PLAY_BUTTON_CMD";
    static inline const std::string SHOW_SETTINGS_MENU_CMD = "SHOW_SETTINGS_MENU_CMD";
    static inline const std::string UPDATE_LANGUAGE_BUTTON_SELECTION_CMD = "UPDATE_LANGUAGE_BUTTON_SELECTION_CMD";
    static inline const std::string UPDATE_PERSONALIZE_ITEMS_CMD = "UPDATE_PERSONALIZE_ITEMS_CMD";
    static inline const std::string SHOW_CERTIFICATE_CMD = "SHOW_CERTIFICATE_CMD";
    // The value has no _CMD at its end, so the literal "SHOW_DEVICE_INFO_CMD" would be a different
    // name.
    static inline const std::string SHOW_DEVICE_INFO_CMD = "SHOW_DEVICE_INFO";
    static inline const std::string SHOW_ALERTBOX_CMD = "SHOW_ALERTBOX_CMD";
    static inline const std::string VIDEO_DELETE_ACCEPT_INF = "VIDEO_DELETE_ACCEPT_INF";
    static inline const std::string VIDEO_DELETE_DECLINE_INF = "VIDEO_DELETE_DECLINE_INF";
    static inline const std::string STREAMING_INFO_ACCEPT_INF = "STREAMING_INFO_ACCEPT_INF";
    static inline const std::string STREAMING_INFO_DECLINE_INF = "STREAMING_INFO_DECLINE_INF";
    static inline const std::string START_GAME_CMD = "START_GAME_CMD";
    static inline const std::string PLAY_GAME_INTRO_SPEECH_CMD = "PLAY_GAME_INTRO_SPEECH_CMD";
    static inline const std::string INIT_GAME_HELP_CMD = "INIT_GAME_HELP_CMD";
    static inline const std::string SHOW_GAME_INTRO_CMD = "SHOW_GAME_INTRO_CMD";
    static inline const std::string SHOW_GAME_HELP_CMD = "SHOW_GAME_HELP_CMD";
    static inline const std::string HIDE_GAME_HELP_CMD = "HIDE_GAME_HELP_CMD";
    static inline const std::string GAME_STARTED_INF = "GAME_STARTED_INF";
    static inline const std::string SAVE_GAME_SETTINGS_CMD = "SAVE_GAME_SETTINGS_CMD";
    static inline const std::string FADE_OUT_GAME_CMD = "FADE_OUT_GAME_CMD";
    // Plural in the constant, singular in the value: "CLEAN_GAME_CMD" is what travels, while
    // HIDE_GAMES_CMD below is plural in both.
    static inline const std::string CLEAN_GAMES_CMD = "CLEAN_GAME_CMD";
    static inline const std::string HIDE_GAMES_CMD = "HIDE_GAMES_CMD";
    static inline const std::string PLAY_ZIBOZABO_FEEDBACK_ANIMATION_CMD = "PLAY_ZIBOZABO_FEEDBACK_ANIMATION_CMD";
    static inline const std::string HIDE_INGAME_BUTTONS_CMD = "HIDE_INGAME_BUTTONS_CMD";
    // The cheat names differ by one word in the middle: this one and SHOW_GAME_CHEAT_BUTTON_CMD
    // are separate notifications, as are the two HIDE names, so take care when copying a line.
    static inline const std::string SHOW_GAME_CHEAT_CMD = "SHOW_GAME_CHEAT_CMD";
    static inline const std::string HIDE_GAME_CHEAT_CMD = "HIDE_GAME_CHEAT_CMD";
    static inline const std::string SHOW_GAME_CHEAT_BUTTON_CMD = "SHOW_GAME_CHEAT_BUTTON_CMD";
    static inline const std::string HIDE_GAME_CHEAT_BUTTON_CMD = "HIDE_GAME_CHEAT_BUTTON_CMD";
    static inline const std::string GAME_CHEAT_HIDDEN_INF = "GAME_CHEAT_HIDDEN_INF";
    static inline const std::string SHOW_FEEDBACK_BAR_CMD = "SHOW_FEEDBACK_BAR_CMD";
    static inline const std::string UPDATE_FEEDBACK_BAR_CMD = "UPDATE_FEEDBACK_BAR_CMD";
    static inline const std::string HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD = "HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD";
    static inline const std::string LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD = "LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD";
    static inline const std::string PLAY_SOUND_CMD = "PLAY_SOUND_CMD";
    static inline const std::string STOP_SOUND_CMD = "STOP_SOUND_CMD";
    static inline const std::string PLAY_MUSIC_CMD = "PLAY_MUSIC_CMD";
    static inline const std::string STOP_MUSIC_CMD = "STOP_MUSIC_CMD";
    static inline const std::string PLAY_SPEECH_CMD = "PLAY_SPEECH_CMD";
    static inline const std::string STOP_SPEECH_CMD = "STOP_SPEECH_CMD";
    // This and the four names after it begin with the same "PLAY_SPEECH_TIME_", so they have to be
    // compared as whole strings; a test on the beginning would take one for another.
    static inline const std::string PLAY_SPEECH_TIME_CMD = "PLAY_SPEECH_TIME_CMD";
    static inline const std::string PLAY_SPEECH_TIME_BUSSTATION_CMD = "PLAY_SPEECH_TIME_BUSSTATION_CMD";
    static inline const std::string PLAY_SPEECH_TIME_SWING_CMD = "PLAY_SPEECH_TIME_SWING_CMD";
    static inline const std::string PLAY_SPEECH_TIME_HOMEWORK_CMD = "PLAY_SPEECH_TIME_HOMEWORK_CMD";
    static inline const std::string PLAY_SPEECH_TIME_BEDTIME_CMD = "PLAY_SPEECH_TIME_BEDTIME_CMD";
    static inline const std::string SPEECH_PLAYING_COMPLETED_INF = "SPEECH_PLAYING_COMPLETED_INF";
    static inline const std::string SPEECH_PLAYING_ABORTED_INF = "SPEECH_PLAYING_ABORTED_INF";
    // A separate name from SPEECH_PLAYING_COMPLETED_INF, not a longer form of it: code interested
    // in both has to name both. The same goes for the two ABORTED names.
    static inline const std::string SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF = "SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF";
    static inline const std::string SPEECH_PLAYING_GAME_INTRO_ABORTED_INF = "SPEECH_PLAYING_GAME_INTRO_ABORTED_INF";
    static inline const std::string PLAY_VIDEO_CMD = "PLAY_VIDEO_CMD";
    // A VideoStream reports its start and end to its own listener and puts nothing on the bus, so
    // this name and the next need a sender that passes such news on.
    static inline const std::string STAGE_VIDEO_STARTED_INF = "STAGE_VIDEO_STARTED_INF";
    static inline const std::string STAGE_VIDEO_FINISHED_INF = "STAGE_VIDEO_FINISHED_INF";
    // For the four screensaver names the suffix is in the value alone: the constant is
    // SHOW_SCREENSAVER, the text "SHOW_SCREENSAVER_CMD".
    static inline const std::string SHOW_SCREENSAVER = "SHOW_SCREENSAVER_CMD";
    static inline const std::string HIDE_SCREENSAVER = "HIDE_SCREENSAVER_CMD";
    static inline const std::string PAUSE_SCREENSAVER = "PAUSE_SCREENSAVER_CMD";
    static inline const std::string RESUME_SCREENSAVER = "RESUME_SCREENSAVER_CMD";
    static inline const std::string INFO_DOWNLOAD_COMPLETE_INF = "INFO_DOWNLOAD_COMPLETE_INF";
    static inline const std::string INFO_DOWNLOAD_ERROR_INF = "INFO_DOWNLOAD_ERROR_INF";
    static inline const std::string SHOW_ASSET_DOWNLOAD_SCREEN_INF = "SHOW_ASSET_DOWNLOAD_SCREEN_INF";
    static inline const std::string START_FULL_DOWNLOAD_CMD = "START_FULL_DOWNLOAD_CMD";
    static inline const std::string ASSET_DOWNLOAD_PROGRESS_INF = "ASSET_DOWNLOAD_PROGRESS_INF";
    static inline const std::string ASSET_EXTRACTION_PROGRESS_INF = "ASSET_EXTRACTION_PROGRESS_INF";
    static inline const std::string ASSET_DOWNLOAD_COMPLETED_INF = "ASSET_DOWNLOAD_COMPLETED_INF";
    static inline const std::string ASSET_DOWNLOAD_ERROR_INF = "ASSET_DOWNLOAD_ERROR_INF";
    static inline const std::string ASSET_DOWNLOAD_EXTERNAL_START_INF = "ASSET_DOWNLOAD_EXTERNAL_START_INF";
    // allNames() returns a list that is kept separately, so a constant added to this block has to
    // be entered there as well, at its place in the order.
    static inline const std::string ASSET_DOWNLOAD_EXTERNAL_COMPLETE_INF = "ASSET_DOWNLOAD_EXTERNAL_COMPLETE_INF";

    // Takes the runtime by reference and does not copy it: the runtime must outlive the facade,
    // including its destructor, where the views and models still use it. Explicit, so a Runtime
    // does not turn into a facade by accident in a call.
    explicit ApplicationFacade(rt::Runtime& runtime);
    // The views and models go here, while this is still the app's facade: their clean-up reaches the runtime.
    ~ApplicationFacade() override { releaseAll(); }
    // Const concerns the facade itself, not the services: even a const facade hands out a runtime
    // that can be changed. Code holding a plain rt::Facade does not see this accessor; for the
    // mixer, mixerOf() below takes that type.
    rt::Runtime& runtime() const { return runtime_; }

    // Every notification name, in the order the bus vocabulary lists them.
    static const std::vector<std::string>& allNames();

private:
    // Not owned. As a member of this class it is gone by the time the base class destructor runs,
    // so clean-up that needs it has to happen in this class's own destructor.
    rt::Runtime& runtime_;
};

// The mixer of the run behind `facade`; nullptr for a facade that is not the app's or a run without sound.
rt::Mixer* mixerOf(rt::Facade& facade);

}  // namespace zz
