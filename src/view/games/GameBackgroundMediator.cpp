#include "view/games/GameBackgroundMediator.h"

#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"

namespace zz {

GameBackgroundMediator::GameBackgroundMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {
    container_->setVisible(false);
    draw();
}

void GameBackgroundMediator::draw() {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    const int w = config ? config->stageLayoutWidth() : ConfigurationProxy::LAYOUT_WIDTH_COMPLETE;
    const int h = config ? config->layoutHeightComplete() : ConfigurationProxy::LAYOUT_HEIGHT_COMPLETE;
    const int designHeight = config ? config->layoutHeight() : ConfigurationProxy::LAYOUT_HEIGHT;
    // Centred on the design area, it covers the whole art area around it, and on a wider stage the whole
    // width, so the world never shows beside a game.
    auto& g = container_->graphics();
    g.clear();
    g.beginFill(ConfigurationProxy::BGCOLOR);
    g.drawRect(0, -(h - designHeight) / 2, w, h);
    g.endFill();
}

std::vector<std::string> GameBackgroundMediator::listNotificationInterests() const {
    using F = ApplicationFacade;
    return {F::START_GAME_CMD, F::HIDE_GAMES_CMD, F::CLEAN_GAMES_CMD, F::POSITION_AND_SCALING_UPDATED_INF};
}

void GameBackgroundMediator::handleNotification(const rt::Notification& n) {
    if (n.name() == ApplicationFacade::POSITION_AND_SCALING_UPDATED_INF) {
        draw();
        return;
    }
    container_->setVisible(n.name() == ApplicationFacade::START_GAME_CMD);
}

}  // namespace zz
