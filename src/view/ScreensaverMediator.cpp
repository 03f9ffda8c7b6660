/*
 * Shows and hides a looping, muted video over a black backdrop. Showing starts playback before the
 * container becomes visible; hiding detaches the loop, rewinds and closes the channel. The loop is
 * made by the completion listener, which calls the same restart method that began the playback.
 */
#include "view/ScreensaverMediator.h"

#include "ApplicationFacade.h"
#include "PackagedFiles.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"

namespace zz {

using F = ApplicationFacade;

ScreensaverMediator::ScreensaverMediator(rt::Facade& facade, rt::ContainerPtr container,
                                         std::unique_ptr<FlvPlayback> player)
    : rt::Mediator(facade, NAME), container_(std::move(container)), player_(std::move(player)) {
    auto* config = facade.retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    const int designWidth = config ? config->layoutWidth() : ConfigurationProxy::LAYOUT_WIDTH;
    const int designHeight = config ? config->layoutHeight() : ConfigurationProxy::LAYOUT_HEIGHT;
    // The cast requires the facade to be an ApplicationFacade whenever no player is passed in.
    if (!player_) player_ = makeFlvPlayback(static_cast<ApplicationFacade&>(facade).runtime(), designWidth, designHeight);
    const int artWidth = config ? config->layoutWidthComplete() : ConfigurationProxy::LAYOUT_WIDTH_COMPLETE;
    const int artHeight = config ? config->layoutHeightComplete() : ConfigurationProxy::LAYOUT_HEIGHT_COMPLETE;
    const int layoutHeight = config ? config->layoutHeight() : ConfigurationProxy::LAYOUT_HEIGHT;
    const int layoutWidth = config ? config->layoutWidth() : ConfigurationProxy::LAYOUT_WIDTH;
    backdrop_ = std::make_shared<rt::Shape>();
    backdrop_->setName("backdrop");
    backdrop_->graphics().beginFill(0x000000);
    backdrop_->graphics().drawRect(0, -5, artWidth, artHeight + 10);
    backdrop_->graphics().endFill();
    // Centres the taller art area on the layout: art 900 high over a layout of 768 gives y = -66.
    // The rectangle itself reaches 5 further at the top and at the bottom.
    backdrop_->setPosition(0, roundHalfUp(-(artHeight - layoutHeight) / 2.0));
    container_->addChild(backdrop_);
    auto view = player_->view();
    view->setPosition(0, 0);
    player_->setSize(layoutWidth, layoutHeight);
    player_->setVolume(0);
    // Added after the backdrop so that the video lies in front of it.
    container_->addChild(view);
    container_->setVisible(false);
}

std::vector<std::string> ScreensaverMediator::listNotificationInterests() const {
    return {F::SHOW_SCREENSAVER, F::HIDE_SCREENSAVER};
}

void ScreensaverMediator::handleNotification(const rt::Notification& n) {
    if (n.name() == F::SHOW_SCREENSAVER) {
        restartScreensaver();
        container_->setVisible(true);
    } else if (n.name() == F::HIDE_SCREENSAVER) {
        cleanupScreensaver();
        container_->setVisible(false);
    }
}

std::string ScreensaverMediator::videoPath() const {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    // Without a configuration the path is the one used in the AIR environment.
    const std::string base = config && !config->isAirEnvironment() ? "../assets/files/screensaver/" : "files/screensaver/";
    return packagedPath(base + VIDEO_NAME);
}

void ScreensaverMediator::restartScreensaver() {
    // A player that still has its video skips the loading and goes straight to play.
    if (!player_->hasVideo()) {
        player_->setActiveChannel(VIDEO_CHANNEL);
        player_->setVisibleChannel(VIDEO_CHANNEL);
        player_->load(videoPath());
    }
    player_->setCompleteListener([this] { restartScreensaver(); });
    player_->play();
}

void ScreensaverMediator::cleanupScreensaver() {
    // Removed before stop and seek, so that a completion reported during either cannot start the
    // video again.
    player_->setCompleteListener({});
    if (!player_->hasVideo()) return;
    player_->stop();
    player_->seek(0);
    player_->closeChannel(VIDEO_CHANNEL);
}

}  // namespace zz
