#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include "runtime/audio/Mixer.h"
#include "runtime/host/Log.h"
#include "support/HeadlessRun.h"

namespace {

using ::testing::ElementsAre;

// The headless host builds the recording mixer and polls it every frame, so ends arrive on the
// main loop at the first frame at or after their exact time.
TEST(MixerOnTheHost, EndsArriveThroughTheFrameLoop) {
    testsupport::HeadlessRun run;
    rt::Mixer& mixer = *run.runtime().mixer;
    auto sound = mixer.load(std::string(ZZ_SOURCE_DIR) + "/tests/fixtures/audio/tone-250ms-stereo-22k.mp3",
                            rt::SoundKind::Decoded);
    run.advance(100);
    ASSERT_EQ(sound->state(), rt::LoadState::Ready);
    std::vector<double> ends;
    double startedAt = run.nowMs();
    mixer.play(sound, 0, 2, 1, [&] { ends.push_back(run.nowMs()); });
    run.advance(1000);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_GE(ends[0], startedAt + 500);
    EXPECT_LT(ends[0], startedAt + 500 + 1000.0 / 30);
    auto soundLines = run.log().linesOf("sound");
    ASSERT_EQ(soundLines.size(), 2u);
    EXPECT_THAT(soundLines[1], testing::EndsWith("at=" + std::to_string(static_cast<long long>(std::llround(startedAt + 500)))));
}

}  // namespace
