#pragma once
#include <string>
#include <vector>

#include "runtime/display/Clip.h"
#include "runtime/mvc/Mediator.h"

namespace zz {

// The background layer's art: black under the whole art area, the background picture above it.
// The view root scales and places the layer.
class BackgroundMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "BackgroundMediator";
    BackgroundMediator(rt::Facade& facade, rt::ContainerPtr container);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification&) override {}

    rt::Container& container() const { return *container_; }
    rt::Clip& background() const { return *background_; }

private:
    rt::ContainerPtr container_;
    rt::ClipPtr background_;
};

}  // namespace zz
