// A few key screens compared with reference pictures (tests/app/reference/, small: a 455 x 256 stage) at a
// tolerance that lets anti-aliasing differ but not a moved or missing part. After a change meant to show,
// write them again with ZZ_UPDATE_REFERENCES=1 and look at them; a failing comparison leaves what it drew
// in build/screens/reference/.
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "SettingsFixture.h"
#include "runtime/display/BitmapData.h"
#include "runtime/render/Renderer.h"

namespace {

namespace fs = std::filesystem;
using zztest::SettingsApp;

fs::path referenceFolder() { return fs::path(ZZ_SOURCE_DIR) / "tests" / "app" / "reference"; }

// Pixels whose colour differs by more than `channel` in any channel, as a share of all pixels.
double differingShare(const rt::BitmapData& a, const rt::BitmapData& b, int channel) {
    long differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            uint32_t p = a.getPixel(x, y), q = b.getPixel(x, y);
            for (int shift : {0, 8, 16})
                if (std::abs(int((p >> shift) & 255) - int((q >> shift) & 255)) > channel) {
                    ++differing;
                    break;
                }
        }
    return double(differing) / (double(a.width()) * a.height());
}

void compareWithReference(testsupport::HeadlessRun& run, const std::string& name) {
    SCOPED_TRACE(name);
    const fs::path reference = referenceFolder() / (name + ".png");
    const fs::path drawn = fs::path(ZZ_BUILD_DIR) / "screens" / "reference" / (name + ".png");
    fs::create_directories(drawn.parent_path());
    ASSERT_TRUE(run.screenshot(drawn));
    if (std::getenv("ZZ_UPDATE_REFERENCES")) {
        fs::create_directories(reference.parent_path());
        fs::copy_file(drawn, reference, fs::copy_options::overwrite_existing);
        return;
    }
    auto expected = rt::BitmapData::fromPng(reference.string());
    auto actual = rt::BitmapData::fromPng(drawn.string());
    ASSERT_TRUE(expected) << "no reference picture " << reference;
    ASSERT_TRUE(actual);
    ASSERT_EQ(expected->width(), actual->width());
    ASSERT_EQ(expected->height(), actual->height());
    EXPECT_LT(differingShare(*expected, *actual, 40), 0.005)
        << "the screen no longer looks like " << reference << "; see " << drawn;
}

rt::HostOptions small() {
    rt::HostOptions options;
    options.stageWidth = 455;
    options.stageHeight = 256;
    options.language = "en";
    return options;
}

TEST(ReferencePictures, TitleAndSettings) {
    SettingsApp app(small());
    app.run.advance(4000);
    compareWithReference(app.run, "title-en");
    app.openSettings();
    app.run.advance(600);
    compareWithReference(app.run, "settings-main-en");
}

}  // namespace
