#include "view/LevelLayerMediator.h"

namespace zz {

LevelLayerMediator::LevelLayerMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
