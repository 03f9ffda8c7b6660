#include "view/CertificateMediator.h"

#include "ApplicationFacade.h"
#include "Rounding.h"
#include "model/ConfigurationProxy.h"
#include "model/WordingProxy.h"
#include "runtime/Runtime.h"
#include "runtime/device/PhotoLibrary.h"
#include "runtime/display/BitmapData.h"
#include "runtime/display/Event.h"
#include "view/viewComponents/LibraryClip.h"

namespace zz {

using F = ApplicationFacade;

CertificateMediator::CertificateMediator(rt::Facade& facade, rt::ContainerPtr container)
    : rt::Mediator(facade, NAME), container_(std::move(container)) {
    auto& rt = static_cast<ApplicationFacade&>(facade).runtime();
    // Behind the certificate, its white paper on to the stage's right edge (the saved picture is the
    // certificate alone).
    paper_ = std::make_shared<rt::Shape>();
    container_->addChild(paper_);
    drawPaper();
    certificate_ = createLibraryClip(rt, "AssetCertificate");
    certificate_->gotoAndStop(1);
    container_->addChild(certificate_);
    // The boxes were measured one Latin line high; the save label is written into its plain field in
    // every language and names come in any script, whose letters reach higher and lower than that.
    auto roomForAnyScript = [](rt::TextField* field) {
        if (field) field->setHeight(field->height() * 1.6);
    };
    if (auto* save = saveButton()) {
        if (auto label = save->childAs<rt::TextField>("tf")) {
            // Its box was one Latin line: the middle of that line is the label's middle in any script.
            drawn_.emplace(label.get(), DrawnText{label->format().size, label->y(), label->y() + label->height() / 2});
            roomForAnyScript(label.get());
        }
        save->setButtonMode(true);
        save->setMouseChildren(false);
        save->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { saveCertificate(); });
    }
    if (auto* name = nameField()) {
        roomForAnyScript(name);
        name->setType(rt::TextFieldType::Input);
        name->setSelectable(true);
        // The name is written on the drawn line, and a long one gets smaller rather than cut.
        name->setX(NAME_LINE_LEFT);
        name->setWidth(NAME_LINE_WIDTH);
        drawn(*name);
        name->addEventListener(rt::TextField::FOCUS_IN, [this](rt::Event&) {
            if (auto* field = nameField()) field->setText("");
            fitName();
        });
        name->addEventListener(rt::Event::CHANGE, [this](rt::Event&) { fitName(); });
    }
    back_ = createLibraryClip(rt, "AssetButtonBack");
    back_->gotoAndStop(1);
    back_->setButtonMode(true);
    back_->addEventListener(rt::PointerEvent::CLICK, [this](rt::Event&) { close(); });
    container_->addChild(back_);
    placeBackButton();
    writeSaveLabel();
    container_->setVisible(false);
}

std::vector<std::string> CertificateMediator::listNotificationInterests() const {
    return {F::SHOW_CERTIFICATE_CMD, F::POSITION_AND_SCALING_UPDATED_INF};
}

void CertificateMediator::handleNotification(const rt::Notification& n) {
    if (n.name() == F::SHOW_CERTIFICATE_CMD) {
        updateCertificate();
        container_->setVisible(true);
    } else if (n.name() == F::POSITION_AND_SCALING_UPDATED_INF) {
        drawPaper();
        placeBackButton();
    }
}

void CertificateMediator::drawPaper() {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    const int w = config ? config->stageLayoutWidth() : ConfigurationProxy::LAYOUT_WIDTH_COMPLETE;
    auto& g = paper_->graphics();
    g.clear();
    g.beginFill(0xFFFFFF);
    g.drawRect(0, -ART_ABOVE_ORIGIN, w, ConfigurationProxy::LAYOUT_HEIGHT_COMPLETE);
    g.endFill();
}

rt::Container* CertificateMediator::saveButton() const {
    auto save = certificate_->getChildByName("btnSave");
    return save ? save->asContainer() : nullptr;
}

rt::TextField* CertificateMediator::nameField() const {
    return certificate_->childAs<rt::TextField>("inputName").get();
}

int CertificateMediator::languageFrame(const std::string& id) {
    static const char* const order[] = {"en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"};
    for (int i = 0; i < 10; ++i)
        if (id == order[i]) return i + 1;
    return 1;
}

void CertificateMediator::updateCertificate() {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    if (!config) return;
    int green = 0;
    for (const GameSettings* game : config->arrayGameSettings())
        if (game->getFeedbackColor() == GameSettings::LIGHT_GREEN) ++green;
    const int offset = green == config->getLevelEnabledCount() ? GOLD_FRAME_OFFSET : 0;
    certificate_->gotoAndStop(languageFrame(config->currentLanguage().id) + offset);
    sendNotification(F::DEBUG_MESSAGE_CMD, NAME + " frame " + std::to_string(certificate_->currentFrame()));
    writeSaveLabel();
    fitArtTexts();
    fitName();
}

DrawnText& CertificateMediator::drawn(rt::TextField& field) {
    auto found = drawn_.find(&field);
    if (found == drawn_.end()) found = drawn_.emplace(&field, DrawnText{field.format().size, field.y()}).first;
    return found->second;
}

void CertificateMediator::fitName() {
    if (auto* name = nameField()) shrinkToFit(*name, drawn(*name), name->width() - 2 * rt::TextField::kGutter);
}

// The title and the line under the name are drawn per language; the longer ones are made to fit.
void CertificateMediator::fitArtTexts() { fitArtTexts(*certificate_); }

void CertificateMediator::fitArtTexts(rt::Container& container) {
    for (const rt::DisplayObjectPtr& child : container.children()) {
        if (!child->name().empty()) continue;  // the name field and the save button have their own rules
        if (auto* field = dynamic_cast<rt::TextField*>(child.get())) {
            DrawnText& d = drawn(*field);
            if (d.size < ART_LINE_MIN_SIZE) continue;  // the clock's numerals
            // The title stands beside the clock's top; the clock's centre lies at y 330.
            shrinkToFit(*field, d, d.y < 300 ? TITLE_WIDTH : LINE_OF_TEXT_WIDTH);
            if (d.y >= 300) keepAboveSaveButton(*field);
        } else if (auto* inner = child->asContainer()) {
            fitArtTexts(*inner);
        }
    }
}

// A script with a tall line (Arabic) would set the line under the name on the save button; it moves up.
void CertificateMediator::keepAboveSaveButton(rt::TextField& field) {
    auto* save = saveButton();
    if (!save) return;
    const double over = field.y() + field.inkBounds().bottom() - (save->y() - SAVE_BUTTON_CLEARANCE);
    if (over > 0) field.setY(field.y() - over);
}

// The label always goes into the plain field, whatever the script.
void CertificateMediator::writeSaveLabel() {
    auto* wording = facade().retrieveProxy<WordingProxy>(WordingProxy::NAME);
    auto* save = saveButton();
    if (!wording || !save) return;
    if (auto label = save->childAs<rt::TextField>("tf")) {
        label->setText(wording->getWordingById("certificate_save"));
        // A long label ("Сохранить в фотоальбом") gets smaller rather than cut at the box's edge.
        shrinkToFit(*label, drawn(*label), label->width() - 2 * rt::TextField::kGutter,
                    label->height() - 2 * rt::TextField::kGutter);
    }
}

void CertificateMediator::placeBackButton() {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    const double scale = config && config->screenScaleFactor() > 0 ? config->screenScaleFactor() : 1;
    back_->setPosition(20, 25 - cutToInt((config ? config->verticalOffset : 0) / scale));
}

void CertificateMediator::saveCertificate() {
    auto* config = facade().retrieveProxy<ConfigurationProxy>(ConfigurationProxy::NAME);
    auto* save = saveButton();
    if (save) save->setVisible(false);
    auto& rt = static_cast<ApplicationFacade&>(facade()).runtime();
    if (config && config->isAirEnvironment()) {
        const int w = cutToInt(certificate_->width());
        const int h = cutToInt(certificate_->height());
        if (w > 0 && h > 0 && rt.photos) {
            rt::BitmapData picture(w, h, true, 0xFFFFFFFF);
            picture.draw(*certificate_, rt::Matrix::translation(0, ART_ABOVE_ORIGIN));
            rt.photos->addBitmapData(picture, "certificate");
            sendNotification(F::DEBUG_MESSAGE_CMD, NAME + " saved " + std::to_string(w) + "x" + std::to_string(h));
        }
    }
    if (save) save->setVisible(true);
    close();
}

void CertificateMediator::close() {
    container_->setVisible(false);
    sendNotification(F::SHOW_MAIN_MENU_CMD);
}

}  // namespace zz
