/*
 * Turns a click on the clip into this object's own CLICKED event.
 */
#include "view/viewComponents/DownloadScreenLanguageButton.h"

namespace zz {

DownloadScreenLanguageButton::DownloadScreenLanguageButton(rt::ClipPtr clip, LanguageSettings* language)
    : languageSettings(language), clip_(std::move(clip)) {
    clip_->setButtonMode(true);
    clip_->setMouseChildren(false);
    clickListener_ = clip_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) {
        rt::Event clicked(CLICKED);
        dispatchEvent(clicked);
    });
}

// The listener captures this, and the shared clip may outlive the button, so it must be removed
// here.
DownloadScreenLanguageButton::~DownloadScreenLanguageButton() { clip_->removeEventListener(clickListener_); }

}  // namespace zz
