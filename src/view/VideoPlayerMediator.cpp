/*
 * Plays a game's intro or help video through rt::FlvPlayback and tells the game when it is over.
 * The constructor builds the backdrop, the playback component and the controls once; later
 * notifications only show, hide and restart them. INIT_GAME_HELP_CMD shows the layer with its two
 * buttons hidden, and a SHOW notification turns the game's file name into a path for play().
 * Completion, a load error and a skip all meet in close(), which sends HIDE_GAME_HELP_CMD and
 * fades the layer out. open_ lets that ending run once per play(), while listening_ decides
 * whether component events are heeded.
 */
#include "view/VideoPlayerMediator.h"

#include <filesystem>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"
#include "model/TrackingProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/device/Lifecycle.h"
#include "runtime/library/ClipLibrary.h"
#include "runtime/video/FlvPlayback.h"

namespace zz {

namespace {
using F = ApplicationFacade;
}

VideoPlayerMediator::VideoPlayerMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME),
      runtime_(static_cast<ApplicationFacade&>(facade).runtime()),
      container_(std::move(container)) {
    // With no configuration proxy registered, the class constants supply the sizes, so the layer
    // can still be built.
    ConfigurationProxy* cfg = config();
    const int layoutWidth = cfg ? cfg->layoutWidth() : ConfigurationProxy::LAYOUT_WIDTH;
    const int layoutHeight = cfg ? cfg->layoutHeight() : ConfigurationProxy::LAYOUT_HEIGHT;
    const int widthComplete = cfg ? cfg->layoutWidthComplete() : ConfigurationProxy::LAYOUT_WIDTH_COMPLETE;
    const int heightComplete = cfg ? cfg->layoutHeightComplete() : ConfigurationProxy::LAYOUT_HEIGHT_COMPLETE;

    container_->setVisible(false);
    backdrop_ = std::make_shared<rt::Shape>();
    backdrop_->graphics().beginFill(0x000000, 1);
    backdrop_->graphics().drawRect(0, -5, widthComplete, heightComplete + 10);
    backdrop_->graphics().endFill();
    // Centres the taller complete area on the layout. With a layout height of 700 and a complete
    // height of 800, y is -50 and the rectangle spans -55 to 755, which is 5 units more than the
    // complete area at the top and at the bottom.
    backdrop_->setY(-roundHalfUp((heightComplete - layoutHeight) / 2.0));
    container_->addChild(backdrop_);

    component_ = std::make_shared<rt::FlvPlayback>(*runtime_.video, *runtime_.clock, layoutWidth, layoutHeight);
    component_->setVolume(COMPONENT_VOLUME);
    component_->setAutoPlay(true);
    container_->addChild(component_);

    playPause_ = runtime_.library->create("AssetButtonPlayPause");
    playPause_->gotoAndStop(1);
    playPause_->setX(playPause_->width() / 2 + 20);
    playPause_->setY(layoutHeight - playPause_->height() / 2 - 20);

    seekBar_ = runtime_.library->create("AssetSeekBar");
    // Positions chain from left to right: a button 100 wide sits at x 70, so the bar starts at 70
    // + 50 + 40 = 160. The button's width must be final before this line.
    seekBar_->setX(playPause_->x() + playPause_->width() / 2 + 40);
    seekBar_->setY(playPause_->y());
    // The track and its loaded part stretch to the bar's width; the handle keeps its shape.
    const double barWidth = layoutWidth - seekBar_->x() - 40;
    // In a layout 1000 wide with the bar at 160, both parts become 800 wide, leaving 40 free on
    // the right. A part that the clip lacks is skipped.
    for (const char* part : {"track", "progress_mc"})
        if (auto child = seekBar_->getChildByName(part)) child->setWidth(barWidth);
    component_->setSeekBar(seekBar_);

    skip_ = runtime_.library->create("AssetButtonSkipVideo");
    skip_->setX(layoutWidth - skip_->width() / 2 - 20);
    skip_->setY(skip_->height() / 2 + 20);

    for (const rt::DisplayObjectPtr& c : std::vector<rt::DisplayObjectPtr>{playPause_, seekBar_, skip_})
        container_->addChild(c);

    playPause_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { onPlayPause(); });
    skip_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { onSkip(); });
    // A READY that arrives after close() must not bring the skip button back or keep the device
    // awake again, hence the check of listening_.
    component_->addEventListener(rt::FlvPlayback::READY, [this](rt::Event&) {
        if (!listening_) return;
        skip_->setVisible(true);
        if (ConfigurationProxy* c = config(); c && c->isAirEnvironment()) setKeepAwake(true);
        sendNotification(F::STOP_SPEECH_CMD);
    });
    for (const char* type : {rt::FlvPlayback::COMPLETE, rt::FlvPlayback::LOAD_ERROR})
        component_->addEventListener(type, [this](rt::Event&) {
            if (listening_) close();
        });
}

VideoPlayerMediator::~VideoPlayerMediator() = default;

ConfigurationProxy* VideoPlayerMediator::config() const {
    return facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
}

void VideoPlayerMediator::debug(const std::string& text) { sendNotification(F::DEBUG_MESSAGE_CMD, NAME + " " + text); }

std::vector<std::string> VideoPlayerMediator::listNotificationInterests() const {
    return {F::INIT_GAME_HELP_CMD, F::SHOW_GAME_INTRO_CMD, F::SHOW_GAME_HELP_CMD};
}

void VideoPlayerMediator::handleNotification(const rt::Notification& n) {
    const std::string& name = n.name();
    auto* game = n.body().as<GameSettings>();
    if (name == F::INIT_GAME_HELP_CMD) {
        // A notification without a game keeps the one stored earlier, which the later SHOW, skip
        // and close steps fall back on.
        if (game) game_ = game;
        skip_->setVisible(false);
        playPause_->setVisible(false);
        // A fade-out from the previous video may still be running; left alive, it would go on
        // lowering the alpha set on the next line.
        runtime_.tweens->killTweensOf(*container_);
        container_->setAlpha(1);
        container_->setVisible(true);
    } else if (name == F::SHOW_GAME_INTRO_CMD || name == F::SHOW_GAME_HELP_CMD) {
        if (game) game_ = game;
        ConfigurationProxy* cfg = config();
        if (!cfg || !game_) return;
        std::string path = name == F::SHOW_GAME_INTRO_CMD ? cfg->getIntroVideoPathForFileName(game_->introVideoName)
                                                          : cfg->getHelpVideoPathForFileName(game_->helpVideoName);
        debug(name + " path: " + path);
        play(path);
    }
}

void VideoPlayerMediator::play(const std::string& path) {
    sendNotification(F::PAUSE_SCREENSAVER);
    std::string url = path;
    ConfigurationProxy* cfg = config();
    if (cfg && cfg->isAirEnvironment()) {
        std::filesystem::path local = cfg->getResolvedFilePath(path);
        // With an error code, a missing or unreadable file yields false instead of an exception,
        // and the unresolved path is then used as the URL.
        std::error_code ec;
        if (std::filesystem::is_regular_file(local, ec)) url = local.string();
    }
    // Both flags are set before the component is touched, so an event raised while the source is
    // being set already counts for this video.
    listening_ = true;
    open_ = true;
    component_->setActiveVideoPlayerIndex(1);
    component_->setVisibleVideoPlayerIndex(1);
    // Replaying the same file keeps the loaded source; close() has wound it back to 0, so play()
    // starts from the beginning.
    if (component_->source() != url) component_->setSource(url);
    component_->play();
    playPause_->gotoAndStop(2);
    playPause_->setVisible(true);
    skip_->setVisible(true);
    runtime_.tweens->killTweensOf(*container_);
    container_->setAlpha(1);
    container_->setVisible(true);
}

void VideoPlayerMediator::close() {
    // Clearing open_ before anything is sent makes a nested call return here, for example when a
    // hearer of HIDE_GAME_HELP_CMD or an event from stop() leads back to close().
    if (!open_) return;
    open_ = false;
    sendNotification(F::RESUME_SCREENSAVER);
    if (game_) sendNotification(F::HIDE_GAME_HELP_CMD, game_);
    if (ConfigurationProxy* cfg = config()) cfg->helpVideoRunning = false;
    if (!component_->source().empty()) {
        component_->stop();
        component_->seek(0);
        component_->closeVideoPlayer(1);
    }
    // From here on READY, COMPLETE and LOAD_ERROR are ignored until the next play().
    listening_ = false;
    playPause_->setVisible(false);
    skip_->setVisible(false);
    // The game has already been told to go on, so the fade runs over it. Alpha returns to 1 only
    // once the layer is hidden, which leaves it ready for the next showing without a flash.
    runtime_.tweens->to(*container_, FADE_OUT_SECONDS, {{"alpha", 0}}, {.ease = rt::Ease::ExpoOut, .onComplete = [this] {
                                                                            container_->setVisible(false);
                                                                            container_->setAlpha(1);
                                                                        }});
    if (ConfigurationProxy* cfg = config(); cfg && cfg->isAirEnvironment()) setKeepAwake(false);
}

void VideoPlayerMediator::onPlayPause() {
    // The component's own state decides, not the button's frame. Frame 2 goes with a running video
    // and frame 1 with a paused or stopped one.
    if (component_->paused() || component_->stopped()) {
        component_->play();
        playPause_->gotoAndStop(2);
    } else {
        component_->pause();
        playPause_->gotoAndStop(1);
        debug("paused");
    }
}

void VideoPlayerMediator::onSkip() {
    // Presses during the fade-out, or before any video was asked for, are neither tracked nor
    // acted on.
    if (!open_) return;
    if (game_) {
        if (auto* tracking = facade().retrieveProxy<TrackingProxy>(TrackingProxy::NAME))
            tracking->trackEvent("skip_intro_" + game_->id);
    }
    close();
}

void VideoPlayerMediator::setKeepAwake(bool on) {
    if (runtime_.lifecycle) runtime_.lifecycle->setKeepAwake(on);
}

}  // namespace zz
