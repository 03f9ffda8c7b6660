#include "view/VideoPlayerMediator2.h"

namespace zz {

VideoPlayerMediator2::VideoPlayerMediator2(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
