#pragma once
#include <functional>
#include <string>
#include <vector>

#include "runtime/mvc/Mediator.h"

namespace zz {

class SoundProxy;

// Plays the sound effects asked for with PLAY_SOUND_CMD and stops them on STOP_SOUND_CMD.
// While the app is inactive requests are dropped and the global volume is 0.
class SoundPlayerMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "SoundPlayerMediator";

    explicit SoundPlayerMediator(rt::Facade& facade);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    // Uniform numbers in [0, 1) for picking variants; tests may replace it.
    void setRandomSource(std::function<double()> uniform) { random_ = std::move(uniform); }
    bool appActive() const { return _appActive; }

private:
    SoundProxy* sounds() const;

    bool _appActive = true;
    std::function<double()> random_;
};

}  // namespace zz
