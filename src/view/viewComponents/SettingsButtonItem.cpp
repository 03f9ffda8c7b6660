/*
 * Builds a plain settings row from a library clip and hands its text to writeRowLabel, which picks
 * the field to fill.
 */
#include "view/viewComponents/SettingsButtonItem.h"

#include "runtime/text/TextField.h"
#include "view/viewComponents/LibraryClip.h"
#include "view/viewComponents/SettingsRowLabel.h"

namespace zz {

SettingsButtonItem::SettingsButtonItem(rt::Runtime& runtime, const std::string& clipName) {
    asset_ = createLibraryClip(runtime, clipName);
    addChild(asset_);
    setMouseChildren(false);
    setButtonMode(true);
    // Both fields start empty, so the row shows no label until setLabel runs.
    for (const char* name : {"tf", "tf_sans"})
        if (auto field = asset_->childAs<rt::TextField>(name)) field->setText("");
}

void SettingsButtonItem::setLabel(const std::string& text, const std::string& languageId) {
    writeRowLabel(*asset_, text, languageId);
}

}  // namespace zz
