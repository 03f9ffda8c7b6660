#pragma once
#include "runtime/mvc/Notification.h"
#include "runtime/mvc/Notifier.h"

namespace rt {

// A simple command: a fresh instance runs once for every send of the name it is mapped to.
class Command : public Notifier {
public:
    using Notifier::Notifier;
    virtual void execute(const Notification& notification) = 0;
};

}  // namespace rt
