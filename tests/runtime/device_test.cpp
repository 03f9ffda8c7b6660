#include "runtime/device/Device.h"

#include <gtest/gtest.h>

#include <map>

TEST(Device, LanguageFromLocale) {
    struct Case { const char* locale; const char* language; };
    for (auto c : {Case{"zh_CN.UTF-8", "zh-CN"}, Case{"de_DE@euro", "de"}, Case{"C", "en"},
                   Case{"", "en"}, Case{"POSIX", "en"}, Case{"fr", "fr"}, Case{"zh_TW.Big5", "zh-TW"},
                   Case{"zh_HK.UTF-8", "zh-TW"}, Case{"zh_SG", "zh-CN"}, Case{"zh.UTF-8", "zh"},
                   Case{"pt_BR.UTF-8", "pt"}, Case{"ar_EG.UTF-8", "ar"}, Case{"C.UTF-8", "en"}})
        EXPECT_EQ(rt::languageFromLocale(c.locale), c.language) << c.locale;
}

TEST(Device, MessagesLocaleTakesLcAllThenLcMessagesThenLang) {
    struct Case { std::map<std::string, std::string> env; const char* locale; };
    const Case cases[] = {
        {{{"LC_ALL", "ja_JP.UTF-8"}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "ja_JP.UTF-8"},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", "de_DE"}, {"LANG", "fr_FR"}}, "de_DE"},
        {{{"LANG", "fr_FR"}}, "fr_FR"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        auto env = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(rt::systemLocale(env), c.locale);
    }
}

TEST(Device, UserDirsFile) {
    const std::string text =
        "# written by xdg-user-dirs-update\n"
        "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
        "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n"
        "XDG_PICTURES_DIR=\"/data/Bilder mit \\\"Anführung\\\"\"\n"
        "XDG_MUSIC_DIR=\"relative/not/allowed\"\n"
        "XDG_VIDEOS_DIR=$HOME/unquoted\n";
    const std::filesystem::path home = "/home/kim";
    EXPECT_EQ(rt::userDirFromFile(text, "XDG_DOCUMENTS_DIR", home), "/home/kim/Dokumente");
    EXPECT_EQ(rt::userDirFromFile(text, "XDG_DESKTOP_DIR", home), "/home/kim/Desktop");
    EXPECT_EQ(rt::userDirFromFile(text, "XDG_PICTURES_DIR", home), "/data/Bilder mit \"Anführung\"");
    EXPECT_EQ(rt::userDirFromFile(text, "XDG_MUSIC_DIR", home), "");
    EXPECT_EQ(rt::userDirFromFile(text, "XDG_VIDEOS_DIR", home), "");
    EXPECT_EQ(rt::userDirFromFile(text, "XDG_DOWNLOAD_DIR", home), "");
}
