#pragma once
#include <functional>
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
    ~AlertBoxMediator() override;

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    rt::Container& container() const { return *container_; }
    rt::Container& dimmer() const { return *dimmer_; }
    rt::Clip& box() const { return *box_; }
    const AlertBoxContentObject* content() const { return hasContent_ ? &content_ : nullptr; }
    // A native question the window system could not show is waiting for its answer here.
    bool asksNativeQuestion() const { return static_cast<bool>(nativeAnswer_); }

private:
    void show(const AlertBoxContentObject& content);
    void place();
    void answer(const std::string AlertBoxContentObject::*notification);
    void close();
    void askNative(const std::string& head, const std::string& body, const std::string& first,
                   const std::string& second, std::function<void(bool first)> answer);

    rt::ContainerPtr container_;
    rt::ContainerPtr dimmer_;
    rt::ClipPtr box_;
    AlertBoxContentObject content_;
    bool hasContent_ = false;
    // The native question in the box: only its buttons close it, and another box lets it wait.
    AlertBoxContentObject nativeContent_;
    std::function<void(bool first)> nativeAnswer_;
    bool showingNative_ = false;
};

}  // namespace zz
