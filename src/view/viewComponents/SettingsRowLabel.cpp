/*
 * Empties both label fields, then fills the one that the language calls for and sets the direction
 * of tf_sans.
 */
#include "view/viewComponents/SettingsRowLabel.h"

#include "model/WordingProxy.h"
#include "runtime/display/Container.h"
#include "runtime/text/TextField.h"

namespace zz {

void writeRowLabel(rt::Container& clip, const std::string& text, const std::string& languageId) {
    auto plain = clip.childAs<rt::TextField>("tf");
    auto unicode = clip.childAs<rt::TextField>("tf_sans");
    // Both are emptied first because a change of language can change the field, and the old text
    // would stay beside the new.
    if (plain) plain->setText("");
    if (unicode) unicode->setText("");
    const bool inUnicode = WordingProxy::usesUnicodeField(languageId);
    if (inUnicode && unicode) unicode->setText(text);
    if (!inUnicode && plain) plain->setText(text);
    if (unicode)
        unicode->setDirection(WordingProxy::isRightToLeft(languageId) ? rt::TextDirection::RightToLeft
                                                                      : rt::TextDirection::LeftToRight);
}

}  // namespace zz
