// The video service on the headless host: the manifest fake for timing and failures, real FFmpeg
// decoding of small files made by the ffmpeg tool, from disk and from a loopback HTTP server.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <memory>
#include <string>
#include <vector>

#include "runtime/audio/Mixer.h"
#include "runtime/display/Stage.h"
#include "runtime/host/Log.h"
#include "runtime/render/Renderer.h"
#include "runtime/video/FlvPlayback.h"
#include "runtime/video/VideoManifest.h"
#include "runtime/video/VideoService.h"
#include "runtime/video/VideoSource.h"
#include "support/HeadlessRun.h"
#include "support/LoopbackServer.h"
#include "support/TempFolder.h"
#include "support/VideoFixtures.h"

namespace {

using Kind = rt::VideoStream::Event::Kind;
using testsupport::HeadlessRun;

// A stream and what it reported, with the app time of each report.
struct Recorder {
    // The listener holds a pointer to this object, so a Recorder must not be moved or copied once
    // made. The events and messages grow together: the same index in both belongs to the same
    // report.
    rt::VideoStreamPtr stream;
    HeadlessRun* run;
    std::vector<std::pair<Kind, double>> events;
    std::vector<std::string> messages;
    // The stream is created from the parameter and not from the run member, which is initialised
    // after it.
    Recorder(HeadlessRun& r) : stream(r.runtime().video->createStream()), run(&r) {
        stream->setListener([this](const rt::VideoStream::Event& e) {
            events.emplace_back(e.kind, run->nowMs());
            messages.push_back(e.message);
        });
    }
    // Leaves out the times, so that tests can compare the order of reports exactly.
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (auto& [k, t] : events) out.push_back(k);
        return out;
    }
};

// Naming a manifest is what puts the fake in place of real decoding; tests that decode files use a
// HeadlessRun without these options.
rt::HostOptions fakeOptions(const testsupport::TempFolder& dir, const std::string& manifest, int planes = 1) {
    std::ofstream(dir / "videos.txt") << manifest;
    rt::HostOptions o;
    o.videoManifest = (dir / "videos.txt").string();
    o.videoPlanes = planes;
    return o;
}

// One line for each outcome: a full play, a missing file, a failure midway, a failure at once, and
// a video of no length and no size. Level3 fails at 1.5 s, well before its 6 s are over.
const char* kManifest =
    "# the fake's videos\n"
    "intro/Level1.mp4 duration=2 size=640x360\n"
    "Level2.mp4 notfound\n"
    "Level3.mp4 duration=6 error=\"decoder failed\" at=1.5\n"
    "Level4.mp4 error=broken\n"
    "Level5.mp4 duration=0 size=0x0\n";

TEST(VideoManifest, ParsesFactsAndRefusesBadLines) {
    std::string error;
    auto m = rt::VideoManifest::parse(kManifest, error);
    ASSERT_TRUE(m) << error;
    // The comment line makes no entry.
    ASSERT_EQ(m->entries.size(), 5u);
    // An entry matches the end of a URL at a folder boundary, so "intro/Level1.mp4" is found
    // behind any host and leading folders.
    EXPECT_EQ(m->find("https://host/a/intro/Level1.mp4")->duration, 2);
    EXPECT_EQ(m->find("assets/help/Level2.mp4")->notFound, true);
    EXPECT_EQ(*m->find("Level3.mp4")->error, "decoder failed");
    EXPECT_EQ(m->find("Level3.mp4")->errorAt, 1.5);
    EXPECT_EQ(m->find("help/Level1.mp4"), nullptr);   // a name is matched whole, folders included
    EXPECT_EQ(m->find("xLevel2.mp4"), nullptr);
    // The star line comes first, yet the named line still wins for Level1: the more exact entry
    // counts, not the earlier one.
    auto any = rt::VideoManifest::parse("* duration=3\nLevel1.mp4 notfound\n", error);
    ASSERT_TRUE(any);
    EXPECT_TRUE(any->find("a/Level1.mp4")->notFound);
    EXPECT_EQ(any->find("whatever.mp4")->duration, 3);

    // A duration that is no number, a size without its second half, an unknown key and a negative
    // duration. A duration of 0, as for Level5, is still accepted.
    for (const char* bad : {"a.mp4 duration=x\n", "a.mp4 size=12\n", "a.mp4 speed=2\n", "\nb.mp4 duration=-1\n"}) {
        EXPECT_FALSE(rt::VideoManifest::parse(bad, error)) << bad;
        // Searching backwards from position 0 tests whether the message begins with "line ".
        EXPECT_EQ(error.rfind("line ", 0), 0u) << error;
    }
}

TEST(VideoFake, ReportsEachOutcomeOnTheAppClock) {
    testsupport::TempFolder dir;
    HeadlessRun run(fakeOptions(dir, kManifest));
    struct Case {
        const char* url;
        std::vector<Kind> kinds;
        double lastAtMs;  // app time of the last report
    };
    const std::vector<Case> cases = {
        {"/dev/intro/Level1.mp4", {Kind::Started, Kind::Metadata, Kind::Ended}, 2000},
        {"/dev/intro/Level2.mp4", {Kind::NotFound}, 0},
        {"/dev/intro/Level3.mp4", {Kind::Started, Kind::Metadata, Kind::Error}, 1500},
        {"/dev/intro/Level4.mp4", {Kind::Error}, 0},
        {"/dev/intro/Level9.mp4", {Kind::NotFound}, 0},  // not in the manifest
    };
    for (const Case& c : cases) {
        Recorder r(run);
        double start = run.nowMs();
        r.stream->play(c.url);
        // Longer than any of the outcomes takes, so a report that should not come would have time
        // to show up.
        run.advance(3000);
        EXPECT_EQ(r.kinds(), c.kinds) << c.url;
        ASSERT_FALSE(r.events.empty());
        // Reports come in the frame after the one that asked, and the end exactly at the duration.
        EXPECT_NEAR(r.events.back().second - start, c.lastAtMs + 1000.0 / 30, 1000.0 / 30 + 1e-6) << c.url;
    }
    auto lines = run.log().linesOf("video");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ended at 2.000"), lines.end());
}

TEST(VideoFake, PauseSeekLoopAndCloseKeepTheirPromises) {
    testsupport::TempFolder dir;
    HeadlessRun run(fakeOptions(dir, kManifest));
    Recorder r(run);
    r.stream->play("intro/Level1.mp4");
    run.advance(500);
    r.stream->pause();
    double at = r.stream->time();
    // Much longer than the whole video, so an end reported during the pause would be caught.
    run.advance(5000);
    EXPECT_EQ(r.stream->time(), at);  // paused: time stands, nothing ends
    EXPECT_EQ(r.kinds(), (std::vector<Kind>{Kind::Started, Kind::Metadata}));
    r.stream->seek(99);
    EXPECT_EQ(r.stream->time(), 2.0);  // clamped into the video
    // The seek is made while still paused. It leaves half a second to play, which the 600 ms below
    // cover.
    r.stream->seek(1.5);
    r.stream->resume();
    run.advance(600);
    EXPECT_EQ(r.kinds().back(), Kind::Ended);
    EXPECT_GT(r.stream->bytesTotal(), 0);
    EXPECT_EQ(r.stream->bytesLoaded(), r.stream->bytesTotal());

    // A new video starts with no duration of its own until its metadata; one that fails keeps 0.
    r.events.clear();
    // Playing on a stream that already holds a video replaces that one, and the old duration of 2
    // s must not shine through.
    r.stream->play("Level2.mp4");
    EXPECT_EQ(r.stream->duration(), 0);
    run.advance(100);
    EXPECT_EQ(r.stream->duration(), 0);

    // Looping: round and round, no end.
    r.events.clear();
    r.stream->setLooping(true);
    r.stream->play("intro/Level1.mp4");
    // Two and a half rounds of the 2-second video. Started and Metadata are reported once, not
    // again for each round.
    run.advance(5000);
    EXPECT_EQ(r.kinds(), (std::vector<Kind>{Kind::Started, Kind::Metadata}));
    EXPECT_LT(r.stream->time(), 2.0);

    // close() is quiet, twice over, and so is everything after it.
    r.stream->close();
    r.stream->close();
    r.stream->pause();
    r.stream->seek(1);
    run.advance(3000);
    // The list was not cleared after the looping video, so the same two entries show that closing,
    // pausing, seeking and waiting added nothing.
    EXPECT_EQ(r.kinds(), (std::vector<Kind>{Kind::Started, Kind::Metadata}));
    EXPECT_FALSE(r.stream->isOpen());
}

TEST(VideoPlanes, AvailabilityRenderStateAndLetterboxedPicture) {
    testsupport::TempFolder dir;
    HeadlessRun run(fakeOptions(dir, "a.mp4 duration=10 size=640x360\n"));
    rt::VideoService& video = *run.runtime().video;
    std::vector<bool> offers, renderStates;
    video.addAvailabilityListener([&](bool offered) { offers.push_back(offered); });
    EXPECT_TRUE(offers.empty());  // the first report comes from the next poll
    run.advanceFrames(1);
    EXPECT_EQ(offers, std::vector<bool>{true});

    rt::VideoPlane* plane = video.plane(0);
    ASSERT_NE(plane, nullptr);
    plane->addRenderStateListener([&](bool ok) { renderStates.push_back(ok); });
    auto stream = video.createStream();
    plane->attachStream(stream);
    stream->play("a.mp4");
    run.advance(200);
    // Exactly one report, though several frames have passed since the picture became known.
    EXPECT_EQ(renderStates, std::vector<bool>{true});  // once the picture size is known
    EXPECT_EQ(plane->videoWidth(), 640);

    // The picture is 16:9, so at the full height of 600 it is about 1067 wide and leaves some 96
    // pixels of the viewport over. The column at x = 50 lies outside the viewport, and x = 300
    // falls in the picture.
    plane->setViewport({100, 84, 1163, 600});
    run.renderer().render();
    rt::Renderer& r = run.renderer();
    EXPECT_EQ(r.pixel(50, 400) & 0xFFFFFF, 0x000000u);  // black beside the picture
    EXPECT_NE(r.pixel(300, 400) & 0xFFFFFF, 0x000000u);  // the picture in the viewport

    // Takes effect with the next frame, when both kinds of listener hear of it. After that
    // plane(0) is null, and the pointer fetched above is not used again.
    video.setPlaneCount(0);
    run.advanceFrames(1);
    EXPECT_EQ(offers, (std::vector<bool>{true, false}));
    EXPECT_EQ(renderStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(video.plane(0), nullptr);
}

class VideoDecoding : public ::testing::Test {
protected:
    void SetUp() override {
        // The helper returns its error as text and nothing on success, so a failure prints its
        // reason. A fatal failure here keeps the test body from running.
        ASSERT_EQ(testsupport::makeTestVideo(dir / "red.mp4", 1.0, 160, 120, "red"), "");
    }
    // Googletest makes a new fixture object for each test, so each test has a folder of its own
    // and files cannot leak from one to the next.
    testsupport::TempFolder dir;
};

TEST_F(VideoDecoding, LocalMp4PlaysItsPicturesAndSoundToTheEnd) {
    HeadlessRun run;
    Recorder r(run);
    rt::VideoPlane* plane = run.runtime().video->plane(0);
    plane->attachStream(r.stream);
    plane->setViewport({0, 0, 1363, 768});
    r.stream->play("file://" + (dir / "red.mp4").string());
    run.advance(500);
    ASSERT_EQ(r.kinds(), (std::vector<Kind>{Kind::Started, Kind::Metadata})) << r.messages[0];
    EXPECT_EQ(r.stream->videoWidth(), 160);
    EXPECT_EQ(r.stream->videoHeight(), 120);
    EXPECT_NEAR(r.stream->duration(), 1.0, 0.1);
    // A local file counts as loaded in full from the start.
    EXPECT_EQ(r.stream->bytesLoaded(), r.stream->bytesTotal());
    run.renderer().render();
    // Near the middle of the viewport, so inside the picture whatever bars its 4:3 shape leaves.
    // The colour is checked by ranges, because encoding and conversion shift it a little.
    uint32_t px = run.renderer().pixel(680, 380) & 0xFFFFFF;
    EXPECT_GT((px >> 16) & 0xFF, 200u) << std::hex << px;  // red, decoded
    EXPECT_LT((px >> 8) & 0xFF, 60u) << std::hex << px;

    run.advance(1000);
    EXPECT_EQ(r.kinds().back(), Kind::Ended);
    // The playing time, from the first report to the last, equals the duration to within one frame
    // and a millisecond.
    EXPECT_NEAR(r.events.back().second, r.events.front().second + r.stream->duration() * 1000, 1000.0 / 30 + 1);
    // The sound went through the mixer as a feed.
    bool fed = false;
    // The log is the witness here: the sound must have opened a feed for the video.
    for (auto& line : run.log().lines()) fed = fed || line.find("feed-open video") != std::string::npos;
    EXPECT_TRUE(fed);
}

TEST_F(VideoDecoding, MissingFileNonVideoAndHugePicturesFail) {
    HeadlessRun run;
    std::ofstream(dir / "junk.mp4") << "this is not a video";
    // Four million pixels a picture, in a few kilobytes: refused before anything is decoded.
    ASSERT_EQ(testsupport::makeTestVideo(dir / "huge.mp4", 0.5, 2048, 2048, "red"), "");
    struct Case {
        std::string url;
        Kind kind;
    };
    for (const Case& c : {Case{(dir / "none.mp4").string(), Kind::NotFound},
                          Case{"file://" + (dir / "none.mp4").string(), Kind::NotFound},
                          Case{(dir / "junk.mp4").string(), Kind::Error},
                          Case{(dir / "huge.mp4").string(), Kind::Error}}) {
        Recorder r(run);
        r.stream->play(c.url);
        run.advance(200);
        // A single report for each: a video that cannot be played must not announce itself as
        // started first.
        EXPECT_EQ(r.kinds(), std::vector<Kind>{c.kind}) << c.url;
    }
}

namespace {
// Voluntary switches of each thread of this process: a thread woken to find nothing to do adds one.
std::map<std::string, long> threadSwitches() {
    std::map<std::string, long> out;
    // Linux keeps one folder per thread here, named by the thread's id. The calling thread is
    // among them.
    for (auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream status(task.path() / "status");
        // A thread that ends meanwhile just yields no lines. The match must be at the start of the
        // line, since "nonvoluntary_ctxt_switches:" contains the same words; 24 is the length of
        // the label.
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) out[task.path().filename()] = std::stol(line.substr(24));
    }
    return out;
}
}  // namespace

TEST_F(VideoDecoding, APausedPictureAskedForEveryFrameLeavesTheDecoderAsleep) {
    // The bus waits at its stop with its video paused, and the main loop still asks for the picture each frame.
    auto signal = std::make_shared<rt::VideoSignal>();
    // Taken before the source is opened, so that the decoder can be told apart as a thread that
    // was not there yet.
    const auto before = threadSwitches();
    auto source = rt::openFfmpegSource({(dir / "red.mp4").string(), nullptr, signal});
    // Decoding runs in real time on its own thread, so this waits for the first picture, for at
    // most about 2 seconds.
    for (int i = 0; i < 200 && !source->frameAt(0.3); ++i) {
        source->setClock(0.3, true);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_NE(source->frameAt(0.3), nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // decoded as far ahead as it goes
    std::string decoder;
    // If there were several new threads, the last in the order of the map would be taken.
    for (auto& [tid, n] : threadSwitches())
        if (!before.count(tid)) decoder = tid;
    ASSERT_FALSE(decoder.empty());
    // Counted after the pause above, so that the work of decoding ahead is not held against the
    // decoder.
    const long asleep = threadSwitches()[decoder];
    // Asks as a paused main loop would, 300 times. A decoder woken by each request would add about
    // 300 switches; the limit of 20 leaves room for a few stray ones.
    for (int frame = 0; frame < 300; ++frame) {
        source->setClock(0.3, true);
        source->frameAt(0.3);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    EXPECT_LT(threadSwitches()[decoder] - asleep, 20);
}

TEST_F(VideoDecoding, StreamsOverHttpWithSeekAndFailsOn404) {
    ASSERT_EQ(testsupport::makeTestVideo(dir / "long.mp4", 3.0, 160, 120, "blue"), "");
    testsupport::LoopbackServer server;
    server.serveFolder("/v/", dir.path());
    HeadlessRun run;
    Recorder r(run);
    r.stream->play(server.url("/v/long.mp4"));
    run.advance(300);
    ASSERT_EQ(r.kinds(), (std::vector<Kind>{Kind::Started, Kind::Metadata})) << r.messages[0];
    // The total must be the true size of the file as served, known early in the playing.
    EXPECT_EQ(r.stream->bytesTotal(), static_cast<std::int64_t>(std::filesystem::file_size(dir / "long.mp4")));
    EXPECT_GT(r.stream->bytesLoaded(), 0);
    // One second is left after the seek, which the 100 and 1200 ms that follow cover.
    r.stream->seek(2.0);
    run.advance(100);
    EXPECT_GE(r.stream->time(), 2.0);
    ASSERT_NE(r.stream->frame(), nullptr);
    EXPECT_GE(r.stream->frame()->time, 1.9);  // the picture of the new place, not of the old one
    run.advance(1200);
    EXPECT_EQ(r.kinds().back(), Kind::Ended);
    // One request with a Range header is enough: it shows that the stream can ask for the file
    // from a given place. The server's header names are looked up in lower case.
    bool ranged = false;
    for (auto& req : server.requests()) ranged = ranged || req.headers.count("range");
    EXPECT_TRUE(ranged);

    Recorder missing(run);
    missing.stream->play(server.url("/v/none.mp4"));
    run.advance(200);
    // A 404 becomes NotFound, the same report as for a missing local file, and not a general
    // error.
    EXPECT_EQ(missing.kinds(), std::vector<Kind>{Kind::NotFound});
}

TEST_F(VideoDecoding, AServerThatGoesSilentFailsTheStreamAfterTheStallTimeout) {
    testsupport::LoopbackServer server;
    server.serveFolder("/v/", dir.path());
    // Silent before the stream connects, so that not one byte of an answer arrives.
    server.pause();
    HeadlessRun run;
    Recorder r(run);
    r.stream->play(server.url("/v/red.mp4"));
    // Half a second short of the limit nothing may have been reported; the next second passes the
    // limit, and exactly one error must come.
    run.advance(rt::VideoStream::STALL_TIMEOUT_MS - 500);
    EXPECT_TRUE(r.events.empty());
    run.advance(1000);
    ASSERT_EQ(r.kinds(), std::vector<Kind>{Kind::Error});
    EXPECT_EQ(r.messages[0], "the stream stalled");
    r.stream->close();  // gives up the waiting connection at once
    server.resume();
}

TEST_F(VideoDecoding, FlvPlayersReportPlayheadPauseAndCompletion) {
    ASSERT_EQ(testsupport::makeTestVideo(dir / "bus.flv", 1.5, 160, 120, "yellow"), "");
    HeadlessRun run;
    auto flv = std::make_shared<rt::FlvPlayback>(*run.runtime().video, *run.runtime().clock, 400, 300);
    run.stage().addChild(flv);
    std::vector<std::string> seen;
    std::vector<double> playheads;
    bool stoppedAtMark = false;
    // The type is captured by value because it changes with each round of the loop, while the list
    // is shared by reference.
    for (const char* type : {rt::FlvPlayback::READY, rt::FlvPlayback::COMPLETE, rt::FlvPlayback::LOAD_ERROR})
        flv->addEventListener(type, [&, type](rt::Event&) { seen.push_back(type); });
    flv->addEventListener(rt::FlvPlayback::PLAYHEAD_UPDATE, [&](rt::Event& e) {
        double t = e.as<rt::VideoEvent>()->playheadTime;
        playheads.push_back(t);
        // The flag makes the pause happen once. Without it, the updates after play(), which are
        // all past 0.5, would stop the video again and it would never complete.
        if (t >= 0.5 && !stoppedAtMark) {  // the bus stops at its mark
            stoppedAtMark = true;
            flv->pause();
        }
    });
    flv->setVolume(0);
    // The source goes to the active player, so the index is set before it. Player 1 is also made
    // the visible one, since the drawing is checked further down.
    flv->setActiveVideoPlayerIndex(1);
    flv->setVisibleVideoPlayerIndex(1);
    flv->setSource((dir / "bus.flv").string());
    // Longer than the 1.5-second video, yet COMPLETE must not come, because the listener has
    // paused it.
    run.advance(2000);
    EXPECT_EQ(seen, std::vector<std::string>{rt::FlvPlayback::READY});
    ASSERT_FALSE(playheads.empty());
    EXPECT_GE(playheads.back(), 0.5);
    // Updates come about every quarter second, so the first at or past 0.5 lies well below 0.8,
    // and none may follow during the pause.
    EXPECT_LT(playheads.back(), 0.8);
    // The tolerance of 0.04 s is a little more than one frame of 33 ms, the finest step at which
    // an update can fall.
    for (std::size_t i = 1; i < playheads.size(); ++i) EXPECT_NEAR(playheads[i] - playheads[i - 1], 0.25, 0.04);
    EXPECT_TRUE(flv->paused());
    run.renderer().render();
    uint32_t px = run.renderer().pixel(200, 150) & 0xFFFFFF;
    EXPECT_GT((px >> 8) & 0xFF, 200u) << std::hex << px;  // yellow

    flv->play();
    run.advance(1500);
    EXPECT_EQ(seen.back(), rt::FlvPlayback::COMPLETE);
    flv->closeVideoPlayer(1);
    // Closing the active player makes the default player 0 active again, so the next source is
    // loaded there.
    EXPECT_EQ(flv->activeVideoPlayerIndex(), 0);
    EXPECT_EQ(flv->source(), "");  // the default player holds nothing

    flv->setSource((dir / "none.flv").string());
    run.advance(200);
    EXPECT_EQ(seen.back(), rt::FlvPlayback::LOAD_ERROR);
}

}  // namespace

TEST_F(VideoDecoding, PicturesWhoseRowsFitNoScalerBlockDecodeWhole) {
    // 682 pixels make rows the scaler's vector code cannot fill in whole blocks.
    ASSERT_EQ(testsupport::makeTestVideo(dir / "wide.flv", 1.0, 682, 384, "blue"), "");
    HeadlessRun run;
    // The player has the size of the picture, so picture pixels and window pixels coincide.
    auto flv = std::make_shared<rt::FlvPlayback>(*run.runtime().video, *run.runtime().clock, 682, 384);
    run.stage().addChild(flv);
    bool complete = false;
    flv->addEventListener(rt::FlvPlayback::COMPLETE, [&](rt::Event&) { complete = true; });
    flv->setVolume(0);
    flv->setSource((dir / "wide.flv").string());
    run.advance(500);
    run.renderer().render();
    // The last column and the last row. 682 = 4 * 170 + 2, so whole blocks of four pixels end at
    // column 679, and the last two columns show whether the remainder was converted.
    uint32_t px = run.renderer().pixel(681, 383) & 0xFFFFFF;
    EXPECT_GT(px & 0xFF, 200u) << std::hex << px;  // blue up to the last pixel
    run.advance(1000);
    EXPECT_TRUE(complete);
}
