/*
 * Builds the fixed list of packaged sounds, starts their loading and finds them by id. The
 * constructor turns each table row into a SoundObject, choosing folder and kind by the row's
 * position, and the list does not change afterwards. loadSounds resolves each stored path and
 * starts the load; the results come back through handleSoundEvents, which counts successes and
 * sends debug messages. Loading has to be started separately, since construction only creates the
 * entries.
 */
#include "model/SoundProxy.h"

#include <filesystem>

#include "ApplicationFacade.h"
#include "PackagedFiles.h"
#include "model/ConfigurationProxy.h"
#include "runtime/Runtime.h"

namespace zz {

namespace {

// One table line: the id that getSoundById compares, and a bare file name without its folder. Both
// point to string literals, so a row owns nothing.
struct Row {
    const char* id;
    const char* file;
};

// Music first (7 rows, the music folder), then the effects (the sounds folder), in table order.
constexpr int MUSIC_ROWS = 7;
// Position carries meaning here: a row's index decides its folder and how it is loaded. A new
// music track must therefore join the leading block and MUSIC_ROWS must grow with it, while an
// effect may go anywhere after that block. Keep ids distinct, because a lookup stops at the first
// match. A numbered variant such as "simple_click_1" is an id of its own, and asking for
// "simple_click" finds nothing.
const Row CATALOGUE[] = {
    {"menu_music", "ZiboZabo_OST_01_MainMenu_STEREO_LOOPABLE.mp3"},
    {"toothbrush_music", "ZiboZabo_OST_02_Toothbrush_STEREO_LOOPABLE.mp3"},
    {"busstation_music", "ZiboZabo_OST_03_BusStop_STEREO_LOOPABLE.mp3"},
    {"school_music", "ZiboZabo_OST_04_School_STEREO_LOOPABLE.mp3"},
    {"homework_music", "ZiboZabo_OST_05_Homework_STEREO_LOOPABLE.mp3"},
    {"swing_music", "ZiboZabo_OST_06_Playground_STEREO_LOOPABLE.mp3"},
    {"bedtime_music", "ZiboZabo_OST_07_GoodNight_STEREO_LOOPABLE.mp3"},
    {"world_zoom", "01_Zoom-In on World_STEREO_ONESHOT.mp3"},
    {"walking_loop", "02_A_ZiboZabo Walk_STEREO_ONESHOT.mp3"},
    // The lantern plays "lantern_in" when it slides in: that is the file titled "Moves Out".
    {"lantern_in", "03_Lantern Moves Out_STEREO_ONESHOT.mp3"},
    {"lantern_out", "04_Lantern Moves In_STEREO_ONESHOT.mp3"},
    {"transition_to_game", "05_TransitionToNextScreen_STEREO_ONESHOT.mp3"},
    {"object_appears_0", "06_A_Simple Bloop _ Object Appears_MONO_ONESHOT.mp3"},
    {"object_appears_1", "06_B_Simple Bloop _ Object Appears_MONO_ONESHOT.mp3"},
    {"object_appears_2", "06_C_Simple Bloop _ Object Appears_MONO_ONESHOT.mp3"},
    {"object_appears_3", "06_D_Simple Bloop _ Object Appears_MONO_ONESHOT.mp3"},
    {"simple_click_0", "07_A_Simple Click_MONO_ONESHOT.mp3"},
    {"simple_click_1", "07_B_Simple Click_MONO_ONESHOT.mp3"},
    {"simple_click_2", "07_C_Simple Click_MONO_ONESHOT.mp3"},
    {"transition_to_menu_greenlight", "08_TransitionToMenu_ZiboZaboHappyJump_GreenLight_STEREO_ONESHOT.mp3"},
    {"transition_to_menu_yellowlight", "09_TransitionToMenu_ZiboZaboThumbsUp_YellowLight_STEREO_ONESHOT.mp3"},
    {"clock_turning", "10_Clock Arms Turn_STEREO_ONESHOT.mp3"},
    {"world_ambience", "11_World Ambience_STEREO_LOOPABLE.mp3"},
    {"transition_to_menu_nolight", "12_TransitionToMenu_ZiboZaboDisappointed_GreyLight_STEREO_ONESHOT.mp3"},
    {"welcome_title_appears", "13_Titel_STEREO_ONESHOT.mp3"},
    {"welcome_zibozabo_appear", "14_ZiboZabo appear_MONO_ONESHOT.mp3"},
    {"welcome_button_appears", "15_Buttons_STEREO_ONESHOT.mp3"},
    {"correct_answer_0", "17_A_RightAnswer_MONO_ONESHOT.mp3"},
    {"correct_answer_1", "17_B_RightAnswer_MONO_ONESHOT.mp3"},
    {"correct_answer_2", "17_C_RightAnswer_MONO_ONESHOT.mp3"},
    {"wrong_answer_0", "18_A_WrongAnswer_MONO_ONESHOT.mp3"},
    {"wrong_answer_1", "18_B_WrongAnswer_MONO_ONESHOT.mp3"},
    {"wrong_answer_2", "18_C_WrongAnswer_MONO_ONESHOT.mp3"},
    {"toothbrush_squeech_0", "16_A_Mirror squeech_MONO_ONESHOT.mp3"},
    {"toothbrush_squeech_1", "16_B_Mirror squeech_MONO_ONESHOT.mp3"},
    {"toothbrush_squeech_2", "16_C_Mirror squeech_MONO_ONESHOT.mp3"},
    {"toothbrush_squeech_3", "16_D_Mirror squeech_MONO_ONESHOT.mp3"},
    {"toothbrush_squeech_4", "16_E_Mirror squeech_MONO_ONESHOT.mp3"},
    {"toothbrush_squeech_5", "16_F_Mirror squeech_MONO_ONESHOT.mp3"},
    {"toothbrush_squeech_6", "16_G_Mirror squeech_MONO_ONESHOT.mp3"},
    {"toothbrush_squeech_7", "16_H_Mirror squeech_MONO_ONESHOT.mp3"},
    {"toothbrush_object_disappears_0", "19_A_Object Disappears_MONO_ONESHOT.mp3"},
    {"toothbrush_object_disappears_1", "19_B_Object Disappears_MONO_ONESHOT.mp3"},
    {"toothbrush_object_disappears_2", "19_C_Object Disappears_MONO_ONESHOT.mp3"},
    {"toothbrush_ambience", "20_Bathroom Ambience_STEREO_LOOPABLE.mp3"},
    {"busstation_bus_appear_0", "21_A_Bus Arrives_STEREO_ONESHOT.mp3"},
    {"busstation_bus_appear_1", "21_B_Bus Arrives_STEREO_ONESHOT.mp3"},
    {"busstation_bus_disappear_0", "22_A_Bus Drives Off_STEREO_ONESHOT.mp3"},
    {"busstation_bus_disappear_1", "22_B_Bus Drives Off_STEREO_ONESHOT.mp3"},
    {"busstation_paper_scramble_0", "23_A_Paper Scramble_STEREO_ONESHOT.mp3"},
    {"busstation_paper_scramble_1", "23_B_Paper Scramble_STEREO_ONESHOT.mp3"},
    {"busstation_zibozabo_walk", "24_ZiboZabo Walk off to Bus_STEREO_ONESHOT.mp3"},
    {"busstation_ambience", "25_Bus Stop Ambience_STEREO_LOOPABLE.mp3"},
    {"school_chalk_0", "26_Chalk writing_0_MONO_ONESHOT.mp3"},
    {"school_chalk_1", "26_Chalk writing_1_MONO_ONESHOT.mp3"},
    {"school_chalk_2", "26_Chalk writing_2_MONO_ONESHOT.mp3"},
    {"school_chalk_3", "26_Chalk writing_3_MONO_ONESHOT.mp3"},
    {"school_chalk_4", "26_Chalk writing_4_MONO_ONESHOT.mp3"},
    {"school_chalk_5", "26_Chalk writing_5_MONO_ONESHOT.mp3"},
    {"school_chalk_6", "26_Chalk writing_6_MONO_ONESHOT.mp3"},
    {"school_bell_1", "27_School Bell 1_STEREO_ONESHOT.mp3"},
    {"school_bell_2", "28_School Bell 2_STEREO_ONESHOT.mp3"},
    {"school_bell_3", "29_School Bell 3_STEREO_ONESHOT.mp3"},
    {"school_ambience", "30_Classroom Ambience_STEREO_LOOPABLE.mp3"},
    {"homework_eraser_0", "31_A_Eraser High_MONO_ONESHOT.mp3"},
    {"homework_eraser_1", "31_B_Eraser High_MONO_ONESHOT.mp3"},
    {"homework_eraser_2", "31_C_Eraser High_MONO_ONESHOT.mp3"},
    {"homework_eraser_3", "31_D_Eraser High_MONO_ONESHOT.mp3"},
    {"homework_eraser_4", "32_A_Eraser Low_MONO_ONESHOT.mp3"},
    {"homework_eraser_5", "32_B_Eraser Low_MONO_ONESHOT.mp3"},
    {"homework_eraser_6", "32_C_Eraser Low_MONO_ONESHOT.mp3"},
    {"homework_eraser_7", "32_D_Eraser Low_MONO_ONESHOT.mp3"},
    {"homework_ambience", "33_Homework Ambience_STEREO_LOOPABLE.mp3"},
    {"homework_paperplane", "34_Paperplane_STEREO_ONESHOT.mp3"},
    {"swing_moving_clock_0", "35_A_Moving Clock Arm Click_MONO_ONESHOT.mp3"},
    {"swing_moving_clock_1", "35_B_Moving Clock Arm Click_MONO_ONESHOT.mp3"},
    {"swing_moving_clock_2", "35_C_Moving Clock Arm Click_MONO_ONESHOT.mp3"},
    {"swing_moving_clock_3", "35_D_Moving Clock Arm Click_MONO_ONESHOT.mp3"},
    {"swing_ambience", "36_Playground Ambience without Swing_STEREO_LOOPABLE.mp3"},
    {"bedtime_ambience", "37_Bedtime Ambience_STEREO_LOOPABLE.mp3"},
    {"bedtime_light_switch", "38_Light Switch Flick_STEREO_ONESHOT.mp3"},
};

}  // namespace

// The folders must be settled before the loop, because each entry gets its full path there and
// later changes to the folder fields would not reach it. The configuration proxy has to be
// registered by now to have a say; if it is missing, the default folders from the class
// declaration stay in force.
SoundProxy::SoundProxy(rt::Facade& facade) : rt::Proxy(facade, NAME) {
    auto* config = facade.retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    if (config && !config->isAirEnvironment()) {
        soundsFolder_ = "../assets/files/sounds/";
        musicFolder_ = "../assets/files/music/";
    }
    // One mixer is looked up once and handed to every entry.
    rt::Mixer* mixer = mixerOf(facade);
    int row = 0;
    for (const Row& r : CATALOGUE) {
        // The index is compared before it is raised: "bedtime_music" at index 6 is still music,
        // and "world_zoom" at index 7 is the first effect.
        bool music = row++ < MUSIC_ROWS;
        // Each entry lives in its own allocation, so pointers given out by getSoundById do not
        // depend on where the vector keeps its elements. With the default folders "world_zoom"
        // gets the path "files/sounds/01_Zoom-In on World_STEREO_ONESHOT.mp3".
        entries_.push_back(std::make_unique<SoundObject>(mixer, r.id, (music ? musicFolder_ : soundsFolder_) + r.file,
                                                         music ? rt::SoundKind::Streamed : rt::SoundKind::Decoded));
    }
}

// The zz:: qualifier is needed: inside the class the plain name means this very method, which
// would call itself without end.
std::string SoundProxy::packagedPath(const std::string& path) { return zz::packagedPath(path); }

void SoundProxy::loadSounds() {
    for (auto& entry : entries_) {
        // Both listeners are in place before the load starts, so no result can arrive unheard.
        // They capture this, so the proxy must still exist when they run.
        entry->listen(SoundObject::LoadEvent::Complete,
                      [this](SoundObject& e, SoundObject::LoadEvent ev) { handleSoundEvents(e, ev); });
        entry->listen(SoundObject::LoadEvent::Error,
                      [this](SoundObject& e, SoundObject::LoadEvent ev) { handleSoundEvents(e, ev); });
        // The entry keeps its unresolved path, and the place on this machine is worked out only
        // now, at load time.
        entry->loadSound(packagedPath(entry->filePath()));
    }
}

void SoundProxy::handleSoundEvents(SoundObject& entry, SoundObject::LoadEvent event) {
    if (event == SoundObject::LoadEvent::Complete) {
        // Dropping the listener keeps a further completion of the same entry from being counted
        // twice.
        entry.unlisten(SoundObject::LoadEvent::Complete);
        // The message goes out at the moment the count reaches the list's size. One failed file is
        // enough to hold it back: with 80 of 81 loaded, only the error message for the missing one
        // is sent.
        if (++loadedCount_ == static_cast<int>(entries_.size()))
            sendNotification(ApplicationFacade::DEBUG_MESSAGE_CMD, NAME + " handleSoundEvents() ALL SOUNDS LOADED!");
    } else {
        // A failed entry stays in the list, so getSoundById still returns it; a non-null result
        // does not mean that the sound was loaded.
        sendNotification(ApplicationFacade::DEBUG_MESSAGE_CMD, NAME + " handleSoundEvents() ERROR! " + entry.id());
    }
}

// Compares whole ids one after another, in table order. The proxy keeps ownership of the result,
// so callers must not delete it.
SoundObject* SoundProxy::getSoundById(const std::string& id) const {
    for (auto& entry : entries_)
        if (entry->id() == id) return entry.get();
    return nullptr;
}

}  // namespace zz
