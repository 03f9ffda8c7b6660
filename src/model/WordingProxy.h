#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/mvc/Proxy.h"
#include "runtime/text/TextFormat.h"

namespace rt {
class Container;
class TextField;
}  // namespace rt

namespace rt::xml {
class Document;
}

namespace zz {

// Every text the screens show, in the current language; one packaged file per language.
class WordingProxy : public rt::Proxy {
public:
    static inline const std::string NAME = "WordingProxy";

    // The packaged files, built into the app.
    static const std::string_view langEn, langDe, langFr, langIt, langZh, langAr, langNl, langEs, langRu, langJa;
    // The packaged file of a language id; English for any other id.
    static std::string_view packagedFile(const std::string& languageId);

    explicit WordingProxy(rt::Facade& facade);
    ~WordingProxy() override;

    // Makes the file of that language (English for an unknown id) the current document.
    void loadXML(const std::string& languageId = "en");
    // The text of that id in the current document; "" when it has none. Loads English if nothing is loaded.
    std::string getWordingById(const std::string& id);
    // The language whose file is loaded; empty before the first load.
    const std::string& loadedLanguage() const { return loadedLanguage_; }
    // The language texts are written for: the loaded one, English before any load.
    const std::string& textLanguage() const;

    // Writes a text into a clip with a plain field `tf` and a Unicode field `tf_sans`: the field the
    // language needs gets the text, the other is emptied; `tf_sans` flows right to left for Arabic.
    // A clip without both fields (of those kinds) is left as it is.
    void setTextToChildTextfields(rt::Container& clip, const std::string& text,
                                  std::optional<rt::AutoSize> autoSize = std::nullopt) const;
    void applyLanguageBasedTextFlow(rt::TextField& field) const;
    // Paragraphs of the clip's tf and tf_sans align where their lines start: right for right-to-left text.
    static void alignParagraphsToTextFlow(rt::Container& clip);

    // Languages whose texts go into the Unicode field of a text-bearing clip.
    static bool usesUnicodeField(const std::string& languageId);
    static bool isRightToLeft(const std::string& languageId) { return languageId == "ar"; }

private:
    std::unique_ptr<rt::xml::Document> document_;
    std::string loadedLanguage_;
};

}  // namespace zz
