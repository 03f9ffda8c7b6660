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

    // An archive size the download description did not give (missing, negative or no number).
    static constexpr int UNKNOWN_SIZE = -1;

    std::string id;
    std::string videosArchiveFilename;
    int videosArchiveFilesize = 0;
    std::string speechArchiveFilename;
    int speechArchiveFilesize = 0;
};

// An archive's size as the screens show it in place of "%size%": "?" for an unknown size or an
// archive that is not available.
inline std::string shownArchiveSize(const std::string& fileName, int megabytes) {
    if (fileName.empty() || megabytes < 0) return "?";
    return std::to_string(megabytes);
}

inline std::string describeForLog(const LanguageSettings& language) { return "LanguageSettings(" + language.id + ")"; }

}  // namespace zz
