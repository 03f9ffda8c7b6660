#pragma once
#include <string>
#include <vector>

#include "runtime/Scope.h"
#include "runtime/display/Clip.h"
#include "runtime/mvc/Mediator.h"

namespace rt {
struct Runtime;
}

namespace zz {

// The title screen: the title in the current language, Zibo and Zabo on their world, Play and
// Personalize. The first show plays the intro once; every show rebuilds the speech catalogue of the
// current language. Play zooms into the world (first through the streaming notice while videos are
// streamed), Personalize opens the settings.
class WelcomeMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "WelcomeMediator";

    WelcomeMediator(rt::Facade& facade, rt::ContainerPtr container);
    ~WelcomeMediator() override;

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    rt::Container& container() const { return *container_; }
    rt::Clip& screen() const { return *screen_; }
    rt::Clip& btnPlay() const { return *btnPlay_; }
    rt::Clip& btnPersonalize() const { return *btnPersonalize_; }
    rt::Clip& zibozabo() const { return *zibozabo_; }
    rt::Clip& txt() const { return *txt_; }
    rt::Clip& world() const { return *world_; }
    double zibozaboDrawnY() const { return zibozaboY_; }
    bool introDone() const { return introDone_; }

    // The frame of the title clip that shows a language (its place in the language list, from 1).
    static int titleFrameOfLanguage(const std::string& languageId);

private:
    rt::Runtime& runtime() const;
    void show();
    void playIntro();
    void playSound(const std::string& id, bool overlap = false) const;
    void onPlay();
    void onPersonalize();
    void showStreamingInfo();
    void goToWorldMenu();
    void fadeOutLayer();
    void resetAssets();
    void stopElementTweens();

    rt::ContainerPtr container_;
    rt::ClipPtr screen_;
    rt::ClipPtr btnPlay_, btnPersonalize_, zibozabo_, txt_, world_;
    int zibozaboY_ = 0;
    bool introDone_ = false;
    // The intro's and the zoom's tweens (their sounds start with them): ended when Play cuts the intro short,
    // at each reset and with the screen.
    std::unique_ptr<rt::Scope> tweens_;
    bool leaving_ = false;  // Play was taken: the zoom into the world runs until the next show
};

}  // namespace zz
