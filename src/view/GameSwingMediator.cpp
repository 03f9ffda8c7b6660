/*
 * Passes its NAME to the base mediator and stores the container.
 */
#include "view/GameSwingMediator.h"

namespace zz {

GameSwingMediator::GameSwingMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
