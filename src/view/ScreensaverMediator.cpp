#include "view/ScreensaverMediator.h"

namespace zz {

ScreensaverMediator::ScreensaverMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
