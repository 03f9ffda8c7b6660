/*
 * Queues interleaved float samples between a producer and the mixer. One mutex guards the queue,
 * while the flags, volume and played count are atomics that can be read without it.
 */
#include "runtime/audio/PcmFeed.h"

#include <algorithm>

namespace rt {

PcmFeed::PcmFeed(int sampleRate, int channels, std::string label)
    : rate_(sampleRate > 0 ? sampleRate : 44100), channels_(std::clamp(channels, 1, 2)), label_(std::move(label)) {}

void PcmFeed::push(const float* samples, std::size_t frames) {
    std::lock_guard lock(mutex_);
    queue_.insert(queue_.end(), samples, samples + frames * channels_);
}

void PcmFeed::clear() {
    std::lock_guard lock(mutex_);
    queue_.clear();
}

std::size_t PcmFeed::queuedFrames() const {
    std::lock_guard lock(mutex_);
    return queue_.size() / channels_;
}

std::size_t PcmFeed::pull(float* out, std::size_t frames) {
    // Returns before the queue is touched, so the played count stands still during a pause.
    if (paused_.load()) return 0;
    std::lock_guard lock(mutex_);
    std::size_t n = std::min(frames, queue_.size() / channels_);
    auto end = queue_.begin() + static_cast<std::ptrdiff_t>(n * channels_);
    std::copy(queue_.begin(), end, out);
    queue_.erase(queue_.begin(), end);
    // Counts just what was really moved; a short queue gives fewer frames and leaves the rest of
    // out unwritten.
    played_ += n;
    return n;
}

}  // namespace rt
