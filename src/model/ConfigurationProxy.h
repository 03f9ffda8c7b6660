#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/SettingsReader.h"
#include "model/modelComponents/GameSettings.h"
#include "model/modelComponents/LanguageSettings.h"
#include "runtime/mvc/Proxy.h"

namespace rt {
class Device;
class Stage;
}  // namespace rt

namespace zz {

class ZiboZabo;

// The configuration and model service: switches and flags, layout and scale, environment, device
// folder, the ten languages, the twelve games with unlocking, the settings file and completion.
class ConfigurationProxy : public rt::Proxy {
public:
    static inline const std::string NAME = "ConfigurationProxy";

    static constexpr int BGCOLOR = 0x000000;
    static inline const std::string ASSETS_VIDEOS_EXT = ".mp4";
    // The asset server when the command line names none; its path is fixed, its host a setting.
    static inline const std::string DEFAULT_ASSETS_BASE_URL =
        "https://assets.zibozabo.invalid/zibozabo/files/dial-lessons/assets/";
    // Only the Android device folder uses it.
    static inline const std::string APPLICATION_ID = "zibozabo.clock";
    static constexpr int LAYOUT_WIDTH = 1363;
    static constexpr int LAYOUT_HEIGHT = 768;
    static constexpr int LAYOUT_WIDTH_COMPLETE = 1363;
    static constexpr int LAYOUT_HEIGHT_COMPLETE = 1020;
    static constexpr int MAX_HOURS = 12;
    static constexpr int USER_IDLE_TIME = 5000;
    static constexpr int SCREENSAVER_IDLE_TIME = 1000 * 60;
    static inline const std::string SETTINGS_FILE_NAME = "data.xml";

    static constexpr bool MUSIC_ENABLED = true;
    static constexpr bool SOUND_ENABLED = true;
    static constexpr bool SPEECH_ENABLED = true;
    static constexpr bool DEBUGGING_ENABLED = false;
    static constexpr bool CHEAT_BUTTON_ENABLED = true;
    static constexpr bool DYNAMIC_ANDROID_FILE_PATH = true;

    // Run-time flags of this run.
    bool BLOCKING_ENABLED = true;
    bool LEVEL_TESTING_VERSION = false;
    bool IS_TRADE_FAIR_VERSION = false;
    // The asset server's base address, ending in '/'.
    const std::string ASSETS_BASE_URL;

    ConfigurationProxy(rt::Facade& facade, ZiboZabo& root);
    ~ConfigurationProxy() override;

    // Layout and scale.
    void updateScaleFactor(int stageWidth, int stageHeight);
    void updateScaleFactor(const rt::Stage& stage);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    double screenScaleFactor() const { return screenScaleFactor_; }
    int layoutWidth() const { return layoutWidth_; }
    int layoutHeight() const { return layoutHeight_; }
    int layoutWidthComplete() const { return layoutWidthComplete_; }
    int layoutHeightComplete() const { return layoutHeightComplete_; }
    // The stage's width in layout units, at least the art area's: how far right a backdrop must reach on a
    // stage wider than the design area (the content keeps to the left edge).
    int stageLayoutWidth() const {
        const double w = screenScaleFactor_ > 0 ? screenWidth_ / screenScaleFactor_ : 0;
        return std::max(layoutWidthComplete_, static_cast<int>(std::ceil(w)));
    }
    int maxHours() const { return maxHours_; }
    // Where the scaled design area sits on the stage: scaled by `scale`, kept at the left edge and
    // centred vertically. The view root places its layers so and stores x and y as the offsets.
    struct Placement {
        double scale;
        int contentWidth, contentHeight;
        int x, y;
    };
    Placement mainLayerPlacement() const;

    // Environment.
    bool isAirEnvironment() const;       // the installed app (not the browser player)
    bool isAndroidEnvironment() const;
    const std::string& deviceFolder() const { return deviceFolder_; }
    // The file or folder of that name inside the device folder (the folder itself for "").
    std::filesystem::path getResolvedFilePath(const std::string& name) const;
    // Free space of the device folder's volume in whole decimal megabytes, rounded.
    double measureFreeSpace() const;

    // Media paths of the current language (model/MediaPaths.cpp): relative to the device folder in
    // the installed app, relative in the browser player, a URL for streamed videos.
    std::string getIntroVideoPathForFileName(const std::string& name) const;
    std::string getHelpVideoPathForFileName(const std::string& name) const;
    std::string getSpeechFilepathForFileName(const std::string& name) const;

    // Languages.
    const std::vector<LanguageSettings*>& arrayLanguageSettings() const { return languageList_; }
    LanguageSettings* getLanguageSettingsById(const std::string& id) const;
    LanguageSettings& currentLanguage() const { return *currentLanguage_; }
    void changeLanguage(LanguageSettings& language);
    // The language id a system language code chooses ("zh-CN" -> "zh"; unknown codes -> "en").
    static std::string languageIdForSystemCode(const std::string& code);

    // Games.
    const std::vector<GameSettings*>& arrayGameSettings() const { return gameList_; }
    GameSettings& gameToothbrushSettings() const { return *toothbrush_; }
    GameSettings& gameBusstationSettings() const { return *busstation_; }
    GameSettings& gameSchoolSettings() const { return *school_; }
    GameSettings& gameHomeworkSettings() const { return *homework_; }
    GameSettings& gameSwingSettings() const { return *swing_; }
    GameSettings& gameBedtimeSettings() const { return *bedtime_; }
    GameSettings& gameBuildingBlocksSettings() const { return *blocks_; }
    GameSettings& gameDinnerSettings() const { return *dinner_; }
    GameSettings* getGameSettingsById(const std::string& id) const;
    void updateLevelBlocking();
    int getLevelEnabledCount() const;

    // Clock helpers. The random source gives uniform numbers in [0, 1); tests may replace it.
    void setRandomSource(std::function<double()> uniform) { random_ = std::move(uniform); }
    double random() const { return random_(); }
    int getRandomHour(int max = 0) const;
    int getRandomMinute(int step = 1) const;
    // A random order answer (1 or -1). Never hand it to a sort: use shuffle for a random order.
    int randomize() const { return random_() > 0.5 ? 1 : -1; }
    template <class T>
    void shuffle(std::vector<T>& items) const {
        for (std::size_t i = items.size(); i > 1; --i) {
            auto j = static_cast<std::size_t>(random_() * static_cast<double>(i));
            if (j >= i) j = i - 1;
            std::swap(items[i - 1], items[j]);
        }
    }
    static bool compareHoursHaveSameHandPos(double a, double b);

    // Settings file and completion.
    // False when the file was not written; the state in memory is kept either way.
    bool saveSettingsFile();
    void loadSettingsFile();
    // The whole settings file as it is written from the current state.
    std::string settingsFileText() const;
    bool getGameStatusComplete();

    // Shared flags and values.
    double verticalOffset = 0;
    double horizontalOffset = 0;
    double freeSpace = 0;
    bool gameStarted = false;
    bool languageChanged = false;
    bool helpVideoRunning = false;
    bool videoContentEnabled = true;
    bool videoStreamingActive = true;
    bool videoStreamingInfoDone = false;
    double localAssetsVersion = 0;
    std::string assetsLanguage;

private:
    void buildGames();
    void buildLanguages();
    void debug(const std::string& text) const;
    void loadWording(const std::string& languageId) const;
    // When the settings file gave no usable asset version: the one kept beside the assets.
    void adoptAssetsVersionBesideAssets();
    void applySettings(const settings::Content& content);
    std::string gradeText(const GameSettings& game, std::size_t step) const;

    ZiboZabo& root_;
    std::unique_ptr<rt::Device> ownDevice_;  // stands in when the runtime has no device
    const rt::Device& device_;
    std::function<double()> random_;

    int layoutWidth_ = LAYOUT_WIDTH;
    int layoutHeight_ = LAYOUT_HEIGHT;
    int layoutWidthComplete_ = LAYOUT_WIDTH_COMPLETE;
    int layoutHeightComplete_ = LAYOUT_HEIGHT_COMPLETE;
    int maxHours_ = MAX_HOURS;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    double screenScaleFactor_ = 1;
    std::string deviceFolder_;
    bool completedAllGames_ = false;
    // The settings file is there but cannot be opened: this run never writes over it.
    bool settingsFileLeftAlone_ = false;
    // The saved grade entries as the settings file spelt them, so entries that are no grade go back unchanged.
    std::map<const GameSettings*, std::vector<settings::GradeEntry>> gradesAsRead_;

    std::vector<std::unique_ptr<GameSettings>> games_;
    std::vector<GameSettings*> gameList_;
    GameSettings *toothbrush_ = nullptr, *busstation_ = nullptr, *school_ = nullptr, *homework_ = nullptr,
                 *swing_ = nullptr, *bedtime_ = nullptr, *blocks_ = nullptr, *dinner_ = nullptr;
    std::vector<std::unique_ptr<LanguageSettings>> languages_;
    std::vector<LanguageSettings*> languageList_;
    LanguageSettings* currentLanguage_ = nullptr;
};

}  // namespace zz
