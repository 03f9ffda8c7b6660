/*
 * Plays intro and help videos from a stream shown on a hardware plane or, without one, on a
 * software surface under the controls. The stream is created by onAvailability(), so play() may
 * come first; its URL then waits in pendingUrl_ until startStream() can use it. Stream events
 * drive state_ from Starting to Open, and close() takes it through Closing to Closed when the
 * fade-out ends. The layer stays hidden until the stream reports Started. While a video is open, a
 * frame callback moves the seek handle and the buffer bar.
 */
#include "view/VideoPlayerMediator2.h"

#include <cmath>
#include <filesystem>
#include <sstream>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"
#include "model/StageVideoProxy.h"
#include "model/TrackingProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/animation/FrameClock.h"
#include "runtime/animation/Tweens.h"
#include "runtime/audio/Mixer.h"
#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/video/VideoService.h"

namespace zz {

namespace {
using F = ApplicationFacade;

// A local file's URL; the characters that would end or change a path in a URL are escaped.
std::string fileUrl(const std::filesystem::path& path) {
    // A path such as "/a b#1" becomes "/a%20b%231" after the scheme. The percent sign is escaped
    // too, since a file name containing "%20" would otherwise be read back as a space.
    std::string out = "file://";
    // The unsigned type matters: where char is signed, bytes of non-ASCII names would be negative,
    // pass the c < 0x20 test and be escaped. As it is, they are copied unchanged.
    for (unsigned char c : path.string()) {
        if (c == '%' || c == ' ' || c == '#' || c == '?' || c < 0x20) {
            // Holds the percent sign, two hex digits and the terminating null, which is the most
            // one byte can need.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Formats a number for the debug log with the stream's default of six significant digits, so
// 0.123456789 reads 0.123457.
std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}
}  // namespace

VideoPlayerMediator2::VideoPlayerMediator2(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME),
      runtime_(static_cast<ApplicationFacade&>(facade).runtime()),
      container_(std::move(container)) {
    // The controls come before the listener, because a report can lead to stream events that use
    // the buttons and bars.
    buildControls();
    if (runtime_.video)
        availabilityListener_ = runtime_.video->addAvailabilityListener([this](bool offered) { onAvailability(offered); });
}

VideoPlayerMediator2::~VideoPlayerMediator2() {
    // The callbacks removed in this destructor capture this, and the clock, the video service and
    // the plane can outlive the mediator.
    if (runtime_.clock && frameUpdate_) runtime_.clock->removeFrameCallback(frameUpdate_);
    if (runtime_.video) runtime_.video->removeAvailabilityListener(availabilityListener_);
    if (plane_) {
        plane_->removeRenderStateListener(renderStateListener_);
        plane_->attachStream(nullptr);
    }
    // The stream is held by a shared pointer and may live on elsewhere, so its listener is
    // replaced by an empty one rather than left to the stream's end.
    if (stream_) stream_->setListener({});
}

ConfigurationProxy* VideoPlayerMediator2::config() const {
    return facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
}

void VideoPlayerMediator2::debug(const std::string& text) { sendNotification(F::DEBUG_MESSAGE_CMD, NAME + " " + text); }

std::vector<std::string> VideoPlayerMediator2::listNotificationInterests() const {
    return {F::INIT_GAME_HELP_CMD, F::SHOW_GAME_INTRO_CMD, F::SHOW_GAME_HELP_CMD, F::POSITION_AND_SCALING_UPDATED_INF};
}

void VideoPlayerMediator2::buildControls() {
    ConfigurationProxy* cfg = config();
    const int layoutWidth = cfg ? cfg->layoutWidth() : ConfigurationProxy::LAYOUT_WIDTH;
    const int layoutHeight = cfg ? cfg->layoutHeight() : ConfigurationProxy::LAYOUT_HEIGHT;
    // Converts the vertical offset from screen pixels to layout units: an offset of 40 at scale 2
    // gives 20. A scale of 0 would divide by zero, so it gives 0.
    const int v = cfg && cfg->screenScaleFactor() != 0 ? cutToInt(cfg->verticalOffset / cfg->screenScaleFactor()) : 0;

    container_->setVisible(false);
    // Hidden and transparent is the resting state; the Started event shows the layer and fades it
    // in.
    container_->setAlpha(0);

    playPause_ = runtime_.library->create("AssetButtonPlayPause");
    playPause_->gotoAndStop(1);
    playPause_->setX(roundHalfUp(playPause_->width() / 2 + 20));
    playPause_->setY(roundHalfUp(layoutHeight - playPause_->height()) + v);

    trackX_ = roundHalfUp(playPause_->x() + playPause_->width() / 2 + 40);
    trackY_ = roundHalfUp(playPause_->y());
    // With a layout 1000 wide and a button 100 wide, the button sits at x 70, the track starts at
    // 160 and is 800 wide. Seeking, the handle and the buffer bar all measure against these stored
    // values.
    trackWidth_ = layoutWidth - trackX_ - 40;
    track_ = std::make_shared<rt::Shape>();
    track_->graphics().beginFill(0xFFFFFF, 1);
    track_->graphics().drawRect(0, 0, trackWidth_, 20);
    track_->graphics().endFill();
    track_->setAlpha(0.5);
    track_->setPosition(trackX_, trackY_);

    bufferBar_ = std::make_shared<rt::Shape>();
    bufferBar_->graphics().beginFill(0xFFFFFF, 1);
    // Drawn one unit wide so that its horizontal scale equals its width in layout units;
    // everyFrame() relies on that.
    bufferBar_->graphics().drawRect(0, 0, 1, 20);
    bufferBar_->graphics().endFill();
    bufferBar_->setPosition(trackX_, trackY_);

    clickArea_ = std::make_shared<rt::Container>();
    auto area = std::make_shared<rt::Shape>();
    area->graphics().beginFill(0xFFFFFF, 0);
    area->graphics().drawRect(0, 0, trackWidth_, 60);
    area->graphics().endFill();
    clickArea_->addChild(area);
    // The transparent area is 60 high and starts 20 above the 20-high track, so presses up to 20
    // units above or below it still seek. It shares the track's x, so its local mouse x is a
    // distance along the track.
    clickArea_->setPosition(trackX_, trackY_ - 20);

    handle_ = runtime_.library->create("AssetSeekBarHandle");
    handle_->setPosition(trackX_, trackY_ + 10);
    handle_->setMouseEnabled(false);  // presses go to the seek area below it

    skip_ = runtime_.library->create("AssetButtonSkipVideo");
    skip_->setX(roundHalfUp(layoutWidth - skip_->width()));
    skip_->setY(roundHalfUp(skip_->height() / 2) + 20);
    skip_->setVisible(true);

    // The order is the stacking order: the buffer bar shows through the half-transparent track,
    // and the click area lies over both. The software surface is later inserted at index 0, below
    // them all.
    for (const rt::DisplayObjectPtr& c : std::vector<rt::DisplayObjectPtr>{bufferBar_, playPause_, track_, clickArea_,
                                                                           handle_, skip_})
        container_->addChild(c);

    playPause_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { onPlayPause(); });
    clickArea_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { onSeekClick(); });
    skip_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { onSkip(); });
}

void VideoPlayerMediator2::handleNotification(const rt::Notification& n) {
    const std::string& name = n.name();
    if (name == F::INIT_GAME_HELP_CMD) {
        // Only remembers the game; nothing is shown until a stream has started.
        if (auto* game = n.body().as<GameSettings>()) game_ = game;
    } else if (name == F::SHOW_GAME_INTRO_CMD) {
        ConfigurationProxy* cfg = config();
        // With video content switched off, or without a configuration, no video is played and the
        // game stored earlier is told at once to go on. Help videos below do not look at this
        // switch.
        if (cfg && cfg->videoContentEnabled) {
            if (auto* game = n.body().as<GameSettings>()) game_ = game;
            if (!game_) return;
            std::string path = cfg->getIntroVideoPathForFileName(game_->introVideoName);
            debug("SHOW_GAME_INTRO_CMD path: " + path);
            play(path);
        } else if (game_) {
            sendNotification(F::HIDE_GAME_HELP_CMD, game_);
        }
    } else if (name == F::SHOW_GAME_HELP_CMD) {
        if (auto* game = n.body().as<GameSettings>()) game_ = game;
        ConfigurationProxy* cfg = config();
        if (!cfg || !game_) return;
        std::string path = cfg->getHelpVideoPathForFileName(game_->helpVideoName);
        debug("SHOW_GAME_HELP_CMD path: " + path);
        play(path);
    } else if (name == F::POSITION_AND_SCALING_UPDATED_INF) {
        // A resized stage or rescaled layer needs a new fit. After a report there is either a
        // plane or a surface, so just one of the two calls applies.
        if (plane_) fitPlaneViewport();
        if (surface_) placeSurface();
    }
}

void VideoPlayerMediator2::onAvailability(bool offered) {
    _stageVideoAvail = offered;
    // A video on an earlier stream does not carry over: it closes as at its end, so the game goes on.
    // One asked for before the first report waits for this stream instead.
    if (stream_ && (state_ == State::Starting || state_ == State::Open)) close();
    // The old stream is silenced before it is closed, so nothing it reports can be taken for an
    // event of its successor.
    if (stream_) {
        stream_->setListener({});
        stream_->close();
    }
    if (plane_) {
        plane_->removeRenderStateListener(renderStateListener_);
        plane_->attachStream(nullptr);
        // The plane is borrowed from the video service, so it is detached and forgotten here but
        // not deleted.
        plane_ = nullptr;
    }
    if (surface_) {
        container_->removeChild(surface_);
        surface_.reset();
    }

    stream_ = runtime_.video->createStream();
    stream_->setListener([this](const rt::VideoStream::Event& e) { onStreamEvent(e); });
    if (offered && runtime_.video->plane(0)) {
        plane_ = runtime_.video->plane(0);
        // The video's size may become known or change only when rendering does, so the viewport is
        // worked out again on each render state report.
        renderStateListener_ = plane_->addRenderStateListener([this](bool) { fitPlaneViewport(); });
        plane_->attachStream(stream_);
    } else {
        int w = runtime_.stage ? runtime_.stage->stageWidth() : ConfigurationProxy::LAYOUT_WIDTH;
        int h = runtime_.stage ? runtime_.stage->stageHeight() : ConfigurationProxy::LAYOUT_HEIGHT;
        surface_ = std::make_shared<StageVideoProxy>(runtime_.video, w, h);
        container_->addChildAt(surface_, 0);
        placeSurface();
        surface_->attachNetStream(stream_);
    }
    // Runs only for a video requested before the first report. One that was under way on an
    // earlier stream has been closed above, and close() emptied pendingUrl_.
    if (!pendingUrl_.empty()) startStream();
}

void VideoPlayerMediator2::play(const std::string& path) {
    sendNotification(F::PAUSE_SCREENSAVER);
    // A fade-out still running would otherwise end by hiding the layer under the new video.
    runtime_.tweens->killTweensOf(*container_);
    container_->setVisible(false);
    container_->setAlpha(0);
    std::string url = path;
    ConfigurationProxy* cfg = config();
    if (cfg && cfg->isAirEnvironment()) {
        std::filesystem::path local = cfg->getResolvedFilePath(path);
        std::error_code ec;
        if (std::filesystem::is_regular_file(local, ec)) url = fileUrl(local);
    }
    if (runtime_.mixer) runtime_.mixer->setGlobalVolume(VIDEO_VOLUME);
    // Stops the bars from following the previous video; the Started event registers the callback
    // afresh.
    if (frameUpdate_) {
        runtime_.clock->removeFrameCallback(frameUpdate_);
        frameUpdate_ = 0;
    }
    // Each video learns its own duration.
    _videoDuration = 0;
    // Set before the stream is started, because a Started event is accepted only in this state.
    state_ = State::Starting;
    pendingUrl_ = url;
    if (stream_) startStream();
    skip_->setVisible(true);
    sendNotification(F::STOP_SPEECH_CMD);
    sendNotification(F::STAGE_VIDEO_STARTED_INF);
}

void VideoPlayerMediator2::startStream() {
    // The URL is taken out before play() is called, so an event raised inside that call finds
    // nothing pending, and a later availability report does not start the video again.
    std::string url = std::move(pendingUrl_);
    pendingUrl_.clear();
    stream_->play(url);
}

void VideoPlayerMediator2::onStreamEvent(const rt::VideoStream::Event& e) {
    using Kind = rt::VideoStream::Event::Kind;
    switch (e.kind) {
        case Kind::Started:
            // A start reported when none is awaited, such as one arriving after a skip, must not
            // reopen the player.
            if (state_ != State::Starting) return;
            state_ = State::Open;
            _videoPlaying = true;
            playPause_->gotoAndStop(2);
            if (!frameUpdate_) frameUpdate_ = runtime_.clock->addFrameCallback([this] { everyFrame(); });
            container_->setVisible(true);
            runtime_.tweens->to(*container_, FADE_IN_SECONDS, {{"alpha", 1}}, {.ease = rt::Ease::ExpoOut});
            break;
        case Kind::Metadata:
            _videoDuration = e.duration;
            break;
        case Kind::Ended:
            _videoPlaying = false;
            close();
            break;
        case Kind::NotFound:
            debug("stream not found: " + e.message);
            close();
            break;
        case Kind::Error:
            // A failure before or during the video closes the player as at its end: a hidden
            // player over hidden screens would leave the child in front of a black screen.
            debug("stream error: " + e.message);
            close();
            break;
    }
}

void VideoPlayerMediator2::close() {
    if (state_ != State::Starting && state_ != State::Open) return;
    // Changing the state first makes close() run once: hearers of the notifications below and
    // events from closing the stream may call it again, and they return at the check above.
    state_ = State::Closing;
    // A video still waiting for its stream is dropped too; otherwise the next availability report
    // would start it after the game has gone on.
    pendingUrl_.clear();
    sendNotification(F::RESUME_SCREENSAVER);
    if (game_) sendNotification(F::HIDE_GAME_HELP_CMD, game_);
    if (ConfigurationProxy* cfg = config()) cfg->helpVideoRunning = false;
    if (frameUpdate_) {
        runtime_.clock->removeFrameCallback(frameUpdate_);
        frameUpdate_ = 0;
    }
    if (stream_) stream_->close();
    _videoPlaying = false;
    // Restores full volume, not the level in force before play().
    if (runtime_.mixer) runtime_.mixer->setGlobalVolume(1);
    runtime_.tweens->to(*container_, FADE_OUT_SECONDS, {{"alpha", 0}},
                        {.ease = rt::Ease::ExpoOut, .onComplete = [this] {
                             container_->setVisible(false);
                             container_->setAlpha(1);
                             // The state is checked because it may have moved on since this fade
                             // began; a newer video in Starting or Open must not be marked Closed.
                             if (state_ == State::Closing) state_ = State::Closed;
                         }});
    // Sent when the fade-out starts, not when it ends, so the layer can still be visible and
    // state() still be Closing when hearers get it.
    sendNotification(F::STAGE_VIDEO_FINISHED_INF);
}

bool VideoPlayerMediator2::fitViewport(double stageWidth, double stageHeight, double videoWidth, double videoHeight,
                                       Viewport& out) {
    // The smaller ratio keeps the whole picture visible. A 1280 by 720 video on a 1024 by 768
    // stage gets min(0.8, 1.07) = 0.8, hence 1024 by 576 at x 0 and y 96.
    double s = std::min(stageWidth / videoWidth, stageHeight / videoHeight);
    double w = roundHalfUp(videoWidth * s), h = roundHalfUp(videoHeight * s);
    // An unknown video size of 0 by 0 makes the ratio infinite, and a single zero side makes that
    // side 0. Either way the result is false and out is left untouched.
    auto usable = [](double v) { return std::isfinite(v) && v != 0; };
    if (!usable(s) || !usable(w) || !usable(h)) return false;
    out = {static_cast<int>(roundHalfUp((stageWidth - w) / 2)), static_cast<int>(roundHalfUp((stageHeight - h) / 2)),
           static_cast<int>(w), static_cast<int>(h)};
    return true;
}

void VideoPlayerMediator2::fitPlaneViewport() {
    if (!plane_ || !runtime_.stage) return;
    Viewport v;
    // When no fit can be computed the plane keeps the viewport it has; the next render state or
    // scaling report tries again.
    if (fitViewport(runtime_.stage->stageWidth(), runtime_.stage->stageHeight(), plane_->videoWidth(),
                    plane_->videoHeight(), v))
        plane_->setViewport({double(v.x), double(v.y), double(v.width), double(v.height)});
}

// The surface was made as large as the stage in pixels; it keeps that size on the stage whatever
// the layer's scale, and covers the stage from its top left corner.
void VideoPlayerMediator2::placeSurface() {
    if (!surface_) return;
    rt::Matrix m = container_->concatenatedMatrix();
    // The length of the matrix's first column is the layer's horizontal scale, also under
    // rotation. At a layer scale of 0.5 the surface gets scale 2, and the two cancel out.
    double scale = std::hypot(m.a, m.b);
    // Written as a negated comparison so that NaN is caught as well as 0; dividing by either would
    // give the surface an unusable scale.
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    rt::Point origin = container_->globalToLocal(0, 0);
    surface_->setScale(1 / scale);
    surface_->setX(origin.x);
    surface_->setY(origin.y);
}

void VideoPlayerMediator2::everyFrame() {
    if (!stream_) return;
    std::int64_t total = stream_->bytesTotal();
    // Until the size of the file is known the bar keeps its last width. With 500 of 2000 bytes
    // loaded and a track 800 wide, the scale becomes 200.
    if (total > 0)
        bufferBar_->setScaleX(roundHalfUp(double(stream_->bytesLoaded()) / double(total) * trackWidth_));
    // At 30 of 120 seconds, with the track starting at 160 and 800 wide, the handle stands at 160
    // + 200 = 360.
    if (_videoDuration > 0) handle_->setX(roundHalfUp(trackX_ + stream_->time() / _videoDuration * trackWidth_));
}

void VideoPlayerMediator2::onPlayPause() {
    if (!stream_) return;
    // The flag, not the stream, decides which way to switch. The frame callback stays registered
    // during a pause, so the buffer bar can go on growing.
    if (_videoPlaying) {
        stream_->pause();
        _videoPlaying = false;
        playPause_->gotoAndStop(1);
    } else {
        stream_->resume();
        _videoPlaying = true;
        playPause_->gotoAndStop(2);
    }
    debug(std::string("playPause _videoPlaying:") + (_videoPlaying ? "true" : "false"));
}

void VideoPlayerMediator2::onSeekClick() {
    double x = clickArea_->mouseX();
    double fraction = trackWidth_ > 0 ? x / trackWidth_ : 0;
    debug("seek click x:" + number(x) + " fraction:" + number(fraction));
    // A click at 200 on a track 800 wide is a fraction of 0.25, which in a video of 120 seconds
    // seeks to second 30.
    if (stream_ && _videoDuration != 0) stream_->seek(_videoDuration * fraction);
}

void VideoPlayerMediator2::onSkip() {
    // A press during the fade-out skips nothing.
    if (state_ != State::Starting && state_ != State::Open) return;
    // Tracking comes before close() and is optional: without a stored game or a tracking proxy the
    // video is still skipped. Intro and help videos share the same event name.
    if (game_) {
        if (auto* tracking = facade().retrieveProxy<TrackingProxy>(TrackingProxy::NAME))
            tracking->trackEvent("skip_intro_" + game_->id);
    }
    close();
}

}  // namespace zz
