/*
 * Tests the recording mixer on a clock that moves only when a test sets it. The fixture gives the
 * mixer and the log the same time source, so ends, positions and log lines can be predicted
 * exactly. Loads and ends are reported from poll(), so a case loads, polls, plays and then steps
 * the clock with runTo(). The expected times follow from the two sound files, 1000 ms and 250 ms
 * long.
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cmath>

#include "runtime/audio/Mixer.h"
#include "runtime/audio/PcmFeed.h"
#include "runtime/host/Log.h"

namespace {

using ::testing::ElementsAre;

const std::string kTone = std::string(ZZ_SOURCE_DIR) + "/tests/fixtures/audio/tone-1000ms-mono.mp3";
const std::string kShort = std::string(ZZ_SOURCE_DIR) + "/tests/fixtures/audio/tone-250ms-stereo-22k.mp3";

// A recording mixer on a clock the test moves, polled once per 10 ms "frame".
struct Recording : ::testing::Test {
    rt::Log log;
    double now = 0;
    // Declared after the log and the clock because it uses both: members are built in this order
    // and destroyed in reverse, so the mixer goes first.
    std::unique_ptr<rt::Mixer> mixer = rt::openRecordingMixer(log, [this] { return now; });
    Recording() { log.setTimeSource([this] { return now; }); }

    // Polls on every 10 ms grid point up to ms, then at ms itself.
    void runTo(double ms) {
        // Starts at the first multiple of 10 after now: from 745 the first poll is at 750. An end
        // due on the grid is thus seen at its exact time.
        for (double t = std::floor(now / 10) * 10 + 10; t <= ms; t += 10) {
            now = t;
            mixer->poll();
        }
        // If ms is itself on the grid, this polls a second time at the same moment, which must not
        // repeat an end.
        now = ms;
        mixer->poll();
    }
    rt::SoundPtr loaded(const std::string& path) {
        // The load completes in the poll that follows, so the sound is ready to play on return.
        auto s = mixer->load(path, rt::SoundKind::Decoded);
        mixer->poll();
        return s;
    }
};

TEST_F(Recording, EndsEachPlaybackOnceAtItsRealLength) {
    struct Case {
        double from;
        int loops;
        double endsAt;
    };
    // Loops 0 and 1 both play once. Every pass begins at the start offset, so from 250 with 2
    // loops lasts 2 x 750 = 1500 ms. A start at or past the end finishes at the first poll, even
    // when endless.
    for (const Case& c : {Case{0, 0, 1000}, Case{0, 1, 1000}, Case{0, 3, 3000}, Case{250, 0, 750}, Case{250, 2, 1500},
                          Case{1000, 0, 0}, Case{5000, rt::Mixer::ENDLESS, 0}}) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " loops " << c.loops);
        // The clock goes back to zero for each case, so endsAt can be compared directly with the
        // recorded time.
        now = 0;
        auto sound = loaded(kTone);
        std::vector<double> ends;
        rt::ChannelId ch = mixer->play(sound, c.from, c.loops, 1, [&] { ends.push_back(now); });
        ASSERT_NE(ch, 0u);
        if (c.endsAt > 0) {
            runTo(c.endsAt - 5);
            EXPECT_TRUE(ends.empty());
        } else {
            mixer->poll();
        }
        // Runs well past the end so that a second report would be caught.
        runTo(c.endsAt + 500);
        EXPECT_THAT(ends, ElementsAre(c.endsAt));
        EXPECT_FALSE(mixer->isPlaying(ch));
    }
}

// The playback started with a tag logs under music and the one without under sound, where the
// global volume is logged too.
TEST_F(Recording, LogsStartVolumeStopAndEnd) {
    auto tone = loaded(kTone);
    auto shortOne = loaded(kShort);
    rt::ChannelId a = mixer->play(tone, 0, rt::Mixer::ENDLESS, 0.1, {}, "music");
    rt::ChannelId b = mixer->play(shortOne, 0, 0, 1);
    runTo(100);
    mixer->setVolume(a, 0.4);
    mixer->setGlobalVolume(0.5);
    runTo(2300);
    // The endless sound is 1000 ms long, so after 2300 ms it is 300 ms into its third pass.
    EXPECT_NEAR(mixer->positionMs(a), 300, 0.01);
    mixer->stop(a);
    std::string tonePath = kTone, shortPath = kShort;
    EXPECT_THAT(log.linesOf("music"),
                ElementsAre("start ch=" + std::to_string(a) + " file=" + tonePath + " from=0 loops=999999 volume=0.1 length=1000",
                            "volume ch=" + std::to_string(a) + " 0.4",
                            "stop ch=" + std::to_string(a) + " file=" + tonePath + " position=300"));
    EXPECT_THAT(log.linesOf("sound"),
                ElementsAre("start ch=" + std::to_string(b) + " file=" + shortPath + " from=0 loops=0 volume=1 length=250",
                            "global-volume 0.5", "end ch=" + std::to_string(b) + " file=" + shortPath + " at=250"));
}

TEST_F(Recording, AStoppedPlaybackNeverEnds) {
    auto sound = loaded(kShort);
    int ends = 0;
    rt::ChannelId ch = mixer->play(sound, 0, 0, 1, [&] { ++ends; });
    now = 400;  // already due, not yet polled
    mixer->stop(ch);
    mixer->poll();
    runTo(2000);
    EXPECT_EQ(ends, 0);
    mixer->stop(ch);  // a second stop is harmless
    EXPECT_EQ(mixer->playingCount(), 0);
}

TEST_F(Recording, AnEndHandlerMayStartTheNextPlayback) {
    auto sound = loaded(kShort);
    std::vector<double> ends;
    // The handler captures itself by reference to pass itself on, so the variable must outlive the
    // last playback it starts.
    std::function<void()> again = [&] {
        ends.push_back(now);
        // The new end is already counted here, so the third one starts nothing and the chain
        // stops.
        if (ends.size() < 3) mixer->play(sound, 0, 0, 1, again);
    };
    mixer->play(sound, 0, 0, 1, again);
    runTo(1000);
    // Each follow-up starts at the frame that saw the end, so frames of 10 ms keep the chain exact.
    EXPECT_THAT(ends, ElementsAre(250, 500, 750));
}

TEST_F(Recording, LoadsReportOnceThroughPoll) {
    std::vector<std::string> reports;
    auto good = mixer->load(kTone, rt::SoundKind::Streamed, [&](const rt::Sound& s) { reports.push_back("ready"); });
    auto bad = mixer->load("/nowhere/x.mp3", rt::SoundKind::Decoded,
                           [&](const rt::Sound& s) { reports.push_back(s.error()); });
    // Even a missing file is not reported from within load(); the second poll below shows that
    // neither report is repeated.
    EXPECT_TRUE(reports.empty());
    mixer->poll();
    mixer->poll();
    EXPECT_THAT(reports, ElementsAre("ready", "file not found: /nowhere/x.mp3"));
    EXPECT_EQ(good->state(), rt::LoadState::Ready);
    EXPECT_DOUBLE_EQ(good->durationMs(), 1000);
    EXPECT_EQ(bad->state(), rt::LoadState::Failed);
    // A sound that cannot play gives no playback and no event.
    EXPECT_EQ(mixer->play(bad, 0, 0, 1, [&] { reports.push_back("ended"); }), 0u);
    // Channel 0 stands for no playback, and a null sound gives it just as a failed one does.
    EXPECT_EQ(mixer->play(nullptr, 0, 0, 1), 0u);
    runTo(3000);
    EXPECT_EQ(reports.size(), 2u);
}

TEST_F(Recording, KeepsAtLeastThirtyTwoVoices) {
    auto sound = loaded(kTone);
    // Endless playbacks never free their voice, so all are still taken when the extra one is
    // refused below.
    for (int i = 0; i < rt::Mixer::MAX_VOICES; ++i) ASSERT_NE(mixer->play(sound, 0, rt::Mixer::ENDLESS, 1), 0u);
    EXPECT_GE(rt::Mixer::MAX_VOICES, 32);
    EXPECT_EQ(mixer->play(sound, 0, 0, 1), 0u);
}

TEST_F(Recording, DrainsFeedsAtTheClocksPace) {
    auto feed = mixer->openFeed(1000, 1, "video");
    std::vector<float> second(1000, 0.25f);
    feed->push(second.data(), second.size());
    // At 1000 frames per second one millisecond drains one frame: after 400 ms, 400 of the 1000
    // are played and 600 wait. With one channel, samples and frames are the same count.
    runTo(400);
    EXPECT_EQ(feed->playedFrames(), 400u);
    EXPECT_EQ(feed->queuedFrames(), 600u);
}

}  // namespace
