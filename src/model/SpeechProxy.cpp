/*
 * Works out which speech recordings a language has and keeps one SoundObject for each.
 * rowsForLanguage makes the plain list of ids and file names, initSpeechObjects turns it into
 * entries with resolved paths, and loadSounds starts their loading. That order matters: loading
 * before a build does nothing, and a change of language needs a new build followed by a new load.
 */
#include "model/SpeechProxy.h"

#include <algorithm>
#include <initializer_list>

#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "model/modelComponents/TimeParser.h"
#include "runtime/Runtime.h"
#include "runtime/io/Files.h"
#include "view/games/GameRegistry.h"

namespace zz {

namespace {

bool oneOf(const std::string& language, std::initializer_list<const char*> ids) {
    return std::any_of(ids.begin(), ids.end(), [&](const char* id) { return language == id; });
}

// The lines every game has: praise, feedback and closing.
const char* const GAME_LINES[] = {"almost_done", "incorrect", "solved", "try_again", "well_done"};

// The spelling goes unchanged into both id and file name, capitals included: "Zabo" gives
// "speech_Menue_Zabo" and "VO_Menue_Zabo.mp3".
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
        // Counts from 1 up to and including last, so the minutes run from speech_time_minute_1 to
        // speech_time_minute_59. A number whose stem is empty leaves a gap without shifting the
        // others.
        for (int n = 1; n <= last; ++n) add(idPrefix + std::to_string(n), stem(n));
    };

    numbered("speech_time_minute_", 59, &TimeParser::getMinuteSoundId);
    add("speech_time_half", "half_hour");
    add("speech_time_quarter_to", "quarter_to");
    add("speech_time_quarter_past", "quarter_past");
    // Italian gets its hours from the speech_time_hour_ rows below instead, while Chinese gets
    // both sets. An id that a language lacks makes getSpeechById return nullptr.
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
    // The games by level number, each game's lines in their recorded (alphabetical) order.
    std::vector<const GameEntry*> games;
    for (const auto& game : gameRegistry()) games.push_back(&game);
    // Only the pointers are sorted, so the registry keeps its own order.
    std::sort(games.begin(), games.end(), [](auto* a, auto* b) { return a->level < b->level; });
    for (const GameEntry* game : games) {
        std::vector<std::string> lines(std::begin(GAME_LINES), std::end(GAME_LINES));
        // Added before the sort, so that the game's own line falls into its alphabetical place
        // among the common ones.
        if (!game->ownSpeechLine.empty()) lines.push_back(game->ownSpeechLine);
        std::sort(lines.begin(), lines.end());
        // The id uses the game's stem but the file its level: for stem "x" and level 3,
        // "speech_x_solved" maps to "VO_Lvl_3_solved.mp3".
        for (const auto& line : lines)
            add("speech_" + game->speechStem + "_" + line, "VO_Lvl_" + std::to_string(game->level) + "_" + line);
    }
    for (const char* name : MENU_LINES) add(std::string("speech_Menue_") + name, std::string("VO_Menue_") + name);
    return rows;
}

std::string SpeechProxy::filePathForFileName(const std::string& fileName) const {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    // Without a configuration there is no folder to add, so the bare name comes back.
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
        // The rows are a temporary list of this loop, so their ids can be moved out.
        for (Row& row : rowsForLanguage(config->currentLanguage().id))
            entries.push_back(std::make_unique<SoundObject>(mixer, std::move(row.id), filePathForFileName(row.fileName)));
    }
    // The new list takes over only once complete, and is empty when there is no configuration. The
    // old SoundObjects are destroyed here, so pointers from getSpeechById must not be kept across
    // a build.
    entries_ = std::move(entries);
}

void SpeechProxy::loadSounds() {
    for (auto& entry : entries_) {
        // Every result is taken and dropped: a missing recording stays silent, and that is all.
        for (auto event : {SoundObject::LoadEvent::Complete, SoundObject::LoadEvent::Error, SoundObject::LoadEvent::IoError})
            entry->listen(event, [](SoundObject&, SoundObject::LoadEvent) {});
        // The path was already resolved at the build, so it is used as it stands.
        entry->loadSound(entry->filePath());
    }
}

SoundObject* SpeechProxy::getSpeechById(const std::string& id) const {
    for (auto& entry : entries_)
        if (entry->id() == id) return entry.get();
    return nullptr;
}

}  // namespace zz
