/*
 * Two table-driven tests cover how a locale string is turned into a language code and which
 * environment variable supplies that locale. The second one swaps the process environment for each
 * case through a scoped helper.
 */
#include "runtime/device/Device.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <vector>

namespace {

TEST(Device, LanguageFromLocale) {
    struct Case { const char* locale; const char* language; };
    // The region is dropped except for Chinese, where CN and SG give zh-CN, TW and HK give zh-TW,
    // and a bare zh stays as it is. An empty string, C and POSIX all fall back to en.
    for (auto c : {Case{"zh_CN.UTF-8", "zh-CN"}, Case{"de_DE@euro", "de"}, Case{"C", "en"},
                   Case{"", "en"}, Case{"POSIX", "en"}, Case{"fr", "fr"}, Case{"zh_TW.Big5", "zh-TW"},
                   Case{"zh_HK.UTF-8", "zh-TW"}, Case{"zh_SG", "zh-CN"}, Case{"zh.UTF-8", "zh"},
                   Case{"pt_BR.UTF-8", "pt"}, Case{"ar_EG.UTF-8", "ar"}, Case{"C.UTF-8", "en"}})
        EXPECT_EQ(rt::languageFromLocale(c.locale), c.language) << c.locale;
}

// Sets environment variables for one block and puts them back afterwards.
class ScopedEnv {
public:
    explicit ScopedEnv(const std::map<std::string, std::string>& values) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* old = std::getenv(name);
            // The optional tells a variable that was unset from one that was set but empty, so
            // each can be restored exactly.
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            auto it = values.find(name);
            // Variables the case does not name are removed, so the settings of the machine running
            // the test cannot decide the result.
            if (it == values.end()) unsetenv(name);
            else setenv(name, it->second.c_str(), 1);
        }
    }
    ~ScopedEnv() {
        for (const auto& [name, value] : saved_)
            if (value) setenv(name.c_str(), value->c_str(), 1);
            else unsetenv(name.c_str());
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(Device, MessagesLocaleTakesLanguageThenLcAllThenLcMessagesThenLang) {
    struct Case { std::map<std::string, std::string> env; const char* locale; };
    // An empty variable counts as absent and the search moves on. LANGUAGE may hold a list, of
    // which the first entry is taken: "de:fr" gives "de". A plain C locale comes back as an empty
    // string.
    const Case cases[] = {
        {{{"LANGUAGE", "de:fr"}, {"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "fr_FR"}}, "de"},
        {{{"LANGUAGE", "zh_CN:en"}, {"LANG", "fr_FR.UTF-8"}}, "zh_CN"},
        {{{"LANGUAGE", ""}, {"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "ja_JP.UTF-8"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "de_DE"},
        {{{"LANG", "fr_FR"}}, "fr_FR"},
        {{{"LANG", "C"}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        ScopedEnv env(c.env);
        EXPECT_EQ(rt::systemLocale(), c.locale) << (c.env.empty() ? "(none)" : c.env.begin()->second);
    }
}

}  // namespace
