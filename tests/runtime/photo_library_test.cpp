// The photo library: pictures written as PNG files into the pictures folder without overwriting,
// failures reported, and the headless capture that keeps copies and writes nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime/device/PhotoLibrary.h"
#include "runtime/display/BitmapData.h"
#include "runtime/host/Log.h"
#include "runtime/io/Files.h"
#include "support/TempFolder.h"

namespace {

// Both pictures ask for the same name, so the second is stored as certificate-2.png and the first
// stays intact. The pixels are read back without alpha: 0xFFFF0000 comes out as 0xFF0000.
TEST(PhotoLibrary, WritesPngsIntoThePicturesFolderWithoutOverwriting) {
    testsupport::TempFolder temp;
    rt::Log log;
    const auto folder = temp.path() / "Pictures" / "new";  // made when missing
    auto photos = rt::openPicturesFolder(log, folder);
    rt::BitmapData red(40, 30, true, 0xFFFF0000), blue(20, 10, true, 0xFF0000FF);
    ASSERT_TRUE(photos->addBitmapData(red, "certificate"));
    ASSERT_TRUE(photos->addBitmapData(blue, "certificate"));
    auto first = rt::BitmapData::fromPng((folder / "certificate.png").string());
    auto second = rt::BitmapData::fromPng((folder / "certificate-2.png").string());
    // Stops the test here if either file could not be read, because both pointers are used below.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->width(), 40);
    EXPECT_EQ(first->getPixel(5, 5), 0xFF0000u);
    EXPECT_EQ(second->getPixel(5, 5), 0x0000FFu);
    // Pictures that go to a folder are not kept in memory as well.
    EXPECT_TRUE(photos->captured().empty());
    EXPECT_EQ(log.linesOf("photos").size(), 2u);
}

TEST(PhotoLibrary, AFolderThatCannotBeMadeFailsAndSaysSo) {
    testsupport::TempFolder temp;
    rt::Log log;
    // An ordinary file stands where a parent folder is needed, so making the folder fails whatever
    // rights the user has.
    rt::io::writeFileAtomically(temp.path() / "file", "x");
    auto photos = rt::openPicturesFolder(log, temp.path() / "file" / "Pictures");
    rt::BitmapData picture(4, 4);
    // The failure shows when a picture is added; opening the library still gave a usable object.
    EXPECT_FALSE(photos->addBitmapData(picture, "certificate"));
    ASSERT_EQ(log.linesOf("photos").size(), 1u);
    EXPECT_NE(log.linesOf("photos")[0].find("failed"), std::string::npos);
}

TEST(PhotoLibrary, TheHeadlessCaptureKeepsCopies) {
    rt::Log log;
    auto photos = rt::openCapturedPhotos(log);
    rt::BitmapData picture(8, 6, true, 0xFF00FF00);
    ASSERT_TRUE(photos->addBitmapData(picture));
    picture.fillRect(picture.rect(), 0xFFFFFFFF);  // the copy keeps what was handed over
    ASSERT_EQ(photos->captured().size(), 1u);
    // Still green after the original was painted white.
    EXPECT_EQ(photos->captured()[0]->getPixel(1, 1), 0x00FF00u);
    EXPECT_EQ(photos->captured()[0]->width(), 8);
}

}  // namespace
