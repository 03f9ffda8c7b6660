#include "view/VideoPlayerMediator.h"

namespace zz {

VideoPlayerMediator::VideoPlayerMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
