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
#include "model/TrackingProxy.h"
#include "runtime/io/Files.h"
#include "runtime/io/Xml.h"

namespace zz {

namespace {

std::string trim(const std::string& s) {
    const char* blanks = " \t\r\n\f\v";
    auto first = s.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    auto last = s.find_last_not_of(blanks);
    return s.substr(first, last - first + 1);
}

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

// The number a whole text spells: blanks around it ignored, "" gives 0, anything else no number.
double numberOf(const std::string& raw) {
    std::string text = trim(raw);
    if (text.empty()) return 0;
    if (text == "Infinity" || text == "+Infinity") return INFINITY;
    if (text == "-Infinity") return -INFINITY;
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (*begin == '+') ++begin;
    double value = 0;
    auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || result.ptr != end || begin == end) return NAN;
    if (std::isinf(value) || std::isnan(value)) return NAN;  // only the spellings above mean infinity
    return value;
}

// The decimal integer a text begins with (blanks before it ignored); false when it begins with none.
bool leadingInteger(const std::string& raw, int& out) {
    std::string text = trim(raw);
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+') ++begin;
    long long value = 0;
    auto result = std::from_chars(begin, end, value);
    if (result.ec != std::errc() || value < -2147483648LL || value > 2147483647LL) return false;
    out = static_cast<int>(value);
    return true;
}

// A saved step grade; an entry that is no grade counts as not played, so a damaged file unlocks nothing.
int gradeOf(const std::string& entry) {
    double value = numberOf(entry);
    for (int grade : {GameSettings::LIGHT_RED, GameSettings::LIGHT_OFF, GameSettings::LIGHT_YELLOW,
                      GameSettings::LIGHT_GREEN})
        if (value == grade) return grade;
    return GameSettings::LIGHT_OFF;
}

std::vector<int> gradesOf(const std::string& text) {
    std::vector<int> grades;
    std::size_t start = 0;
    while (true) {
        auto comma = text.find(',', start);
        grades.push_back(gradeOf(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return grades;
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
            grades += std::to_string(game->stepsColorArray[i]);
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

void ConfigurationProxy::saveSettingsFile() {
    auto path = getResolvedFilePath(SETTINGS_FILE_NAME);
    // Written beside the old file and renamed over it, so a crash leaves the old file or the new one.
    std::string error = rt::io::writeFileAtomically(path, settingsFileText());
    if (!error.empty()) debug("saveSettingsFile failed: " + error);
}

void ConfigurationProxy::loadSettingsFile() {
    auto path = getResolvedFilePath(SETTINGS_FILE_NAME);
    auto bytes = rt::io::readFile(path);
    rt::xml::Document doc;
    if (bytes) doc = rt::xml::Document::parse(*bytes);
    if (!bytes || !doc.ok()) {
        debug("loadSettingsFile: " + (bytes ? "not readable XML (" + doc.error() + ")" : std::string("no file")) +
              "; writing the current state");
        // What could not be read is kept for a grown-up to look at; the game goes on from the state in memory.
        const std::filesystem::path aside = path.string() + ".unreadable";
        if (bytes && !bytes->empty()) {
            std::string error = rt::io::writeFileAtomically(aside, *bytes);
            if (!error.empty()) debug("could not keep the unreadable settings file: " + error);
        } else if (!bytes && rt::io::exists(path)) {
            std::error_code ec;
            std::filesystem::remove_all(aside, ec);
            std::filesystem::rename(path, aside, ec);
            if (ec) debug("could not set the unreadable settings file aside: " + ec.message());
        }
        adoptAssetsVersionBesideAssets();
        saveSettingsFile();
        return;
    }
    const auto root = doc.root();
    const auto games = root.child("games").children("game");
    for (auto* game : gameList_) {
        const rt::xml::Node* found = nullptr;
        for (const auto& node : games)
            if (node.attribute("id") == game->id) {
                found = &node;
                break;
            }
        // A game the file does not list keeps its grades and time.
        if (!found) continue;
        game->stepsColorArray = gradesOf(found->text());
        int hour = 0, minute = 0;
        if (leadingInteger(found->attribute("hour"), hour) && leadingInteger(found->attribute("minute"), minute) &&
            hour >= 1 && hour <= MAX_HOURS && minute >= 0 && minute <= 59)
            game->setTime(hour, minute);
        else
            debug("loadSettingsFile: " + game->id + " keeps its time " + std::to_string(game->timeHour()) + ":" +
                  game->getTimeMinuteString());
    }
    updateLevelBlocking();
    sendNotification(ApplicationFacade::UPDATE_LANGUAGE_BUTTON_SELECTION_CMD);
    sendNotification(ApplicationFacade::UPDATE_PERSONALIZE_ITEMS_CMD);

    assetsLanguage = root.child("assetslanguage").text();
    completedAllGames_ = root.child("completedAllGames").text() == "true";
    auto version = root.child("assetsversion");
    if (version) localAssetsVersion = numberOf(version.text());
    if (!version || !std::isfinite(localAssetsVersion)) adoptAssetsVersionBesideAssets();
    if (auto e = root.child("videoEnabled")) videoContentEnabled = e.text() == "true";
    if (auto e = root.child("streamingEnabled")) videoStreamingActive = e.text() == "true";
    if (auto e = root.child("streamingInfoDone")) videoStreamingInfoDone = e.text() == "true";

    auto* language = getLanguageSettingsById(root.child("language").text());
    currentLanguage_ = language ? language : getLanguageSettingsById(LanguageSettings::LANGUAGE_ID_ENGLISH);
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
