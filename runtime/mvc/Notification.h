#pragma once
#include <string>

#include "runtime/mvc/Body.h"

namespace rt {

// A named message on the bus, with an optional body and an optional type text.
class Notification {
public:
    Notification(std::string name, Body body = {}, std::string type = {})
        : name_(std::move(name)), body_(std::move(body)), type_(std::move(type)) {}

    const std::string& name() const { return name_; }
    const Body& body() const { return body_; }
    const std::string& type() const { return type_; }

private:
    std::string name_;
    Body body_;
    std::string type_;
};

}  // namespace rt
