#include "view/WorldMediator.h"

namespace zz {

WorldMediator::WorldMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
