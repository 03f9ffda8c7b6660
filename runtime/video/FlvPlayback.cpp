/*
 * Manages a set of numbered video players inside one display component, each pairing a stream with
 * the surface that shows it. Players are made on first use, and playback calls go to the active
 * one while a separate index picks the visible one. Stream events come back through onStreamEvent,
 * which updates the player's state and dispatches the component's own events. A frame callback
 * reports play positions and moves the seek bar. Hearers may change or close players during a
 * dispatch, so code that goes on afterwards has to look them up again.
 */
#include "runtime/video/FlvPlayback.h"

#include <algorithm>

#include "runtime/animation/FrameClock.h"
#include "runtime/video/VideoService.h"
#include "runtime/video/VideoSurface.h"

namespace rt {

FlvPlayback::FlvPlayback(VideoService& video, FrameClock& clock, double width, double height)
    : video_(video), clock_(clock), width_(width), height_(height) {
    frameCallback_ = clock_.addFrameCallback([this] { everyFrame(); });
}

FlvPlayback::~FlvPlayback() {
    // The frame callback, the seek bar listener and the stream listeners all capture this, and the
    // clock, bar or streams may outlive the component, so each is detached here.
    clock_.removeFrameCallback(frameCallback_);
    if (seekBar_) seekBar_->removeEventListener(seekBarListener_);
    for (auto& [index, p] : players_) p.stream->setListener({});
}

FlvPlayback::Player& FlvPlayback::player(int index) {
    auto it = players_.find(index);
    if (it != players_.end()) return it->second;
    Player& p = players_[index];
    p.stream = video_.createStream();
    p.stream->setVolume(volume_);
    p.stream->setLooping(looping_);
    // Captures the index, not the Player, so an event for a player closed in the meantime finds no
    // entry and is ignored.
    p.stream->setListener([this, index](const VideoStream::Event& e) { onStreamEvent(index, e); });
    p.surface = std::make_shared<VideoSurface>(width_, height_);
    p.surface->attachStream(p.stream);
    // Counts the surfaces with a lower index, so surfaces stack by index whatever order they were
    // made in: with 0 and 5 present, player 3 goes in at 1. The min guards against a position past
    // the last child.
    int at = 0;
    for (auto& [i, other] : players_)
        if (i < index && other.surface) ++at;
    addChildAt(p.surface, std::min(at, numChildren()));
    showVisible();
    return p;
}

const FlvPlayback::Player* FlvPlayback::findPlayer(int index) const {
    auto it = players_.find(index);
    return it == players_.end() ? nullptr : &it->second;
}

void FlvPlayback::showVisible() {
    for (auto& [i, p] : players_) p.surface->setVisible(i == visible_);
}

void FlvPlayback::setActiveVideoPlayerIndex(int index) {
    active_ = std::max(0, index);
    player(active_);
}

void FlvPlayback::setVisibleVideoPlayerIndex(int index) {
    visible_ = std::max(0, index);
    player(visible_);
    showVisible();
}

void FlvPlayback::closeVideoPlayer(int index) {
    auto it = players_.find(index);
    if (it == players_.end()) return;
    it->second.stream->close();
    it->second.state = State::Stopped;
    // Player 0 is emptied but kept, while others are removed entirely. If the removed one was
    // active or visible that role falls to 0, and player(0) makes sure it exists.
    if (index != 0) {
        it->second.stream->setListener({});
        removeChild(it->second.surface);
        players_.erase(it);
        if (active_ == index) active_ = 0;
        if (visible_ == index) visible_ = 0;
        player(0);
    } else {
        it->second.source.clear();
        it->second.surface->clear();
    }
    showVisible();
}

const std::string& FlvPlayback::source() const {
    static const std::string none;
    const Player* p = findPlayer(active_);
    return p ? p->source : none;
}

void FlvPlayback::setSource(const std::string& url) {
    Player& p = player(active_);
    // Setting the same open source again changes nothing; it neither restarts nor resumes it.
    if (url == p.source && p.stream->isOpen()) return;
    p.source = url;
    if (url.empty()) {
        p.stream->close();
        p.state = State::Stopped;
        return;
    }
    p.stream->play(url);
    p.lastReportMs = clock_.nowMs();
    if (autoPlay_) {
        p.state = State::Playing;
    } else {
        // The stream is opened and paused at once, so it can load before play() is called, and the
        // state reads Stopped, not Paused.
        p.stream->pause();
        p.state = State::Stopped;
    }
}

void FlvPlayback::play() {
    Player& p = player(active_);
    if (p.source.empty()) return;
    // A closed stream is opened again from the kept source, and one that has ended starts over;
    // otherwise it goes on from where it stood.
    if (!p.stream->isOpen()) {
        p.stream->play(p.source);
    } else {
        if (p.stream->ended()) p.stream->seek(0);
        p.stream->resume();
    }
    p.lastReportMs = clock_.nowMs();
    p.state = State::Playing;
}

void FlvPlayback::pause() {
    Player& p = player(active_);
    if (p.state != State::Playing) return;
    p.stream->pause();
    p.state = State::Paused;
}

void FlvPlayback::stop() {
    Player& p = player(active_);
    // Pauses without rewinding, so a later play() continues from the same position.
    p.stream->pause();
    p.state = State::Stopped;
}

void FlvPlayback::seek(double seconds) { player(active_).stream->seek(seconds); }

double FlvPlayback::playheadTime() const {
    const Player* p = findPlayer(active_);
    return p ? p->stream->time() : 0;
}

double FlvPlayback::totalTime() const {
    const Player* p = findPlayer(active_);
    return p ? p->stream->duration() : 0;
}

bool FlvPlayback::playing() const {
    const Player* p = findPlayer(active_);
    return p && p->state == State::Playing;
}
bool FlvPlayback::paused() const {
    const Player* p = findPlayer(active_);
    return p && p->state == State::Paused;
}
bool FlvPlayback::stopped() const {
    const Player* p = findPlayer(active_);
    // An active index without a player counts as stopped; these getters never create one.
    return !p || p->state == State::Stopped;
}

void FlvPlayback::setVolume(double volume) {
    // Kept in the member as well, so that players made later start with the same volume.
    volume_ = std::clamp(volume, 0.0, 1.0);
    for (auto& [i, p] : players_) p.stream->setVolume(volume_);
}

void FlvPlayback::setLooping(bool loop) {
    looping_ = loop;
    for (auto& [i, p] : players_) p.stream->setLooping(loop);
}

void FlvPlayback::onStreamEvent(int index, const VideoStream::Event& e) {
    auto keep = shared();  // a hearer may drop the component
    auto it = players_.find(index);
    if (it == players_.end()) return;
    Player& p = it->second;
    switch (e.kind) {
        case VideoStream::Event::Kind::Started:
            dispatchEvent(VideoEvent(READY, index, p.stream->time()));
            break;
        case VideoStream::Event::Kind::Ended:
            // The state changes before the dispatch, so a hearer sees it as stopped and can start
            // another video without being overwritten afterwards.
            p.state = State::Stopped;
            dispatchEvent(VideoEvent(COMPLETE, index, p.stream->time()));
            break;
        case VideoStream::Event::Kind::NotFound:
        case VideoStream::Event::Kind::Error:
            p.state = State::Stopped;
            dispatchEvent(VideoEvent(LOAD_ERROR, index, p.stream->time(), e.message));
            break;
        case VideoStream::Event::Kind::Metadata:
            break;
    }
}

void FlvPlayback::everyFrame() {
    auto keep = shared();
    double now = clock_.nowMs();
    // Collected first and dispatched after the loop, because a hearer that closes a player would
    // change players_ while it is being walked.
    std::vector<int> due;
    for (auto& [i, p] : players_) {
        if (p.state != State::Playing || !p.stream->isPlaying()) continue;
        if (now - p.lastReportMs + 1e-6 >= playheadIntervalMs_) {
            // Counted from now, not from when the report was due, so a long frame yields one
            // report and no burst to catch up.
            p.lastReportMs = now;
            due.push_back(i);
        }
    }
    for (int i : due) {
        auto it = players_.find(i);
        if (it != players_.end()) dispatchEvent(VideoEvent(PLAYHEAD_UPDATE, i, it->second.stream->time()));
    }
    updateSeekBar();
}

void FlvPlayback::setSeekBar(std::shared_ptr<DisplayObject> bar) {
    if (seekBar_) seekBar_->removeEventListener(seekBarListener_);
    seekBar_ = std::move(bar);
    if (!seekBar_) return;
    seekBarListener_ = seekBar_->addEventListener(PointerEvent::MOUSE_DOWN, [this](Event&) {
        auto* c = seekBar_->asContainer();
        DisplayObjectPtr track = c ? c->getChildByName("track") : nullptr;
        const DisplayObject& area = track ? *track : *seekBar_;
        // Bounds are taken in the bar's own coordinates, the same as mouseX. With the track at x
        // 10, 200 wide, a press at 60 gives 0.25, which in an 80 s video seeks to 20 s.
        Rect r = area.getBounds(seekBar_.get());
        if (r.width <= 0 || totalTime() <= 0) return;
        double fraction = std::clamp((seekBar_->mouseX() - r.x) / r.width, 0.0, 1.0);
        seek(fraction * totalTime());
    });
    updateSeekBar();
}

void FlvPlayback::updateSeekBar() {
    if (!seekBar_) return;
    auto* c = seekBar_->asContainer();
    if (!c) return;
    DisplayObjectPtr track = c->getChildByName("track");
    Rect r = (track ? *track : *seekBar_).getBounds(seekBar_.get());
    const Player* p = findPlayer(active_);
    // An unknown duration or size leaves the fraction at 0, which avoids a division by zero.
    double total = p ? p->stream->duration() : 0;
    double played = total > 0 ? std::clamp(p->stream->time() / total, 0.0, 1.0) : 0;
    double loaded = p && p->stream->bytesTotal() > 0
                        ? std::clamp(double(p->stream->bytesLoaded()) / double(p->stream->bytesTotal()), 0.0, 1.0)
                        : 0;
    if (auto handle = c->getChildByName("SeekBarHandle")) handle->setX(r.x + played * r.width);
    if (auto progress = c->getChildByName("progress_mc")) {
        // Stretched over the loaded part of the track, however wide the track was made.
        double natural = progress->getBounds(progress.get()).width;
        // The natural width is measured in the part's own coordinates, without its scale, so
        // scaling does not build up from frame to frame. Half loaded on a 200 wide track, a part
        // 50 wide gets scale 2 and covers 100.
        if (natural > 0) progress->setScaleX(loaded * r.width / natural);
    }
}

}  // namespace rt
