#pragma once
#include <string>

#include "runtime/mvc/Notifier.h"

namespace rt {

// A model object: holds state and services, registered once under its name.
class Proxy : public Notifier {
public:
    Proxy(Facade& facade, std::string name) : Notifier(facade), name_(std::move(name)) {}

    const std::string& proxyName() const { return name_; }
    // Called once the facade holds it, so it can be retrieved by others from here on.
    virtual void onRegister() {}

private:
    std::string name_;
};

}  // namespace rt
