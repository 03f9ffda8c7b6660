#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/Scope.h"
#include "runtime/animation/Timers.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "runtime/display/Shape.h"
#include "runtime/mvc/Mediator.h"

namespace rt {
struct Runtime;
}

namespace zz {

class ZiboZabo;
class ConfigurationProxy;
class DebugTextfield;
class GameSettings;

// The view root: prepares the stage and the preloader, builds the layer tree and registers every
// other view controller one second after start, lays the layers out on every stage change, hides
// them while a video plays, reports activation, writes the settings file, runs the screensaver's
// idle timer, decides between the download and the title screen, and carries the road between
// the world and a game (the circle that opens and closes the game layer).
class MainMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "MainMediator";
    static constexpr double DEFERRED_SETUP_MS = 1000;
    static constexpr double RELAYOUT_AFTER_ACTIVATION_MS = 3000;
    static constexpr uint32_t PRELOADER_COLOR = 0x65BDDA;

    // The game circle, in layout units.
    static constexpr double MASK_START_X = 682, MASK_START_Y = 568;  // the level layer's play button
    static constexpr double MASK_OPEN_X = 682, MASK_OPEN_Y = 384;    // the centre of the design area
    static constexpr double MASK_OPEN_SIZE = 1822;                   // the art area's diagonal and 120
    static constexpr double MASK_CLOSED_SIZE = 1;
    static constexpr double MASK_RADIUS = 10;
    // The open circle's size on the current stage: MASK_OPEN_SIZE, or on a stage wider than the art area
    // the diagonal from the centre to the stage's far corner, doubled, and 120, so no part of the stage
    // shows the world beside a game.
    double openMaskSize() const;

    MainMediator(rt::Facade& facade, ZiboZabo& root);
    ~MainMediator() override;

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    // Scale and place the layers for the stage as it is now.
    void relayout();
    // The application came to the foreground / went to the background.
    void activate();
    void deactivate();

    rt::Container& backgroundLayer() const { return *bgContainer_; }
    rt::Container& mainLayer() const { return *mainContainer_; }
    rt::Container& videoLayer() const { return *videoContainer_; }
    rt::Clip& preloader() const { return *preloader_; }
    rt::Clip& rotateIcon() const { return *rotateIcon_; }
    rt::Shape& gameMask() const { return *gameMask_; }
    // A container of the layer tree by its name ("_worldContainer"); null before the deferred set-up.
    rt::ContainerPtr layerContainer(const std::string& name) const;
    DebugTextfield& debugField() const { return *debugField_; }
    bool setupDone() const { return setupDone_; }
    bool videoActive() const { return videoActive_; }
    GameSettings* currentGame() const { return currentGame_; }
    bool screensaverTimerRunning() const { return screensaverTimer_ && screensaverTimer_->pending(); }

private:
    void listen(rt::EventDispatcher& target, const std::string& type, rt::Listener fn);
    ConfigurationProxy& config() const;
    rt::Runtime& runtime() const;
    void debug(const std::string& text) const;
    rt::ContainerPtr addLayer(rt::Container& parent, const std::string& name);
    rt::ClipPtr makeStageCover(const std::string& libraryName);

    void deferredSetup();
    void buildLayerTree();
    void registerViewControllers();
    void startFromGameId(const std::string& gameId);

    void startupDecision(bool haveDescription);
    void videoStarted();
    void videoFinished();

    void setupScreensaverTimer();
    void startScreensaverTimer();
    void onPointerForScreensaver(bool released);

    // The game road.
    void createGameMask();
    void startGame(GameSettings* game);
    void openGameLayer();
    void saveGameSettings(GameSettings* game);
    void closeGameLayer();
    // The app-wide background lies beneath a game's own, which covers the whole stage once its circle is open:
    // hidden then, its picture let go, and shown again as the game closes.
    void coverBackground(bool covered);

    ZiboZabo& root_;
    rt::ContainerPtr bgContainer_, mainContainer_, videoContainer_;
    rt::ClipPtr preloader_, rotateIcon_;
    std::vector<rt::ContainerPtr> layers_;  // the layer tree below the three root layers
    rt::ContainerPtr gameContainer_;
    rt::ShapePtr gameMask_;
    std::shared_ptr<DebugTextfield> debugField_;

    bool setupDone_ = false;
    bool initialSetupDone_ = false;  // the settings file is read once per run
    bool videoActive_ = false;
    bool gameCovers_ = false;  // an open game covers the whole stage
    bool screensaverPaused_ = false;
    GameSettings* currentGame_ = nullptr;

    std::unique_ptr<rt::TimerSlot> setupTimer_;
    std::unique_ptr<rt::TimerSlot> screensaverTimer_;
    bool hearsPointerForScreensaver_ = false;
    std::vector<std::pair<rt::EventDispatcher*, rt::ListenerId>> unscopedListeners_;
    // The re-layout timers and the stage, root and lifecycle listeners.
    std::unique_ptr<rt::Scope> scope_;
};

}  // namespace zz
