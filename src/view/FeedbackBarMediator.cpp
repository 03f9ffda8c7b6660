/*
 * Keeps a fixed set of lights stacked from the bottom up and drives them by notifications. Grades
 * decide which lights are visible and what they show, while a separate step number decides which
 * one carries the ring. Alpha is a second switch beside visibility: lights start at zero and are
 * faded in when the game help closes. Returning to the main menu resets rings, fades and alpha, so
 * the next game starts from the same state.
 */
#include "view/FeedbackBarMediator.h"

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"
#include "runtime/Runtime.h"
#include "runtime/animation/Tweens.h"
#include "view/viewComponents/FeedbackBarLight.h"

namespace zz {

namespace {
constexpr double kFadeSeconds = 0.5;
constexpr double kFadeStagger = 0.2;
}  // namespace

FeedbackBarMediator::FeedbackBarMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {
    auto& runtime = static_cast<ApplicationFacade&>(facade).runtime();
    container_->setVisible(false);
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        auto light = std::make_shared<FeedbackBarLight>(runtime);
        // A light needs both its alpha and its visible flag to be seen: fadeLightsIn() raises the
        // first, updateLights() sets the second.
        light->setAlpha(0);
        light->setX(LIGHT_X);
        container_->addChild(light);
        _arrayLights.push_back(light);
    }
    // Comes after the loop because the placing measures the first light and needs a filled list.
    updatePositions();
}

FeedbackBarMediator::~FeedbackBarMediator() = default;

std::vector<std::string> FeedbackBarMediator::listNotificationInterests() const {
    using F = ApplicationFacade;
    return {F::UPDATE_FEEDBACK_BAR_CMD, F::HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD, F::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD,
            F::SHOW_GAME_INTRO_CMD,     F::SHOW_GAME_HELP_CMD,               F::HIDE_GAME_HELP_CMD,
            F::SHOW_MAIN_MENU_CMD,      F::POSITION_AND_SCALING_UPDATED_INF};
}

void FeedbackBarMediator::handleNotification(const rt::Notification& n) {
    using F = ApplicationFacade;
    const auto& name = n.name();
    if (name == F::UPDATE_FEEDBACK_BAR_CMD) {
        if (auto* grades = n.body().as<std::vector<int>>()) updateLights(*grades);
    } else if (name == F::HIGHLIGHT_FEEDBACK_BAR_LIGHT_CMD) {
        // Clearing all rings first leaves at most one lit. Steps count from 1, so 3 lights entry
        // 2, while 0 or 6 leaves the bar without a ring.
        lowlightAll();
        const int step = cutToInt(n.body().number(0));
        if (step >= 1 && step <= LIGHT_COUNT) _arrayLights[step - 1]->highlight();
    } else if (name == F::LOWLIGHT_FEEDBACK_BAR_LIGHT_CMD) {
        lowlightAll();
    } else if (name == F::SHOW_GAME_INTRO_CMD || name == F::SHOW_GAME_HELP_CMD) {
        container_->setVisible(false);
    } else if (name == F::HIDE_GAME_HELP_CMD) {
        container_->setVisible(true);
        fadeLightsIn();
    } else if (name == F::SHOW_MAIN_MENU_CMD) {
        container_->setVisible(false);
        // A ring blinking on in the hidden bar would have the world redrawn twice a second; the next play
        // highlights its own step anyway.
        lowlightAll();
        // A fade-in still waiting for its delay would light up the next game's bar before its intro.
        auto& tweens = *static_cast<ApplicationFacade&>(facade()).runtime().tweens;
        for (auto& light : _arrayLights) {
            tweens.killTweensOf(*light);
            light->setAlpha(0);
        }
    } else if (name == F::POSITION_AND_SCALING_UPDATED_INF) {
        updatePositions();
    }
}

void FeedbackBarMediator::updateLights(const std::vector<int>& grades) {
    // Hiding all lights first drops those of a longer play before: three grades show lights 1 to 3
    // and leave 4 and 5 hidden. Grades beyond the last light are ignored.
    for (auto& light : _arrayLights) light->setVisible(false);
    for (std::size_t i = 0; i < grades.size() && i < _arrayLights.size(); ++i) {
        _arrayLights[i]->setLight(grades[i]);
        _arrayLights[i]->setVisible(true);
    }
    updatePositions();
}

void FeedbackBarMediator::updatePositions() {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    // The margin between the design area and the screen edge keeps the bar at the screen's bottom.
    const int margin = config ? cutToInt(config->verticalOffset / config->screenScaleFactor()) : 0;
    const int layoutHeight = config ? config->layoutHeight() : ConfigurationProxy::LAYOUT_HEIGHT;
    // Y grows downwards, so later steps get smaller values. With a layout height of 768, a light
    // 60 high and no margin, the first stands at 658, the next at 588, then 518.
    const double first = layoutHeight - _arrayLights.front()->height() - BOTTOM_MARGIN + margin;
    for (std::size_t i = 0; i < _arrayLights.size(); ++i) _arrayLights[i]->setY(first - LIGHT_SPACING * i);
}

void FeedbackBarMediator::lowlightAll() {
    for (auto& light : _arrayLights) light->lowlight();
}

void FeedbackBarMediator::fadeLightsIn() {
    auto& tweens = *static_cast<ApplicationFacade&>(facade()).runtime().tweens;
    // Lights hidden by updateLights() are faded as well but stay unseen. The fifth starts after
    // 0.8 seconds and is full at 1.3.
    for (std::size_t i = 0; i < _arrayLights.size(); ++i)
        tweens.to(*_arrayLights[i], kFadeSeconds, {{"alpha", 1}},
                  {.delay = kFadeStagger * i, .ease = rt::Ease::QuadOut});
}

}  // namespace zz
