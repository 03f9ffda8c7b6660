// The settings file data.xml: writing, reading and the completion test of ConfigurationProxy.
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "ApplicationFacade.h"
#include "model/AssetsVersionFile.h"
#include "model/ConfigurationProxy.h"
#include "model/SettingsReader.h"
#include "model/TrackingProxy.h"
#include "runtime/io/Files.h"
#include "runtime/io/Xml.h"

namespace zz {

namespace {

const char* flagText(bool value) { return value ? "true" : "false"; }

// The shortest decimal text that reads back as the same number: "0", "3", "1.5", "NaN".
std::string numberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    char buf[64];
    auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
}

std::string element(const std::string& name, const std::string& value) {
    return "<" + name + ">" + rt::xml::escape(value) + "</" + name + ">";
}

}  // namespace

std::string ConfigurationProxy::settingsFileText() const {
    std::string out = "<?xml version='1.0' encoding='UTF-8'?>\n<data>\n<games>\n";
    for (const auto* game : gameList_) {
        std::string grades;
        for (std::size_t i = 0; i < game->stepsColorArray.size(); ++i) {
            if (i) grades += ',';
            grades += gradeText(*game, i);
        }
        out += "<game id='" + rt::xml::escape(game->id) + "' hour='" + std::to_string(game->timeHour()) +
               "' minute='" + std::to_string(game->timeMinute()) + "'>" + grades + "</game>\n";
    }
    out += "</games>\n";
    out += element("language", currentLanguage_->id);
    out += element("assetslanguage", assetsLanguage);
    out += element("assetsversion", numberText(localAssetsVersion));
    out += element("completedAllGames", flagText(completedAllGames_));
    out += element("videoEnabled", flagText(videoContentEnabled));
    out += element("streamingEnabled", flagText(videoStreamingActive));
    out += element("streamingInfoDone", flagText(videoStreamingInfoDone));
    out += "</data>\n";
    return out;
}

std::string ConfigurationProxy::gradeText(const GameSettings& game, std::size_t step) const {
    int grade = game.stepsColorArray[step];
    // An entry that is no grade goes back as it was read, as long as the list is still the one read.
    auto read = gradesAsRead_.find(&game);
    if (grade == GameSettings::NO_GRADE && read != gradesAsRead_.end() && read->second.size() == game.stepsColorArray.size()) {
        const auto& entry = read->second[step];
        if (entry.value == GameSettings::NO_GRADE) return rt::xml::escape(entry.text);
    }
    return grade == GameSettings::NO_GRADE ? "" : std::to_string(grade);
}

bool ConfigurationProxy::saveSettingsFile() {
    if (settingsFileLeftAlone_) {
        debug("saveSettingsFile: the settings file cannot be read, so it is left as it is; nothing saved");
        return false;
    }
    auto path = getResolvedFilePath(SETTINGS_FILE_NAME);
    // Written beside the old file and renamed over it, so a crash leaves the old file or the new one.
    std::string error = rt::io::writeFileAtomically(path, settingsFileText());
    if (!error.empty()) debug("saveSettingsFile failed: " + error);
    return error.empty();
}

void ConfigurationProxy::loadSettingsFile() {
    auto path = getResolvedFilePath(SETTINGS_FILE_NAME);
    std::error_code ec;
    // Anything there but a folder: a file, or a link, even one to a place that is not there now.
    const bool there = std::filesystem::exists(std::filesystem::symlink_status(path, ec)) &&
                       !std::filesystem::is_directory(path, ec);
    auto bytes = rt::io::readFile(path);
    if (!bytes && there) {
        // A file there that cannot be opened (permission, a link to an absent drive) may still hold a
        // child's progress: leave it be.
        settingsFileLeftAlone_ = true;
        debug("loadSettingsFile: " + path.string() + " cannot be opened; running on defaults, and it is not written");
        adoptAssetsVersionBesideAssets();
        return;
    }
    settingsFileLeftAlone_ = false;
    const settings::Content content = bytes ? settings::read(*bytes) : settings::Content{};
    if (!content.wellFormed) {
        // What could not be read is kept for a grown-up to look at; the game goes on from the state in memory,
        // with whatever could still be read from the damaged file.
        const std::filesystem::path aside = path.string() + ".unreadable";
        if (bytes && !bytes->empty()) {
            debug("loadSettingsFile: not readable XML; kept as " + aside.filename().string() + ", " +
                  std::to_string(content.games.size()) + " game records and " +
                  std::to_string(content.values.size()) + " values recovered");
            std::string error = rt::io::writeFileAtomically(aside, *bytes);
            if (!error.empty()) debug("could not keep the unreadable settings file: " + error);
        } else {
            debug(std::string("loadSettingsFile: ") + (bytes ? "empty file" : "no file") + "; writing the current state");
            if (!bytes && rt::io::exists(path)) {
                std::filesystem::remove_all(aside, ec);
                std::filesystem::rename(path, aside, ec);
                if (ec) debug("could not set the unreadable settings file aside: " + ec.message());
            }
        }
        if (content.empty()) adoptAssetsVersionBesideAssets();
        else applySettings(content);
        saveSettingsFile();
        return;
    }
    applySettings(content);
}

void ConfigurationProxy::applySettings(const settings::Content& content) {
    for (auto* game : gameList_) {
        auto found = content.games.find(game->id);
        // A game the file does not list keeps its grades and time.
        if (found == content.games.end()) continue;
        auto entries = settings::gradeEntries(found->second.grades);
        game->stepsColorArray.clear();
        for (const auto& entry : entries) game->stepsColorArray.push_back(entry.value);
        gradesAsRead_[game] = std::move(entries);
        int hour = 0, minute = 0;
        if (settings::leadingInteger(found->second.hour, hour) && settings::leadingInteger(found->second.minute, minute) &&
            hour >= 1 && hour <= MAX_HOURS && minute >= 0 && minute <= 59)
            game->setTime(hour, minute);
        else
            debug("loadSettingsFile: " + game->id + " keeps its time " + std::to_string(game->timeHour()) + ":" +
                  game->getTimeMinuteString());
    }
    updateLevelBlocking();
    sendNotification(ApplicationFacade::UPDATE_LANGUAGE_BUTTON_SELECTION_CMD);
    sendNotification(ApplicationFacade::UPDATE_PERSONALIZE_ITEMS_CMD);

    // A damaged file keeps what it does not hold; a whole one gives what its absent elements mean.
    const bool whole = content.wellFormed;
    auto value = [&](const std::string& name) -> const std::string* {
        auto it = content.values.find(name);
        return it == content.values.end() ? nullptr : &it->second;
    };
    if (auto* v = value("assetslanguage")) assetsLanguage = *v;
    else if (whole) assetsLanguage.clear();
    if (auto* v = value("completedAllGames")) completedAllGames_ = *v == "true";
    else if (whole) completedAllGames_ = false;
    auto* version = value("assetsversion");
    if (version) localAssetsVersion = settings::numberOf(*version);
    if (!version || !std::isfinite(localAssetsVersion)) adoptAssetsVersionBesideAssets();
    if (auto* v = value("videoEnabled")) videoContentEnabled = *v == "true";
    if (auto* v = value("streamingEnabled")) videoStreamingActive = *v == "true";
    if (auto* v = value("streamingInfoDone")) videoStreamingInfoDone = *v == "true";

    auto* v = value("language");
    auto* language = v ? getLanguageSettingsById(*v) : nullptr;
    if (language || whole) currentLanguage_ = language ? language : getLanguageSettingsById(LanguageSettings::LANGUAGE_ID_ENGLISH);
    loadWording(currentLanguage_->id);
    sendNotification(ApplicationFacade::UPDATE_LANGUAGE_BUTTON_SELECTION_CMD);
}

void ConfigurationProxy::adoptAssetsVersionBesideAssets() {
    // Without a version from the settings file every start would count a version change and
    // fetch the assets again; the version kept beside the assets says what is on the disk.
    if (deviceFolder_.empty()) return;
    if (auto version = assetsversion::read(getResolvedFilePath(""))) {
        debug("assets version " + numberText(*version) + " taken from beside the assets");
        localAssetsVersion = *version;
    }
}

bool ConfigurationProxy::getGameStatusComplete() {
    int enabled = 0, completed = 0;
    for (const auto* game : gameList_) {
        if (!game->gameEnabled) continue;
        ++enabled;
        int grade = game->getFeedbackColor();
        if (grade == GameSettings::LIGHT_GREEN || grade == GameSettings::LIGHT_YELLOW) ++completed;
    }
    debug("getGameStatusComplete enabled " + std::to_string(enabled) + " completed " + std::to_string(completed));
    const bool complete = enabled == completed;
    if (complete && !completedAllGames_) {
        if (auto* tracking = facade().retrieveProxy<TrackingProxy>(TrackingProxy::NAME))
            tracking->trackEvent(TrackingProxy::TRACKING_EVENT_SHOW_CERTIFICATE);
        completedAllGames_ = true;
        if (isAirEnvironment()) saveSettingsFile();
    }
    return complete;
}

}  // namespace zz
