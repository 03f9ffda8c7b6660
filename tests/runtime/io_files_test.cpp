/*
 * Exercises the file helpers in temporary folders. Writing, deleting and replacing return an error
 * text that is empty on success, while reading returns an optional without a value on failure. The
 * tests check that answer and then the disk, since a refused call must also leave the files as
 * they were.
 */
#include "runtime/io/Files.h"

#include <gtest/gtest.h>

#include "support/ZipFixtures.h"

namespace fs = std::filesystem;
using testsupport::TempFolder;

TEST(Files, AtomicWriteMakesFoldersReplacesContentAndLeavesNoTemporaryFile) {
    TempFolder tmp;
    fs::path file = tmp / "a/b/data.xml";
    EXPECT_EQ(rt::io::writeFileAtomically(file, "first"), "");
    EXPECT_EQ(rt::io::writeFileAtomically(file, "second"), "");
    EXPECT_EQ(rt::io::readFile(file).value_or(""), "second");
    // Lists the whole tree, so a temporary file left beside the target would fail the comparison.
    EXPECT_EQ(testsupport::listFiles(tmp.path()), std::vector<std::string>{"a/b/data.xml"});
}

TEST(Files, WriteIntoAnUnwritablePlaceReportsAndKeepsTheOldFile) {
    TempFolder tmp;
    fs::path blocker = tmp / "file";
    ASSERT_EQ(rt::io::writeFileAtomically(blocker, "keep"), "");
    // A file stands where the parent folder should be.
    EXPECT_NE(rt::io::writeFileAtomically(blocker / "child.xml", "x"), "");
    EXPECT_EQ(rt::io::readFile(blocker).value_or(""), "keep");
    EXPECT_FALSE(rt::io::readFile(tmp / "missing").has_value());
    fs::create_directories(tmp / "folder");
    EXPECT_FALSE(rt::io::readFile(tmp / "folder").has_value());  // a folder is no file to read
}

TEST(Files, RecursiveDeleteStaysStrictlyInsideItsRoot) {
    TempFolder tmp;
    fs::path root = tmp / "device";
    fs::create_directories(root / "assets/assets_en/speech");
    fs::create_directories(tmp / "outside");
    rt::io::writeFileAtomically(tmp / "outside/keep.txt", "x");
    // Paths through this link look as if they lie inside the root but lead out of it.
    fs::create_symlink(tmp / "outside", root / "link");

    // The rows run in order on one tree. The first deletes assets_en, so the later row ending in a
    // dot names a folder already gone, which counts as success like nothing-here.
    struct Case {
        fs::path path;
        fs::path root;
        bool allowed;
    } cases[] = {
        {root / "assets/assets_en", root, true},
        {root / "nothing-here", root, true},
        {root, root, false},
        {root / ".", root, false},
        {root / "assets/../..", root, false},
        {tmp / "outside", root, false},
        {root / "link/keep.txt", root, false},  // through a link to outside
        {root / "assets", "", false},
        {root / "assets/assets_en/.", root.string() + "/", true},  // a root written with its trailing slash
        {"/", "/", false},
    };
    for (const auto& c : cases) {
        std::string err = rt::io::removeTreeInside(c.path, c.root);
        EXPECT_EQ(err.empty(), c.allowed) << c.path << " in " << c.root << ": " << err;
    }
    EXPECT_FALSE(fs::exists(root / "assets/assets_en"));
    EXPECT_TRUE(fs::exists(root / "assets"));
    // Deleting the link itself removes the link only.
    EXPECT_EQ(rt::io::removeTreeInside(root / "link", root), "");
    // symlink_status looks at the link itself; a plain exists would follow it to its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "link")));
    EXPECT_TRUE(fs::exists(tmp / "outside/keep.txt"));
}

TEST(Files, ReplaceWithSwapsAFolderIntoPlace) {
    TempFolder tmp;
    rt::io::writeFileAtomically(tmp / "target/old.txt", "old");
    rt::io::writeFileAtomically(tmp / "staged/new.txt", "new");
    EXPECT_EQ(rt::io::replaceWith(tmp / "staged", tmp / "target"), "");
    EXPECT_EQ(testsupport::listFiles(tmp.path()), std::vector<std::string>{"target/new.txt"});
    // The first call moved staged away. Without a source the second must fail before it touches
    // the target.
    EXPECT_NE(rt::io::replaceWith(tmp / "staged", tmp / "target"), "");
    EXPECT_EQ(testsupport::listFiles(tmp.path()), std::vector<std::string>{"target/new.txt"});
}
