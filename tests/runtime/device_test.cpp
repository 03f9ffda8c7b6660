#include "runtime/device/Device.h"

#include <gtest/gtest.h>

TEST(Device, LanguageFromLocale) {
    struct Case { const char* locale; const char* language; };
    for (auto c : {Case{"zh_CN.UTF-8", "zh-CN"}, Case{"de_DE@euro", "de-DE"}, Case{"C", "en"},
                   Case{"", "en"}, Case{"POSIX", "en"}, Case{"fr", "fr"}, Case{"zh_TW.Big5", "zh-TW"}})
        EXPECT_EQ(rt::languageFromLocale(c.locale), c.language) << c.locale;
}
