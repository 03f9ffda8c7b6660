#pragma once
#include <string>

#include "runtime/display/Container.h"
#include "runtime/mvc/Mediator.h"

namespace zz {

// The view controller of the in-game buttons. It holds its place in the view root's registration order and
// its container; it hears nothing yet and its screen is still to be built.
class IngameButtonsMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "IngameButtonsMediator";
    IngameButtonsMediator(rt::Facade& facade, rt::ContainerPtr container);

    rt::Container& container() const { return *container_; }

private:
    rt::ContainerPtr container_;
};

}  // namespace zz
