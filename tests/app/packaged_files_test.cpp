// The app started from another folder than the one it was built in (a desktop launcher, a terminal
// anywhere) still finds the material packaged with it: sounds, music and the bus video.
#include <gtest/gtest.h>

#include <string>

#include "runtime/io/Files.h"
#include "support/RunBinary.h"
#include "support/TempFolder.h"

namespace {

TEST(PackagedFiles, StartedFromAnotherFolderTheBusArrivesAndTheSoundsPlay) {
    testsupport::TempFolder dir;
    const auto log = dir / "run.log";
    // The shell runs the binary from the temporary folder, so "files/..." is not found from there.
    auto out = testsupport::runZibozabo({"--headless", "--run-ms", "3000", "--game-id", "busstation", "--device-folder",
                                         (dir / "device").string(), "--assets-url", "file:///nonexistent-zibozabo-assets/",
                                         "--log", log.string()},
                                        "cd '" + dir.path().string() + "' &&");
    ASSERT_EQ(out.exitCode, 0) << out.stderrText;
    auto text = rt::io::readFile(log);
    ASSERT_TRUE(text.has_value());
    // No intro video lies on a server that is not there; the bus video is the app's own.
    EXPECT_EQ(text->find("video not found files/"), std::string::npos) << *text;
    EXPECT_NE(text->find("animation_level2_bus_final.flv"), std::string::npos);
    EXPECT_NE(text->find("sound start"), std::string::npos) << "no sound played";
}

}  // namespace
