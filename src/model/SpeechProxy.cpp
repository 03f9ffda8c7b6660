#include "model/SpeechProxy.h"

#include <algorithm>
#include <initializer_list>

#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "model/modelComponents/TimeParser.h"
#include "runtime/Runtime.h"
#include "runtime/io/Files.h"

namespace zz {

namespace {

bool oneOf(const std::string& language, std::initializer_list<const char*> ids) {
    return std::any_of(ids.begin(), ids.end(), [&](const char* id) { return language == id; });
}

struct LevelLines {
    const char* gameWord;
    std::initializer_list<const char*> lines;
};

// The level lines of the six games, by level number, each game's lines in their recorded order.
const LevelLines LEVELS[] = {
    {"toothbrush", {"almost_done", "incorrect", "solved", "try_again", "well_done"}},
    {"schoolbus", {"almost_done", "bus", "incorrect", "solved", "try_again", "well_done"}},
    {"school", {"almost_done", "incorrect", "lesson", "solved", "try_again", "well_done"}},
    {"homework", {"almost_done", "incorrect", "solved", "teacher", "try_again", "well_done"}},
    {"swing", {"almost_done", "be_back", "incorrect", "solved", "try_again", "well_done"}},
    {"bedtime", {"almost_done", "incorrect", "solved", "stars", "try_again", "well_done"}},
};

const char* const MENU_LINES[] = {"bedtime", "bus",     "Zabo",  "Zibo",          "homework", "it_is",  "not_playable",
                                  "Parentsmode", "playtime", "study", "teethbrushing", "time",     "time_to"};

}  // namespace

SpeechProxy::SpeechProxy(rt::Facade& facade) : rt::Proxy(facade, NAME) {}

std::vector<SpeechProxy::Row> SpeechProxy::rowsForLanguage(const std::string& language) {
    std::vector<Row> rows;
    // A stem that a table does not give (""), is no row.
    auto add = [&rows](std::string id, const std::string& stem) {
        if (!stem.empty()) rows.push_back({std::move(id), stem + ".mp3"});
    };
    auto numbered = [&add](const std::string& idPrefix, int last, std::string (*stem)(int)) {
        for (int n = 1; n <= last; ++n) add(idPrefix + std::to_string(n), stem(n));
    };

    numbered("speech_time_minute_", 59, &TimeParser::getMinuteSoundId);
    add("speech_time_half", "half_hour");
    add("speech_time_quarter_to", "quarter_to");
    add("speech_time_quarter_past", "quarter_past");
    if (language != "it") numbered("speech_time_hour_full_", 12, &TimeParser::getFullHourSoundId);
    if (language == "de") numbered("speech_time_hour_mixed_", 12, &TimeParser::getMixedHourSoundId);
    if (language == "fr") {
        add("speech_time_midday", "time_formula_full_midday");
        add("speech_time_midnight", "time_formula_full_midnight");
    }
    if (oneOf(language, {"it", "zh"})) numbered("speech_time_hour_", 12, &TimeParser::getHourSoundId);
    if (language == "it") add("speech_time_mixed", "time_formula_mixed");
    if (language == "nl") {
        add("speech_time_to", "to");
        add("speech_time_past", "past");
    }
    if (oneOf(language, {"es", "ru", "ja"})) {
        add("speech_time_hour", "hour");
        add("speech_time_minute", "minute");
    }
    int level = 1;
    for (const LevelLines& game : LEVELS) {
        for (const char* line : game.lines)
            add(std::string("speech_") + game.gameWord + "_" + line,
                "VO_Lvl_" + std::to_string(level) + "_" + line);
        ++level;
    }
    for (const char* name : MENU_LINES) add(std::string("speech_Menue_") + name, std::string("VO_Menue_") + name);
    return rows;
}

std::string SpeechProxy::filePathForFileName(const std::string& fileName) const {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    if (!config) return fileName;
    std::string path = config->getSpeechFilepathForFileName(fileName);
    // The browser player loads the relative path as it stands; the installed app a file below the device folder.
    if (!config->isAirEnvironment()) return path;
    return rt::io::fileUrlOf(config->getResolvedFilePath(path));
}

void SpeechProxy::initSpeechObjects() {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    std::vector<std::unique_ptr<SoundObject>> entries;
    if (config) {
        rt::Mixer* mixer = mixerOf(facade());
        for (Row& row : rowsForLanguage(config->currentLanguage().id))
            entries.push_back(std::make_unique<SoundObject>(mixer, std::move(row.id), filePathForFileName(row.fileName)));
    }
    entries_ = std::move(entries);
}

void SpeechProxy::loadSounds() {
    for (auto& entry : entries_) {
        // Every result is taken and dropped: a missing recording stays silent, and that is all.
        for (auto event : {SoundObject::LoadEvent::Complete, SoundObject::LoadEvent::Error, SoundObject::LoadEvent::IoError})
            entry->listen(event, [](SoundObject&, SoundObject::LoadEvent) {});
        entry->loadSound(entry->filePath());
    }
}

SoundObject* SpeechProxy::getSpeechById(const std::string& id) const {
    for (auto& entry : entries_)
        if (entry->id() == id) return entry.get();
    return nullptr;
}

}  // namespace zz
