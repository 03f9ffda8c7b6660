#include "view/IngameButtonsMediator.h"

namespace zz {

IngameButtonsMediator::IngameButtonsMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
