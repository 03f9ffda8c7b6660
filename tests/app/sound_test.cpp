#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>

#include "ModelFixture.h"
#include "SoundFixture.h"
#include "runtime/audio/Mp3File.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using F = zz::ApplicationFacade;

class Sound : public zztest::TempFolderTest {};

TEST_F(Sound, TheCatalogueHoldsEveryFileAndEachDecodes) {
    zztest::SoundApp app(dir);
    auto& proxy = app.sounds();
    const auto& entries = proxy.entries();
    ASSERT_EQ(entries.size(), 81u);
    std::set<std::string> ids;
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& e = *entries[i];
        SCOPED_TRACE(e.id());
        ids.insert(e.id());
        EXPECT_EQ(e.filePath().rfind(i < 7 ? "files/music/" : "files/sounds/", 0), 0u);
        ASSERT_TRUE(e.sound());
        EXPECT_EQ(e.sound()->state(), rt::LoadState::Ready) << e.sound()->error();
        bool loopable = e.filePath().find("_LOOPABLE.mp3") != std::string::npos;
        // Loops are long enough not to be heard repeating at once; one-shots are short.
        EXPECT_TRUE(loopable ? e.sound()->durationMs() >= 9000 : e.sound()->durationMs() < 4000)
            << e.sound()->durationMs();
        // Decoded in full, the file gives exactly the length the mixer measured.
        std::string error;
        auto pcm = rt::decodeMp3(rt::readFileBytes(zz::SoundProxy::packagedPath(e.filePath()), error), e.id(), error);
        ASSERT_TRUE(pcm) << error;
        EXPECT_DOUBLE_EQ(pcm->durationMs(), e.sound()->durationMs());
    }
    EXPECT_EQ(ids.size(), 81u);
    EXPECT_EQ(proxy.loadedCount(), 81);
    EXPECT_THAT(app.log.linesOf("notify"),
                testing::Contains(HasSubstr("SoundProxy handleSoundEvents() ALL SOUNDS LOADED!")));

    struct Row {
        const char* id;
        const char* path;
    };
    for (auto r : {Row{"menu_music", "files/music/ZiboZabo_OST_01_MainMenu_STEREO_LOOPABLE.mp3"},
                   Row{"lantern_in", "files/sounds/03_Lantern Moves Out_STEREO_ONESHOT.mp3"},
                   Row{"lantern_out", "files/sounds/04_Lantern Moves In_STEREO_ONESHOT.mp3"},
                   Row{"object_appears_3", "files/sounds/06_D_Simple Bloop _ Object Appears_MONO_ONESHOT.mp3"},
                   Row{"toothbrush_squeech_7", "files/sounds/16_H_Mirror squeech_MONO_ONESHOT.mp3"},
                   Row{"school_chalk_6", "files/sounds/26_Chalk writing_6_MONO_ONESHOT.mp3"},
                   Row{"school_bell_3", "files/sounds/29_School Bell 3_STEREO_ONESHOT.mp3"},
                   Row{"homework_eraser_4", "files/sounds/32_A_Eraser Low_MONO_ONESHOT.mp3"}}) {
        ASSERT_NE(proxy.getSoundById(r.id), nullptr) << r.id;
        EXPECT_EQ(proxy.getSoundById(r.id)->filePath(), r.path);
    }
    // The right and wrong answers come before the mirror squeaks in the table.
    auto indexOf = [&](const std::string& id) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i]->id() == id) return i;
        return entries.size();
    };
    EXPECT_LT(indexOf("wrong_answer_2"), indexOf("toothbrush_squeech_0"));
    EXPECT_EQ(proxy.getSoundById("no_such_sound"), nullptr);
}

TEST_F(Sound, RandomVariantsFollowTheInjectedSource) {
    zztest::SoundApp app(dir);
    struct Case {
        const char* prefix;
        int count;
        double r;
        const char* file;
    };
    for (auto c : {Case{"simple_click_", 3, 0.0, "07_A_Simple Click"}, Case{"simple_click_", 3, 0.34, "07_B_Simple Click"},
                   Case{"simple_click_", 3, 0.999999, "07_C_Simple Click"},
                   Case{"correct_answer_", 1, 0.999999, "17_A_RightAnswer"},
                   Case{"toothbrush_squeech_", 8, 0.9, "16_H_Mirror squeech"},
                   Case{"homework_eraser_", 8, 0.5, "32_A_Eraser Low"}}) {
        SCOPED_TRACE(testing::Message() << c.prefix << " " << c.count << " " << c.r);
        app.soundPlayer->setRandomSource([&] { return c.r; });
        int before = app.starts(c.file);
        app.playSound(c.prefix, false, c.count, true);
        EXPECT_EQ(app.starts(c.file), before + 1);
    }
    // Without variants the id is taken as it stands.
    app.soundPlayer->setRandomSource([] { return 0.7; });
    app.playSound("simple_click_1");
    EXPECT_EQ(app.starts("07_B_Simple Click"), 2);
}

TEST_F(Sound, OverlapRules) {
    zztest::SoundApp app(dir);
    auto& ambience = *app.sounds().getSoundById("school_ambience");
    // A looping ambience asked for twice plays once, and one stop ends it.
    app.playSound("school_ambience", true);
    app.playSound("school_ambience", true);
    EXPECT_EQ(app.starts("30_Classroom"), 1);
    EXPECT_TRUE(ambience.soundIsPlaying());
    app.send(F::STOP_SOUND_CMD, std::string("school_ambience"));
    EXPECT_FALSE(ambience.soundIsPlaying());
    EXPECT_EQ(app.mixer->playingCount(), 0);

    // With overlap a new instance starts every time, untracked: a stop leaves them playing.
    for (int i = 0; i < 3; ++i) app.playSound("school_bell_1", false, 0, true);
    EXPECT_EQ(app.starts("27_School Bell 1"), 3);
    app.send(F::STOP_SOUND_CMD, std::string("school_bell_1"));
    EXPECT_EQ(app.mixer->playingCount(), 3);
    // A request without overlap still plays while only overlapping instances run.
    app.playSound("school_bell_1");
    EXPECT_EQ(app.starts("27_School Bell 1"), 4);
    app.playSound("school_bell_1");
    EXPECT_EQ(app.starts("27_School Bell 1"), 4);
    app.send(F::STOP_SOUND_CMD, std::string("school_bell_1"));
    EXPECT_EQ(app.mixer->playingCount(), 3);

    // Once the tracked playback ends on its own the entry is free again.
    auto& click = *app.sounds().getSoundById("simple_click_0");
    app.playSound("simple_click_0");
    EXPECT_TRUE(click.soundIsPlaying());
    app.advance(click.sound()->durationMs() + 100);
    EXPECT_FALSE(click.soundIsPlaying());
    app.playSound("simple_click_0");
    EXPECT_EQ(app.starts("07_A_Simple Click"), 2);

    // A stop for an id never played, or for a variant prefix, changes nothing.
    int lines = static_cast<int>(app.log.lines().size());
    app.send(F::STOP_SOUND_CMD, std::string("world_zoom"));
    app.send(F::STOP_SOUND_CMD, std::string("simple_click_"));
    EXPECT_EQ(static_cast<int>(app.log.lines().size()), lines + 2);  // just the two notify lines
}

TEST_F(Sound, ALoopingSoundIsAlwaysTrackedSoItCanBeStopped) {
    zztest::SoundApp app(dir);
    // Asked for with both flags, the walk would otherwise loop for ever out of reach.
    app.playSound("walking_loop", true, 0, true);
    app.playSound("walking_loop", true, 0, true);
    EXPECT_EQ(app.starts("02_A_ZiboZabo Walk"), 1);
    app.advance(5000);
    app.send(F::STOP_SOUND_CMD, std::string("walking_loop"));
    EXPECT_EQ(app.mixer->playingCount(), 0);
}

TEST_F(Sound, ASoundThatCannotStartIsNeverMarkedPlaying) {
    // In the browser player the files are looked for beside the page, so none is found here.
    zztest::SoundApp app(dir, "PlugIn");
    auto& proxy = app.sounds();
    EXPECT_EQ(proxy.soundsFolder(), "../assets/files/sounds/");
    EXPECT_EQ(proxy.getSoundById("world_zoom")->filePath(), "../assets/files/sounds/01_Zoom-In on World_STEREO_ONESHOT.mp3");
    auto& zoom = *proxy.getSoundById("world_zoom");
    ASSERT_TRUE(zoom.sound());  // loading started, and failed
    EXPECT_EQ(zoom.sound()->state(), rt::LoadState::Failed);
    app.playSound("world_zoom");
    EXPECT_FALSE(zoom.soundIsPlaying());
    app.send(F::PLAY_MUSIC_CMD, std::string("menu_music"));
    EXPECT_EQ(app.musicPlayer->currentMusicId(), "menu_music");
    EXPECT_TRUE(app.lines("music", "start ").empty());
    // A missing file is an input/output failure: it is not reported and loading never completes.
    for (auto& line : app.log.linesOf("notify")) EXPECT_THAT(line, testing::Not(HasSubstr("handleSoundEvents()")));
    EXPECT_EQ(proxy.loadedCount(), 0);
}

TEST_F(Sound, AFileThatIsNoSoundIsReportedAndIgnored) {
    zztest::SoundApp app(dir);
    auto bad = dir / "bad.mp3";
    std::ofstream(bad) << "not a sound";
    std::vector<std::string> reports;
    zz::SoundObject entry(app.mixer.get(), "bad", bad.string());
    for (auto ev : {zz::SoundObject::LoadEvent::Complete, zz::SoundObject::LoadEvent::Error, zz::SoundObject::LoadEvent::IoError})
        entry.listen(ev, [&](zz::SoundObject& e, zz::SoundObject::LoadEvent got) {
            reports.push_back(got == zz::SoundObject::LoadEvent::Error ? "error" : "other");
        });
    entry.loadSound(bad.string());
    EXPECT_TRUE(reports.empty());  // reported from the next frame
    app.advance(0);
    EXPECT_THAT(reports, ElementsAre("error"));
    entry.playSound(false);
    EXPECT_FALSE(entry.soundIsPlaying());
}

TEST_F(Sound, MusicSwitching) {
    zztest::SoundApp app(dir);
    app.send(F::PLAY_MUSIC_CMD, std::string("menu_music"));
    auto starts = app.lines("music", "start ");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_THAT(starts[0], HasSubstr("file=files/music/ZiboZabo_OST_01_MainMenu_STEREO_LOOPABLE.mp3 from=0 loops=999999 volume=0.1"));
    app.advance(2000);
    app.send(F::PLAY_MUSIC_CMD, std::string("menu_music"));  // goes on, not restarted
    EXPECT_EQ(app.lines("music", "start ").size(), 1u);
    EXPECT_TRUE(app.lines("music", "stop ").empty());

    app.send(F::PLAY_MUSIC_CMD, std::string("school_music"));
    EXPECT_EQ(app.lines("music", "stop ").size(), 1u);
    EXPECT_EQ(app.starts("OST_04_School", "music"), 1);
    EXPECT_EQ(app.mixer->playingCount(), 1);

    // An id without a track stops the music and plays nothing; a later stop does nothing.
    app.send(F::PLAY_MUSIC_CMD, std::string("breakfast_music"));
    EXPECT_EQ(app.lines("music", "stop ").size(), 2u);
    EXPECT_EQ(app.musicPlayer->currentMusicId(), "breakfast_music");
    EXPECT_EQ(app.musicPlayer->currentMusic(), nullptr);
    app.send(F::STOP_MUSIC_CMD);
    EXPECT_EQ(app.musicPlayer->currentMusicId(), "breakfast_music");
    EXPECT_EQ(app.mixer->playingCount(), 0);

    app.send(F::PLAY_MUSIC_CMD, std::string("bedtime_music"));
    app.send(F::STOP_MUSIC_CMD);
    EXPECT_EQ(app.musicPlayer->currentMusicId(), "");
    EXPECT_EQ(app.mixer->playingCount(), 0);
    EXPECT_EQ(app.lines("music", "start ").size(), 3u);
}

TEST_F(Sound, ActivationVideoAndTheGlobalVolume) {
    zztest::SoundApp app(dir);
    app.send(F::PLAY_MUSIC_CMD, std::string("homework_music"));
    app.playSound("homework_ambience", true);
    app.advance(3000);

    app.send(F::APP_DEACTIVATED_INF);
    EXPECT_DOUBLE_EQ(app.mixer->globalVolume(), 0);
    EXPECT_EQ(app.lines("music", "stop ").size(), 1u);
    EXPECT_EQ(app.musicPlayer->currentMusicId(), "homework_music");  // stays current
    // Effects asked for now are lost, loops too; the running ambience goes on, silent.
    app.playSound("homework_paperplane");
    app.playSound("bedtime_ambience", true);
    EXPECT_EQ(app.starts("34_Paperplane") + app.starts("37_Bedtime"), 0);
    EXPECT_TRUE(app.sounds().getSoundById("homework_ambience")->soundIsPlaying());
    // A stop is still heard.
    app.send(F::STOP_SOUND_CMD, std::string("homework_ambience"));
    EXPECT_FALSE(app.sounds().getSoundById("homework_ambience")->soundIsPlaying());

    app.advance(1000);
    app.send(F::APP_ACTIVATED_INF);
    EXPECT_DOUBLE_EQ(app.mixer->globalVolume(), 1);
    auto starts = app.lines("music", "start ");
    ASSERT_EQ(starts.size(), 2u);  // the track again, from its beginning
    EXPECT_THAT(starts[1], HasSubstr("OST_05_Homework_STEREO_LOOPABLE.mp3 from=0 loops=999999 volume=0.1"));
    EXPECT_EQ(app.mixer->playingCount(), 1);
    app.playSound("homework_paperplane");
    EXPECT_EQ(app.starts("34_Paperplane"), 1);

    // The latest of deactivation, activation, video start and video close wins.
    app.mixer->setGlobalVolume(0.5);  // a video starts
    app.send(F::APP_ACTIVATED_INF);   // activation during the video
    EXPECT_DOUBLE_EQ(app.mixer->globalVolume(), 1);
    EXPECT_EQ(app.mixer->playingCount(), 2);  // still one music playback (and the paperplane)
    app.send(F::APP_DEACTIVATED_INF);
    app.mixer->setGlobalVolume(1);  // the video closes while the app is away
    EXPECT_DOUBLE_EQ(app.mixer->globalVolume(), 1);
    EXPECT_THAT(app.lines("sound", "global-volume"),
                ElementsAre("global-volume 0", "global-volume 1", "global-volume 0.5", "global-volume 1", "global-volume 0",
                            "global-volume 1"));

    // A stop while away still drops the track, so activation brings no music back.
    app.send(F::STOP_MUSIC_CMD);
    app.send(F::APP_ACTIVATED_INF);
    EXPECT_EQ(app.lines("music", "start ").size(), 3u);
    EXPECT_EQ(app.musicPlayer->currentMusicId(), "");
}

}  // namespace

namespace {

// A loop that jumps at its seam clicks each time it comes round: the step from its last sample to
// its first must be no bigger than the steps inside the file.
TEST(SoundFiles, LoopsJoinWithoutAClick) {
    int checked = 0;
    for (const char* folder : {"files/music", "files/sounds"}) {
        for (auto& e : std::filesystem::directory_iterator(std::string(ZZ_SOURCE_DIR) + "/" + folder)) {
            std::string name = e.path().filename().string();
            bool loops = name.find("_LOOPABLE") != std::string::npos || name.rfind("02_A_ZiboZabo Walk", 0) == 0;
            if (!loops) continue;
            SCOPED_TRACE(name);
            std::string error;
            auto pcm = rt::decodeMp3(rt::readFileBytes(e.path().string(), error), name, error);
            ASSERT_TRUE(pcm) << error;
            const int ch = pcm->channels;
            const auto n = pcm->frames();
            std::vector<int> steps;
            for (std::int64_t i = 1; i < n; ++i)
                for (int c = 0; c < ch; ++c) steps.push_back(std::abs(pcm->samples[i * ch + c] - pcm->samples[(i - 1) * ch + c]));
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
            int usual = steps[steps.size() * 999 / 1000];
            for (int c = 0; c < ch; ++c) EXPECT_LE(std::abs(pcm->samples[c] - pcm->samples[(n - 1) * ch + c]), usual);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 15);  // 7 tracks, 7 ambiences and the walk
}

}  // namespace
