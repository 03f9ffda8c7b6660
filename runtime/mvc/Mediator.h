#pragma once
#include <string>
#include <vector>

#include "runtime/mvc/Notification.h"
#include "runtime/mvc/Notifier.h"

namespace rt {

// A view controller: owns a view component (kept by the subclass) and hears the names it lists.
class Mediator : public Notifier {
public:
    Mediator(Facade& facade, std::string name) : Notifier(facade), name_(std::move(name)) {}

    const std::string& mediatorName() const { return name_; }
    // Read once, at registration.
    virtual std::vector<std::string> listNotificationInterests() const { return {}; }
    virtual void handleNotification(const Notification& notification) {}
    // Called after the interests are registered.
    virtual void onRegister() {}

private:
    std::string name_;
};

}  // namespace rt
