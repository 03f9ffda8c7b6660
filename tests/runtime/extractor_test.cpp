/*
 * Unpacks zip archives, built on the spot in temporary folders, with the Extractor and checks both
 * the reported events and the files on disc. Each test starts jobs with handlers that write into
 * an Events record, then polls until that record holds an error or a completion. The archives
 * range from good ones to damaged ones and ones whose entries point out of the target folder. An
 * Events record has to outlive the polling of its job, since the handlers refer to it.
 */
#include "runtime/archive/Extractor.h"

#include <gtest/gtest.h>

#include <fstream>

#include "runtime/io/Files.h"
#include "support/Pump.h"
#include "support/ZipFixtures.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testsupport::TempFolder;
using testsupport::ZipEntry;

namespace {

struct Events {
    std::vector<std::string> order;  // "start", "progress", "error", "complete"
    std::vector<double> percents;
    std::string error;
    // Only the last entry counts: a job ends with exactly one of these two, and nothing may follow
    // it.
    bool ended() const { return !order.empty() && (order.back() == "error" || order.back() == "complete"); }
};

rt::ExtractHandlers record(Events& e) {
    return {
        [&e] { e.order.push_back("start"); },
        [&e](double p) {
            // A run of progress reports becomes one entry, because their number is not fixed; that
            // lets a test compare the whole order. The percentages themselves are all kept.
            if (e.order.empty() || e.order.back() != "progress") e.order.push_back("progress");
            e.percents.push_back(p);
        },
        [&e](const std::string& m) { e.order.push_back("error"); e.error = m; },
        [&e] { e.order.push_back("complete"); },
    };
}

// Returns once this one record has ended. Polling serves all jobs of the extractor, so other
// records may fill up meanwhile.
bool run(rt::Extractor& x, Events& e) {
    return testsupport::pumpUntil([&] { x.poll(); }, [&] { return e.ended(); },
                                  [&] { x.waitForEvents(20ms); });
}

// Repeatable bytes that hardly compress, so the archives stay about as large as their content. The
// generator relies on unsigned overflow, and the shift skips its low bits, which repeat after
// short periods.
std::string noise(size_t n, unsigned seed) {
    std::string s(n, '\0');
    unsigned v = seed;
    for (auto& c : s) {
        v = v * 1103515245u + 12345u;
        c = static_cast<char>(v >> 16);
    }
    return s;
}

}  // namespace

TEST(Extractor, UnpacksFoldersAndFilesWithRisingPercent) {
    TempFolder tmp;
    const std::string big = noise(3 << 20, 1);
    testsupport::writeZip(tmp / "a.zip", {
        {"speech/", "", ZipEntry::Folder},
        {"speech/en/numbers_1.mp3", big},
        {"speech/en/empty.mp3", ""},
        {"help/./Level1.mp4", "video"},
        {"intro/", "", ZipEntry::Folder},
    });
    rt::Extractor x;
    Events e;
    x.unpack(tmp / "a.zip", tmp / "out/assets_en", record(e));
    ASSERT_TRUE(run(x, e));
    EXPECT_EQ(e.order, (std::vector<std::string>{"start", "progress", "complete"})) << e.error;
    EXPECT_TRUE(std::is_sorted(e.percents.begin(), e.percents.end()));
    EXPECT_DOUBLE_EQ(e.percents.back(), 100.0);
    // The listing holds files only, so the empty folder "intro" needs its own check. The "./"
    // inside "help/./Level1.mp4" must be gone from the path.
    EXPECT_EQ(testsupport::listFiles(tmp / "out"),
              (std::vector<std::string>{"assets_en/help/Level1.mp4", "assets_en/speech/en/empty.mp3",
                                        "assets_en/speech/en/numbers_1.mp3"}));
    EXPECT_TRUE(fs::is_directory(tmp / "out/assets_en/intro"));
    EXPECT_EQ(rt::io::readFile(tmp / "out/assets_en/speech/en/numbers_1.mp3").value_or(""), big);
    EXPECT_EQ(x.activeCount(), 0u);
}

TEST(Extractor, HostileEntriesFailTheWholeArchiveBeforeAnythingIsWritten) {
    struct Case {
        ZipEntry entry;
        const char* why;
    } cases[] = {
        {{"../evil.mp3", "x"}, "leads out"},
        {{"speech/../../evil.mp3", "x"}, "leads out"},
        {{"/tmp/zz-evil.mp3", "x"}, "absolute"},
        {{"speech\\..\\..\\evil.mp3", "x"}, "backslash"},
        {{"C:/evil.mp3", "x"}, "drive"},
        {{"speech/link", "/etc/passwd", ZipEntry::Link}, "link"},
        {{"..", "", ZipEntry::Folder}, "leads out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.name);
        TempFolder tmp;
        // The bad entry sits between two good ones. If entries were checked only as they are
        // unpacked, speech/first.mp3 would already be on disc.
        testsupport::writeZip(tmp / "bad.zip", {{"speech/first.mp3", "fine"}, c.entry, {"speech/last.mp3", "fine"}});
        rt::Extractor x;
        Events e;
        x.unpack(tmp / "bad.zip", tmp / "dev/assets/assets_en", record(e));
        ASSERT_TRUE(run(x, e));
        EXPECT_EQ(e.order.back(), "error");
        EXPECT_NE(e.error.find(c.why), std::string::npos) << e.error;
        EXPECT_EQ(testsupport::listFiles(tmp.path()), std::vector<std::string>{"bad.zip"});
        // This path lies outside the temporary folder, where the listing above could not show it.
        EXPECT_FALSE(fs::exists("/tmp/zz-evil.mp3"));
    }
}

TEST(Extractor, ALinkAlreadyInTheTargetFolderIsNotFollowed) {
    TempFolder tmp;
    fs::create_directories(tmp / "target");
    fs::create_directories(tmp / "outside");
    // The entry's name is harmless here; it is the folder on disc that leads elsewhere. Written
    // through the link, x.mp3 would land in "outside".
    fs::create_symlink(tmp / "outside", tmp / "target/speech");
    testsupport::writeZip(tmp / "a.zip", {{"speech/x.mp3", "x"}});
    rt::Extractor x;
    Events e;
    x.unpack(tmp / "a.zip", tmp / "target", record(e));
    ASSERT_TRUE(run(x, e));
    EXPECT_EQ(e.order.back(), "error");
    EXPECT_TRUE(fs::is_empty(tmp / "outside"));
}

TEST(Extractor, BrokenArchivesAndUnwritableTargetsFailWithAMessage) {
    TempFolder tmp;
    const std::string data = noise(400000, 7);
    testsupport::writeZip(tmp / "good.zip", {{"speech/a.mp3", data}, {"speech/b.mp3", data}});
    auto size = fs::file_size(tmp / "good.zip");
    fs::copy_file(tmp / "good.zip", tmp / "truncated.zip");
    // A zip file keeps its directory at the end, so the cut removes it.
    testsupport::truncateFile(tmp / "truncated.zip", size / 2);
    fs::copy_file(tmp / "good.zip", tmp / "corrupt.zip");
    {
        // Damage the stored data of the first entry; the directory at the end stays intact.
        std::fstream f(tmp / "corrupt.zip", std::ios::in | std::ios::out | std::ios::binary);
        // Two entries of equal size fill the archive, so a quarter of the way in is the middle of
        // the first one's data.
        f.seekp(static_cast<std::streamoff>(size / 4));
        f.put('\x55').put('\xAA').put('\x55');
    }
    rt::io::writeFileAtomically(tmp / "notzip.zip", "<html>404</html>");
    rt::io::writeFileAtomically(tmp / "blocker", "a file where a folder should be");

    struct Case {
        const char* archive;
        fs::path target;
    } cases[] = {
        {"truncated.zip", tmp / "out1"},
        {"corrupt.zip", tmp / "out2"},
        {"notzip.zip", tmp / "out3"},
        {"missing.zip", tmp / "out4"},
        {"good.zip", tmp / "blocker/out"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.archive);
        rt::Extractor x;
        Events e;
        x.unpack(tmp / c.archive, c.target, record(e));
        ASSERT_TRUE(run(x, e));
        EXPECT_EQ(e.order.back(), "error");
        EXPECT_FALSE(e.error.empty());
    }
}

TEST(Extractor, CancelEndsTheJobSilently) {
    TempFolder tmp;
    std::vector<ZipEntry> entries;
    // 24 files of 512 KiB, 12 MiB in all, give the job enough work to be still unfinished when it
    // is cancelled.
    for (int i = 0; i < 24; ++i) entries.push_back({"speech/f" + std::to_string(i) + ".mp3", noise(1 << 19, i)});
    testsupport::writeZip(tmp / "big.zip", entries);
    rt::Extractor x;
    Events e, other;
    auto id = x.unpack(tmp / "big.zip", tmp / "out", record(e));
    // Cancelled before the first poll, so not even "start" may be reported.
    x.cancel(id);
    testsupport::writeZip(tmp / "small.zip", {{"a.mp3", "a"}});
    x.unpack(tmp / "small.zip", tmp / "out2", record(other));
    ASSERT_TRUE(run(x, other));
    // Leaves time for a late event of the cancelled job to arrive, which the poll after it would
    // then deliver.
    std::this_thread::sleep_for(100ms);
    x.poll();
    EXPECT_TRUE(e.order.empty());
    EXPECT_EQ(x.activeCount(), 0u);
    EXPECT_LT(testsupport::listFiles(tmp / "out").size(), 24u);
}

TEST(Extractor, ArchivesOfTheZipCommandUnpackAndTheirStoredLinksAreRefused) {
    TempFolder tmp;
    rt::io::writeFileAtomically(tmp / "src/speech/numbers_1.mp3", noise(70000, 3));
    rt::io::writeFileAtomically(tmp / "src/intro/Level1.mp4", "video");
    fs::create_symlink("/etc/passwd", tmp / "src/help");
    // The link "help" is added only when there are arguments. Without -y, zip would follow it and
    // store the content of the file it points to.
    auto zip = [&](const std::string& args, const std::string& out) {
        std::string cmd = "cd '" + (tmp / "src").string() + "' && zip -q -X -r " + args + " '" + (tmp / out).string() + "' speech intro" +
                          (args.empty() ? "" : " help");
        return std::system(cmd.c_str());
    };
    ASSERT_EQ(zip("", "plain.zip"), 0);
    ASSERT_EQ(zip("-y", "links.zip"), 0);  // -y stores the link itself

    rt::Extractor x;
    Events plain, links;
    x.unpack(tmp / "plain.zip", tmp / "out1", record(plain));
    x.unpack(tmp / "links.zip", tmp / "out2", record(links));
    ASSERT_TRUE(run(x, plain));
    // The links job may have ended during the run before, in which case this one has nothing left
    // to wait for.
    ASSERT_TRUE(run(x, links));
    EXPECT_EQ(plain.order.back(), "complete") << plain.error;
    EXPECT_EQ(testsupport::listFiles(tmp / "out1"), (std::vector<std::string>{"intro/Level1.mp4", "speech/numbers_1.mp3"}));
    EXPECT_EQ(links.order.back(), "error");
    EXPECT_NE(links.error.find("\"help\" is a link"), std::string::npos) << links.error;
    // Not even the target folder exists, so the refusal comes before anything is created.
    EXPECT_FALSE(fs::exists(tmp / "out2"));
}
