/*
 * Builds a settings row from a library clip and switches its two marks, so that one shows while
 * the other hides. The marks' own visibility is the row's state.
 */
#include "view/viewComponents/SettingsCheckboxItem.h"

#include "runtime/text/TextField.h"
#include "view/viewComponents/LibraryClip.h"
#include "view/viewComponents/SettingsRowLabel.h"

namespace zz {

SettingsCheckboxItem::SettingsCheckboxItem(rt::Runtime& runtime, const std::string& clipName) {
    asset_ = createLibraryClip(runtime, clipName);
    addChild(asset_);
    setMouseChildren(false);
    setButtonMode(true);
    for (const char* name : {"tf", "tf_sans"})
        if (auto field = asset_->childAs<rt::TextField>(name)) field->setText("");
}

void SettingsCheckboxItem::setLabel(const std::string& text, const std::string& languageId) {
    writeRowLabel(*asset_, text, languageId);
    // writeRowLabel has just set the field's direction; the alignment is put to the left for every
    // language, right-to-left ones included.
    if (auto unicode = asset_->childAs<rt::TextField>("tf_sans")) {
        rt::TextFormat format = unicode->format();
        format.align = rt::TextAlign::Left;
        unicode->setFormat(format);
    }
}

void SettingsCheckboxItem::activate() { showMarks(true); }
void SettingsCheckboxItem::deactivate() { showMarks(false); }

void SettingsCheckboxItem::showMarks(bool on) {
    if (auto mark = asset_->getChildByName("btnOn")) mark->setVisible(on);
    if (auto mark = asset_->getChildByName("btnOff")) mark->setVisible(!on);
}

// A clip without btnOn reads as off, even after activate.
bool SettingsCheckboxItem::isOn() const {
    auto mark = asset_->getChildByName("btnOn");
    return mark && mark->visible();
}

}  // namespace zz
