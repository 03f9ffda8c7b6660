/*
 * Ties the display objects of the settings screen to the shared configuration and wording records.
 * The build methods create the frame and the pages, the update methods copy wording and settings
 * into them, and the handlers write a parent's choices back to the configuration. Pages and rows
 * are held as shared members, and the update code dereferences them without checks, so building
 * has to come before updating. Panes and the wording proxy are the exceptions: the page code tests
 * them for null before use.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/animation/FrameClock.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Event.h"
#include "runtime/display/Shape.h"
#include "runtime/mvc/Mediator.h"
#include "runtime/text/TextField.h"
#include "runtime/ui/ScrollPane.h"

namespace rt {
struct Runtime;
}

namespace zz {

// Forward declarations are enough here because the header holds these types only by pointer,
// reference or shared_ptr. A source file that calls into them must include their headers itself.
class ConfigurationProxy;
class WordingProxy;
class SettingsCheckboxItem;
class SettingsButtonItem;
class SettingsPersonalizeItem;

// The parents' settings screen: a purple headline bar with a back button over a main page of four
// buttons (Language, Personalize, Video, Imprint), each opening its page in a scroll pane beneath
// it. Changes go straight into the shared records; closing writes the settings file (installed
// app) and leads to the welcome screen, the world or the download screen.
class SettingsMediator : public rt::Mediator {
public:
    static inline const std::string NAME = "SettingsMediator";
    static constexpr uint32_t HEADLINE_COLOR = 0x504697;
    static constexpr double HEADLINE_HEIGHT = 195;
    static constexpr double BUTTONS_GAP = 50;   // between the headline bar and the buttons
    static constexpr double BUTTON_SPACING = 15;
    static constexpr double SCROLL_HOLD_STEP = 10;
    // PAGE_INTRO_Y also goes into the position of the rows below an intro: intro height + 10 + 10.
    // The text updates write that sum as a plain 20, so a change to this value must be carried
    // over to updatePersonalizeIntro and updateVideoTexts.
    static constexpr double PAGE_INTRO_X = 89, PAGE_INTRO_Y = 10;

    enum class Page { None, Language, Personalize, Video, Imprint };

    SettingsMediator(rt::Facade& facade, rt::ContainerPtr container);
    ~SettingsMediator() override;

    std::vector<std::string> listNotificationInterests() const override;
    void handleNotification(const rt::Notification& notification) override;

    // The accessors that return a reference dereference the member unchecked, so they may be
    // called only after the object has been built.
    rt::Container& container() const { return *container_; }
    rt::Container& settingsContainer() const { return *settings_; }
    rt::Shape& background() const { return *background_; }
    rt::Container& headlineBar() const { return *headlineBar_; }
    rt::Clip& headline() const { return *headline_; }
    rt::Clip& backButton() const { return *back_; }
    rt::Container& buttonContainer() const { return *buttonContainer_; }
    rt::Clip& mainButton(Page page) const;
    rt::ScrollPane& pane(Page page) const;
    rt::Clip& scrollIndicator() const { return *indicator_; }
    // Returned as a pointer, unlike its neighbours, so a caller has to be ready for null when no
    // label is set.
    rt::TextField* versionLabel() const { return versionLabel_.get(); }
    // Shares its name with the private openPage(Page). This one takes no argument and changes
    // nothing; a call with a page from outside the class does not compile.
    Page openPage() const;

    const std::vector<std::shared_ptr<SettingsCheckboxItem>>& languageRows() const { return languageRows_; }
    // Holds rows for enabled games only, so an index here need not match the index in the
    // configuration's game list.
    const std::vector<std::shared_ptr<SettingsPersonalizeItem>>& personalizeRows() const { return timeRows_; }
    rt::Clip& personalizeIntro() const { return *timesIntro_; }
    rt::Container& personalizeRowsContainer() const { return *timesRowsContainer_; }
    rt::TextField* imprintField() const { return imprintPlain_.get(); }
    rt::TextField* imprintUnicodeField() const { return imprintUnicode_.get(); }
    SettingsCheckboxItem& streamRow() const { return *streamRow_; }
    SettingsCheckboxItem& offRow() const { return *offRow_; }
    SettingsButtonItem& downloadRow() const { return *downloadRow_; }
    SettingsButtonItem& deleteRow() const { return *deleteRow_; }
    rt::Clip& videoIntro() const { return *videoIntro_; }
    rt::Container& videoRowsContainer() const { return *videoRowsContainer_; }

private:
    struct Sizes {
        int w, H, m;
    };
    Sizes sizes() const;
    // Returns a reference, so its callers rely on the proxy being registered. wording() returns a
    // pointer instead, and the page updates leave the old texts standing when it is null.
    ConfigurationProxy& config() const;
    WordingProxy* wording() const;
    rt::Runtime& runtime() const;
    void debug(const std::string& text) const;
    bool isArabic() const;
    bool videosLocal() const;

    // Construction.
    void buildFrame(const Sizes& s);
    void buildLanguagePage();
    void buildImprintPage();
    void buildPersonalizePage();
    // Reads the width of videoButton_ to size its filler, so that button must exist before this
    // runs.
    void buildVideoPage();
    void buildPanes(const Sizes& s);
    void buildVersionLabel();

    // The main page and the pages.
    void resetButtonPositions();
    void openPage(Page page);
    void handleBackButtonEvents();
    void handleCloseButtonEvents();
    void relayout();

    // Texts.
    void updateTextLanguage();
    void updateImprint();
    void updatePersonalizeIntro();
    void updatePersonalizeLabels();
    void updateVideoTexts();

    // The language page.
    void updateLanguageButtonSelection();
    void handleLanguageButtonEvents(SettingsCheckboxItem& row);

    // The video page.
    void updateVideoButtons();
    // Takes the common base class because checkbox rows and button rows share this one handler,
    // which tells them apart by address.
    void handleVideoButtonEvents(rt::DisplayObject& row);
    void handleVideoDeleteAccept();

    // The scroll indicator.
    void showSaveFailed();
    void retryPendingSave();
    double paneHeight(const Sizes& s, rt::Clip& button) const;
    void updateScrollIndicator(rt::ScrollPane& pane);
    void handleScrollIndicatorEvents();
    void endScrollHold();

    rt::ContainerPtr container_;
    rt::ContainerPtr settings_;
    rt::ShapePtr background_;
    rt::ContainerPtr headlineBar_;
    rt::ClipPtr headline_, back_;
    rt::ContainerPtr buttonContainer_;
    rt::ClipPtr languageButton_, personalizeButton_, videoButton_, imprintButton_;
    rt::ScrollPanePtr languagePane_, videoPane_, imprintPane_, timesPane_;
    rt::ContainerPtr languagePage_, videoPage_, imprintPage_, timesPage_;
    rt::ClipPtr indicator_;
    rt::TextFieldPtr versionLabel_;

    std::vector<std::shared_ptr<SettingsCheckboxItem>> languageRows_;

    rt::TextFieldPtr imprintPlain_, imprintUnicode_;
    rt::ShapePtr imprintBackground_;
    rt::TextFormat imprintLatinFormat_, imprintSansFormat_;

    rt::ClipPtr timesIntro_;
    rt::ContainerPtr timesRowsContainer_;
    // Keeps the rows alive while they point at each other through previousItem and nextItem. Those
    // links are taken with get() and own nothing, so removing a row means relinking its neighbours
    // first.
    std::vector<std::shared_ptr<SettingsPersonalizeItem>> timeRows_;
    rt::ShapePtr timesFiller_;

    rt::ClipPtr videoIntro_;
    rt::ContainerPtr videoRowsContainer_;
    rt::ShapePtr videoFiller_;
    // The click handler compares the clicked object with these four pointers, so replacing a row
    // object also means registering its click listener again.
    std::shared_ptr<SettingsCheckboxItem> streamRow_, offRow_;
    std::shared_ptr<SettingsButtonItem> downloadRow_, deleteRow_;

    // The scroll hold.
    rt::ScrollPane* holdPane_ = nullptr;
    rt::FrameClock::Id holdFrame_ = 0;
    rt::ListenerId holdRelease_ = 0;
    bool languageChosenThisVisit_ = false;  // since the screen was last closed
    bool savePending_ = false;  // the last close could not write the settings file
};

}  // namespace zz
