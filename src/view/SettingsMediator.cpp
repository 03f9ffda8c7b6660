#include "view/SettingsMediator.h"

namespace zz {

SettingsMediator::SettingsMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
