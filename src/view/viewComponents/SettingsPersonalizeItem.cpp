/*
 * Shows one game's time and moves it by two buttons. A click works out the new hour and minute,
 * wraps them round the dial, checks them against the neighbouring row and only then writes them to
 * the GameSettings and redraws. setLabel does the layout, as the row's height depends on the
 * label.
 */
#include "view/viewComponents/SettingsPersonalizeItem.h"

#include "Rounding.h"
#include "model/WordingProxy.h"
#include "model/modelComponents/GameSettings.h"
#include "runtime/display/Event.h"
#include "runtime/text/TextField.h"
#include "view/viewComponents/LibraryClip.h"
#include "view/viewComponents/SettingsRowLabel.h"

namespace zz {

SettingsPersonalizeItem::SettingsPersonalizeItem(rt::Runtime& runtime, GameSettings& settings, int maxHours)
    : settings_(settings), maxHours_(maxHours) {
    asset_ = createLibraryClip(runtime, "AssetSettingsPersonalizeItem");
    addChild(asset_);
    for (const char* name : {"tf", "tf_sans"})
        if (auto field = asset_->childAs<rt::TextField>(name)) field->setAutoSize(rt::AutoSize::Left);
    updateTextfields();
    if (auto up = asset_->childAs<rt::Container>("btnUp")) {
        up->setButtonMode(true);
        up->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { handleButtonUpEvents(); });
    }
    if (auto down = asset_->childAs<rt::Container>("btnDown")) {
        down->setButtonMode(true);
        down->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { handleButtonDownEvents(); });
    }
    // A transparent square that setLabel puts under the label; it counts in the row's height and
    // so leaves 30 units below the text.
    spacer_ = std::make_shared<rt::Shape>();
    spacer_->setName("spacer");
    spacer_->graphics().beginFill(0xFFFFFF, 0);
    spacer_->graphics().drawRect(0, 0, 30, 30);
    spacer_->graphics().endFill();
    addChild(spacer_);
}

void SettingsPersonalizeItem::updateTextfields() {
    if (auto time = asset_->childAs<rt::TextField>("tfTime"))
        time->setText(settings_.getTimeHourString() + ":" + settings_.getTimeMinuteString());
}

void SettingsPersonalizeItem::setLabel(const std::string& text, const std::string& languageId) {
    writeRowLabel(*asset_, text, languageId);
    const char* used = WordingProxy::usesUnicodeField(languageId) ? "tf_sans" : "tf";
    if (auto label = asset_->getChildByName(used)) spacer_->setY(label->y() + label->height());
    // Measured after the spacer has moved, since its place bears on the height. In a row 100 high,
    // a button 40 high gets y = 50 - 20 = 30.
    const double rowHeight = height();
    auto centre = [rowHeight](rt::DisplayObject* o, double ownHeight) {
        if (o) o->setY(roundHalfUp(rowHeight / 2 - ownHeight / 2));
    };
    auto up = asset_->getChildByName("btnUp");
    const double buttonHeight = up ? up->height() : 0;
    centre(up.get(), buttonHeight);
    centre(asset_->getChildByName("btnDown").get(), buttonHeight);
    if (auto time = asset_->getChildByName("tfTime")) centre(time.get(), time->height());
    if (auto border = asset_->getChildByName("tfborder")) centre(border.get(), border->height());
}

void SettingsPersonalizeItem::handleButtonUpEvents() {
    int h = settings_.timeHour();
    int m = settings_.timeMinute() + STEP_MINUTES;
    // With maxHours_ 12, 11:55 becomes 12:00, and 12:55 becomes first 13:00, then 1:00.
    if (m >= 60) {
        m -= 60;
        h += 1;
    }
    if (h > maxHours_) {
        h = 1;
        m = 0;
    }
    // Compared after the wrap, so the hour is the one that would be stored. With the next row at
    // 3:10, a step from 3:05 is refused and nothing changes; a null nextItem sets no limit.
    if (nextItem && h == nextItem->settings().timeHour() && m >= nextItem->settings().timeMinute()) return;
    settings_.setTime(h, m);
    updateTextfields();
}

void SettingsPersonalizeItem::handleButtonDownEvents() {
    int h = settings_.timeHour();
    int m = settings_.timeMinute() - STEP_MINUTES;
    if (m < 0) {
        m += 60;
        h -= 1;
    }
    // From 1:00 the borrow gives 0:55, which becomes 12:55 when maxHours_ is 12.
    if (h < 1) h = maxHours_;
    if (previousItem && h == previousItem->settings().timeHour() && m <= previousItem->settings().timeMinute())
        return;
    settings_.setTime(h, m);
    updateTextfields();
}

}  // namespace zz
