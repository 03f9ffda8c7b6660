/*
 * Checks the wording from the packaged XML files through to the text fields on screen. The first
 * test parses each language's file directly and compares it with the ids in screenIds(); the
 * others go through WordingProxy, which loads one language at a time, looks texts up by id and
 * writes them into clips. A clip holds two fields, and the loaded language decides which of them
 * gets the text and which is emptied. Each proxy test builds its own facade and proxy, so no
 * loaded language carries over from one test to the next.
 */
#include <set>

#include "ModelFixture.h"
#include "runtime/display/Container.h"
#include "runtime/io/Xml.h"
#include "runtime/text/Fonts.h"
#include "runtime/text/TextField.h"

namespace {

using zz::WordingProxy;

// These codes pick the files to parse and also form ids in screenIds(). A code added here
// therefore needs its own file and a settings_button_language_ text in every other file.
const char* const kLanguages[] = {"en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"};

// The ids the screens ask for.
std::vector<std::string> screenIds() {
    // This list is kept by hand. An id that a screen starts to use is checked only once it is
    // added here.
    std::vector<std::string> ids{"download_text_internet", "download_text_wifi", "download_button_start",
                                 "download_alert_error_title", "download_alert_error_text",
                                 "download_alert_error_btn_retry", "download_alert_error_btn_cancel",
                                 "welcome_button_play", "welcome_button_personalize", "streaming_info_alert_title",
                                 "streaming_info_alert_text", "streaming_info_alert_button_ok",
                                 "streaming_info_alert_button_settings", "certificate_save", "settings_headline",
                                 "settings_button_language", "settings_button_personalize", "settings_button_imprint",
                                 "settings_button_video", "settings_imprint_copy", "settings_personalize_copy",
                                 "settings_video_intro", "settings_video_button_streaming", "settings_video_button_off",
                                 "settings_video_button_download", "settings_video_button_delete",
                                 "settings_video_delete_alert_title", "settings_video_delete_alert_text",
                                 "settings_video_delete_alert_button_yes", "settings_video_delete_alert_button_no"};
    // Builds one id per language and one per game, such as settings_button_language_en and
    // settings_personalize_time_swing.
    for (const char* l : kLanguages) ids.push_back(std::string("settings_button_language_") + l);
    for (const char* g : {"toothbrush", "busstation", "school", "homework", "swing", "bedtime"})
        ids.push_back(std::string("settings_personalize_time_") + g);
    return ids;
}

TEST(WordingFiles, EveryFileParsesAndHoldsEveryIdOnce) {
    const auto ids = screenIds();
    for (const char* language : kLanguages) {
        auto text = WordingProxy::packagedFile(language);
        // The XML declaration is 38 characters long. Comparing from position 0 also rules out a
        // byte order mark or blank line ahead of it.
        EXPECT_EQ(text.substr(0, 38), "<?xml version=\"1.0\" encoding=\"utf-8\"?>") << language;
        auto doc = rt::xml::Document::parse(text);
        // A parse error ends the whole test, not just this language, because nothing below can be
        // read without a document.
        ASSERT_TRUE(doc.ok()) << language << ": " << doc.error();
        EXPECT_EQ(doc.root().name(), "wording");
        std::map<std::string, std::string> texts;
        for (const auto& node : doc.root().children("textContent")) {
            auto id = node.attribute("id");
            // emplace() leaves an existing entry alone and returns false in second, which is how a
            // repeated id shows up.
            EXPECT_TRUE(texts.emplace(id, node.text()).second) << language << " repeats " << id;
        }
        // operator[] adds an empty string for an id that is not there, so a missing id and an id
        // with empty text fail alike.
        for (const auto& id : ids) EXPECT_FALSE(texts[id].empty()) << language << " lacks " << id;
        // The token %size% has to survive translation unchanged, or there would be no place in the
        // sentence to put the size.
        EXPECT_NE(texts["download_text_wifi"].find("%size%"), std::string::npos) << language;
        EXPECT_NE(texts["settings_video_button_download"].find("%size%"), std::string::npos) << language;
        // Every file names every language the same way, each in its own script.
        EXPECT_EQ(texts["settings_button_language_ru"], "\u0420\u0443\u0441\u0441\u043a\u0438\u0439") << language;
        EXPECT_EQ(texts["settings_button_language_fr"], "Français") << language;
        EXPECT_EQ(texts["settings_button_language_zh"], "中文") << language;
        EXPECT_EQ(texts["settings_button_language_ar"], "العربية") << language;
        EXPECT_EQ(texts["settings_button_language_ja"], "日本語") << language;
        // The imprint's paragraph tags must still be in the node's text after parsing, as
        // characters and not as child elements.
        EXPECT_NE(texts["settings_imprint_copy"].find("<p>"), std::string::npos) << language;
    }
    // The copies built into the app are the files in the source tree.
    std::ifstream in(std::string(ZZ_SOURCE_DIR) + "/files/wording/wording_ja_ja.xml", std::ios::binary);
    // The file is opened in binary mode, so line ends count in the comparison. If it cannot be
    // opened, this stays empty and the comparison with the packaged text fails.
    std::stringstream onDisk;
    onDisk << in.rdbuf();
    EXPECT_EQ(onDisk.str(), WordingProxy::packagedFile("ja"));
}

TEST(WordingProxyTest, LooksTextsUpInTheLoadedLanguage) {
    rt::Facade facade;
    WordingProxy wording(facade);
    EXPECT_EQ(wording.loadedLanguage(), "");
    EXPECT_EQ(wording.getWordingById("download_button_start"), "START");  // English is loaded on first use
    EXPECT_EQ(wording.loadedLanguage(), "en");
    // Here language is the code asked for and loaded is the one the proxy reports afterwards; they
    // differ where it falls back to English.
    struct Case {
        const char* language;
        const char* loaded;
        const char* play;
    };
    // The cases share one proxy, so their order matters. "xx" comes after "ru" and must give
    // English, not keep the Russian texts. "zh-CN" gives English too, although "zh" exists, so a
    // code has to match exactly. "ja" then shows that loading still works after a fallback.
    for (auto c : {Case{"de", "de", "Spielen!"}, Case{"ru", "ru", "Играть!"}, Case{"xx", "en", "Play!"},
                   Case{"zh-CN", "en", "Play!"}, Case{"ja", "ja", "あそぶ！"}}) {
        wording.loadXML(c.language);
        EXPECT_EQ(wording.loadedLanguage(), c.loaded);
        EXPECT_EQ(wording.getWordingById("welcome_button_play"), c.play);
    }
    EXPECT_EQ(wording.getWordingById("no_such_id"), "");
}

}  // namespace

namespace {

// A text-bearing clip as the library builds it: a plain field `tf` and a Unicode field `tf_sans`.
std::shared_ptr<rt::Container> textClip(const rt::Fonts& fonts) {
    // Both fields start with "old", so a test can tell a field that was left alone from one that
    // was emptied or written.
    auto clip = std::make_shared<rt::Container>();
    auto tf = std::make_shared<rt::TextField>(fonts, rt::TextField::Kind::Plain);
    tf->setName("tf");
    tf->setText("old");
    auto sans = std::make_shared<rt::TextField>(fonts, rt::TextField::Kind::Unicode);
    sans->setName("tf_sans");
    sans->setText("old");
    clip->addChild(tf);
    clip->addChild(sans);
    return clip;
}

TEST(WordingProxyTest, WritesTextIntoTheFieldTheLanguageNeeds) {
    rt::Fonts fonts;
    rt::Facade facade;
    zz::WordingProxy wording(facade);
    struct Case {
        const char* language;
        bool inUnicode;
        rt::TextDirection direction;
    };
    // The field and the direction are separate choices: zh, ru and ja use the Unicode field but
    // run left to right, and only ar runs right to left.
    for (auto c : {Case{"en", false, rt::TextDirection::LeftToRight}, Case{"nl", false, rt::TextDirection::LeftToRight},
                   Case{"ar", true, rt::TextDirection::RightToLeft}, Case{"zh", true, rt::TextDirection::LeftToRight},
                   Case{"ru", true, rt::TextDirection::LeftToRight}, Case{"ja", true, rt::TextDirection::LeftToRight}}) {
        SCOPED_TRACE(c.language);
        wording.loadXML(c.language);
        // A new clip for each language keeps the previous pass's text, direction and mode out of
        // the checks.
        auto clip = textClip(fonts);
        auto tf = clip->childAs<rt::TextField>("tf");
        auto sans = clip->childAs<rt::TextField>("tf_sans");
        auto before = tf->autoSize();
        const std::string text = wording.getWordingById("welcome_button_play");
        wording.setTextToChildTextfields(*clip, text);
        EXPECT_EQ(tf->text(), c.inUnicode ? "" : text);
        EXPECT_EQ(sans->text(), c.inUnicode ? text : "");
        // Checked for en and nl as well, where this field is empty and must still be left to
        // right.
        EXPECT_EQ(sans->direction(), c.direction);
        EXPECT_EQ(tf->autoSize(), before);  // no mode given: left as it was
        auto mode = c.direction == rt::TextDirection::RightToLeft ? rt::AutoSize::Right : rt::AutoSize::Left;
        wording.setTextToChildTextfields(*clip, text, mode);
        // The mode goes to both fields, including the one just emptied. For ar that is Right, for
        // the other languages Left.
        EXPECT_EQ(tf->autoSize(), mode);
        EXPECT_EQ(sans->autoSize(), mode);
    }
}

// Writing is all or nothing: unless the clip has a plain tf and a Unicode tf_sans, no field may
// change.
TEST(WordingProxyTest, LeavesClipsWithoutBothFieldsAlone) {
    rt::Fonts fonts;
    rt::Facade facade;
    zz::WordingProxy wording(facade);
    wording.loadXML("en");
    auto onlyPlain = std::make_shared<rt::Container>();
    auto tf = std::make_shared<rt::TextField>(fonts, rt::TextField::Kind::Plain);
    tf->setName("tf");
    tf->setText("old");
    onlyPlain->addChild(tf);
    wording.setTextToChildTextfields(*onlyPlain, "new");
    EXPECT_EQ(tf->text(), "old");

    auto swapped = textClip(fonts);  // a Unicode field where the plain one belongs
    auto wrong = std::make_shared<rt::TextField>(fonts, rt::TextField::Kind::Unicode);
    // The plain field is removed first, so that the name tf belongs to one child only and a lookup
    // by name finds the Unicode field.
    swapped->removeChild(swapped->getChildByName("tf"));
    wrong->setName("tf");
    wrong->setText("old");
    swapped->addChild(wrong);
    wording.setTextToChildTextfields(*swapped, "new");
    EXPECT_EQ(wrong->text(), "old");
    // This field is of the right kind, yet it must keep "old". With English loaded a normal write
    // would have emptied it, so the text shows that the call stopped before touching either field.
    EXPECT_EQ(swapped->childAs<rt::TextField>("tf_sans")->text(), "old");
}

}  // namespace
