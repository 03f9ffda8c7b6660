#include "view/SpeechPlayerMediator.h"

namespace zz {

SpeechPlayerMediator::SpeechPlayerMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {}

}  // namespace zz
