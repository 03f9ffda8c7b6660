#include "view/MainMediator.h"

namespace zz {

MainMediator::MainMediator(rt::Facade& facade, ZiboZabo& root) : rt::Mediator(facade, NAME), root_(root) {}

}  // namespace zz
