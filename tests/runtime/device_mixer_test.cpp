/*
 * Three tests run the mixer against different SDL audio drivers, chosen through SDL_AUDIODRIVER:
 * one that writes to a file, a dummy one that gets suspended, and a name that matches no driver.
 * Each sets the variable before opening the mixer, because SDL reads it when audio starts up.
 * Sounds are then loaded and played, and counters in the callbacks show how often each playback
 * ended while the test thread kept calling poll().
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "runtime/audio/DeviceMixer.h"
#include "runtime/audio/Mixer.h"
#include "runtime/host/Log.h"

namespace {

using ::testing::HasSubstr;

const std::string kShort = std::string(ZZ_SOURCE_DIR) + "/tests/fixtures/audio/tone-250ms-stereo-22k.mp3";

// The zero point is fixed by the first call, so only differences between two results carry
// meaning. The steady clock keeps them from jumping when the system time is changed.
double wallMs() {
    using namespace std::chrono;
    static auto t0 = steady_clock::now();
    return duration<double, std::milli>(steady_clock::now() - t0).count();
}

// Polls like the host does until `done` or the time runs out.
template <class F>
bool pollUntil(rt::Mixer& mixer, F done, double timeoutMs) {
    double until = wallMs() + timeoutMs;
    while (wallMs() < until) {
        mixer.poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

// SDL's file-writing driver stands in for speakers: what the mixer renders lands in a file.
TEST(DeviceMixer, MixesIntoTheAudioDevice) {
    // The process id in the name keeps test runs that overlap from writing to the same file.
    auto out = std::filesystem::temp_directory_path() / ("zz-audio-device-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    rt::Log log;
    log.setTimeSource(wallMs);
    {
        // The enclosing block ends the mixer's life before the file is read and removed below.
        auto mixer = rt::openDeviceMixer(log, wallMs);
        ASSERT_THAT(log.linesOf("sound").at(0), HasSubstr("device disk"));

        int loads = 0, ends = 0;
        auto sound = mixer->load(kShort, rt::SoundKind::Decoded, [&](const rt::Sound&) { ++loads; });
        auto missing = mixer->load("/nowhere.mp3", rt::SoundKind::Decoded, [&](const rt::Sound&) { ++loads; });
        ASSERT_NE(mixer->play(sound, 0, 0, 1, [&] { ++ends; }), 0u);  // waits for its load
        EXPECT_EQ(mixer->play(missing, 0, 0, 1, [&] { ++ends; }), 0u);
        // Ending adds 100 here, so a callback fired by stop() would make the count 101 instead of
        // 1.
        rt::ChannelId stopped = mixer->play(sound, 0, rt::Mixer::ENDLESS, 1, [&] { ends += 100; });
        // The same file decoded while it plays, from half-way.
        auto streamed = mixer->load(kShort, rt::SoundKind::Streamed, [&](const rt::Sound&) { ++loads; });
        int streamEnds = 0;
        ASSERT_NE(mixer->play(streamed, 125, 0, 0.5, [&] { ++streamEnds; }), 0u);
        ASSERT_TRUE(pollUntil(*mixer, [&] { return ends > 0 && streamEnds > 0; }, 3000));
        mixer->stop(stopped);
        // The condition is never true, so this polls for the full 100 ms and gives a late or
        // repeated callback time to show up in the counts.
        pollUntil(*mixer, [] { return false; }, 100);
        // The file that cannot be found reports its load too, which makes three.
        EXPECT_EQ(loads, 3);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(streamEnds, 1);
        EXPECT_EQ(mixer->playingCount(), 0);
    }
    // Float stereo frames; the left side carries the tone at about half scale.
    std::ifstream in(out, std::ios::binary);
    std::vector<char> raw((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(out);
    ASSERT_GT(raw.size(), 8u * 11025);
    float peak = 0;
    // A frame is two 4-byte floats, so stepping by 8 and reading the first float looks at the left
    // side only. The bound i + 8 leaves out a cut-off last frame.
    for (size_t i = 0; i + 8 <= raw.size(); i += 8) peak = std::max(peak, std::fabs(*reinterpret_cast<const float*>(&raw[i])));
    EXPECT_GT(peak, 0.6f);  // the tone twice at once, at about half scale each
    EXPECT_LE(peak, 1.0f);
}

TEST(DeviceMixer, PlaybacksStillEndWhenTheDeviceStopsTakingSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    rt::Log log;
    std::string error;
    auto device = rt::DeviceMixer::open(log, wallMs, error);
    if (!device) GTEST_SKIP() << error;
    rt::Mixer& mixer = *device;
    auto sound = mixer.load(kShort, rt::SoundKind::Decoded);
    device->suspendDevice(true);
    int ends = 0;
    double started = wallMs();
    ASSERT_NE(mixer.play(sound, 0, 0, 1, [&] { ++ends; }), 0u);
    ASSERT_TRUE(pollUntil(mixer, [&] { return ends > 0; }, 3000));
    // The playback has to last about as long as the tone, with a little slack, rather than end at
    // once because the device is stuck.
    EXPECT_GE(wallMs() - started, 240);
    EXPECT_THAT(log.linesOf("sound"), testing::Contains(HasSubstr("device takes no sound")));
    EXPECT_EQ(ends, 1);
}

TEST(DeviceMixer, FallsBackToSilentTimingWithoutADevice) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    rt::Log log;
    double now = 0;
    auto mixer = rt::openDeviceMixer(log, [&] { return now; });
    ASSERT_TRUE(mixer);
    EXPECT_THAT(log.linesOf("sound").at(0), HasSubstr("silent"));
    auto sound = mixer->load(kShort, rt::SoundKind::Decoded);
    int ends = 0;
    ASSERT_NE(mixer->play(sound, 0, 0, 1, [&] { ++ends; }), 0u);
    // The mixer reads this variable as its clock, so setting it past the tone's length ends the
    // playback on the next poll without any real waiting.
    now = 260;
    mixer->poll();
    EXPECT_EQ(ends, 1);
}

}  // namespace
