#pragma once
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/mvc/Mediator.h"

namespace zz {

// The device information panel: one line per capability of the machine, hidden until
// SHOW_DEVICE_INFO_CMD (which nothing sends in the shipped app).
class DeviceInfoMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "DeviceInfoMediator";
    DeviceInfoMediator(rt::Facade& facade, rt::ContainerPtr container);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    rt::Container& container() const { return *container_; }
    // "name: value", in the panel's order.
    const std::vector<std::string>& lines() const { return lines_; }

private:
    rt::ContainerPtr container_;
    std::vector<std::string> lines_;
};

}  // namespace zz
