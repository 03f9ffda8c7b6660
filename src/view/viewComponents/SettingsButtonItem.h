#pragma once
#include <string>

#include "runtime/display/Clip.h"

namespace rt {
struct Runtime;
}

namespace zz {

// A settings row that is a plain button with a label (the video page's download and delete rows).
class SettingsButtonItem : public rt::Container {
public:
    SettingsButtonItem(rt::Runtime& runtime, const std::string& clipName);

    rt::Clip& asset() const { return *asset_; }
    void setLabel(const std::string& text, const std::string& languageId);

private:
    rt::ClipPtr asset_;
};

}  // namespace zz
