/*
 * Builds and holds the settings the app shares: the games with their clock ranges and locks, the
 * languages, the screen scale and the folder for device files. The constructor sets all of this up
 * from the device description, and later calls change it in place. Games and languages live on the
 * heap behind owning pointers, so the raw pointers in the lists, the lookups and the current
 * selection stay valid while the vectors grow. A change of language also has the wording loaded
 * again.
 */
#include "model/ConfigurationProxy.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "ZiboZabo.h"
#include "model/WordingProxy.h"
#include "runtime/Runtime.h"
#include "runtime/device/Device.h"
#include "runtime/display/Stage.h"

namespace zz {

namespace {

// The characters go through unsigned char because tolower is undefined for negative values other
// than EOF.
std::string toLower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The engine sits behind a shared pointer so that copies of the returned function draw from one
// sequence instead of each repeating it. A seed given by the device makes the draws repeatable.
// Results lie from 0 up to, but normally not including, 1.
std::function<double()> defaultRandom(const rt::Device* device) {
    const auto seed = device && device->randomSeed ? *device->randomSeed : std::random_device{}();
    auto engine = std::make_shared<std::mt19937_64>(seed);
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

const rt::Device* deviceOf(ZiboZabo& root) { return root.runtime().device; }

std::string assetsBaseUrlOf(ZiboZabo& root) {
    const rt::Device* d = deviceOf(root);
    std::string url = d && !d->assetsUrl.empty() ? d->assetsUrl : ConfigurationProxy::DEFAULT_ASSETS_BASE_URL;
    // The base always ends in a slash, so a file name can be appended directly.
    if (url.back() != '/') url += '/';
    return url;
}

}  // namespace

// Without a device from the root, a default one is created and owned here, and device_ refers to
// it. The assignment happens inside the initializer of device_, so ownDevice_ has to be declared
// before device_, or its own initialization would come afterwards.
ConfigurationProxy::ConfigurationProxy(rt::Facade& facade, ZiboZabo& root)
    : rt::Proxy(facade, NAME),
      ASSETS_BASE_URL(assetsBaseUrlOf(root)),
      root_(root),
      device_(deviceOf(root) ? *deviceOf(root) : *(ownDevice_ = std::make_unique<rt::Device>())),
      random_(defaultRandom(deviceOf(root))) {
    updateScaleFactor(root.stageWidth(), root.stageHeight());
    maxHours_ = MAX_HOURS;
    buildGames();
    buildLanguages();
    const bool android = isAndroidEnvironment();
    // The first case that fits decides: an empty folder outside the desktop player type, then the
    // override, then the Android path, then the default. The empty folder makes
    // getResolvedFilePath work from the documents folder itself.
    if (!isAirEnvironment()) {
        deviceFolder_.clear();
    } else if (!device_.deviceFolderOverride.empty()) {
        deviceFolder_ = device_.deviceFolderOverride.string();
        if (deviceFolder_.back() != '/') deviceFolder_ += '/';
    } else if (android && DYNAMIC_ANDROID_FILE_PATH) {
        deviceFolder_ = "Android/data/air." + APPLICATION_ID + "/";
    } else {
        deviceFolder_ = "zibozabo/";
    }
}

ConfigurationProxy::~ConfigurationProxy() = default;

void ConfigurationProxy::debug(const std::string& text) const {
    sendNotification(ApplicationFacade::DEBUG_MESSAGE_CMD, NAME + " " + text);
}

void ConfigurationProxy::loadWording(const std::string& languageId) const {
    // Without a registered wording proxy the call does nothing.
    if (auto* wording = facade().retrieveProxy<WordingProxy>(WordingProxy::NAME)) wording->loadXML(languageId);
}

void ConfigurationProxy::updateScaleFactor(int stageWidth, int stageHeight) {
    screenWidth_ = stageWidth;
    screenHeight_ = stageHeight;
    // The smaller ratio wins, so the direction with less room sets the scale for both.
    screenScaleFactor_ = std::min((screenWidth_ + 1) / static_cast<double>(LAYOUT_WIDTH),
                                  (screenHeight_ + 1) / static_cast<double>(LAYOUT_HEIGHT));
}

ConfigurationProxy::Placement ConfigurationProxy::mainLayerPlacement() const {
    Placement p{};
    p.scale = screenScaleFactor_;
    p.contentWidth = static_cast<int>(roundHalfUp(layoutWidth_ * p.scale));
    p.contentHeight = static_cast<int>(roundHalfUp(layoutHeight_ * p.scale));
    p.x = 0;
    // Spare height is split evenly above and below. Dividing by 2.0 keeps the half for the
    // rounding: 67 spare pixels give 33.5, not 33.
    p.y = static_cast<int>(roundHalfUp((screenHeight_ - p.contentHeight) / 2.0));
    return p;
}

void ConfigurationProxy::updateScaleFactor(const rt::Stage& stage) {
    updateScaleFactor(stage.stageWidth(), stage.stageHeight());
}

bool ConfigurationProxy::isAirEnvironment() const { return toLower(device_.playerType) == "desktop"; }

bool ConfigurationProxy::isAndroidEnvironment() const {
    return device_.manufacturer.find("Android") != std::string::npos ||
           device_.manufacturer.find("android") != std::string::npos;
}

std::filesystem::path ConfigurationProxy::getResolvedFilePath(const std::string& name) const {
    std::filesystem::path folder(deviceFolder_);
    // A relative device folder lies in the documents folder; a doubled separator resolves like one.
    std::filesystem::path base = folder.is_absolute() ? folder : device_.documentsDir / folder;
    // Leading slashes go because joining an absolute path would replace the base. With documents
    // in "/docs" and the folder "zibozabo/", the name "/assets" becomes "/docs/zibozabo/assets".
    std::string rest = name;
    while (!rest.empty() && rest.front() == '/') rest.erase(rest.begin());
    // Normalizing works on the text alone, so the path need not exist yet.
    auto path = (rest.empty() ? base : base / rest).lexically_normal();
    if (!path.has_filename() && path.has_parent_path()) path = path.parent_path();  // no trailing separator
    return path;
}

double ConfigurationProxy::measureFreeSpace() const {
    // Whole decimal megabytes, of 1,000,000 bytes each.
    return roundHalfUp(static_cast<double>(device_.freeSpaceBytes(getResolvedFilePath(""))) / 1000.0 / 1000.0);
}

// ---- languages ----

void ConfigurationProxy::buildLanguages() {
    for (const auto* id : {&LanguageSettings::LANGUAGE_ID_ENGLISH, &LanguageSettings::LANGUAGE_ID_GERMAN,
                           &LanguageSettings::LANGUAGE_ID_FRENCH, &LanguageSettings::LANGUAGE_ID_ITALIAN,
                           &LanguageSettings::LANGUAGE_ID_CHINESE, &LanguageSettings::LANGUAGE_ID_ARABIC,
                           &LanguageSettings::LANGUAGE_ID_DUTCH, &LanguageSettings::LANGUAGE_ID_SPANISH,
                           &LanguageSettings::LANGUAGE_ID_RUSSIAN, &LanguageSettings::LANGUAGE_ID_JAPANESE}) {
        auto language = std::make_unique<LanguageSettings>();
        language->id = *id;
        languageList_.push_back(language.get());
        languages_.push_back(std::move(language));
    }
    // The list must be filled by now, and each id languageIdForSystemCode can return must be in
    // it, since the result is dereferenced without a null check.
    currentLanguage_ = getLanguageSettingsById(languageIdForSystemCode(device_.systemLanguage));
    debug("system language " + device_.systemLanguage + " -> " + currentLanguage_->id);
    loadWording(currentLanguage_->id);
}

// Chinese is recognized by its two regional codes only; other codes must equal an id exactly, with
// no region cut off. Everything else falls back to English.
std::string ConfigurationProxy::languageIdForSystemCode(const std::string& code) {
    if (code == "zh-CN" || code == "zh-TW") return LanguageSettings::LANGUAGE_ID_CHINESE;
    for (const auto* id : {&LanguageSettings::LANGUAGE_ID_ENGLISH, &LanguageSettings::LANGUAGE_ID_GERMAN,
                           &LanguageSettings::LANGUAGE_ID_FRENCH, &LanguageSettings::LANGUAGE_ID_ITALIAN,
                           &LanguageSettings::LANGUAGE_ID_ARABIC, &LanguageSettings::LANGUAGE_ID_DUTCH,
                           &LanguageSettings::LANGUAGE_ID_SPANISH, &LanguageSettings::LANGUAGE_ID_RUSSIAN,
                           &LanguageSettings::LANGUAGE_ID_JAPANESE})
        if (code == *id) return *id;
    return LanguageSettings::LANGUAGE_ID_ENGLISH;
}

LanguageSettings* ConfigurationProxy::getLanguageSettingsById(const std::string& id) const {
    for (auto* language : languageList_)
        if (language->id == id) return language;
    return nullptr;
}

void ConfigurationProxy::changeLanguage(LanguageSettings& language) {
    // Languages are compared by address, so pass an object from the language list. Choosing the
    // current one again leaves the flags below untouched and loads nothing.
    if (&language == currentLanguage_) return;
    currentLanguage_ = &language;
    loadWording(language.id);
    languageChanged = true;
    videoStreamingActive = true;
    videoStreamingInfoDone = false;
}

// ---- the game table ----

void ConfigurationProxy::buildGames() {
    // Has to precede the loop below, which reads the flag to decide which games start blocked.
    if (!isAirEnvironment()) BLOCKING_ENABLED = false;
    struct Row {
        const std::string* id;
        int steps, hour, minute, min, center, max;
        bool enabled, lockable, fila;
        const char* video;
        const char* label;
    };
    using G = GameSettings;
    // Row order matters, as updateLevelBlocking unlocks along it. The rotation ranges are degrees
    // on a circle and adjoin from toothbrush to bathtub, while 142 to 156 is left free before
    // bedtime. The school range crosses zero, from 351 to 16 with its center at 4, so a plain test
    // for min <= angle <= max fails there.
    const Row rows[] = {
        {&G::GAME_TOOTHBRUSH, 3, 7, 0, 69, 78, 88, true, false, true, "Level1", "settings_personalize_time_toothbrush"},
        {&G::GAME_REAKFAST, 5, 7, 30, 43, 56, 69, false, true, false, "Level1", "settings_personalize_time_breakfast"},
        {&G::GAME_BUSSTATION, 5, 8, 0, 16, 30, 43, true, true, false, "Level2", "settings_personalize_time_busstation"},
        {&G::GAME_SCHOOL, 3, 8, 30, 351, 4, 16, true, true, false, "Level3", "settings_personalize_time_school"},
        {&G::GAME_SEESAW, 5, 11, 0, 327, 338, 351, false, true, false, "Level1", "settings_personalize_time_seesaw"},
        {&G::GAME_LUNCH, 5, 12, 0, 302, 314, 327, false, true, false, "Level1", ""},
        {&G::GAME_HOMEWORK, 5, 1, 0, 273, 288, 302, true, true, false, "Level4", "settings_personalize_time_homework"},
        {&G::GAME_SWING, 5, 2, 0, 246, 260, 273, true, true, false, "Level5", "settings_personalize_time_swing"},
        {&G::GAME_BLOCKS, 5, 4, 0, 224, 235, 246, false, true, false, "Level1", ""},
        {&G::GAME_DINNER, 5, 6, 0, 194, 209, 224, false, true, false, "Level1", ""},
        {&G::GAME_BATHTUB, 5, 6, 30, 156, 170, 194, false, true, false, "Level1", ""},
        {&G::GAME_BEDTIME, 5, 7, 30, 102, 122, 142, true, true, true, "Level6", "settings_personalize_time_bedtime"},
    };
    for (const auto& row : rows) {
        auto game = std::make_unique<GameSettings>(row.steps);
        game->id = *row.id;
        game->setTime(row.hour, row.minute);
        game->worldRotationMin = row.min;
        game->worldRotationCenter = row.center;
        game->worldRotationMax = row.max;
        game->gameEnabled = row.enabled;
        // A row that is not lockable starts open whatever the flag says.
        game->blocked = row.lockable && BLOCKING_ENABLED;
        game->fila = row.fila;
        game->introVideoName = std::string(row.video) + ASSETS_VIDEOS_EXT;
        game->helpVideoName = game->introVideoName;
        game->settingsLabelId = row.label;
        gameList_.push_back(game.get());
        games_.push_back(std::move(game));
    }
    // These shortcuts need the filled list; an id without a row would leave a null pointer.
    toothbrush_ = getGameSettingsById(G::GAME_TOOTHBRUSH);
    busstation_ = getGameSettingsById(G::GAME_BUSSTATION);
    school_ = getGameSettingsById(G::GAME_SCHOOL);
    homework_ = getGameSettingsById(G::GAME_HOMEWORK);
    swing_ = getGameSettingsById(G::GAME_SWING);
    bedtime_ = getGameSettingsById(G::GAME_BEDTIME);
    blocks_ = getGameSettingsById(G::GAME_BLOCKS);
    dinner_ = getGameSettingsById(G::GAME_DINNER);
    updateLevelBlocking();
}

GameSettings* ConfigurationProxy::getGameSettingsById(const std::string& id) const {
    for (auto* game : gameList_)
        if (game->id == id) return game;
    return nullptr;
}

// Opens enabled games in list order until one has a grade other than light green or light yellow.
// The first enabled game opens unconditionally, and disabled ones are skipped without breaking the
// chain: a light green toothbrush opens the bus station past the disabled breakfast, but while the
// bus station lacks such a grade, school is left as it is. Nothing is blocked here, so an opened
// game stays open when grades drop.
void ConfigurationProxy::updateLevelBlocking() {
    GameSettings* previous = nullptr;
    for (auto* game : gameList_) {
        if (!game->gameEnabled) continue;
        if (previous) {
            int grade = previous->getFeedbackColor();
            if (grade != GameSettings::LIGHT_GREEN && grade != GameSettings::LIGHT_YELLOW) return;
        }
        game->blocked = false;
        previous = game;
    }
}

int ConfigurationProxy::getLevelEnabledCount() const {
    // Blocked games count too, as long as they are enabled.
    return static_cast<int>(std::count_if(gameList_.begin(), gameList_.end(), [](auto* g) { return g->gameEnabled; }));
}

// ---- clock helpers ----

int ConfigurationProxy::getRandomHour(int max) const {
    if (max == 0) max = MAX_HOURS;
    // With max 12, a draw of 0.3 gives 3.6 and so hour 4. Rounding up yields 0 only for a draw of
    // exactly 0, which becomes 12.
    int hour = static_cast<int>(std::ceil(max * random_()));
    return hour == 0 ? 12 : hour;
}

int ConfigurationProxy::getRandomMinute(int step) const {
    if (step <= 0) step = 1;
    int count = 60 / step;
    // Step 5 leaves 12 choices: a draw of 0.99 gives 11.88, so k is 11 and the minute 55.
    int k = static_cast<int>(std::floor(random_() * count));
    if (k >= count) k = count - 1;  // a source that reaches 1 must not give 60
    return step * k;
}

// Hours twelve apart look alike on the dial: 3.5 matches 15.5, and 0 matches 12. Only one turn is
// considered, so 1 and 25 differ.
bool ConfigurationProxy::compareHoursHaveSameHandPos(double a, double b) { return a == b || a + 12 == b || a - 12 == b; }

}  // namespace zz
