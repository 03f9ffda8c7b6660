/*
 * Hands its NAME to the base mediator and keeps the given container.
 */
#include "view/GameBackgroundMediator.h"

namespace zz {

GameBackgroundMediator::GameBackgroundMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
