/*
 * Hands its NAME to the base mediator and keeps the given container.
 */
#include "view/GameBedtimeMediator.h"

namespace zz {

GameBedtimeMediator::GameBedtimeMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
