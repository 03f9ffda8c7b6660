/*
 * Checks the mixing core by rendering real MP3 fixtures and a synthetic feed into memory and
 * examining the samples. The fixture's helpers load a file either fully decoded or as a stream,
 * wrap it in a Start, and render block by block until no voice is left. Tests then measure
 * loudness, length and the separation of sides, or compare two renderings. Ended voices are
 * collected afterwards with takeEnded().
 */
#include <gtest/gtest.h>

#include <gmock/gmock.h>

#include <cmath>

#include "runtime/audio/AudioFileCache.h"
#include "runtime/audio/MixCore.h"

namespace {

using ::testing::ElementsAre;

const std::string kTone = std::string(ZZ_SOURCE_DIR) + "/tests/fixtures/audio/tone-1000ms-mono.mp3";
const std::string kShort = std::string(ZZ_SOURCE_DIR) + "/tests/fixtures/audio/tone-250ms-stereo-22k.mp3";

struct Core : ::testing::Test {
    rt::AudioFileCache cache;
    std::shared_ptr<const rt::Pcm> pcm(const std::string& path) {
        std::string error;
        auto p = cache.decoded(path, error);
        EXPECT_TRUE(p) << error;
        return p;
    }
    // Opens the stream from the cached compressed bytes, without going through decoded().
    std::unique_ptr<rt::Mp3Stream> stream(const std::string& path) {
        std::string error;
        rt::Mp3Info info;
        auto bytes = cache.compressed(path, info, error);
        return rt::Mp3Stream::open(bytes, path, error);
    }
    // Renders until the voice ends (or `limit` frames); gives the stereo output.
    static std::vector<float> renderAll(rt::MixCore& core, std::size_t limit = 1 << 20) {
        // The limit keeps an endless voice from rendering for ever. It is checked between blocks,
        // so the result is a whole number of 512-frame blocks, with silence after the sound where
        // a voice ends inside the last one.
        std::vector<float> out;
        std::vector<float> block(2 * 512);
        while (out.size() / 2 < limit) {
            core.render(block.data(), 512);
            out.insert(out.end(), block.begin(), block.end());
            if (core.voiceCount() == 0) break;
        }
        return out;
    }
    static rt::MixCore::Start voice(rt::ChannelId id, std::shared_ptr<const rt::Pcm> p, double fromMs = 0,
                                    int loops = 0, float volume = 1) {
        rt::MixCore::Start s;
        s.id = id;
        s.pcm = std::move(p);
        s.startMs = fromMs;
        s.loops = loops;
        s.volume = volume;
        return s;
    }
    // The index after the last frame with sound on either side, or 0 for silence. This removes the
    // padding that renderAll leaves at the end.
    static std::size_t soundingFrames(const std::vector<float>& out) {
        std::size_t last = 0;
        for (std::size_t i = 0; i < out.size() / 2; ++i)
            if (out[2 * i] != 0 || out[2 * i + 1] != 0) last = i + 1;
        return last;
    }
};

TEST_F(Core, PlaysTheSamplesAtTheirVolumeUnderTheGlobalVolume) {
    auto p = pcm(kTone);
    rt::MixCore core(44100);
    core.setGlobalVolume(0.5f);
    core.add(voice(1, p, 0, 0, 0.8f));
    auto out = renderAll(core);
    ASSERT_GE(out.size() / 2, 44100u);
    for (std::size_t i : {0u, 1234u, 22050u, 44099u}) {
        // 16-bit samples are brought to the range of -1 to 1, then scaled by voice and global
        // volume: 0.8 times 0.5 is 0.4.
        float want = p->samples[i] / 32768.0f * 0.4f;
        EXPECT_NEAR(out[2 * i], want, 1e-6) << i;
        EXPECT_NEAR(out[2 * i + 1], want, 1e-6) << i;  // mono on both sides
    }
    EXPECT_THAT(core.takeEnded(), ElementsAre(1u));
    // Taking the ended voices also clears them, so an ending is reported once.
    EXPECT_TRUE(core.takeEnded().empty());
}

TEST_F(Core, LengthFollowsOffsetLoopsAndRate) {
    struct Case {
        std::string file;
        int outRate;
        double fromMs;
        int loops;
        std::size_t frames;  // output frames until the end
    };
    // Loops of 0 plays once, and 2 plays twice. Every pass starts again at the offset: from 500
    // ms, two passes of 22050 frames make 44100. Without an offset, four passes of 11024 make
    // 44096.
    for (const Case& c : {Case{kTone, 44100, 0, 0, 44100}, Case{kTone, 44100, 500, 2, 44100},
                          Case{kTone, 48000, 0, 0, 48000}, Case{kShort, 44100, 0, 0, 11024},
                          Case{kShort, 44100, 0, 4, 44096}}) {
        SCOPED_TRACE(testing::Message() << c.file << " " << c.outRate << " " << c.fromMs << " " << c.loops);
        rt::MixCore core(c.outRate);
        core.add(voice(7, pcm(c.file), c.fromMs, c.loops));
        auto out = renderAll(core);
        // The tone has zero crossings, so its last sounding frame may sit a frame or two early.
        EXPECT_NEAR(static_cast<double>(soundingFrames(out)), static_cast<double>(c.frames), 3.0);
        EXPECT_THAT(core.takeEnded(), ElementsAre(7u));
    }
}

TEST_F(Core, StereoSidesStaySeparateThroughResampling) {
    rt::MixCore core(44100);
    core.add(voice(1, pcm(kShort)));
    auto out = renderAll(core);
    double left = 0, right = 0;
    for (std::size_t i = 0; i < out.size() / 2; ++i) {
        left = std::max(left, static_cast<double>(std::fabs(out[2 * i])));
        right = std::max(right, static_cast<double>(std::fabs(out[2 * i + 1])));
    }
    // The tone is on the left side alone, so anything heard on the right has leaked across while
    // the rate was converted.
    EXPECT_NEAR(left, 0.5, 0.05);
    EXPECT_LT(right, 0.01);
}

TEST_F(Core, AStreamedFileSoundsLikeTheDecodedOneAcrossLoops) {
    for (int rate : {44100, 48000}) {
        SCOPED_TRACE(rate);
        rt::MixCore a(rate), b(rate);
        a.add(voice(1, pcm(kTone), 100, 3));
        auto streamed = voice(1, nullptr, 100, 3);
        // A voice plays from decoded samples or from a stream; this one has no pcm.
        streamed.stream = stream(kTone);
        b.add(std::move(streamed));
        auto da = renderAll(a), db = renderAll(b);
        // ASSERT, because the loop below reads both outputs by the length of the first.
        ASSERT_EQ(da.size(), db.size());
        double worst = 0;
        for (std::size_t i = 0; i < da.size(); ++i) worst = std::max(worst, static_cast<double>(std::fabs(da[i] - db[i])));
        // The decoder may round a sample one step differently after a seek.
        EXPECT_LE(worst, 1.01 / 32768);
    }
}

TEST_F(Core, StopAndEndlessLoops) {
    rt::MixCore core(44100);
    core.add(voice(1, pcm(kShort), 0, rt::Mixer::ENDLESS));
    core.add(voice(2, pcm(kShort)));
    // Three seconds is ample for voice 2 to run out, while voice 1 keeps the rendering going up to
    // the limit.
    renderAll(core, 44100 * 3);
    EXPECT_TRUE(core.playing(1));
    EXPECT_FALSE(core.playing(2));
    EXPECT_GE(core.positionMs(1), 0);
    core.stop(1);
    EXPECT_FALSE(core.playing(1));
    // Voice 1 was stopped by the caller and isn't reported; just the voice that ran out is.
    EXPECT_THAT(core.takeEnded(), ElementsAre(2u));
}

TEST_F(Core, ResamplesAFeed) {
    rt::MixCore core(44100);
    auto feed = std::make_shared<rt::PcmFeed>(22050, 1, "video");
    std::vector<float> ramp(22050);
    // A ramp makes every sample's value tell its position, so a wrong step or a missing
    // interpolation shows in the output.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = static_cast<float>(i) / 22050.0f;
    feed->push(ramp.data(), ramp.size());
    core.addFeed(feed);
    // Set after the samples were pushed and the feed was added, and still expected to apply to
    // them.
    feed->setVolume(0.5);
    std::vector<float> out(2 * 1000);
    core.render(out.data(), 1000);
    // Twice the rate: every other output frame lies half-way between two input frames.
    EXPECT_NEAR(out[2 * 200], 0.5f * 100 / 22050.0f, 1e-6);
    EXPECT_NEAR(out[2 * 201], 0.5f * 100.5f / 22050.0f, 1e-6);
    EXPECT_NEAR(out[2 * 201 + 1], out[2 * 201], 1e-9);
    // The 1000 frames rendered used about 500 of the 22050 pushed. Closing must silence the rest
    // at once rather than play it out.
    feed->close();
    core.render(out.data(), 1000);
    EXPECT_EQ(out[0], 0.0f);
}

}  // namespace
