#pragma once
#include <string>

namespace zz {

// One of the ten languages, with the names and sizes (whole megabytes) of its downloadable archives.
// Compared by identity; the configuration owns the ten records for the whole run.
class LanguageSettings {
public:
    static inline const std::string LANGUAGE_ID_ENGLISH = "en";
    static inline const std::string LANGUAGE_ID_GERMAN = "de";
    static inline const std::string LANGUAGE_ID_FRENCH = "fr";
    static inline const std::string LANGUAGE_ID_ITALIAN = "it";
    static inline const std::string LANGUAGE_ID_CHINESE = "zh";
    static inline const std::string LANGUAGE_ID_ARABIC = "ar";
    static inline const std::string LANGUAGE_ID_DUTCH = "nl";
    static inline const std::string LANGUAGE_ID_SPANISH = "es";
    static inline const std::string LANGUAGE_ID_RUSSIAN = "ru";
    static inline const std::string LANGUAGE_ID_JAPANESE = "ja";

    LanguageSettings() = default;
    LanguageSettings(const LanguageSettings&) = delete;
    LanguageSettings& operator=(const LanguageSettings&) = delete;

    std::string id;
    std::string videosArchiveFilename;
    int videosArchiveFilesize = 0;
    std::string speechArchiveFilename;
    int speechArchiveFilesize = 0;
};

inline std::string describeForLog(const LanguageSettings& language) { return "LanguageSettings(" + language.id + ")"; }

}  // namespace zz
