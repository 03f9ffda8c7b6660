// Drawing video: the picture is scaled once and then only where it changed, a new picture redraws the stage only
// there, and every frame drawn in parts is exactly the whole drawing of that frame.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "runtime/display/RenderContext.h"
#include "runtime/display/Stage.h"
#include "runtime/render/Renderer.h"
#include "runtime/video/ScaledVideo.h"
#include "runtime/video/VideoService.h"
#include "runtime/video/VideoSurface.h"
#include "support/HeadlessRun.h"
#include "support/TempFolder.h"

namespace {

using testsupport::HeadlessRun;

// A picture with a gradient, so that every scaled pixel depends on its neighbours.
std::shared_ptr<rt::VideoFrame> gradient(int w, int h) {
    auto f = std::make_shared<rt::VideoFrame>(w, h, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Four bytes a pixel, with rows packed without padding.
            std::uint8_t* p = f->pixels.data() + (std::size_t(y) * w + x) * 4;
            // The bytes depend on nothing but x and y, so two pictures of the same size are equal
            // until a test changes one. The values wrap at 256: 37 * 7 = 259 is stored as 3, which
            // makes sharp steps in the gradient. The last byte keeps each pixel opaque.
            p[0] = std::uint8_t(x * 7), p[1] = std::uint8_t(y * 5), p[2] = std::uint8_t(x * y), p[3] = 255;
        }
    return f;
}

// Owns its surface and destroys it, so a canvas is passed by reference and not copied.
struct Canvas {
    explicit Canvas(int w, int h) : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)) {}
    ~Canvas() { cairo_surface_destroy(surface); }
    void paint(const rt::ScaledVideo& video, const rt::Matrix& m, const rt::Rect& dest) {
        cairo_t* cr = rt::createDrawingContext(surface);
        // Clears what an earlier painting left, so that a canvas painted twice can equal one
        // painted once. The operator has to go back to OVER afterwards, or the video itself would
        // erase.
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_matrix_t cm;
        cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
        cairo_set_matrix(cr, &cm);
        rt::RenderContext ctx;
        ctx.cr = cr;
        // The same matrix goes to cairo and into the context, and the two must agree.
        ctx.matrix = m;
        video.paint(ctx, dest, 1.0);
        cairo_destroy(cr);
        cairo_surface_flush(surface);
    }
    // Uses the height and stride of this canvas for both, so the two must have been made the same
    // size.
    bool operator==(const Canvas& o) const {
        int h = cairo_image_surface_get_height(surface), stride = cairo_image_surface_get_stride(surface);
        return std::memcmp(cairo_image_surface_get_data(surface), cairo_image_surface_get_data(o.surface),
                           std::size_t(h) * stride) == 0;
    }
    cairo_surface_t* surface;
};

// One ScaledVideo sees the old picture and then just the changed box of the new one, while another
// gets the new picture whole. Their canvases must match byte for byte, rounding at the edges of
// the changed box included.
TEST(ScaledVideo, ScalingOnlyTheChangedPartGivesTheWholeScaling) {
    struct Case {
        const char* name;
        rt::Matrix m;
        rt::Rect dest;
    };
    const Case cases[] = {
        {"up, off the pixel grid", {1.0272, 0, 0, 1.0272, 0.4, 5.55}, {0, 0, 1363, 768}},
        {"up, whole pixels", {2, 0, 0, 2, 10, 20}, {0, 0, 320, 180}},
        {"down", {0.6, 0, 0, 0.6, 3.3, 1.7}, {12.5, 8, 640, 360}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto before = gradient(160, 90), after = gradient(160, 90);
        // A changed block inside, one on the picture's edge.
        for (auto [x0, y0] : {std::pair{40, 30}, std::pair{150, 0}})
            for (int y = y0; y < y0 + 10; ++y)
                for (int x = x0; x < x0 + 10; ++x) after->pixels[(std::size_t(y) * 160 + x) * 4 + 1] ^= 0x5A;
        // The changed blocks cover x 40 to 49, y 30 to 39 and x 150 to 159, y 0 to 9. One box
        // around both is 120 wide and 40 high from (40, 0).
        rt::Rect changed = rt::changedPixels(*before, *after);
        EXPECT_EQ(changed, (rt::Rect{40, 0, 120, 40}));

        rt::ScaledVideo kept, fresh;
        Canvas a(1400, 800), b(1400, 800);
        // Shown and painted before the new picture arrives, so that the partial change really
        // builds on an earlier painting.
        kept.show(before, rt::wholePicture(*before));
        a.paint(kept, c.m, c.dest);
        kept.show(after, changed);
        a.paint(kept, c.m, c.dest);
        fresh.show(after, rt::wholePicture(*after));
        b.paint(fresh, c.m, c.dest);
        EXPECT_TRUE(a == b);
    }
    auto same = gradient(16, 9);
    EXPECT_TRUE(rt::changedPixels(*same, *gradient(16, 9)).isEmpty());
    // Pictures of different sizes have no common pixels to compare: the answer is the whole of the
    // second one.
    EXPECT_EQ(rt::changedPixels(*same, *gradient(8, 9)), (rt::Rect{0, 0, 8, 9}));
}

TEST(VideoFrame, ChangedPixelsAreBoundedByTheirBox) {
    // A fixed seed makes each run test the same fifty rounds.
    std::mt19937 random(14);
    for (int round = 0; round < 50; ++round) {
        auto before = gradient(64, 36), after = gradient(64, 36);
        rt::Rect expected = rt::Rect::empty();
        // Between none and three changes; with none, the expected box stays empty.
        for (int n = int(random() % 4); n > 0; --n) {
            int x = int(random() % 64), y = int(random() % 36);
            // The remainder of 3 picks one of the three colour bytes, so alpha stays at 255.
            after->pixels[(std::size_t(y) * 64 + x) * 4 + random() % 3] ^= 0x10;
            expected.add(rt::Rect{double(x), double(y), 1, 1});
        }
        EXPECT_EQ(rt::changedPixels(*before, *after), expected) << "round " << round;
    }
}

// The fake's picture: a disc that crosses a plain ground as the video plays.
rt::HostOptions fakeVideo(const testsupport::TempFolder& dir, int planes) {
    // The temporary stream closes at the end of the statement, so the manifest is complete before
    // a host opens it. The options hold just its path, so the folder must outlive the run.
    std::ofstream(dir / "videos.txt") << "a.mp4 duration=4 size=640x360\n";
    rt::HostOptions o;
    o.videoManifest = (dir / "videos.txt").string();
    o.videoPlanes = planes;
    o.stageWidth = 1400;
    o.stageHeight = 800;
    return o;
}

// Draws frames as the window does and as a whole drawing does; they must agree, and a new picture must redraw
// only the part around the disc.
void expectPartsOnly(HeadlessRun& run) {
    // Draws the same stage as the run's own renderer but serves purely as the reference.
    rt::Renderer whole(run.stage(), rt::Renderer::Kind::Copy);
    rt::Renderer& kept = run.renderer();
    int drawn = 0;
    for (int i = 0; i < 45; ++i) {
        run.advanceFrames(1);
        // False means that nothing was redrawn, so there is no damage to measure and no picture to
        // compare.
        if (!kept.render()) continue;
        ++drawn;
        // Less than a quarter of the window: under 280000 of the 1400 x 800 = 1120000 pixels.
        EXPECT_LT(kept.lastDamage().area() * 4, long(kept.width()) * kept.height()) << "frame " << i;
        whole.render();
        // Row by row, because the two renderers may have different strides; just the visible width
        // is compared.
        for (int y = 0; y < kept.height(); ++y)
            ASSERT_EQ(std::memcmp(kept.pixels() + y * kept.stride(), whole.pixels() + y * whole.stride(),
                                  std::size_t(kept.width()) * 4),
                      0)
                << "row " << y << " of frame " << i;
    }
    // Guards against passing with nothing drawn, since the checks above are skipped in frames
    // without a redraw.
    EXPECT_GE(drawn, 10);  // each of the fake's new pictures
}

TEST(VideoDrawing, APictureOnThePlaneRedrawsOnlyWhereItChanged) {
    testsupport::TempFolder dir;
    HeadlessRun run(fakeVideo(dir, 1));
    rt::VideoService& video = *run.runtime().video;
    run.advanceFrames(1);
    rt::VideoPlane* plane = video.plane(0);
    ASSERT_NE(plane, nullptr);
    auto stream = video.createStream();
    plane->attachStream(stream);
    // 787.5 is 1400 * 9/16, the picture's own shape, and the quarter and half pixels put its edges
    // off the pixel grid.
    plane->setViewport({0.5, 12.25, 1400, 787.5});
    stream->play("a.mp4");
    run.advance(300);
    // Takes up the large first redraw, which would break the quarter limit in the frames that
    // follow.
    run.renderer().render();
    expectPartsOnly(run);
}

TEST(VideoDrawing, APictureOnASurfaceRedrawsOnlyWhereItChanged) {
    for (bool keepScaledCopy : {true, false}) {
        SCOPED_TRACE(keepScaledCopy ? "with a kept scaled copy" : "scaled in each drawing");
        testsupport::TempFolder dir;
        // No planes here, so the picture can reach the window just through the surface on the
        // stage.
        HeadlessRun run(fakeVideo(dir, 0));
        rt::VideoService& video = *run.runtime().video;
        auto stream = video.createStream();
        // Scaled by 1.0272, a width of 1363 becomes about 1400, the full width of the stage.
        auto surface = std::make_shared<rt::VideoSurface>(1363, 768, keepScaledCopy);
        surface->setScale(1.0272);
        surface->setPosition(0, 5.55);
        surface->attachStream(stream);
        run.stage().addChild(surface);
        stream->play("a.mp4");
        run.advance(300);
        run.renderer().render();
        expectPartsOnly(run);
    }
}

}  // namespace
