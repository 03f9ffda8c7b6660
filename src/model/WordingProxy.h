#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "runtime/mvc/Proxy.h"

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

    // Languages whose texts go into the Unicode field of a text-bearing clip.
    static bool usesUnicodeField(const std::string& languageId);
    static bool isRightToLeft(const std::string& languageId) { return languageId == "ar"; }

private:
    std::unique_ptr<rt::xml::Document> document_;
    std::string loadedLanguage_;
};

}  // namespace zz
