#pragma once
#include "runtime/mvc/Command.h"

namespace zz {

// Answers STARTUP_CMD: registers the model objects in their fixed order, then the view root.
class StartupCommand : public rt::Command {
public:
    using rt::Command::Command;
    void execute(const rt::Notification& notification) override;
};

}  // namespace zz
