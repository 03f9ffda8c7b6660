#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/display/Container.h"
#include "runtime/mvc/Mediator.h"

namespace zz {

class FeedbackBarLight;

// The step bar of the games: one light per step of the running play, from the bottom up, showing each
// step's grade, with a blinking ring round the current step.
class FeedbackBarMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "FeedbackBarMediator";
    static constexpr int LIGHT_COUNT = 5;
    static constexpr double LIGHT_X = 30;
    static constexpr double LIGHT_SPACING = 70;
    static constexpr double BOTTOM_MARGIN = 50;

    FeedbackBarMediator(rt::Facade& facade, rt::ContainerPtr container);
    ~FeedbackBarMediator() override;

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    rt::Container& container() const { return *container_; }
    // Entry i is the light of step i + 1.
    const std::vector<std::shared_ptr<FeedbackBarLight>>& lights() const { return _arrayLights; }

private:
    void updateLights(const std::vector<int>& grades);
    void updatePositions();
    void lowlightAll();
    void fadeLightsIn();

    rt::ContainerPtr container_;
    std::vector<std::shared_ptr<FeedbackBarLight>> _arrayLights;
};

}  // namespace zz
