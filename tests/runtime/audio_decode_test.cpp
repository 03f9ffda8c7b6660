/*
 * Checks MP3 reading on two short fixture tones and on files that hold no sound. The same bytes go
 * through the probe, the whole-file decoder and the stream, whose results must agree on length and
 * samples. The cache is then tested on top: it must pass on a clear error for a bad path, hand out
 * one decoded result while a file stays the same, and decode again once it is replaced.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runtime/audio/AudioFileCache.h"
#include "runtime/audio/Mp3File.h"
#include "support/TempFolder.h"

namespace {

const std::string kDir = std::string(ZZ_SOURCE_DIR) + "/tests/fixtures/audio/";

TEST(Mp3File, MeasuresAndDecodesTheFilesExactly) {
    struct Case {
        std::string file;
        int rate, channels;
        long long frames;
    };
    // Frames count one sample per channel: 250 ms at 22050 Hz is 5512.5, expected as 5512.
    for (const Case& c : {Case{"tone-1000ms-mono.mp3", 44100, 1, 44100}, Case{"tone-250ms-stereo-22k.mp3", 22050, 2, 5512}}) {
        SCOPED_TRACE(c.file);
        std::string error;
        auto bytes = rt::readFileBytes(kDir + c.file, error);
        ASSERT_TRUE(bytes) << error;
        rt::Mp3Info info;
        ASSERT_TRUE(rt::probeMp3(bytes, c.file, info, error)) << error;
        EXPECT_EQ(info.sampleRate, c.rate);
        EXPECT_EQ(info.channels, c.channels);
        EXPECT_EQ(info.frames, c.frames);
        auto pcm = rt::decodeMp3(bytes, c.file, error);
        ASSERT_TRUE(pcm) << error;
        EXPECT_EQ(pcm->frames(), c.frames);

        // The streamed decoder gives the same samples, also after a seek back.
        auto stream = rt::Mp3Stream::open(bytes, c.file, error);
        ASSERT_TRUE(stream) << error;
        // Samples of the channels are interleaved, so the buffer holds frames times channels
        // values, while read counts in frames.
        std::vector<std::int16_t> got(pcm->samples.size());
        ASSERT_EQ(stream->read(got.data(), c.frames), static_cast<size_t>(c.frames));
        // After the length scan the decoder may round a sample differently by one step.
        int worst = 0;
        for (size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(got[i] - pcm->samples[i]));
        EXPECT_LE(worst, 1);
        ASSERT_TRUE(stream->seek(100));
        std::int16_t one[2];
        ASSERT_EQ(stream->read(one, 1), 1u);
        // Frame 100 starts at index 100 times the channels: 100 in the mono file, 200 in the
        // stereo one. Only its first channel is compared.
        EXPECT_NEAR(one[0], pcm->samples[100 * c.channels], 1);
    }
}

TEST(Mp3File, RefusesWhatIsNoSoundWithAClearError) {
    testsupport::TempFolder scratch;
    auto dir = scratch.path();
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(dir / "text.mp3") << "this is a note, not a sound";
    std::ofstream(dir / "empty.mp3");
    std::string noise(20000, '\0');
    // The remainder keeps every byte between 0 and 250. An MP3 frame header starts with a byte of
    // 255, so none can turn up by chance.
    for (size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>((i * 7919u + 13u) % 251u);
    std::ofstream(dir / "noise.mp3", std::ios::binary) << noise;

    struct Case {
        std::string file, message;
    };
    for (const Case& c : {Case{"missing.mp3", "file not found: "}, Case{"text.mp3", "not an MP3 file: "},
                          Case{"empty.mp3", "not an MP3 file: "}, Case{"noise.mp3", "not an MP3 file: "}}) {
        SCOPED_TRACE(c.file);
        std::string path = (dir / c.file).string(), error;
        rt::AudioFileCache cache;
        rt::Mp3Info info;
        EXPECT_FALSE(cache.info(path, info, error));
        EXPECT_EQ(error, c.message + path);
        // Cleared so that the second check can't pass on the message left by info.
        error.clear();
        EXPECT_FALSE(cache.decoded(path, error));
        EXPECT_EQ(error, c.message + path);
    }
}

TEST(Mp3File, FileUrlsNameLocalFiles) {
    EXPECT_EQ(rt::localPathOf("file:///a/b%20c.mp3"), "/a/b c.mp3");
    // The host part is dropped and the path keeps its leading slash; a plain path, as below, comes
    // back unchanged.
    EXPECT_EQ(rt::localPathOf("file://localhost/x.mp3"), "/x.mp3");
    EXPECT_EQ(rt::localPathOf("files/sounds/01_Zoom-In on World_STEREO_ONESHOT.mp3"),
              "files/sounds/01_Zoom-In on World_STEREO_ONESHOT.mp3");
}

TEST(AudioFileCache, NoticesAChangedFile) {
    testsupport::TempFolder scratch;
    auto dir = scratch.path();
    std::filesystem::create_directories(dir);
    auto path = (dir / "s.mp3").string();
    std::filesystem::copy_file(kDir + "tone-1000ms-mono.mp3", path, std::filesystem::copy_options::overwrite_existing);
    rt::AudioFileCache cache;
    std::string error;
    auto first = cache.decoded(path, error);
    ASSERT_TRUE(first);
    // Compares the returned handles, not the samples: a second decoding would give another object.
    EXPECT_EQ(cache.decoded(path, error), first);  // decoded once

    std::filesystem::copy_file(kDir + "tone-250ms-stereo-22k.mp3", path, std::filesystem::copy_options::overwrite_existing);
    auto second = cache.decoded(path, error);
    ASSERT_TRUE(second);
    // The length tells the files apart: a stale result would still have 44100 frames.
    EXPECT_EQ(second->frames(), 5512);
}

}  // namespace
