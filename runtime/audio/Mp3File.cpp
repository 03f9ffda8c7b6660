/*
 * Turns MP3 data held in memory into 16-bit interleaved samples through mpg123, either whole or
 * piece by piece. localPathOf and readFileBytes lead from a path or URL to a shared byte buffer,
 * which memoryRead and memorySeek then serve to mpg123, so no file stays open while decoding.
 * probeMp3, decodeMp3 and Mp3Stream::open all go through openDecoder, which must succeed before
 * samples are read, because it settles the rate, channels and encoding.
 */
#include "runtime/audio/Mp3File.h"

#include <mpg123.h>
#include <sys/types.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

namespace rt {

namespace {

void initLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

// Reads from a byte buffer for mpg123's replaced I/O.
struct MemoryReader {
    // Shared ownership keeps the buffer alive for as long as mpg123 may read from it.
    std::shared_ptr<const Bytes> bytes;
    off_t pos = 0;
};

mpg123_ssize_t memoryRead(void* handle, void* out, size_t size) {
    auto* r = static_cast<MemoryReader*>(handle);
    // A read at the end gives 0 bytes, which mpg123 takes as the end of the file. With 10 bytes,
    // pos 8 and size 4, n is 2.
    off_t left = static_cast<off_t>(r->bytes->size()) - r->pos;
    size_t n = std::min<size_t>(size, left > 0 ? static_cast<size_t>(left) : 0);
    if (n) std::memcpy(out, r->bytes->data() + r->pos, n);
    r->pos += static_cast<off_t>(n);
    return static_cast<mpg123_ssize_t>(n);
}

off_t memorySeek(void* handle, off_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(handle);
    off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? r->pos : static_cast<off_t>(r->bytes->size());
    off_t to = base + offset;
    // The size itself is a valid target, so SEEK_END with offset 0 lands there and reports the
    // length. A refused seek leaves pos unchanged.
    if (to < 0 || to > static_cast<off_t>(r->bytes->size())) return -1;
    r->pos = to;
    return to;
}

void memoryCleanup(void* handle) { delete static_cast<MemoryReader*>(handle); }

struct Decoder {
    mpg123_handle* mh = nullptr;
    ~Decoder() {
        if (mh) {
            mpg123_close(mh);
            mpg123_delete(mh);
        }
    }
};

// Opens a decoder on the bytes, fixed to 16-bit output at the file's own rate and channels.
bool openDecoder(Decoder& d, std::shared_ptr<const Bytes> bytes, const std::string& name, Mp3Info& info,
                 bool scan, std::string& error) {
    initLibrary();
    int err = MPG123_OK;
    d.mh = mpg123_new(nullptr, &err);
    if (!d.mh) {
        error = std::string("cannot start the MP3 decoder: ") + mpg123_plain_strerror(err);
        return false;
    }
    mpg123_param(d.mh, MPG123_ADD_FLAGS, MPG123_QUIET | MPG123_GAPLESS, 0);
    mpg123_replace_reader_handle(d.mh, memoryRead, memorySeek, memoryCleanup);
    // Once the open succeeds the reader belongs to mpg123, and mpg123_close in ~Decoder frees it
    // through memoryCleanup.
    auto* reader = new MemoryReader{std::move(bytes), 0};
    if (mpg123_open_handle(d.mh, reader) != MPG123_OK) {
        delete reader;
        error = "not an MP3 file: " + name;
        return false;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(d.mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 || channels < 1) {
        error = "not an MP3 file: " + name;
        return false;
    }
    // The file's own format has to be read first. Clearing the list and allowing just this one
    // entry then makes mpg123 deliver 16-bit samples at that rate, which the casts to int16_t in
    // decodeMp3 and Mp3Stream::read rely on.
    mpg123_format_none(d.mh);
    mpg123_format(d.mh, rate, channels, MPG123_ENC_SIGNED_16);
    info.sampleRate = static_cast<int>(rate);
    info.channels = channels;
    info.frames = 0;
    // The scan walks the whole file to get an exact length. decodeMp3 skips it, since it reads
    // everything anyway, and so sees info.frames as 0.
    if (scan) {
        if (mpg123_scan(d.mh) != MPG123_OK) {
            error = "not an MP3 file: " + name;
            return false;
        }
        off_t length = mpg123_length(d.mh);
        info.frames = length > 0 ? static_cast<std::int64_t>(length) : 0;
        if (info.frames <= 0) {
            error = "no audio in MP3 file: " + name;
            return false;
        }
    }
    return true;
}

}  // namespace

std::string localPathOf(const std::string& pathOrUrl) {
    const std::string prefix = "file://";
    if (pathOrUrl.compare(0, prefix.size(), prefix) != 0) return pathOrUrl;
    std::string rest = pathOrUrl.substr(prefix.size());
    if (rest.compare(0, 9, "localhost") == 0) rest = rest.substr(9);
    std::string out;
    for (size_t i = 0; i < rest.size(); ++i) {
        // A '%' without two hex digits after it is copied as it stands. The casts matter because
        // isxdigit is undefined for negative char values.
        if (rest[i] == '%' && i + 2 < rest.size() && std::isxdigit(static_cast<unsigned char>(rest[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(rest[i + 2]))) {
            out += static_cast<char>(std::stoi(rest.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += rest[i];
        }
    }
    return out;
}

std::shared_ptr<const Bytes> readFileBytes(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        // errno must be looked at before another library call can change it.
        error = (errno == ENOENT ? "file not found: " : "cannot read file: ") + path;
        return nullptr;
    }
    auto bytes = std::make_shared<Bytes>();
    Bytes& out = *bytes;
    unsigned char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.insert(out.end(), buf, buf + n);
    // fread returns 0 both at the end and on an error, so ferror tells them apart, and it has to
    // be asked before fclose. An empty file gives an empty buffer, not null.
    bool failed = std::ferror(f);
    std::fclose(f);
    if (failed) {
        error = "cannot read file: " + path;
        return nullptr;
    }
    return bytes;
}

bool probeMp3(const std::shared_ptr<const Bytes>& file, const std::string& name, Mp3Info& info, std::string& error) {
    Decoder d;
    return openDecoder(d, file, name, info, true, error);
}

std::shared_ptr<const Pcm> decodeMp3(const std::shared_ptr<const Bytes>& file, const std::string& name,
                                     std::string& error) {
    Decoder d;
    Mp3Info info;
    if (!openDecoder(d, file, name, info, false, error)) return nullptr;
    auto pcm = std::make_shared<Pcm>();
    pcm->sampleRate = info.sampleRate;
    pcm->channels = info.channels;
    std::vector<unsigned char> buf(1 << 16);
    for (;;) {
        size_t done = 0;
        int rc = mpg123_read(d.mh, buf.data(), buf.size(), &done);
        auto* s = reinterpret_cast<const std::int16_t*>(buf.data());
        // Appended before rc is checked, because a call that ends with MPG123_DONE or an error can
        // still have delivered bytes. done counts bytes: 4096 bytes are 2048 samples.
        pcm->samples.insert(pcm->samples.end(), s, s + done / sizeof(std::int16_t));
        if (rc == MPG123_DONE) break;
        // Announces the output format and is no failure; decoding goes on with the next call.
        if (rc == MPG123_NEW_FORMAT) continue;
        if (rc != MPG123_OK) {
            // A damaged tail still plays what decoded before it.
            if (pcm->samples.empty()) {
                error = "cannot decode MP3 file: " + name;
                return nullptr;
            }
            break;
        }
    }
    // Keep whole frames only.
    pcm->samples.resize(pcm->samples.size() - pcm->samples.size() % pcm->channels);
    if (pcm->samples.empty()) {
        error = "no audio in MP3 file: " + name;
        return nullptr;
    }
    return pcm;
}

struct Mp3Stream::Handle {
    Decoder d;
};

std::unique_ptr<Mp3Stream> Mp3Stream::open(std::shared_ptr<const Bytes> file, const std::string& name,
                                           std::string& error) {
    std::unique_ptr<Mp3Stream> s(new Mp3Stream());
    s->h_ = std::make_unique<Handle>();
    if (!openDecoder(s->h_->d, std::move(file), name, s->info_, true, error)) return nullptr;
    // Starts the stream at frame 0, and refuses data in which mpg123 cannot seek.
    if (mpg123_seek(s->h_->d.mh, 0, SEEK_SET) < 0) {
        error = "cannot decode MP3 file: " + name;
        return nullptr;
    }
    return s;
}

// Defined here because unique_ptr needs the complete Handle type to destroy it.
Mp3Stream::~Mp3Stream() = default;

bool Mp3Stream::seek(std::int64_t frame) {
    // Negative frames go to the start. mpg123 counts in samples per channel, the same unit as
    // frame.
    return mpg123_seek(h_->d.mh, static_cast<off_t>(std::max<std::int64_t>(0, frame)), SEEK_SET) >= 0;
}

std::size_t Mp3Stream::read(std::int16_t* out, std::size_t frames) {
    size_t want = frames * info_.channels * sizeof(std::int16_t);
    size_t got = 0;
    // One mpg123_read may give less than asked, so the loop goes on until out is full or decoding
    // stops. For 1024 stereo frames want is 4096 bytes; if decoding stops at 3000, the result is
    // 750 frames.
    while (got < want) {
        size_t done = 0;
        int rc = mpg123_read(h_->d.mh, reinterpret_cast<unsigned char*>(out) + got, want - got, &done);
        got += done;
        if (rc == MPG123_NEW_FORMAT) continue;
        if (rc != MPG123_OK) break;
        if (done == 0) break;
    }
    return got / (info_.channels * sizeof(std::int16_t));
}

}  // namespace rt
