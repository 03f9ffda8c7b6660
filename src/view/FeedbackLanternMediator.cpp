#include "view/FeedbackLanternMediator.h"

namespace zz {

FeedbackLanternMediator::FeedbackLanternMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
