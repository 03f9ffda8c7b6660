/*
 * Shows one box over a dimmed stage for two kinds of question: those arriving as SHOW_ALERTBOX_CMD
 * notifications and those the alerts service hands over through its fallback. Both go through
 * show, which fills the texts and calls place. A button press ends in answer, where showingNative_
 * decides between running the stored callback and sending a notification. The facade must be an
 * ApplicationFacade, because the casts to it are unchecked.
 */
#include "view/AlertBoxMediator.h"

#include <algorithm>
#include <cmath>

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"
#include "model/WordingProxy.h"
#include "runtime/Runtime.h"
#include "runtime/device/Alerts.h"
#include "runtime/display/Event.h"
#include "runtime/text/TextField.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

namespace {

// Null both when the child is missing and when it is no container, so callers need a single test.
rt::Container* childClip(rt::Clip& box, const char* name) {
    auto child = box.getChildByName(name);
    return child ? child->asContainer() : nullptr;
}

}  // namespace

AlertBoxMediator::AlertBoxMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {
    container_->setVisible(false);
    dimmer_ = std::make_shared<rt::Container>();
    dimmer_->setName("dimmer");
    dimmer_->setAlpha(0.5);
    box_ = createLibraryClip(static_cast<ApplicationFacade&>(facade).runtime(), "AssetAlertBox");
    container_->addChild(dimmer_);
    container_->addChild(box_);
    // The body is a paragraph: it wraps inside the width the art gives it.
    if (auto* body = childClip(*box_, "body"))
        for (const char* name : {"tf", "tf_sans"})
            if (auto field = body->childAs<rt::TextField>(name)) field->setWordWrap(true);
    // A press beside the box closes it without sending a notification. A native question ignores
    // the press, because its caller waits for a yes or no.
    dimmer_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) {
        if (!showingNative_) close();
    });
    if (auto accept = box_->getChildByName("btnAccept"))
        accept->addEventListener(rt::PointerEvent::CLICK,
                                 [this](rt::Event&) { answer(&AlertBoxContentObject::acceptNotification); });
    if (auto decline = box_->getChildByName("btnDecline"))
        decline->addEventListener(rt::PointerEvent::CLICK,
                                  [this](rt::Event&) { answer(&AlertBoxContentObject::declineNotification); });

    // Where the window system cannot show its message box, the question is asked here instead.
    if (auto* alerts = static_cast<ApplicationFacade&>(facade).runtime().alerts)
        alerts->setFallback([this](const rt::Alerts::Request& r, std::function<void(bool)> answer) {
            askNative(r.title, r.message, r.firstButton, r.secondButton, std::move(answer));
        });
}

AlertBoxMediator::~AlertBoxMediator() {
    // The fallback captures this object, so it has to be removed before the object goes.
    if (auto* alerts = static_cast<ApplicationFacade&>(facade()).runtime().alerts) alerts->setFallback({});
}

void AlertBoxMediator::askNative(const std::string& head, const std::string& body, const std::string& first,
                                 const std::string& second, std::function<void(bool)> answer) {
    // Kept apart from content_, so that a box arriving by notification can cover the question and
    // close can show it again.
    nativeContent_ = AlertBoxContentObject{};
    nativeContent_.headText = head;
    nativeContent_.bodyText = body;
    nativeContent_.acceptText = first;
    nativeContent_.declineText = second;
    nativeAnswer_ = std::move(answer);
    showingNative_ = true;
    show(nativeContent_);
}

std::vector<std::string> AlertBoxMediator::listNotificationInterests() const {
    return {ApplicationFacade::SHOW_ALERTBOX_CMD};
}

void AlertBoxMediator::handleNotification(const rt::Notification& notification) {
    if (auto* content = notification.body().as<AlertBoxContentObject>()) {
        // Only the flag is cleared; the callback of a waiting native question stays stored.
        showingNative_ = false;
        show(*content);
    }
}

void AlertBoxMediator::show(const AlertBoxContentObject& content) {
    // A copy, since the buttons need the notification names long after this call has returned.
    content_ = content;
    hasContent_ = true;
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    auto* wording = facade().retrieveProxy<WordingProxy>(WordingProxy::NAME);
    const bool arabic = config && config->currentLanguage().id == "ar";
    // The fields grow away from the side where reading starts; without a configuration the
    // left-hand mode is used.
    const rt::AutoSize mode = arabic ? rt::AutoSize::Right : rt::AutoSize::Left;
    if (wording) {
        if (auto* header = childClip(*box_, "header")) {
            wording->setTextToChildTextfields(*header, content.headText, mode);
            WordingProxy::alignParagraphsToTextFlow(*header);
        }
        if (auto* body = childClip(*box_, "body")) {
            wording->setTextToChildTextfields(*body, content.bodyText, mode);
            WordingProxy::alignParagraphsToTextFlow(*body);
        }
    }
    const std::pair<const char*, const std::string*> buttons[] = {{"btnAccept", &content.acceptText},
                                                                   {"btnDecline", &content.declineText}};
    for (const auto& [name, text] : buttons) {
        auto* button = childClip(*box_, name);
        if (!button) continue;
        // A button with no text is only hidden, so its fields keep what they held before.
        if (wording && !text->empty()) wording->setTextToChildTextfields(*button, *text);
        button->setVisible(!text->empty());
    }
    // The box is measured here, after its texts and buttons have been set.
    place();
    container_->setVisible(true);
}

// Centres the box on the visible stage, whatever the offsets of the main layer, and lays the dimmer
// over all of that stage so nothing around the box takes a press.
void AlertBoxMediator::place() {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    const double s = config ? config->screenScaleFactor() : 1;
    // Offsets and screen sizes are divided by the scale to get layout units. With scale 2, offset
    // 40 and screen width 2000, dx is 20 and the visible width 1000; a box 400 wide then goes to
    // 300 - 20 = 280.
    const int dx = cutToInt((config ? config->horizontalOffset : 0) / s);
    const int dy = cutToInt((config ? config->verticalOffset : 0) / s);
    const double visibleWidth = (config ? config->screenWidth() : ConfigurationProxy::LAYOUT_WIDTH) / s;
    const double visibleHeight = (config ? config->screenHeight() : ConfigurationProxy::LAYOUT_HEIGHT) / s;
    box_->setPosition(roundHalfUp((visibleWidth - box_->width()) / 2) - dx,
                      roundHalfUp((visibleHeight - box_->height()) / 2) - dy);
    // At least the art area (and 10 units beyond its top and bottom); more where the stage shows more.
    const double w = std::max<double>(config ? config->layoutWidthComplete() : ConfigurationProxy::LAYOUT_WIDTH_COMPLETE,
                                      std::ceil(visibleWidth));
    const double h = std::max<double>((config ? config->layoutHeightComplete() : ConfigurationProxy::LAYOUT_HEIGHT_COMPLETE) + 20,
                                      std::ceil(visibleHeight) + 20);
    auto& g = dimmer_->graphics();
    // place runs on every show, so the old rectangle has to go before a new one is drawn.
    g.clear();
    g.beginFill(0x000000);
    g.drawRect(0, -10, w, h);
    g.endFill();
    // Moving back by the offsets puts the left edge of the dimmer at the edge of the visible
    // stage.
    dimmer_->setPosition(-dx, -dy);
}

// The member pointer tells which button was pressed, so both buttons share this path.
void AlertBoxMediator::answer(const std::string AlertBoxContentObject::*notification) {
    if (showingNative_) {
        showingNative_ = false;
        container_->setVisible(false);
        // The callback is taken out and the member cleared before the call, so a callback that
        // asks another native question can store its own answer here.
        auto answer = std::move(nativeAnswer_);
        nativeAnswer_ = nullptr;
        // True for the accept button, false for the decline button.
        answer(notification == &AlertBoxContentObject::acceptNotification);
        return;
    }
    // Copied before close, which may show the waiting native question and so overwrite content_.
    const std::string name = hasContent_ ? content_.*notification : std::string();
    close();
    // Sent after closing, so a receiver that opens a new box does not have it hidden again.
    if (!name.empty()) sendNotification(name);
}

// A native question that another box pushed aside comes back once that box is closed.
void AlertBoxMediator::close() {
    container_->setVisible(false);
    // A stored callback here means that a native question is still unanswered.
    if (nativeAnswer_) {
        showingNative_ = true;
        show(nativeContent_);
    }
}

}  // namespace zz
