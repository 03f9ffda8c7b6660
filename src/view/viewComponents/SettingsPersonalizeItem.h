#pragma once
#include <memory>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"

namespace rt {
struct Runtime;
}

namespace zz {

class GameSettings;

// One row of the game-times page: the game's name, its time and two buttons that move the time by
// five minutes. A step never lands on or beyond the time of the neighbouring row when both lie in
// the same hour; the dial runs from 01:00 to 12:55.
class SettingsPersonalizeItem : public rt::Container {
public:
    static constexpr int STEP_MINUTES = 5;

    SettingsPersonalizeItem(rt::Runtime& runtime, GameSettings& settings, int maxHours);

    rt::Clip& asset() const { return *asset_; }
    GameSettings& settings() const { return settings_; }
    SettingsPersonalizeItem* previousItem = nullptr;  // earlier in the day
    SettingsPersonalizeItem* nextItem = nullptr;      // later in the day

    void updateTextfields();
    void setLabel(const std::string& text, const std::string& languageId);

    // What the buttons do.
    void handleButtonUpEvents();
    void handleButtonDownEvents();

private:
    GameSettings& settings_;
    int maxHours_;
    rt::ClipPtr asset_;
    rt::ShapePtr spacer_;
};

}  // namespace zz
