#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rt {

struct Mp3Info {
    int sampleRate = 0;
    int channels = 0;
    std::int64_t frames = 0;  // samples per channel, encoder delay and padding removed
    double durationMs() const { return sampleRate > 0 ? frames * 1000.0 / sampleRate : 0; }
};

// A whole file decoded to 16-bit interleaved samples at the file's own rate.
struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
    std::int64_t frames() const { return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0; }
    double durationMs() const { return sampleRate > 0 ? frames() * 1000.0 / sampleRate : 0; }
};

using Bytes = std::vector<std::uint8_t>;

// "file:///a/b%20c.mp3" -> "/a/b c.mp3"; plain paths stay as they are.
std::string localPathOf(const std::string& pathOrUrl);

// Each of these fills `error` ("file not found: ...", "not an MP3 file: ...") and gives
// false or null when the file cannot be read or holds no MP3 audio.
std::shared_ptr<const Bytes> readFileBytes(const std::string& path, std::string& error);
bool probeMp3(const std::shared_ptr<const Bytes>& file, const std::string& name, Mp3Info& info, std::string& error);
std::shared_ptr<const Pcm> decodeMp3(const std::shared_ptr<const Bytes>& file, const std::string& name,
                                     std::string& error);

// Decodes compressed bytes held in memory piece by piece (music while it plays).
class Mp3Stream {
public:
    static std::unique_ptr<Mp3Stream> open(std::shared_ptr<const Bytes> file, const std::string& name,
                                           std::string& error);
    ~Mp3Stream();
    Mp3Stream(const Mp3Stream&) = delete;
    Mp3Stream& operator=(const Mp3Stream&) = delete;

    const Mp3Info& info() const { return info_; }
    // Moves to a frame (sample per channel) from the start; false when it cannot.
    bool seek(std::int64_t frame);
    // Decodes up to `frames` frames into `out` (interleaved); 0 at the end of the file.
    std::size_t read(std::int16_t* out, std::size_t frames);

private:
    Mp3Stream() = default;
    struct Handle;
    std::unique_ptr<Handle> h_;
    Mp3Info info_;
};

}  // namespace rt
