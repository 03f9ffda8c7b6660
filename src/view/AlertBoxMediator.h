#pragma once
#include <string>
#include <vector>

#include "model/modelComponents/AlertBoxContentObject.h"
#include "runtime/display/Clip.h"
#include "runtime/mvc/Mediator.h"

namespace zz {

// The app's own modal message: a dimmer over the whole visible stage and a box with a head, a body
// and up to two buttons; each button closes the box and sends the name its content object gives.
class AlertBoxMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "AlertBoxMediator";
    AlertBoxMediator(rt::Facade& facade, rt::ContainerPtr container);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    rt::Container& container() const { return *container_; }
    rt::Container& dimmer() const { return *dimmer_; }
    rt::Clip& box() const { return *box_; }
    const AlertBoxContentObject* content() const { return hasContent_ ? &content_ : nullptr; }

private:
    void show(const AlertBoxContentObject& content);
    void place();
    void answer(const std::string AlertBoxContentObject::*notification);

    rt::ContainerPtr container_;
    rt::ContainerPtr dimmer_;
    rt::ClipPtr box_;
    AlertBoxContentObject content_;
    bool hasContent_ = false;
};

}  // namespace zz
