/*
 * Passes its NAME to the base mediator and stores the container.
 */
#include "view/GameSchoolMediator.h"

namespace zz {

GameSchoolMediator::GameSchoolMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
