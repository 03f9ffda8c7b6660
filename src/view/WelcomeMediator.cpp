#include "view/WelcomeMediator.h"

namespace zz {

WelcomeMediator::WelcomeMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
