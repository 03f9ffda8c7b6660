// The program finds its files, and the asset pack installed with it, from where it lies.
#include "runtime/device/Installation.h"

#include <gtest/gtest.h>

#include "runtime/device/Device.h"
#include "runtime/host/HostOptions.h"
#include "runtime/io/Files.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// A failed ASSERT returns from this helper and not from the calling test, which goes on with the
// failure recorded.
void touch(const fs::path& path) {
    ASSERT_EQ(rt::io::writeFileReplacing(path, "x"), "");
}

TEST(Installation, AnInstalledProgramUsesItsPrefixAndItsPack) {
    testsupport::TempFolder dir;
    // The space in the prefix checks that paths survive unsplit.
    const fs::path prefix = dir / "opt/zz prefix";
    touch(prefix / "share/zibozabo/files/fonts.xml");
    const fs::path assets = prefix / "share/zibozabo/asset-pack/zibozabo/files/dial-lessons/assets";

    // No file exists at bin/zibozabo, so the lookup has to work from the path alone.
    rt::Installation noPack = rt::findInstallation(prefix / "bin/zibozabo");
    EXPECT_EQ(noPack.dataDir, prefix / "share/zibozabo");
    // file joins the name to the data folder without needing it to exist: files/library was not
    // created.
    EXPECT_EQ(noPack.file("files/library"), (prefix / "share/zibozabo/files/library").string());
    EXPECT_TRUE(noPack.assetPack.empty());
    EXPECT_EQ(noPack.defaultAssetsUrl(), noPack.builtInAssetsUrl);

    // The one change between the two lookups, so this file is what makes the pack count as
    // present.
    touch(assets / "downloadinfo_v3.xml");
    rt::Installation withPack = rt::findInstallation(prefix / "bin/zibozabo");
    EXPECT_EQ(withPack.assetPack, assets);
    // A built-in address takes precedence over the pack, so the pack's URL is expected only when
    // there is none.
    if (withPack.builtInAssetsUrl.empty())
        EXPECT_EQ(withPack.defaultAssetsUrl(), rt::io::fileUrlOf(assets) + "/");
}

TEST(Installation, TheBuildTreeAndItsTestsFindTheFilesBesideThem) {
    testsupport::TempFolder dir;
    touch(dir / "build/files/fonts.xml");
    // The build tree carries no pack of its own as a default: tests name their servers.
    touch(dir / "build/asset-pack/zibozabo/files/dial-lessons/assets/downloadinfo_v3.xml");
    // The second program lies one folder deeper, and both must lead to build.
    for (const char* program : {"build/zibozabo", "build/tests/app_tests"}) {
        rt::Installation found = rt::findInstallation(dir / program);
        EXPECT_EQ(found.dataDir, dir / "build") << program;
        EXPECT_TRUE(found.assetPack.empty()) << program;
    }
}

TEST(Installation, TheCommandLineServerWinsAndTheVersionIsThePackagedOne) {
    rt::HostOptions options;
    options.assetsUrl = "http://127.0.0.1:1/assets/";
    rt::Device device = rt::makeDevice(options);
    // An address given in the options is taken over unchanged.
    EXPECT_EQ(device.assetsUrl, options.assetsUrl);
    EXPECT_EQ(device.versionLabel, rt::packageVersionLabel());
    EXPECT_EQ(device.versionNumber, rt::packageVersionNumber());
    EXPECT_NE(std::string(rt::packageVersionLabel()), "0.0.0");
}

}  // namespace
