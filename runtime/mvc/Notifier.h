#pragma once
#include <string>

#include "runtime/mvc/Body.h"

namespace rt {

class Facade;

// Anything that sends on the bus of one facade.
class Notifier {
public:
    explicit Notifier(Facade& facade) : facade_(&facade) {}
    virtual ~Notifier() = default;
    Notifier(const Notifier&) = delete;
    Notifier& operator=(const Notifier&) = delete;

    Facade& facade() const { return *facade_; }
    void sendNotification(const std::string& name, Body body = {}, const std::string& type = {}) const;

private:
    Facade* facade_;
};

}  // namespace rt
