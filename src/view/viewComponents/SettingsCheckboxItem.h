#pragma once
#include <string>

#include "runtime/display/Clip.h"

namespace rt {
struct Runtime;
}

namespace zz {

class LanguageSettings;

// A settings row with a label and an on / off mark (`btnOn`, `btnOff`), built from a library clip
// (the language rows, the video page's stream and off rows). The row is one clickable object.
class SettingsCheckboxItem : public rt::Container {
public:
    SettingsCheckboxItem(rt::Runtime& runtime, const std::string& clipName);

    rt::Clip& asset() const { return *asset_; }
    // The language a language row stands for; null for other rows.
    LanguageSettings* settings = nullptr;

    void setLabel(const std::string& text, const std::string& languageId);
    void activate();
    void deactivate();
    // Whether the on mark shows (a row never marked shows its clip as drawn).
    bool isOn() const;

private:
    void showMarks(bool on);
    rt::ClipPtr asset_;
};

}  // namespace zz
