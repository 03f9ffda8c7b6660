#include "view/WelcomeMediator.h"

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "controller/notifications/PlaySoundNotification.h"
#include "model/ConfigurationProxy.h"
#include "model/SpeechProxy.h"
#include "model/WordingProxy.h"
#include "model/modelComponents/AlertBoxContentObject.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

using F = ApplicationFacade;

namespace {

// A named part of the screen clip; an empty stand-in keeps the screen usable when the art lacks it.
rt::ClipPtr part(rt::Clip& screen, const char* name) {
    if (auto clip = screen.childAs<rt::Clip>(name)) return clip;
    auto stand_in = std::make_shared<rt::Clip>();
    stand_in->setName(name);
    screen.addChild(stand_in);
    return stand_in;
}

const char* const kLanguageOrder[] = {"en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"};

}  // namespace

int WelcomeMediator::titleFrameOfLanguage(const std::string& languageId) {
    for (int i = 0; i < 10; ++i)
        if (languageId == kLanguageOrder[i]) return i + 1;
    return 1;
}

WelcomeMediator::WelcomeMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {
    if (runtime().clock && runtime().timers && runtime().tweens) tweens_ = std::make_unique<rt::Scope>(runtime());
    container_->setVisible(false);
    // The world stays on screen beneath once it has been shown; the title screen covers it with the
    // same sky and hills the background layer shows, so it looks alike whether the world lies below or not.
    auto* config = facade.retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    auto backdrop = std::make_shared<rt::Container>();
    auto& g = backdrop->graphics();
    g.beginFill(ConfigurationProxy::BGCOLOR);
    g.drawRect(0, 0, config ? config->layoutWidthComplete() : ConfigurationProxy::LAYOUT_WIDTH_COMPLETE,
               config ? config->layoutHeightComplete() : ConfigurationProxy::LAYOUT_HEIGHT_COMPLETE);
    g.endFill();
    backdrop->addChild(createLibraryClip(runtime(), "AssetBackground"));
    backdrop->setCacheAsBitmap(true);
    container_->addChild(backdrop);
    screen_ = createLibraryClip(runtime(), "AssetWelcomScreen");
    container_->addChild(screen_);
    btnPlay_ = part(*screen_, "btnPlay");
    btnPersonalize_ = part(*screen_, "btnPersonalize");
    zibozabo_ = part(*screen_, "zibozabo");
    txt_ = part(*screen_, "txt");
    world_ = part(*screen_, "world");

    for (auto* button : {btnPlay_.get(), btnPersonalize_.get()}) {
        button->setAlpha(0);
        button->setButtonMode(true);
        button->setMouseChildren(false);
    }
    btnPlay_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { onPlay(); });
    btnPersonalize_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { onPersonalize(); });
    zibozabo_->setAlpha(0);
    zibozaboY_ = cutToInt(zibozabo_->y());
    txt_->gotoAndStop(1);
    txt_->setAlpha(0);
}

WelcomeMediator::~WelcomeMediator() = default;

// Ending the tweens also drops the intro's sounds still waiting for their tween to begin.
void WelcomeMediator::stopElementTweens() {
    if (tweens_) tweens_->end();
}

rt::Runtime& WelcomeMediator::runtime() const { return static_cast<ApplicationFacade&>(facade()).runtime(); }

std::vector<std::string> WelcomeMediator::listNotificationInterests() const {
    return {F::SHOW_WELCOME_SCREEN_CMD, F::STREAMING_INFO_ACCEPT_INF, F::STREAMING_INFO_DECLINE_INF};
}

void WelcomeMediator::handleNotification(const rt::Notification& n) {
    if (n.name() == F::SHOW_WELCOME_SCREEN_CMD)
        show();
    else if (n.name() == F::STREAMING_INFO_ACCEPT_INF)
        goToWorldMenu();
    else if (n.name() == F::STREAMING_INFO_DECLINE_INF)
        onPersonalize();
}

void WelcomeMediator::show() {
    leaving_ = false;
    if (!introDone_) playIntro();
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    if (config) txt_->gotoAndStop(titleFrameOfLanguage(config->currentLanguage().id));
    if (auto* wording = facade().retrieveProxy<WordingProxy>(WordingProxy::NAME)) {
        // Fitted around their middle, so scripts that reach further down than the Latin face keep their dots.
        wording->setTextToChildTextfields(*btnPlay_, wording->getWordingById("welcome_button_play"),
                                          rt::AutoSize::Center);
        wording->setTextToChildTextfields(*btnPersonalize_, wording->getWordingById("welcome_button_personalize"),
                                          rt::AutoSize::Center);
    }
    // The one place the speech of the current language is (re)built and loaded.
    if (auto* speech = facade().retrieveProxy<SpeechProxy>(SpeechProxy::NAME)) {
        speech->initSpeechObjects();
        speech->loadSounds();
    }
    container_->setAlpha(1);
    container_->setVisible(true);
    sendNotification(F::PLAY_MUSIC_CMD, std::string("menu_music"));
}

// Once per run: the title spins in, the characters drop onto their world, the buttons fade in.
void WelcomeMediator::playIntro() {
    auto* tweens = tweens_.get();
    introDone_ = true;
    world_->setScale(1);
    txt_->setScale(0.25);
    zibozabo_->setY(zibozaboY_ - 200);
    if (!tweens) return;
    rt::TweenOptions title;
    title.delay = 2;
    title.ease = rt::Ease::SineOut;
    title.onStart = [this] { playSound("welcome_title_appears"); };
    tweens->tween(*txt_, 1, {{"alpha", 1}, {"scaleX", 1}, {"scaleY", 1}, {"rotation", 1080}}, title);

    rt::TweenOptions characters;
    characters.delay = 3.5;
    characters.ease = rt::Ease::BackOut;
    characters.onStart = [this] { playSound("welcome_zibozabo_appear"); };
    tweens->tween(*zibozabo_, 1, {{"alpha", 1}, {"y", double(zibozaboY_)}}, characters);

    const std::pair<rt::Clip*, double> buttons[] = {{btnPlay_.get(), 5}, {btnPersonalize_.get(), 5.25}};
    for (const auto& [button, delay] : buttons) {
        rt::TweenOptions fade;
        fade.delay = delay;
        // Overlapping: the second button's sound starts while the first still sounds.
        fade.onStart = [this] { playSound("welcome_button_appears", true); };
        tweens->tween(*button, 0.5, {{"alpha", 1}}, fade);
    }
}

void WelcomeMediator::playSound(const std::string& id, bool overlap) const {
    sendNotification(F::PLAY_SOUND_CMD, PlaySoundNotification(id, false, 0, overlap));
}

void WelcomeMediator::onPlay() {
    if (leaving_) return;
    sendNotification(F::PLAY_SOUND_CMD, PlaySoundNotification("simple_click_", false, 3));
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    if (!config || !config->videoStreamingActive || config->videoStreamingInfoDone)
        goToWorldMenu();
    else
        showStreamingInfo();
}

void WelcomeMediator::onPersonalize() {
    if (leaving_) return;
    sendNotification(F::PLAY_SOUND_CMD, PlaySoundNotification("simple_click_", false, 3));
    sendNotification(F::SHOW_SETTINGS_MENU_CMD);
    container_->setVisible(false);
    // An intro cut short here would sound over the settings; the next show finds the screen complete.
    resetAssets();
}

void WelcomeMediator::showStreamingInfo() {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    auto* wording = facade().retrieveProxy<WordingProxy>(WordingProxy::NAME);
    AlertBoxContentObject content;
    if (wording) {
        content.headText = wording->getWordingById("streaming_info_alert_title");
        content.bodyText = wording->getWordingById("streaming_info_alert_text");
        content.acceptText = wording->getWordingById("streaming_info_alert_button_ok");
        content.declineText = wording->getWordingById("streaming_info_alert_button_settings");
    }
    content.acceptNotification = F::STREAMING_INFO_ACCEPT_INF;
    content.declineNotification = F::STREAMING_INFO_DECLINE_INF;
    sendNotification(F::SHOW_ALERTBOX_CMD, content);
    // Marked before any answer: a tap beside the box leaves the screen, and the next Play goes straight on.
    if (!config) return;
    config->videoStreamingInfoDone = true;
    if (config->isAirEnvironment()) config->saveSettingsFile();
}

// The title fades, the characters sink into the growing world, then the whole layer fades away.
// One zoom per showing: a second Play, or the notice's OK after it, would enter the world twice.
void WelcomeMediator::goToWorldMenu() {
    auto* tweens = tweens_.get();
    if (!tweens || leaving_) return;
    leaving_ = true;
    // An early Play cuts the intro short: its tweens would take the elements back, its sounds play over the world.
    stopElementTweens();
    tweens->tween(*txt_, 0.5, {{"alpha", 0}});
    rt::TweenOptions sink;
    sink.ease = rt::Ease::SineIn;
    tweens->tween(*zibozabo_, 1.5, {{"scaleX", 0.5}, {"scaleY", 0.5}, {"y", double(zibozaboY_ + 120)}}, sink);
    rt::TweenOptions grow;
    grow.ease = rt::Ease::SineIn;
    grow.onComplete = [this] { fadeOutLayer(); };
    tweens->tween(*world_, 1, {{"scaleX", 1.25}, {"scaleY", 1.25}}, grow);
    tweens->tween(*btnPlay_, 0.25, {{"alpha", 0}});
    tweens->tween(*btnPersonalize_, 0.25, {{"alpha", 0}});
    playSound("world_zoom");
}

void WelcomeMediator::fadeOutLayer() {
    rt::TweenOptions fade;
    fade.ease = rt::Ease::Linear;
    fade.onComplete = [this] {
        container_->setVisible(false);
        container_->setAlpha(1);
        sendNotification(F::SHOW_MAIN_MENU_CMD);
        resetAssets();
    };
    tweens_->tween(*container_, 0.5, {{"alpha", 0}}, fade);
}

void WelcomeMediator::resetAssets() {
    stopElementTweens();
    // The intro may have been cut short: the title's spin and the characters' drop are completed too.
    txt_->setScale(1);
    txt_->setRotation(0);
    zibozabo_->setAlpha(1);
    txt_->setAlpha(1);
    btnPlay_->setAlpha(1);
    btnPersonalize_->setAlpha(1);
    zibozabo_->setScale(1);
    world_->setScale(1);
    zibozabo_->setY(zibozaboY_);
}

}  // namespace zz
