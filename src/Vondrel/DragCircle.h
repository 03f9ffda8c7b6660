#pragma once
#include <cstdint>

#include "runtime/display/Container.h"

namespace rt {
class Stage;
}

namespace zz {

// A handle the pointer drags along an ellipse centred on this container's origin. The handle's angle
// is read as `value`, in degrees clockwise from 12 o'clock; the circle tells of each drag with a
// DraggingEvent sent by itself.
class DragCircle : public rt::Container {
public:
    // Without a handle a small dot of radius 5 serves. The handle stands straight up (value 0).
    explicit DragCircle(double radiusX = 100, double radiusY = 100, rt::DisplayObjectPtr handler = nullptr);
    ~DragCircle() override;

    double radiusX() const { return _sector.radiusX; }
    double radiusY() const { return _sector.radiusY; }
    const rt::DisplayObjectPtr& handler() const { return _handler; }
    bool dragging() const { return _stage != nullptr; }

    // 0 up to (not including) 360 after a drag. Writing moves the handle without any event.
    double value() const { return _sector.degree + 90; }
    void setValue(double degrees);
    double valuePercent() const { return value() / 360; }

    uint32_t stylePathColor() const { return _stylePathColor; }
    double stylePathAlpha() const { return _stylePathAlpha; }
    double stylePathThickness() const { return _stylePathThickness; }
    void setStylePathColor(uint32_t rgb);
    void setStylePathAlpha(double alpha);
    void setStylePathThickness(double thickness);

private:
    // A point on the ellipse, by its angle on screen axes (0 right, 90 down).
    class Sector {
    public:
        double degree = -90;
        double radiusX = 100;
        double radiusY = 100;
        double x() const;
        double y() const;
    };

    void onHandlerPress();
    void onStageMove(double stageX, double stageY);
    void endDrag();
    void placeHandler();
    void drawPath();

    Sector _sector;
    rt::DisplayObjectPtr _handler;
    std::shared_ptr<rt::Container> _path;  // drawn only; it takes no presses
    uint32_t _stylePathColor = 0xCCCCCC;
    double _stylePathAlpha = 1;
    double _stylePathThickness = 0;

    rt::Stage* _stage = nullptr;  // the stage heard during a drag
    rt::ListenerId _moveId = 0, _upId = 0, _leaveId = 0;
};

}  // namespace zz
