#pragma once
#include "runtime/mvc/Command.h"

namespace rt {
class Facade;
}

namespace zz {

class ZiboZabo;

// Answers STARTUP_CMD: registers the model objects in their fixed order, then the view root.
class StartupCommand : public rt::Command {
public:
    using rt::Command::Command;
    void execute(const rt::Notification& notification) override;

    // The seven model objects, in their order; runs that exercise the model without any screen
    // (the asset store's tests) register only these.
    static void registerModel(rt::Facade& facade, ZiboZabo& root);
};

}  // namespace zz
