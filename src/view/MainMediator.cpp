/*
 * Builds the view in two stages and then steers it by notifications. The constructor sets up the
 * root layers and the covers, then arms a timer for deferredSetup(), which creates the named
 * layers, loads the settings, registers the other mediators and starts either a given game or the
 * download check. The result of that check comes back as a notification and leads to
 * startupDecision(). Later, relayout(), the video handlers and the screensaver timer share flags
 * such as videoActive_ and screensaverPaused_, so that one does not undo what another has hidden
 * or stopped.
 */
#include "view/MainMediator.h"

#include "ApplicationFacade.h"
#include "ZiboZabo.h"
#include "model/AssetDownloadProxy.h"
#include "model/ConfigurationProxy.h"
#include "model/SoundProxy.h"
#include "model/TrackingProxy.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/device/Device.h"
#include "runtime/device/Lifecycle.h"
#include "runtime/display/Stage.h"
#include "runtime/text/Fonts.h"
#include "view/AlertBoxMediator.h"
#include "view/AssetDownloadMediator.h"
#include "view/BackgroundMediator.h"
#include "view/CertificateMediator.h"
#include "view/DeviceInfoMediator.h"
#include "view/FeedbackBarMediator.h"
#include "view/FeedbackLanternMediator.h"
#include "view/games/GameBackgroundMediator.h"
#include "view/games/GameRegistry.h"
#include "view/IngameButtonsMediator.h"
#include "view/LevelLayerMediator.h"
#include "view/MusicPlayerMediator.h"
#include "view/ScreensaverMediator.h"
#include "view/SettingsMediator.h"
#include "view/SoundPlayerMediator.h"
#include "view/SpeechPlayerMediator.h"
#include "view/VideoPlayerMediator.h"
#include "view/VideoPlayerMediator2.h"
#include "view/WelcomeMediator.h"
#include "view/WorldMediator.h"
#include "view/viewComponents/DebugTextfield.h"
#include "view/viewComponents/LibraryClip.h"
#include "Rounding.h"

namespace zz {

using F = ApplicationFacade;

MainMediator::MainMediator(rt::Facade& facade, ZiboZabo& root) : rt::Mediator(facade, NAME), root_(root) {
    // The scope is made only when the clock, timers and tweens all exist; otherwise scope_ stays
    // null and listen() keeps its own list.
    if (runtime().clock && runtime().timers && runtime().tweens) scope_ = std::make_unique<rt::Scope>(runtime());
    // The runtime never scales the stage and keeps it at the top left; the layers are scaled here.
    // Where a stage is taller than the design area the band above it shows the sky's colour.
    if (runtime().stage) runtime().stage->setColor(PRELOADER_COLOR);
    // The order is the stacking order: background, main, video. The preloader and the rotate icon
    // are added afterwards so that they cover all three.
    bgContainer_ = addLayer(root_, "_bgContainer");
    mainContainer_ = addLayer(root_, "_mainContainer");
    videoContainer_ = addLayer(root_, "_videoplayer2Container");

    auto& cfg = config();
    // Measured here so that the covers fit from the first frame; relayout() measures again
    // whenever the stage may have changed.
    cfg.updateScaleFactor(root_.stageWidth(), root_.stageHeight());
    const double s = cfg.screenScaleFactor();

    preloader_ = makeStageCover("AssetPreloader");
    preloader_->setPosition(roundHalfUp(cfg.screenWidth() / 2.0), roundHalfUp(cfg.screenHeight() / 2.0));
    preloader_->setScale(s);
    root_.addChild(preloader_);

    rotateIcon_ = makeStageCover("AssetRotateIcon");
    rotateIcon_->setPosition(roundHalfUp(cfg.screenWidth() / 2.0), roundHalfUp(cfg.screenHeight() / 2.0));
    rotateIcon_->setVisible(false);
    root_.addChild(rotateIcon_);

    // Made before the first debug() call, because handling that notification writes to the field.
    // It joins the display only in deferredSetup(), and only with debugging enabled.
    debugField_ = std::make_shared<DebugTextfield>(runtime().fonts);
    debug(NAME + " preloader shown");

    // The installed app fills the screen (the window host leaves it on Escape or F11, or never goes there
    // with --window).
    if (cfg.isAirEnvironment() && runtime().stage)
        runtime().stage->setDisplayState(rt::Stage::DisplayState::FullScreenInteractive);
    // The desktop keeps its landscape window: no automatic orientation, so no orientation changes
    // come; activation reports are heard on ARM machines only.
    if (cfg.isAirEnvironment() && runtime().device && runtime().device->cpuArchitecture == "ARM" &&
        runtime().lifecycle) {
        listen(*runtime().lifecycle, rt::Lifecycle::ACTIVATE, [this](rt::Event&) { activate(); });
        listen(*runtime().lifecycle, rt::Lifecycle::DEACTIVATE, [this](rt::Event&) { deactivate(); });
    }

    if (runtime().timers) {
        // Leaves the preloader on show while the heavier set-up waits. Until the timer fires,
        // layerContainer() finds nothing and the other mediators are not registered.
        setupTimer_ = std::make_unique<rt::TimerSlot>(*runtime().timers);
        setupTimer_->once(DEFERRED_SETUP_MS, [this] { deferredSetup(); });
    }
}

MainMediator::~MainMediator() {
    // Listeners and tween callbacks capture this, so they are ended here, before the members they
    // use are destroyed. The unscoped list is empty when a scope exists.
    if (scope_) scope_->end();
    for (auto id : unscopedListeners_) id.first->removeEventListener(id.second);
    if (runtime().tweens) {
        for (auto* layer : {bgContainer_.get(), mainContainer_.get()}) runtime().tweens->killTweensOf(*layer);
        // The mask is made in the deferred set-up, so it may still be null when the application
        // ends within the first second.
        if (gameMask_) runtime().tweens->killTweensOf(*gameMask_);
    }
}

ConfigurationProxy& MainMediator::config() const {
    // Dereferenced without a check: the configuration proxy must be registered before this
    // mediator is constructed, as the constructor already needs it.
    return *facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
}

rt::Runtime& MainMediator::runtime() const { return root_.runtime(); }

void MainMediator::debug(const std::string& text) const { sendNotification(F::DEBUG_MESSAGE_CMD, text); }

rt::ContainerPtr MainMediator::addLayer(rt::Container& parent, const std::string& name) {
    auto layer = std::make_shared<rt::Container>();
    layer->setName(name);
    parent.addChild(layer);
    // Root-level layers are left out of layers_, so layerContainer() finds "_worldContainer" but
    // not "_mainContainer".
    if (&parent != &root_) layers_.push_back(layer);
    return layer;
}

// A clip that hides the whole stage behind its art: a square of the preloader's sky far larger
// than any stage, centred on the clip.
rt::ClipPtr MainMediator::makeStageCover(const std::string& libraryName) {
    auto clip = createLibraryClip(runtime(), libraryName);
    auto& g = clip->graphics();
    g.beginFill(PRELOADER_COLOR);
    // The square reaches 2500 units from the clip's centre on every side. Scaling the clip scales
    // it too: at 0.5 it still reaches 1250.
    g.drawRect(-2500, -2500, 5000, 5000);
    g.endFill();
    return clip;
}

rt::ContainerPtr MainMediator::layerContainer(const std::string& name) const {
    // A linear search that returns the first match, so the names must be unique. An unknown name
    // gives null, which registerViewControllers() would pass straight on to a mediator.
    for (const auto& layer : layers_)
        if (layer->name() == name) return layer;
    return nullptr;
}

std::vector<std::string> MainMediator::listNotificationInterests() const {
    // A new branch in handleNotification() needs its name here as well, since a mediator is told
    // of the notifications it lists.
    return {F::DEBUG_MESSAGE_CMD,
            F::START_GAME_CMD,
            F::UPDATE_SETTINGS_FILE_CMD,
            F::SAVE_GAME_SETTINGS_CMD,
            F::FADE_OUT_GAME_CMD,
            F::PLAY_VIDEO_CMD,
            F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF,
            F::SPEECH_PLAYING_GAME_INTRO_ABORTED_INF,
            F::STAGE_VIDEO_STARTED_INF,
            F::STAGE_VIDEO_FINISHED_INF,
            F::PAUSE_SCREENSAVER,
            F::RESUME_SCREENSAVER,
            F::APP_ACTIVATED_INF,
            F::APP_DEACTIVATED_INF,
            F::INFO_DOWNLOAD_COMPLETE_INF,
            F::INFO_DOWNLOAD_ERROR_INF};
}

void MainMediator::handleNotification(const rt::Notification& n) {
    const std::string& name = n.name();
    if (name == F::DEBUG_MESSAGE_CMD) {
        if (ConfigurationProxy::DEBUGGING_ENABLED) debugField_->appendText(n.body().text() + "\n");
    } else if (name == F::UPDATE_SETTINGS_FILE_CMD) {
        if (config().isAirEnvironment()) config().saveSettingsFile();
    } else if (name == F::START_GAME_CMD) {
        startGame(n.body().as<GameSettings>());
    } else if (name == F::SPEECH_PLAYING_GAME_INTRO_COMPLETED_INF) {
        openGameLayer();
    } else if (name == F::SAVE_GAME_SETTINGS_CMD) {
        saveGameSettings(n.body().as<GameSettings>());
    } else if (name == F::FADE_OUT_GAME_CMD) {
        closeGameLayer();
    } else if (name == F::STAGE_VIDEO_STARTED_INF) {
        videoStarted();
    } else if (name == F::STAGE_VIDEO_FINISHED_INF) {
        videoFinished();
    } else if (name == F::PAUSE_SCREENSAVER) {
        // The flag matters as much as the cancelled timer: without it the next pointer release
        // would start the countdown again. startScreensaverTimer() clears it on resume.
        screensaverPaused_ = true;
        sendNotification(F::HIDE_SCREENSAVER);
        if (screensaverTimer_) screensaverTimer_->cancel();
    } else if (name == F::RESUME_SCREENSAVER) {
        if (config().IS_TRADE_FAIR_VERSION) startScreensaverTimer();
    } else if (name == F::APP_ACTIVATED_INF) {
        // Space may have been used or freed while the application was in the background, so the
        // stored figure is taken afresh.
        if (config().isAirEnvironment()) config().freeSpace = config().measureFreeSpace();
    } else if (name == F::INFO_DOWNLOAD_COMPLETE_INF) {
        startupDecision(true);
    } else if (name == F::INFO_DOWNLOAD_ERROR_INF) {
        startupDecision(false);
    }
    // APP_DEACTIVATED_INF, PLAY_VIDEO_CMD and SPEECH_PLAYING_GAME_INTRO_ABORTED_INF change nothing here.
}

// ---- deferred set-up ----

void MainMediator::deferredSetup() {
    debug(NAME + " deferred set-up");
    auto& cfg = config();
    // Must come before registerViewControllers(), which looks the containers up by name.
    buildLayerTree();
    createGameMask();
    if (cfg.isAirEnvironment() && !initialSetupDone_) {
        if (auto* assets = facade().retrieveProxy<AssetDownloadProxy>(AssetDownloadProxy::NAME))
            assets->removeLeftoversOfEarlierRuns();
        // Read before the mediators are registered, so that they are constructed with the saved
        // settings in place.
        cfg.loadSettingsFile();
        initialSetupDone_ = true;
        cfg.freeSpace = cfg.measureFreeSpace();
    }
    registerViewControllers();
    if (ConfigurationProxy::DEBUGGING_ENABLED) {
        // Aligned to the right with a margin of 20: in a layout 1000 wide, a field of 300 would
        // start at 680.
        debugField_->setPosition(roundHalfUp(ConfigurationProxy::LAYOUT_WIDTH - debugField_->fieldWidth() - 20), 100);
        mainContainer_->addChild(debugField_);
    }
    if (auto* tracking = facade().retrieveProxy<TrackingProxy>(TrackingProxy::NAME)) {
        tracking->setupTracking();
        tracking->trackEvent(TrackingProxy::TRACKING_EVENT_TYPE_START);
    }
    if (auto* sounds = facade().retrieveProxy<SoundProxy>(SoundProxy::NAME)) sounds->loadSounds();

    std::string gameId;
    if (runtime().device) {
        auto found = runtime().device->parameters.find("gameId");
        if (found != runtime().device->parameters.end()) gameId = found->second;
    }
    // A given game id bypasses the download information, and with it startupDecision(), so neither
    // the download screen nor the welcome screen is requested on this path.
    if (!gameId.empty()) {
        startFromGameId(gameId);
    } else if (auto* assets = facade().retrieveProxy<AssetDownloadProxy>(AssetDownloadProxy::NAME)) {
        assets->loadDownloadInfos();
    }
    if (cfg.isAirEnvironment() && runtime().stage)
        listen(*runtime().stage, rt::Event::RESIZE, [this](rt::Event&) { relayout(); });
    // Set before relayout(), so a mediator that hears POSITION_AND_SCALING_UPDATED_INF already
    // finds setupDone() true. That call also catches a size change from before the resize listener
    // was attached.
    setupDone_ = true;
    relayout();
    // Uncovered only now, when the layers are filled and placed; the clip is also stopped so that
    // it does not play on while hidden.
    preloader_->setVisible(false);
    preloader_->gotoAndStop(1);
    setupScreensaverTimer();
    // The screens just built laid out their texts, the language names in every script among them, which
    // brought in the CJK fonts' files: resident, they would stay so (some 11 MB) on every start.
    if (runtime().fonts) runtime().fonts->releaseFilePages();
}

// Creation order is stacking order, later layers lying on top. Within the game container the
// feedback bar, buttons and video therefore lie above every game, and the alert box and
// screensaver lie above everything else in the main layer. The names are lookup keys, so their
// exact spelling must match registerViewControllers().
void MainMediator::buildLayerTree() {
    addLayer(*bgContainer_, "_backgroundContainer");
    auto& main = *mainContainer_;
    for (const char* name : {"_soundContainer", "_speechContainer", "_musicContainer", "_worldContainer",
                             "_deviceInfoContainer", "_levelLayerContainer", "_feebackLanternContainer"})
        addLayer(main, name);
    gameContainer_ = addLayer(main, "_gameContainer");
    addLayer(*gameContainer_, "_gameBackgroundContainer");
    // One container per registry entry, under the same name that the registration loop uses, so a
    // new game needs only its registry entry to get a layer.
    for (const auto& game : gameRegistry()) addLayer(*gameContainer_, game.container);
    for (const char* name : {"_feebackBarContainer", "_ingameButtonsContainer", "_videoplayerContainer"})
        addLayer(*gameContainer_, name);
    for (const char* name : {"_certificateContainer", "_welcomeContainer", "_settingsContainer",
                             "_assetDownloadContainer", "_alertboxContainer", "_screensaverContainer"})
        addLayer(main, name);
}

// The order of registration is the order in which the screens hear every notification.
void MainMediator::registerViewControllers() {
    auto& f = facade();
    auto c = [this](const char* name) { return layerContainer(name); };
    f.makeMediator<SoundPlayerMediator>();
    f.makeMediator<SpeechPlayerMediator>(c("_speechContainer"));
    f.makeMediator<MusicPlayerMediator>();
    f.makeMediator<BackgroundMediator>(c("_backgroundContainer"));
    f.makeMediator<LevelLayerMediator>(c("_levelLayerContainer"));
    f.makeMediator<WelcomeMediator>(c("_welcomeContainer"));
    f.makeMediator<DeviceInfoMediator>(c("_deviceInfoContainer"));
    f.makeMediator<SettingsMediator>(c("_settingsContainer"));
    f.makeMediator<FeedbackBarMediator>(c("_feebackBarContainer"));
    f.makeMediator<FeedbackLanternMediator>(c("_feebackLanternContainer"));
    f.makeMediator<CertificateMediator>(c("_certificateContainer"));
    f.makeMediator<AssetDownloadMediator>(c("_assetDownloadContainer"));
    f.makeMediator<GameBackgroundMediator>(c("_gameBackgroundContainer"));
    for (const auto& game : gameRegistry()) game.make(f, layerContainer(game.container));
    // The .mp4 player gets the root-level video layer, which stays untouched when videoStarted()
    // hides the main one. The other player lives inside the game container.
    if (ConfigurationProxy::ASSETS_VIDEOS_EXT == ".mp4")
        f.makeMediator<VideoPlayerMediator2>(videoContainer_);
    else
        f.makeMediator<VideoPlayerMediator>(c("_videoplayerContainer"));
    f.makeMediator<IngameButtonsMediator>(c("_ingameButtonsContainer"));
    f.makeMediator<WorldMediator>(c("_worldContainer"));
    f.makeMediator<AlertBoxMediator>(c("_alertboxContainer"));
    f.makeMediator<ScreensaverMediator>(c("_screensaverContainer"));
}

void MainMediator::startFromGameId(const std::string& gameId) {
    auto& cfg = config();
    // Set before the id is checked, so it stays on even when no game starts.
    cfg.LEVEL_TESTING_VERSION = true;
    // Only a game that is built can start; the table's other records have no controller.
    GameSettings* game = findGame(gameId) ? cfg.getGameSettingsById(gameId) : nullptr;
    if (game)
        sendNotification(F::START_GAME_CMD, game);
    else
        debug(NAME + " gameId \"" + gameId + "\" names no game; nothing starts");
}

// ---- layout ----

void MainMediator::relayout() {
    auto& cfg = config();
    // Comes first because the placement and the screen size read below belong to the stage as just
    // measured.
    cfg.updateScaleFactor(root_.stageWidth(), root_.stageHeight());
    const auto place = cfg.mainLayerPlacement();
    const int w = cfg.screenWidth(), h = cfg.screenHeight();

    preloader_->setScale(place.scale);
    preloader_->setPosition(roundHalfUp(place.contentWidth / 2.0), roundHalfUp(place.contentHeight / 2.0));

    rotateIcon_->setPosition(roundHalfUp(w / 2.0), roundHalfUp(h / 2.0));
    // Portrait shows the rotate icon and hides the layers: 768 by 1024 does, while a square 1024
    // by 1024 counts as landscape. The background needs no hiding, since the icon's square covers
    // it.
    if (w < h) {
        rotateIcon_->setVisible(true);
        mainContainer_->setVisible(false);
        videoContainer_->setVisible(false);
    } else {
        rotateIcon_->setVisible(false);
        // Only the layer in use is shown again, so a resize during a video does not bring the main
        // layer up beside it.
        if (videoActive_)
            videoContainer_->setVisible(true);
        else
            mainContainer_->setVisible(true);
    }

    // All three get the same scale and position, so a layout coordinate means the same point on
    // the screen in each.
    for (auto* layer : {mainContainer_.get(), bgContainer_.get(), videoContainer_.get()}) {
        layer->setScale(place.scale);
        layer->setPosition(place.x, place.y);
    }
    // Stored before the notification at the end, so that its receivers can read the new offsets.
    cfg.verticalOffset = mainContainer_->y();
    cfg.horizontalOffset = mainContainer_->x();
    // An open game circle grows or shrinks with the stage's width.
    if (gameMask_ && gameContainer_->visible() && gameMask_->width() > MASK_OPEN_SIZE - 1 &&
        !(runtime().tweens && runtime().tweens->isTweening(*gameMask_))) {
        gameMask_->setWidth(openMaskSize());
        gameMask_->setHeight(openMaskSize());
    }
    sendNotification(F::POSITION_AND_SCALING_UPDATED_INF);
}

// A runtime without timers (a bare test runtime) still gets its listeners removed at the end.
void MainMediator::listen(rt::EventDispatcher& target, const std::string& type, rt::Listener fn) {
    // The fallback stores the raw target pointer for the destructor, so a target must outlive this
    // mediator.
    if (scope_) scope_->listen(target, type, std::move(fn));
    else unscopedListeners_.emplace_back(&target, target.addEventListener(type, std::move(fn)));
}

// ---- activation ----

void MainMediator::activate() {
    if (auto* tracking = facade().retrieveProxy<TrackingProxy>(TrackingProxy::NAME))
        tracking->trackEvent(TrackingProxy::TRACKING_EVENT_TYPE_ACTIVATE);
    sendNotification(F::APP_ACTIVATED_INF);
    // A second layout some time after the return picks up a stage size that settles late. It
    // belongs to the scope, so the destructor cancels it with the rest.
    if (scope_) scope_->after(RELAYOUT_AFTER_ACTIVATION_MS, [this] { relayout(); });
}

void MainMediator::deactivate() {
    if (auto* tracking = facade().retrieveProxy<TrackingProxy>(TrackingProxy::NAME))
        tracking->trackEvent(TrackingProxy::TRACKING_EVENT_TYPE_DEACTIVATE);
    sendNotification(F::APP_DEACTIVATED_INF);
}

// ---- start-up decision ----

void MainMediator::startupDecision(bool haveDescription) {
    auto& cfg = config();
    // Without a description there is no server version to compare, so the download screen comes up
    // whatever is stored locally.
    if (!haveDescription) {
        sendNotification(F::SHOW_ASSET_DOWNLOAD_SCREEN_INF, false);
        return;
    }
    // Asset versions matter only to the installed application; elsewhere the welcome screen
    // follows at once.
    if (!cfg.isAirEnvironment()) {
        sendNotification(F::SHOW_WELCOME_SCREEN_CMD);
        return;
    }
    auto* assets = facade().retrieveProxy<AssetDownloadProxy>(AssetDownloadProxy::NAME);
    // A version that is not a number (none stored, or none read) differs from every version.
    if (cfg.localAssetsVersion != assets->serverAssetsVersion()) {
        assets->replaceAllAssetsOnNextDownload();
        sendNotification(F::SHOW_ASSET_DOWNLOAD_SCREEN_INF, false);
    } else if (!assets->checkSpeechAssetsAvailableForCurrentLanguage() &&
               !assets->checkAssetsInOldFolderStructureAvailable()) {
        sendNotification(F::SHOW_ASSET_DOWNLOAD_SCREEN_INF, false);
    } else {
        sendNotification(F::SHOW_WELCOME_SCREEN_CMD);
    }
}

// ---- video ----

void MainMediator::videoStarted() {
    bgContainer_->setVisible(false);
    mainContainer_->setVisible(false);
    // The video covers them for seconds: their pictures would only wait out their keep time, beside the
    // video's own (the bus stop's intro starts while the world's and the game's pictures are still kept).
    bgContainer_->releasePictures();
    mainContainer_->releasePictures();
    // From here on relayout() keeps the main layer hidden and shows the video layer instead.
    videoActive_ = true;
}

void MainMediator::videoFinished() {
    // Cleared first, so that a relayout during the fade shows the main layer rather than the
    // video.
    videoActive_ = false;
    for (auto* layer : {bgContainer_.get(), mainContainer_.get()}) {
        // Alpha drops to 0 before the layer becomes visible, otherwise it would flash at full
        // strength ahead of the fade.
        layer->setAlpha(0);
        layer->setVisible(true);
        // Faded in beneath an open game, the background is covered again.
        rt::TweenOptions options;
        if (layer == bgContainer_.get())
            options.onComplete = [this] {
                // gameCovers_ is read when the fade ends, not when it begins, so a game closed in
                // between leaves the background visible.
                if (gameCovers_) coverBackground(true);
            };
        if (runtime().tweens) {
            runtime().tweens->to(*layer, 1.0, {{"alpha", 1}}, std::move(options));
        } else {
            // Without tweens the end state is set at once and the same completion runs. The main
            // layer has no callback, hence the check.
            layer->setAlpha(1);
            if (options.onComplete) options.onComplete();
        }
    }
}

// ---- screensaver ----

void MainMediator::setupScreensaverTimer() {
    if (!config().IS_TRADE_FAIR_VERSION || !runtime().timers) return;
    // Guards against attaching the listeners twice, which would handle each press and release
    // double.
    if (!hearsPointerForScreensaver_) {
        hearsPointerForScreensaver_ = true;
        listen(root_, rt::PointerEvent::MOUSE_DOWN, [this](rt::Event&) { onPointerForScreensaver(false); });
        listen(root_, rt::PointerEvent::MOUSE_UP, [this](rt::Event&) { onPointerForScreensaver(true); });
        // A release outside counts like any other, so a press that is dragged away still restarts
        // the countdown.
        listen(root_, rt::PointerEvent::RELEASE_OUTSIDE, [this](rt::Event&) { onPointerForScreensaver(true); });
    }
    startScreensaverTimer();
}

void MainMediator::startScreensaverTimer() {
    if (!runtime().timers) return;
    // Starting the countdown always lifts a pause, so callers that must respect one check the flag
    // beforehand, as onPointerForScreensaver() does.
    screensaverPaused_ = false;
    if (!screensaverTimer_) screensaverTimer_ = std::make_unique<rt::TimerSlot>(*runtime().timers);
    screensaverTimer_->once(ConfigurationProxy::SCREENSAVER_IDLE_TIME, [this] {
        screensaverTimer_->cancel();
        // Nothing is armed again here: the next countdown starts with a pointer release or with
        // RESUME_SCREENSAVER.
        sendNotification(F::SHOW_SCREENSAVER);
    });
}

void MainMediator::onPointerForScreensaver(bool released) {
    sendNotification(F::HIDE_SCREENSAVER);
    if (screensaverTimer_) screensaverTimer_->cancel();
    // A press only stops the countdown and the release starts it in full, so holding the pointer
    // down never brings the screensaver up. During a pause a release still hides the screensaver
    // but starts nothing.
    if (released && !screensaverPaused_) startScreensaverTimer();
}

}  // namespace zz
