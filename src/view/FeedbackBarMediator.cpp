#include "view/FeedbackBarMediator.h"

namespace zz {

FeedbackBarMediator::FeedbackBarMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
