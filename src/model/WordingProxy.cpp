/*
 * Parses one packaged XML file and serves its texts by id, then writes them into clips that have
 * one text field for each group of scripts. loadXML sets the document and its language together,
 * and the later choice of field and direction follows that language.
 */
#include "model/WordingProxy.h"

#include "ApplicationFacade.h"
#include "runtime/display/Container.h"
#include "runtime/io/Xml.h"
#include "runtime/text/TextField.h"

namespace zz {

WordingProxy::WordingProxy(rt::Facade& facade) : rt::Proxy(facade, NAME) {}

WordingProxy::~WordingProxy() = default;

std::string_view WordingProxy::packagedFile(const std::string& id) {
    if (id == "de") return langDe;
    if (id == "fr") return langFr;
    if (id == "it") return langIt;
    if (id == "zh") return langZh;
    if (id == "ar") return langAr;
    if (id == "nl") return langNl;
    if (id == "es") return langEs;
    if (id == "ru") return langRu;
    if (id == "ja") return langJa;
    return langEn;
}

void WordingProxy::loadXML(const std::string& languageId) {
    static const char* const known[] = {"en", "de", "fr", "it", "zh", "ar", "nl", "es", "ru", "ja"};
    // An id not in the list leaves "en" here, so loadedLanguage_ records the file really used:
    // "xx" is stored as "en".
    std::string id = "en";
    for (const char* k : known)
        if (languageId == k) id = k;
    auto doc = std::make_unique<rt::xml::Document>(rt::xml::Document::parse(packagedFile(id)));
    if (!doc->ok())
        sendNotification(ApplicationFacade::DEBUG_MESSAGE_CMD,
                         NAME + " wording_" + id + " does not parse: " + doc->error());
    // The new document takes over even after a parse error, so document_ is never null once a load
    // has run.
    document_ = std::move(doc);
    loadedLanguage_ = id;
}

std::string WordingProxy::getWordingById(const std::string& id) {
    if (!document_) loadXML("en");
    // When several nodes share an id, the first one wins.
    for (const auto& node : document_->root().children("textContent"))
        if (node.attribute("id") == id) return node.text();
    return "";
}

const std::string& WordingProxy::textLanguage() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::string english = "en";
    return loadedLanguage_.empty() ? english : loadedLanguage_;
}

void WordingProxy::setTextToChildTextfields(rt::Container& clip, const std::string& text,
                                            std::optional<rt::AutoSize> autoSize) const {
    auto plain = clip.childAs<rt::TextField>("tf");
    auto unicode = clip.childAs<rt::TextField>("tf_sans");
    if (!plain || !unicode || plain->isUnicode() || !unicode->isUnicode()) return;
    const bool inUnicode = usesUnicodeField(textLanguage());
    // Both fields are written so that no text from an earlier language stays behind: for "ru", tf
    // becomes empty and tf_sans gets the text.
    plain->setText(inUnicode ? "" : text);
    unicode->setText(inUnicode ? text : "");
    applyLanguageBasedTextFlow(*unicode);
    if (autoSize) {
        plain->setAutoSize(*autoSize);
        unicode->setAutoSize(*autoSize);
    }
}

void WordingProxy::applyLanguageBasedTextFlow(rt::TextField& field) const {
    // Left to right is set explicitly too, which turns a field back after Arabic.
    field.setDirection(isRightToLeft(textLanguage()) ? rt::TextDirection::RightToLeft
                                                     : rt::TextDirection::LeftToRight);
}

void WordingProxy::alignParagraphsToTextFlow(rt::Container& clip) {
    for (const char* name : {"tf", "tf_sans"}) {
        auto field = clip.childAs<rt::TextField>(name);
        if (!field) continue;
        // Starting from the field's own format changes the alignment alone.
        rt::TextFormat format = field->format();
        format.align = rt::TextAlign::Start;
        field->setFormat(format);
    }
}

bool WordingProxy::usesUnicodeField(const std::string& languageId) {
    return languageId == "zh" || languageId == "ar" || languageId == "ru" || languageId == "ja";
}

}  // namespace zz
