/*
 * Hands its NAME to the base mediator and keeps the given container.
 */
#include "view/GameHomeworkMediator.h"

namespace zz {

GameHomeworkMediator::GameHomeworkMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
