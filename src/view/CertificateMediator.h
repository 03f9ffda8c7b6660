#pragma once
#include <map>
#include <string>

#include "runtime/display/Clip.h"
#include "runtime/display/Shape.h"
#include "runtime/mvc/Mediator.h"
#include "runtime/text/TextField.h"
#include "view/viewComponents/FitText.h"

namespace zz {

// The certificate a child earns with all six games: drawn in the current language, with a gold frame
// when every playable game is green, a field for the child's name and a button that puts the
// certificate as a picture into the photo library (installed app). Back and save return to the world.
class CertificateMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "CertificateMediator";
    static constexpr int GOLD_FRAME_OFFSET = 10;
    static constexpr double ART_ABOVE_ORIGIN = 126;  // the certificate's artwork begins this far above its origin
    // The name stands on the drawn line; the title keeps clear of the clock; the other texts of the art
    // stay within the paper.
    static constexpr double NAME_LINE_LEFT = 500, NAME_LINE_WIDTH = 500;
    static constexpr double TITLE_WIDTH = 480, LINE_OF_TEXT_WIDTH = 1000;
    static constexpr double ART_LINE_MIN_SIZE = 40;  // smaller drawn texts are the clock's numerals
    static constexpr double SAVE_BUTTON_CLEARANCE = 12;  // between the line under the name and the save button

    CertificateMediator(rt::Facade& facade, rt::ContainerPtr container);

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    rt::Container& container() const { return *container_; }
    rt::Clip& certificate() const { return *certificate_; }
    rt::Clip& backButton() const { return *back_; }
    rt::Container* saveButton() const;
    rt::TextField* nameField() const;

    // The frame for a language id: 1 for "en" up to 10 for "ja" (1 for an unknown id).
    static int languageFrame(const std::string& languageId);

private:
    void updateCertificate();
    void writeSaveLabel();
    void placeBackButton();
    void saveCertificate();
    void close();
    void fitName();
    void fitArtTexts();
    void fitArtTexts(rt::Container& container);
    void keepAboveSaveButton(rt::TextField& field);
    DrawnText& drawn(rt::TextField& field);

    rt::ContainerPtr container_;
    void drawPaper();
    rt::ShapePtr paper_;
    rt::ClipPtr certificate_;
    rt::ClipPtr back_;
    // Sizes and places as drawn, by field; the art's fields live as long as the certificate.
    std::map<const rt::TextField*, DrawnText> drawn_;
};

}  // namespace zz
