/*
 * Turns a round world under a walking figure and picks the level whose sector holds the current
 * rotation. A press or drag chooses a direction, walkToNextGame finds the nearest enabled level
 * that way, and turnDiscs tweens both discs, updating the sky and the levels as it goes. The front
 * disc's rotation is the shared state from which the sky, the darkness and the current level are
 * derived. _currentItem is the level now in its sector and may be null, so the methods that use it
 * check it first. Notifications switch the screen between menu, game, video and settings, and
 * showMainMenu turns the gestures, sounds and idle timer on again.
 */
#include "view/WorldMediator.h"

#include <cmath>
#include <stdexcept>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "controller/notifications/PlaySoundNotification.h"
#include "model/ConfigurationProxy.h"
#include "model/modelComponents/TimeObject.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "runtime/display/Stage.h"
#include "runtime/library/ClipLibrary.h"
#include "view/viewComponents/RunningZiboZabo.h"
#include "view/viewComponents/Watch.h"
#include "view/viewComponents/WorldItem.h"

namespace zz {

namespace {

using AF = ApplicationFacade;

constexpr double kClockSlideSeconds = 1.0;
constexpr double kCertificateFadeSeconds = 0.5;
// The hand's parking height: clearIdleHint puts it back here, so each hint drops in from the same
// place.
constexpr double kHandHiddenY = -200;
constexpr double kHandSeconds = 1.0;
constexpr int kSettingsButtonMargin = 25;
constexpr int kClockMargin = 20;
// The darkness covers the whole art area, which reaches above and below the design area.
constexpr double kDarknessY = -126;

// Throws rather than returning an empty clip when there is no library, because the constructor
// uses the clips without checking them. The name given here is the asset name.
rt::ClipPtr createClip(rt::Runtime& runtime, const std::string& name) {
    if (!runtime.library) throw std::logic_error("the world needs the clip library");
    rt::ClipPtr clip = runtime.library->create(name);
    clip->setName(name);
    return clip;
}

// Both flags are needed: the first takes the container itself out of pointer events, the second
// its children.
void ignorePointer(rt::Container& c) {
    c.setMouseEnabled(false);
    c.setMouseChildren(false);
}

// Whether a level's sector holds the rotation; both bounds are excluded, and a sector from above 180
// to below 180 wraps through 0.
bool sectorHolds(const GameSettings& s, int r) {
    // With bounds 340 and 20 the sector wraps, so 350, 0 and 10 lie inside while 340 and 20 do
    // not. With bounds 40 and 80 the plain comparison below accepts 41 to 79.
    if (s.worldRotationMin > 180 && s.worldRotationMax < 180) return r > s.worldRotationMin || r < s.worldRotationMax;
    return s.worldRotationMin < r && r < s.worldRotationMax;
}

}  // namespace

// Builds the whole scene once and leaves it hidden. Clips are created before they are measured,
// since the placement of the discs, figure and clock depends on the sizes of the art, and the
// start rotation is set before the first updateSky, which reads it.
WorldMediator::WorldMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)), _gestureDirection(RunningZiboZabo::MOVE_NONE) {
    rt::Runtime& rt = runtime();
    ConfigurationProxy& cfg = config();
    _highlightTimer = std::make_unique<rt::TimerSlot>(*rt.timers);
    _idleTimer = std::make_unique<rt::TimerSlot>(*rt.timers);
    gesture_ = std::make_unique<rt::Scope>(rt);
    idleHint_ = std::make_unique<rt::Scope>(rt);

    // 1. Hidden until the first SHOW_MAIN_MENU_CMD; the sky's bounds come from the table.
    container_->setVisible(false);
    // Walking right lowers the rotation, so each arc starts at its higher end: day runs from
    // _dayStart down through 0 and on to _dayEnd, night from _nightStart down to _nightEnd.
    // Changing the sector of one of these four levels therefore also moves the sky.
    _dayStart = cfg.gameToothbrushSettings().worldRotationMax;
    _dayEnd = cfg.gameBuildingBlocksSettings().worldRotationMin;
    _nightStart = cfg.gameDinnerSettings().worldRotationMax;
    _nightEnd = cfg.gameBedtimeSettings().worldRotationMin;

    // Two copies of the same art turn together, so the figure can be stacked between them. The
    // level id doubles as the name of the child clip in both copies.
    _worldFront = createClip(rt, "AssetWorld");
    _worldBehind = createClip(rt, "AssetWorld");
    for (auto* disc : {_worldFront.get(), _worldBehind.get()}) ignorePointer(*disc);
    for (GameSettings* game : cfg.arrayGameSettings()) {
        auto item = std::make_unique<WorldItem>(*rt.tweens, _worldFront->childAs<rt::Clip>(game->id),
                                                _worldBehind->childAs<rt::Clip>(game->id), *game);
        // _enabledItems holds plain pointers to objects owned by _items. They stay valid while
        // _items grows, because only the unique_ptr moves and not the item.
        if (game->gameEnabled) _enabledItems.push_back(item.get());
        _items.push_back(std::move(item));
    }

    // 2. The start rotation: the middle of the first enabled level's sector.
    double startRotation = 0;
    // Bounds 40 and 80 give 80 - 20 = 60. A first level whose sector wraps through 0 keeps the
    // start rotation 0, as does a table without enabled levels.
    if (!_enabledItems.empty()) {
        const GameSettings& first = _enabledItems.front()->settings();
        const bool wraps = first.worldRotationMin > 180 && first.worldRotationMax < 180;
        if (!wraps)
            startRotation = first.worldRotationMax - roundHalfUp((first.worldRotationMax - first.worldRotationMin) / 2.0);
    }

    // 3. Placement and stacking.
    auto starFront = _worldFront->getChildByName("star");
    auto starBehind = _worldBehind->getChildByName("star");
    // The star is only a measuring guide: its height sets where the discs and the figure go, so
    // art without it cannot be laid out and construction stops here.
    if (!starFront || !starBehind) throw std::logic_error("AssetWorld has no star guide");
    const double starHeight = starFront->height();
    starFront->setVisible(false);
    starBehind->setVisible(false);
    if (auto ground = _worldBehind->getChildByName("world")) ground->setVisible(false);

    const double discX = roundHalfUp(cfg.layoutWidth() / 2.0);
    // The discs' centre lies a quarter of the star's height below the layout, and the figure
    // stands half a star height above that centre. With a layout height of 800 and a star of 1200,
    // the centre is at 1100 and the figure at 500.
    const double discY = cfg.layoutHeight() + roundHalfUp(starHeight / 4);
    _moon = createClip(rt, "AssetMoon");
    _sun = createClip(rt, "AssetSun");
    _clouds = createClip(rt, "AssetClouds");
    // Sun, moon and clouds share the discs' position, so setting their rotation in updateSky
    // carries them around the same centre as the world.
    for (auto* sky : {_moon.get(), _sun.get(), _clouds.get(), _worldFront.get(), _worldBehind.get()}) {
        sky->setPosition(discX, discY);
        ignorePointer(*sky);
    }

    _characters = std::make_shared<RunningZiboZabo>(rt);
    _characters->setName("characters");
    _characters->setPosition(discX, roundHalfUp(discY - starHeight / 2));
    _characters->asset()->gotoAndStop(1);
    // The whole layer takes the walking gesture; the figure is no separate target within it.
    ignorePointer(*_characters);

    _darkness = std::make_shared<rt::Shape>();
    _darkness->setName("darkness");
    _darkness->graphics().beginFill(0x000000);
    _darkness->graphics().drawRect(0, 0, cfg.layoutWidthComplete(), cfg.layoutHeightComplete());
    _darkness->graphics().endFill();
    _darkness->setPosition(0, kDarknessY);
    // Starts fully clear; from here on updateSky sets the alpha from the rotation.
    _darkness->setAlpha(0);

    _hand = createClip(rt, "AssetHandAnimationOnWorld");
    _hand->gotoAndStop(1);
    _hand->setPosition(_characters->x(), kHandHiddenY);
    _hand->setAlpha(0);
    ignorePointer(*_hand);

    // 4. The clock shows 10:10 above the screen until the world is shown.
    _watch = std::make_shared<Watch>(rt, "AssetWatch");
    _watch->setName("watch");
    _watch->maxHours = cfg.maxHours();
    _watch->setHour(10);
    _watch->setMinute(10);
    _watch->addClickArea();
    _watch->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { handleWatchClick(); });
    _watch->setButtonMode(true);
    _watchHolder = std::make_shared<rt::Container>();
    _watchHolder->setName("watchHolder");
    _watchHolder->addChild(_watch);
    const double clockWidth = _watch->width(), clockHeight = _watch->height();
    // The holder is what slides, not the watch inside it. It waits two clock heights above the
    // layout's top edge until showMainMenu brings it down.
    _watchHolder->setPosition(cfg.layoutWidth() - roundHalfUp(clockWidth / 2) - kClockMargin, -2 * clockHeight);
    // For a clock 120 high and a top margin of 30 the resting place is 60 + 20 - 30 = 50. The same
    // sum is repeated when the scaling changes, so both places must be kept alike.
    _watchRestingY = cutToInt(roundHalfUp(clockHeight / 2) + kClockMargin - topMargin());

    _certificateBtn = createClip(rt, "AssetCertificateBtn");
    _certificateBtn->setVisible(false);
    _certificateBtn->setButtonMode(true);
    _certificateBtn->addEventListener(rt::PointerEvent::CLICK,
                                      [this](rt::Event&) { sendNotification(AF::SHOW_CERTIFICATE_CMD); });
    _settingsBtn = createClip(rt, "AssetButtonSettings");
    _settingsBtn->setVisible(false);
    _settingsBtn->setButtonMode(true);
    _settingsBtn->addEventListener(rt::PointerEvent::CLICK,
                                   [this](rt::Event&) { sendNotification(AF::SHOW_SETTINGS_MENU_CMD); });

    // The order is the stacking, back to front. The figure comes between the two discs, and the
    // darkness covers the world but lies under the hand, clock and buttons, which stay bright at
    // night.
    for (const rt::DisplayObjectPtr& child :
         std::initializer_list<rt::DisplayObjectPtr>{_moon, _sun, _clouds, _worldBehind, _characters, _worldFront,
                                                     _darkness, _hand, _watchHolder, _certificateBtn, _settingsBtn})
        container_->addChild(child);
    // The discs are turned directly instead of through setWorldRotation, which would also choose a
    // current level, move the clock and start the highlight timer while the world is still hidden.
    _worldFront->setRotation(startRotation);
    _worldBehind->setRotation(startRotation);

    // This listener stays for the mediator's life; the ones for move, release and leaving are
    // added for each press by handlePress.
    container_->addEventListener(rt::PointerEvent::MOUSE_DOWN, [this](rt::Event& e) {
        if (auto* p = e.as<rt::PointerEvent>()) handlePress(*p);
    });

    // 5.
    updateSky();
    sendNotification(AF::HIDE_LEVEL_LAYER_CMD);
}

WorldMediator::~WorldMediator() = default;

// The cast is unchecked, so this mediator must be created with an ApplicationFacade.
rt::Runtime& WorldMediator::runtime() const { return static_cast<ApplicationFacade&>(facade()).runtime(); }

ConfigurationProxy& WorldMediator::config() const {
    auto* cfg = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    if (!cfg) throw std::logic_error("WorldMediator needs the ConfigurationProxy");
    return *cfg;
}

void WorldMediator::debug(const std::string& text) const { sendNotification(AF::DEBUG_MESSAGE_CMD, NAME + " " + text); }

// Divides the vertical offset by the scale factor to get layout units: an offset of 60 at scale 2
// gives 30. Subtracting it moves the clock and the settings button up by that much.
int WorldMediator::topMargin() const {
    const ConfigurationProxy& cfg = config();
    return cutToInt(cfg.verticalOffset / cfg.screenScaleFactor());
}

// A new branch in handleNotification also needs its name in this list.
std::vector<std::string> WorldMediator::listNotificationInterests() const {
    return {AF::SHOW_MAIN_MENU_CMD,     AF::START_GAME_CMD,         AF::FADE_OUT_GAME_CMD,
            AF::SHOW_CERTIFICATE_CMD,   AF::SHOW_SETTINGS_MENU_CMD, AF::SHOW_GAME_INTRO_CMD,
            AF::SHOW_GAME_HELP_CMD,     AF::PLAY_ZIBOZABO_FEEDBACK_ANIMATION_CMD,
            AF::ORIENTATION_CHANGED_INF, AF::POSITION_AND_SCALING_UPDATED_INF};
}

void WorldMediator::handleNotification(const rt::Notification& n) {
    const std::string& name = n.name();
    if (name == AF::SHOW_MAIN_MENU_CMD) {
        showMainMenu();
    } else if (name == AF::START_GAME_CMD) {
        startGame();
    } else if (name == AF::FADE_OUT_GAME_CMD) {
        if (_currentItem) _currentItem->pulse();
    } else if (name == AF::SHOW_CERTIFICATE_CMD || name == AF::SHOW_SETTINGS_MENU_CMD) {
        // Also cancels the idle timer, so no hand appears over the certificate or settings. Music,
        // ambience and timer start again in showMainMenu.
        clearIdleHint();
        sendNotification(AF::STOP_MUSIC_CMD);
        sendNotification(AF::STOP_SOUND_CMD, std::string("world_ambience"));
    } else if (name == AF::SHOW_GAME_INTRO_CMD || name == AF::SHOW_GAME_HELP_CMD) {
        // A highlight still pending would send SHOW_LEVEL_LAYER_CMD while the video plays.
        _highlightTimer->cancel();
        // The figure holds still while a video plays, until it is next told to stand.
        _characters->holdStill();
    } else if (name == AF::PLAY_ZIBOZABO_FEEDBACK_ANIMATION_CMD) {
        if (!_currentItem) return;
        // Colours without a case of their own, including any added later, get the loose animation.
        switch (_currentItem->settings().getFeedbackColor()) {
            case GameSettings::LIGHT_GREEN: _characters->playJumpAni(); break;
            case GameSettings::LIGHT_YELLOW: _characters->playVictoryAni(); break;
            case GameSettings::LIGHT_RED: _characters->standStill(); break;
            default: _characters->playLooseAni(); break;
        }
    } else if (name == AF::POSITION_AND_SCALING_UPDATED_INF) {
        // Only the stored value changes here; showMainMenu uses it as the target of its next
        // slide.
        _watchRestingY = cutToInt(roundHalfUp(_watch->height() / 2) + kClockMargin - topMargin());
    }
}

void WorldMediator::showMainMenu() {
    ConfigurationProxy& cfg = config();
    cfg.gameStarted = true;
    cfg.updateLevelBlocking();

    _gesturesOn = true;
    setControlsPressable(true);

    _certificateBtn->setVisible(cfg.getGameStatusComplete());
    // Visible but clear: the button fades in only after the clock has come to rest.
    _certificateBtn->setAlpha(0);

    // Forced, because after a return from a game the current level has not changed and would
    // otherwise be skipped, leaving the clock and highlight as they were. The highlight is then
    // also shown at once, without waiting for the timer.
    updateLevelItems(true);
    if (_currentItem) highlightCurrentWorldItem();

    rt::Tweens& tweens = *runtime().tweens;
    // The certificate button hangs below the clock, so it is placed in the completion callback,
    // when the holder's y is final. With the clock at 50 and 120 high and a button 60 high, it
    // lands at 50 + 90 + 20 = 160.
    tweens.to(*_watchHolder, kClockSlideSeconds, {{"y", double(_watchRestingY)}},
              {.ease = rt::Ease::BackOut, .onComplete = [this] {
                   auto& tw = *runtime().tweens;
                   _certificateBtn->setPosition(
                       _watchHolder->x(), _watchHolder->y() +
                                              roundHalfUp(_watch->height() / 2 + _certificateBtn->height() / 2) +
                                              kClockMargin);
                   tw.to(*_certificateBtn, kCertificateFadeSeconds, {{"alpha", 1}}, {.ease = rt::Ease::ExpoOut});
               }});

    _characters->standStill();

    _settingsBtn->setPosition(kSettingsButtonMargin, kSettingsButtonMargin - topMargin());
    _settingsBtn->setVisible(true);

    _idleTimer->once(FIRST_IDLE_MS, [this] { handleUserIdle(); });

    sendNotification(AF::PLAY_MUSIC_CMD, std::string("menu_music"));
    sendNotification(AF::PLAY_SOUND_CMD, PlaySoundNotification("world_ambience", true));

    container_->setVisible(true);
}

void WorldMediator::startGame() {
    // A pending highlight would bring the level layer and its play button back over the game's intro.
    _highlightTimer->cancel();
    if (_currentItem) _currentItem->showGameStartState();
    _gesturesOn = false;
    setControlsPressable(false);
    _certificateBtn->setVisible(false);
    _watch->playHandsAnimation();
    // Cancels the idle timer as well; it is not armed again until the menu returns, as presses
    // clear it and no new gesture can start while _gesturesOn is false.
    clearIdleHint();
    sendNotification(AF::STOP_SOUND_CMD, std::string("world_ambience"));
}

void WorldMediator::setControlsPressable(bool pressable) {
    for (rt::Container* c : {static_cast<rt::Container*>(_watchHolder.get()), static_cast<rt::Container*>(_certificateBtn.get()),
                             static_cast<rt::Container*>(_settingsBtn.get())}) {
        c->setMouseEnabled(pressable);
        c->setMouseChildren(pressable);
    }
}

// The disc's rotation may be negative while the sectors are given from 0 up, so -30 becomes 330.
int WorldMediator::getWorldRotation() const {
    int r = cutToInt(_worldFront->rotation());
    return r < 0 ? r + 360 : r;
}

void WorldMediator::setWorldRotation(double degrees) {
    _worldFront->setRotation(degrees);
    _worldBehind->setRotation(degrees);
    updateSky();
    updateLevelItems(false);
}

// Runs on every step of a turn, so a level that is already current is left alone unless force is
// set. Leaving its sector hides the level layer and cancels the pending highlight; entering one
// sets the clock and starts the delay, so levels merely walked past are not highlighted.
void WorldMediator::updateLevelItems(bool force) {
    const int r = getWorldRotation();
    rt::Stage* stage = runtime().stage;
    for (WorldItem* item : _enabledItems) {
        const GameSettings& s = item->settings();
        if (!sectorHolds(s, r)) {
            if (item->highlighted()) item->lowlight();
            if (item == _currentItem) {
                sendNotification(AF::HIDE_LEVEL_LAYER_CMD);
                _currentItem = nullptr;
                _highlightTimer->cancel();
            }
        } else if (item != _currentItem || force) {
            // Compared before the hands get their new target, so the turning sound is left out
            // when the clock already aims at this time.
            const bool timeDiffers = s.dayMinutes() != _watch->lastTargetDayMinutes();
            // Between the day's first and last level the hands fade over rather than turn all round.
            if (_lastItem && _lastItem != item && _lastItem->settings().fila && s.fila) {
                _watch->fadeToTime(s.timeHour(), s.timeMinute());
            } else {
                _watch->moveToTime(s.dayMinutes());
                if (timeDiffers) sendNotification(AF::PLAY_SOUND_CMD, PlaySoundNotification("clock_turning"));
            }
            _currentItem = item;
            // Unlike _currentItem, this is kept in the gaps between sectors, so the next level
            // entered can still be compared with the one left.
            _lastItem = item;
            debug("current level " + s.id + " at rotation " + std::to_string(r));
            _highlightTimer->once(HIGHLIGHT_DELAY_MS, [this] { highlightCurrentWorldItem(); });
        }
        // Objects far below the screen's edge are not drawn.
        if (stage) {
            const rt::Point origin = item->asset()->localToGlobal(0, 0);
            // The width serves as a margin: on a stage 800 high, an object 200 wide disappears
            // once its origin is below 1000. Global coordinates are needed because the object
            // turns with its disc.
            item->asset()->setVisible(!(origin.y > stage->stageHeight() + item->asset()->width()));
        }
    }
    if (!_currentItem) _highlightTimer->cancel();
    // Nor the dark shapes of the disabled levels, which cost the most to draw.
    if (stage) {
        for (const auto& item : _items) {
            if (item->settings().gameEnabled) continue;
            const rt::Point origin = item->behindAsset()->localToGlobal(0, 0);
            item->behindAsset()->setVisible(!(origin.y > stage->stageHeight() + item->behindAsset()->width()));
        }
    }
}

void WorldMediator::highlightCurrentWorldItem() {
    if (!_currentItem) return;
    // Asked before highlight() is called, so a level that is already lit does not sound again.
    if (!_currentItem->highlighted())
        sendNotification(AF::PLAY_SOUND_CMD, PlaySoundNotification("object_appears_", false, 4));
    _currentItem->highlight();
    // Passes a pointer to the level's own settings, not a copy, so receivers see later changes to
    // them.
    sendNotification(AF::SHOW_LEVEL_LAYER_CMD, &_currentItem->settings());
}

// Places sun, moon and darkness from how far the rotation lies within the day or night arc.
// Rotations in neither arc, the bounds included, leave all three as they were last set; the clouds
// follow every time.
void WorldMediator::updateSky() {
    double rotation = _worldFront->rotation();
    if (rotation < 0) rotation += 360;
    const int r = cutToInt(rotation);
    _clouds->setRotation(r);
    if (r < _dayStart || r > _dayEnd) {
        // The day arc wraps through 0. With _dayStart 60 and _dayEnd 300 the span is 120: rotation
        // 330 gives p = 0.25 and the sun 45 degrees, rotation 0 gives p = 0.5 and the sun upright
        // at 0.
        const double span = _dayStart + 360 - _dayEnd;
        const double p = r < _dayStart ? (r + 360 - _dayEnd) / span : (r - _dayEnd) / span;
        _sun->setRotation(90 - 180 * p);
        _moon->setRotation(180);
        _darkness->setAlpha(0);
    } else if (_nightEnd < r && r < _nightStart) {
        const double span = _nightStart - _nightEnd;
        const double p = (r - _nightEnd) / span;
        _moon->setRotation(90 - 180 * p);
        _sun->setRotation(180);
        // Darkness rises to 0.5 in the middle of the night and falls again, so the world never
        // goes fully black: p = 0.25 and p = 0.75 both give 0.25.
        _darkness->setAlpha(p < 0.5 ? p : 1 - p);
    }
}

// Finds the closest enabled level centre on the given side and hands the turn to the figure, which
// starts it through the callback. Called for a new direction, at the end of a turn while the press
// lasts, and once more on release.
void WorldMediator::walkToNextGame(const std::string& direction) {
    const int r = getWorldRotation();
    const bool right = direction == RunningZiboZabo::MOVE_RIGHT;
    int nearest = 360;
    for (WorldItem* item : _enabledItems) {
        int offset = item->settings().worldRotationCenter - r;
        // Brings the offset to the short way round: from rotation 10 to a centre at 350 the
        // difference 340 becomes -20, a walk to the right. A level exactly at its centre has
        // offset 0 and is passed over, so the walk goes on to a neighbour.
        if (offset > 180) offset -= 360;
        if (offset < -180) offset += 360;
        if (std::abs(offset) < std::abs(nearest) && (right ? offset < 0 : offset > 0)) nearest = offset;
    }
    // The target is not wrapped into 0 to 360: from 10 by -20 it is -10, so the tween turns 20
    // degrees across 0 instead of 340 the other way.
    const double target = cutToInt(_worldFront->rotation() + nearest);
    // The time grows with the distance, so the walking speed is the same for near and far levels.
    const double seconds = std::abs(nearest) / double(MOVEMENT_SPEED_FACTOR);
    debug("walkToNextGame " + direction + " from " + std::to_string(r) + " by " + std::to_string(nearest));
    // On a change of direction the old turn must end now, or the discs would go on the old way
    // until the figure calls back.
    if (direction != _characters->movementDirection()) stopDiscTurn();

    auto ready = [this, target, seconds] {
        // Stopped before it is started again, so successive walks do not pile up loops.
        sendNotification(AF::STOP_SOUND_CMD, std::string("walking_loop"));
        sendNotification(AF::PLAY_SOUND_CMD, PlaySoundNotification("walking_loop", true));
        turnDiscs(target, seconds);
    };
    if (right)
        _characters->moveRight(ready);
    else
        _characters->moveLeft(ready);
}

// Both discs get the same target, time and linear easing, which keeps them in step. Only the front
// one carries callbacks, so the sky and levels are updated once per step; it is started second,
// after the disc behind.
void WorldMediator::turnDiscs(double target, double seconds) {
    rt::Tweens& tweens = *runtime().tweens;
    tweens.to(*_worldBehind, seconds, {{"rotation", target}}, {.ease = rt::Ease::Linear});
    tweens.to(*_worldFront, seconds, {{"rotation", target}},
              {.ease = rt::Ease::Linear,
               .onUpdate =
                   [this] {
                       updateSky();
                       updateLevelItems(false);
                   },
               .onComplete = [this] {
                   // A direction still set means the pointer is held, so the walk continues to the
                   // next level. endGesture clears it, which makes the last turn finish here with
                   // the figure standing and the loop silent.
                   if (_gestureDirection != RunningZiboZabo::MOVE_NONE) {
                       walkToNextGame(_gestureDirection);
                   } else {
                       _characters->standStill();
                       sendNotification(AF::STOP_SOUND_CMD, std::string("walking_loop"));
                   }
               }});
}

void WorldMediator::stopDiscTurn() {
    runtime().tweens->killTweensOf(*_worldFront);
    runtime().tweens->killTweensOf(*_worldBehind);
}

void WorldMediator::handlePress(rt::PointerEvent& event) {
    // Comes before the checks below, so any press on the layer, even on a control, puts the hint
    // away.
    clearIdleHint();
    if (!_gesturesOn) return;
    rt::DisplayObject* target = event.targetObject();
    for (rt::Container* control : {static_cast<rt::Container*>(_watchHolder.get()),
                                   static_cast<rt::Container*>(_certificateBtn.get()),
                                   static_cast<rt::Container*>(_settingsBtn.get())})
        if (target && control->contains(target)) return;

    setControlsPressable(false);
    _pressX = cutToInt(event.stageX);
    _dragOffset = 0;
    _gestureDirection = RunningZiboZabo::MOVE_NONE;
    // The side of the screen pressed gives the direction at once. A press exactly in the middle
    // starts no walk, but a drag from there still can.
    const double middle = runtime().stage ? runtime().stage->stageWidth() / 2.0 : config().screenWidth() / 2.0;
    if (event.stageX < middle) {
        _gestureDirection = RunningZiboZabo::MOVE_LEFT;
        walkToNextGame(_gestureDirection);
    } else if (event.stageX > middle) {
        _gestureDirection = RunningZiboZabo::MOVE_RIGHT;
        walkToNextGame(_gestureDirection);
    }

    // Drops listeners left from an earlier press, so one movement is not handled twice.
    gesture_->end();
    gesture_->listen(*container_, rt::PointerEvent::MOUSE_MOVE, [this](rt::Event& e) {
        if (auto* p = e.as<rt::PointerEvent>()) handleMove(*p);
    });
    gesture_->listen(*container_, rt::PointerEvent::MOUSE_UP, [this](rt::Event&) { handleRelease(); });
    gesture_->listen(*container_, rt::PointerEvent::MOUSE_OUT, [this](rt::Event&) {
        clearIdleHint();
        endGesture();
    });
}

void WorldMediator::handleMove(rt::PointerEvent& event) {
    clearIdleHint();
    // Positive when the pointer has moved left: pressed at 400 and now at 340 gives 60. The press
    // point stays the reference, so turning back means passing it by more than the threshold on
    // the other side. The walk restarts only when the direction changes.
    _dragOffset = _pressX - cutToInt(event.stageX);
    if (_dragOffset > DRAG_THRESHOLD && _gestureDirection != RunningZiboZabo::MOVE_LEFT) {
        _gestureDirection = RunningZiboZabo::MOVE_LEFT;
        walkToNextGame(_gestureDirection);
    } else if (_dragOffset < -DRAG_THRESHOLD && _gestureDirection != RunningZiboZabo::MOVE_RIGHT) {
        _gestureDirection = RunningZiboZabo::MOVE_RIGHT;
        walkToNextGame(_gestureDirection);
    }
}

void WorldMediator::handleRelease() {
    clearIdleHint();
    // Must follow clearIdleHint, which cancels this same timer.
    _idleTimer->once(ConfigurationProxy::USER_IDLE_TIME, [this] { handleUserIdle(); });
    sendNotification(AF::PLAY_SOUND_CMD, PlaySoundNotification("simple_click_", false, 3));
    endGesture();
}

void WorldMediator::endGesture() {
    gesture_->end();
    if (_gestureDirection != RunningZiboZabo::MOVE_NONE) {
        // The walk goes on to the next level centre that way and stops there.
        const std::string direction = _gestureDirection;
        // Cleared before the final walk, so that turnDiscs stops at the next centre instead of
        // going on. The running turn is replaced by one measured from the present rotation.
        _gestureDirection = RunningZiboZabo::MOVE_NONE;
        stopDiscTurn();
        walkToNextGame(direction);
    }
    _dragOffset = 0;
    _gestureDirection = RunningZiboZabo::MOVE_NONE;
    setControlsPressable(true);
}

void WorldMediator::handleWatchClick() {
    // Between levels there is no time to speak. The spoken time comes from the level's settings,
    // not from the hands, which may still be moving.
    if (!_currentItem) return;
    const GameSettings& s = _currentItem->settings();
    sendNotification(AF::PLAY_SOUND_CMD, PlaySoundNotification("simple_click_", false, 3));
    sendNotification(AF::PLAY_SPEECH_TIME_CMD, TimeObject(s.timeHour(), s.timeMinute()));
}

// Drops the hand in over the figure, plays its animation once, then hides it, asks for the play
// button to be highlighted and arms the timer again. The hint thus repeats until a press or a
// change of screen clears it.
void WorldMediator::handleUserIdle() {
    clearIdleHint();
    const double targetY = cutToInt(_characters->y() - _characters->height() / 2);
    idleHint_->tween(*_hand, kHandSeconds, {{"alpha", 1}}, {.ease = rt::Ease::ExpoOut});
    idleHint_->tween(*_hand, kHandSeconds, {{"y", targetY}}, {.ease = rt::Ease::BackInOut, .onComplete = [this] {
                                                           _hand->gotoAndPlay(2);
                                                           idleHint_->onFrame([this] {
                                                               // Checked on each frame, as the end of the animation
                                                               // is recognised by its last frame being reached.
                                                               if (_hand->currentFrame() < _hand->totalFrames()) return;
                                                               clearIdleHint();
                                                               _idleTimer->once(ConfigurationProxy::USER_IDLE_TIME,
                                                                                [this] { handleUserIdle(); });
                                                               sendNotification(AF::HIGHLIGHT_PLAY_BUTTON_CMD);
                                                           });
                                                       }});
    sendNotification(AF::PLAY_SOUND_CMD, PlaySoundNotification("object_appears_", false, 4));
}

// Can be called at any time, with or without a hint showing. It leaves the timer off, so a caller
// that wants another hint must arm it afterwards.
void WorldMediator::clearIdleHint() {
    _idleTimer->cancel();
    runtime().tweens->killTweensOf(*_hand);
    idleHint_->end();
    _hand->setAlpha(0);
    _hand->setY(kHandHiddenY);
    _hand->gotoAndStop(1);
}

}  // namespace zz
