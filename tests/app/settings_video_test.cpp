// The video page through the pointer: the stream and off rows with and without downloaded videos,
// the download row, the delete question in the alert box, and the intro and size texts.
#include "SettingsFixture.h"
#include "runtime/device/Device.h"
#include "runtime/text/TextField.h"
#include "view/AlertBoxMediator.h"
#include "view/viewComponents/SettingsButtonItem.h"
#include "view/viewComponents/SettingsCheckboxItem.h"

namespace {

using zztest::SettingsApp;
using F = zz::ApplicationFacade;
using Page = zz::SettingsMediator::Page;

class VideoPage : public ::testing::Test {
protected:
    void open(bool localVideos) {
        // The folders are laid down before the screen opens, so the page finds them from the
        // start. Intro and help are the videos; speech is there to show later that deleting spares
        // it.
        if (localVideos) app.putAssets("en", {"speech", "intro", "help"});
        app.openSettings();
        app.openPage(Page::Video);
    }
    zz::SettingsMediator& s() { return app.settings(); }
    // Each row's mark and usability: "on", "off" or "" (neither mark set), and its opacity.
    std::string marks() {
        // The two rows are read independently, so a state with neither mark, as with local videos,
        // can be told from one with both.
        auto mark = [](zz::SettingsCheckboxItem& r) { return r.isOn() ? "on" : "off"; };
        return std::string("stream ") + mark(s().streamRow()) + ", off " + mark(s().offRow());
    }
    // In the order stream, off, download, delete. A row that can be used has 1, a dimmed one 0.5;
    // both are exact as doubles, so the vectors can be compared directly.
    std::vector<double> alphas() {
        return {s().streamRow().alpha(), s().offRow().alpha(), s().downloadRow().alpha(), s().deleteRow().alpha()};
    }
    // Reads only the plain field, so it suits languages whose labels stand there, such as English.
    std::string label(rt::Container& row) {
        auto clip = row.getChildAt(0)->asContainer();
        return clip->childAs<rt::TextField>("tf")->text();
    }
    bool alertShown() {
        return app.facade().retrieveMediator<zz::AlertBoxMediator>(zz::AlertBoxMediator::NAME)->container().visible();
    }
    void answerAlert(const char* button) {
        auto& box = app.facade().retrieveMediator<zz::AlertBoxMediator>(zz::AlertBoxMediator::NAME)->box();
        app.tapOn(*box.getChildByName(button));
    }
    std::filesystem::path videosFolder(const char* f) { return app.run.deviceFolder() / "assets" / "assets_en" / f; }
    SettingsApp app;
};

TEST_F(VideoPage, AFreshInstallationStreams) {
    open(false);
    EXPECT_EQ(marks(), "stream on, off off");
    // With nothing on the device only the delete row is dimmed, as there is nothing to delete.
    EXPECT_EQ(alphas(), (std::vector<double>{1, 1, 1, 0.5}));
    auto intro = s().videoIntro().childAs<rt::TextField>("tf");
    EXPECT_EQ(intro->text(), app.wording().getWordingById("settings_video_intro"));
    EXPECT_EQ(s().videoRowsContainer().y(), s().videoIntro().height() + 20);
    // Before the download description has arrived the size is unknown; a known size as a whole number.
    EXPECT_NE(label(s().downloadRow()).find("(? MB)"), std::string::npos) << label(s().downloadRow());
    // The archive's name and size are set by hand in place of an arrived description. The page is
    // then left and opened again, so that its label is made with the new size.
    app.config().currentLanguage().videosArchiveFilename = "videos_en.zip";
    app.config().currentLanguage().videosArchiveFilesize = 57;
    app.back();
    app.openPage(Page::Video);
    EXPECT_NE(label(s().downloadRow()).find("(57 MB)"), std::string::npos) << label(s().downloadRow());
}

TEST_F(VideoPage, TheOffRowSwitchesVideosOffAndOnAgain) {
    struct Case {
        bool local;
        std::string afterOff, afterOn;
        bool streamingAfterOn;
    };
    // After off and on again the two cases part: without local videos streaming returns with its
    // mark; with them videos are on but not streamed, so neither row is marked.
    const Case cases[] = {{false, "stream off, off on", "stream on, off off", true},
                          {true, "stream off, off on", "stream off, off off", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local ? "with local videos" : "streaming");
        // Each case needs a device of its own, with or without the folders, so the fixture's app
        // is not used here.
        SettingsApp fresh;
        if (c.local) fresh.putAssets("en", {"speech", "intro", "help"});
        fresh.openSettings();
        fresh.openPage(Page::Video);
        auto& st = fresh.settings();
        auto m = [&] {
            return std::string("stream ") + (st.streamRow().isOn() ? "on" : "off") + ", off " +
                   (st.offRow().isOn() ? "on" : "off");
        };
        fresh.tapInPane(Page::Video, st.offRow());
        // Two flags are in play: one for videos at all, one for streaming. Switching off clears
        // both, while switching on sets the second only if no videos are local.
        EXPECT_FALSE(fresh.config().videoContentEnabled);
        EXPECT_FALSE(fresh.config().videoStreamingActive);
        EXPECT_EQ(m(), c.afterOff);
        fresh.tapInPane(Page::Video, st.offRow());
        EXPECT_TRUE(fresh.config().videoContentEnabled);
        EXPECT_EQ(fresh.config().videoStreamingActive, c.streamingAfterOn);
        EXPECT_EQ(m(), c.afterOn);
        // The stream row does nothing while videos are local, or while streaming is on.
        fresh.tapInPane(Page::Video, st.streamRow());
        EXPECT_EQ(fresh.config().videoStreamingActive, c.streamingAfterOn);
        EXPECT_EQ(m(), c.afterOn);
    }
}

TEST_F(VideoPage, AfterALanguageChangeTheOffRowNotTheStreamRowSwitchesVideosBackOn) {
    open(false);
    app.tapInPane(Page::Video, s().offRow());
    // The change sets the streaming flag but leaves videos off. The page must then show "off"
    // despite the flag, and the stream row, finding streaming already on, does nothing; only the
    // off row can turn videos on.
    app.config().changeLanguage(*app.config().getLanguageSettingsById("de"));  // streaming on again, videos off
    app.back();
    app.openPage(Page::Video);
    EXPECT_EQ(marks(), "stream off, off on");
    app.tapInPane(Page::Video, s().streamRow());
    EXPECT_FALSE(app.config().videoContentEnabled);
    app.tapInPane(Page::Video, s().offRow());
    EXPECT_TRUE(app.config().videoContentEnabled);
    EXPECT_EQ(marks(), "stream on, off off");
}

TEST_F(VideoPage, TheDownloadRowOpensTheDownloadScreenOnlyWithoutLocalVideos) {
    for (bool local : {false, true}) {
        SCOPED_TRACE(local);
        SettingsApp fresh;
        if (local) fresh.putAssets("en", {"speech", "intro", "help"});
        fresh.openSettings();
        fresh.openPage(Page::Video);
        fresh.mark();
        fresh.tapInPane(Page::Video, fresh.settings().downloadRow());
        // The same tap is made in both rounds, so the difference comes from the local videos
        // alone: the dimmed row stays silent.
        EXPECT_EQ(zztest::contains(fresh.sentSinceMark(), F::START_FULL_DOWNLOAD_CMD), !local);
    }
}

TEST_F(VideoPage, LocalVideosDimStreamAndDownloadAndTheDeleteQuestionRemovesThem) {
    open(true);
    EXPECT_FALSE(app.config().videoStreamingActive);
    // The reverse of the fresh installation: stream and download are dimmed, delete can be used,
    // and the off row is usable in both.
    EXPECT_EQ(alphas(), (std::vector<double>{0.5, 1, 0.5, 1}));
    EXPECT_FALSE(s().streamRow().isOn());

    // No: the videos stay.
    app.tapInPane(Page::Video, s().deleteRow());
    app.run.advance(100);
    ASSERT_TRUE(alertShown());
    auto& content = *app.facade().retrieveMediator<zz::AlertBoxMediator>(zz::AlertBoxMediator::NAME)->content();
    EXPECT_EQ(content.headText, app.wording().getWordingById("settings_video_delete_alert_title"));
    // The box itself deletes nothing; accepting sends this notification, and declining must leave
    // folders and rows as they were.
    EXPECT_EQ(content.acceptNotification, F::VIDEO_DELETE_ACCEPT_INF);
    answerAlert("btnDecline");
    EXPECT_TRUE(std::filesystem::exists(videosFolder("intro")));
    EXPECT_EQ(alphas(), (std::vector<double>{0.5, 1, 0.5, 1}));

    // Yes: the folders go, streaming comes back on since videos are on.
    app.tapInPane(Page::Video, s().deleteRow());
    app.run.advance(100);
    answerAlert("btnAccept");
    EXPECT_FALSE(std::filesystem::exists(videosFolder("intro")));
    EXPECT_FALSE(std::filesystem::exists(videosFolder("help")));
    // Deleting takes the two video folders only. The speech stays, since without it the language
    // would need a new download.
    EXPECT_TRUE(std::filesystem::exists(videosFolder("speech")));
    EXPECT_TRUE(app.config().videoStreamingActive);
    EXPECT_EQ(marks(), "stream on, off off");
    EXPECT_EQ(alphas(), (std::vector<double>{1, 1, 1, 0.5}));

    // Now nothing is local: the delete row does nothing.
    app.tapInPane(Page::Video, s().deleteRow());
    app.run.advance(100);
    EXPECT_FALSE(alertShown());
}

TEST_F(VideoPage, DeletingWhileVideosAreOffLeavesStreamingOff) {
    open(true);
    // Videos are switched off first, so the delete must not bring streaming back as it does while
    // they are on.
    app.tapInPane(Page::Video, s().offRow());
    app.tapInPane(Page::Video, s().deleteRow());
    app.run.advance(100);
    answerAlert("btnAccept");
    EXPECT_FALSE(std::filesystem::exists(videosFolder("intro")));
    EXPECT_FALSE(app.config().videoStreamingActive);
    EXPECT_EQ(marks(), "stream off, off on");
}

TEST_F(VideoPage, OutsideTheInstalledAppVideosNeverCountAsLocal) {
    // Set before the page opens, because the rows are judged by it. The folders do exist, yet the
    // opacities equal those of a fresh installation.
    app.run.runtime().device->playerType = "PlugIn";
    open(true);
    EXPECT_EQ(alphas(), (std::vector<double>{1, 1, 1, 0.5}));
    app.tapInPane(Page::Video, s().deleteRow());
    app.run.advance(100);
    EXPECT_FALSE(alertShown());
    // The dimmed delete row asks nothing and removes nothing: the folder is still there.
    EXPECT_TRUE(std::filesystem::exists(videosFolder("intro")));
}

}  // namespace
