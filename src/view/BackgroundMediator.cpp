/*
 * Paints the layer once, at construction, and then leaves it alone: the single notification it
 * subscribes to meets an empty handler.
 */
#include "view/BackgroundMediator.h"

#include "ApplicationFacade.h"
#include "model/ConfigurationProxy.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

BackgroundMediator::BackgroundMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {
    auto& app = static_cast<ApplicationFacade&>(facade);
    auto* config = facade.retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    // Without a configuration proxy the fixed layout constants give the size, so the fill is drawn
    // in either case.
    const int w = config ? config->layoutWidthComplete() : ConfigurationProxy::LAYOUT_WIDTH_COMPLETE;
    const int h = config ? config->layoutHeightComplete() : ConfigurationProxy::LAYOUT_HEIGHT_COMPLETE;
    auto& g = container_->graphics();
    g.beginFill(ConfigurationProxy::BGCOLOR);
    g.drawRect(0, 0, w, h);
    g.endFill();
    background_ = createLibraryClip(app.runtime(), "AssetBackground");
    // A container's own graphics lie beneath its children, so the picture covers the fill.
    container_->addChild(background_);
    // The background never changes: drawn once, it is only copied to the screen afterwards.
    container_->setCacheAsBitmap(true);
}

std::vector<std::string> BackgroundMediator::listNotificationInterests() const {
    return {ApplicationFacade::POSITION_AND_SCALING_UPDATED_INF};
}

}  // namespace zz
