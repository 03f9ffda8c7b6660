#pragma once
#include <cstdint>

#include "runtime/video/VideoService.h"
#include "runtime/video/VideoSurface.h"

namespace zz {

// The software video surface of the video player: shows an attached stream stretched to its own
// width and height (given at creation), or hands the stream to the stage's hardware plane while
// it is on the stage and the stage offers one. Width and height here are the surface's own box,
// not its scale.
class StageVideoProxy : public rt::VideoSurface {
public:
    // video may be null: then there is never a plane.
    StageVideoProxy(rt::VideoService* video, double width = 320, double height = 240);
    ~StageVideoProxy() override;

    void attachNetStream(rt::VideoStreamPtr stream);

    void setX(double v);
    void setY(double v);
    double width() const override { return boxWidth(); }
    double height() const override { return boxHeight(); }
    void setWidth(double w) override;
    void setHeight(double h) override;
    // The plane's while one is held, else the surface's own box.
    int videoWidth() const;
    int videoHeight() const;
    rt::VideoPlane* plane() const { return plane_; }

protected:
    void onStageChanged(bool added) override;

private:
    void setUp();
    void tearDown();
    void layOut();
    void dropPlane();

    rt::VideoService* video_;
    rt::VideoStreamPtr stream_;
    rt::VideoPlane* plane_ = nullptr;
    std::uint64_t renderStateListener_ = 0;
};

}  // namespace zz
