#include "view/AssetDownloadMediator.h"

namespace zz {

AssetDownloadMediator::AssetDownloadMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
