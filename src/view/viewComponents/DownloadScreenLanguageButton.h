#pragma once
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"

namespace zz {

class LanguageSettings;

// Binds one language clip of the download screen to its language. It is never displayed itself: a
// click on its clip makes it announce CLICKED, and whoever listens reads the language from it.
class DownloadScreenLanguageButton : public rt::EventDispatcher {
public:
    static constexpr const char* CLICKED = "languageButtonClicked";

    DownloadScreenLanguageButton(rt::ClipPtr clip, LanguageSettings* language);
    ~DownloadScreenLanguageButton() override;

    rt::Clip& clip() const { return *clip_; }
    LanguageSettings* languageSettings = nullptr;

private:
    rt::ClipPtr clip_;
    rt::ListenerId clickListener_ = 0;
};

}  // namespace zz
