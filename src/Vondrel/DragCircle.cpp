/*
 * Turns pointer movement into an angle on an ellipse and keeps a handle at the matching point. A
 * press on the handle subscribes to the stage rather than to the handle, so the drag goes on when
 * the pointer slips off it; a release or the pointer leaving the stage ends it. A non-null _stage
 * marks a running drag, and the angle in _sector is what both the drag and setValue change before
 * placeHandler moves the handle.
 */
#include "Vondrel/DragCircle.h"

#include <cmath>
#include <numbers>

#include "controller/events/DraggingEvent.h"
#include "runtime/display/Stage.h"

namespace zz {

namespace {
constexpr double kRadians = std::numbers::pi / 180;
}

// Screen y grows downward, so the starting angle of -90 gives (0, -radiusY), the top of the
// ellipse.
double DragCircle::Sector::x() const { return radiusX * std::cos(degree * kRadians); }
double DragCircle::Sector::y() const { return radiusY * std::sin(degree * kRadians); }

DragCircle::DragCircle(double radiusX, double radiusY, rt::DisplayObjectPtr handler) {
    _sector.radiusX = radiusX;
    _sector.radiusY = radiusY;
    _path = std::make_shared<rt::Container>();
    _path->setMouseEnabled(false);
    _path->setMouseChildren(false);
    addChild(_path);
    drawPath();
    if (!handler) {
        auto dot = std::make_shared<rt::Container>();
        dot->graphics().beginFill(0x2B2140);
        dot->graphics().drawCircle(0, 0, 5);
        dot->graphics().endFill();
        handler = dot;
    }
    _handler = handler;
    addChild(_handler);
    _handler->addEventListener(rt::PointerEvent::MOUSE_DOWN, [this](rt::Event&) { onHandlerPress(); });
    placeHandler();
}

// The stage listeners capture this, so a circle destroyed in mid-drag has to take them off.
DragCircle::~DragCircle() {
    if (_stage) {
        _stage->removeEventListener(_moveId);
        _stage->removeEventListener(_upId);
        _stage->removeEventListener(_leaveId);
    }
}

void DragCircle::setValue(double degrees) {
    // The angle is not wrapped: 90 becomes 0, the rightmost point, while 450 reads back as 450.
    _sector.degree = degrees - 90;
    placeHandler();
}

void DragCircle::onHandlerPress() {
    rt::Stage* stage = this->stage();
    if (!stage) return;
    // A second press during a drag keeps the listeners it has; subscribing again would overwrite
    // the ids needed to remove them.
    if (!_stage) {
        _stage = stage;
        _moveId = stage->addEventListener(rt::PointerEvent::MOUSE_MOVE, [this](rt::Event& e) {
            auto* p = e.as<rt::PointerEvent>();
            if (p) onStageMove(p->stageX, p->stageY);
        });
        _upId = stage->addEventListener(rt::PointerEvent::MOUSE_UP, [this](rt::Event&) { endDrag(); });
        _leaveId = stage->addEventListener(rt::Event::MOUSE_LEAVE, [this](rt::Event&) { endDrag(); });
    }
    dispatchEvent(DraggingEvent(DraggingEvent::DRAG_START));
}

void DragCircle::onStageMove(double stageX, double stageY) {
    rt::Point p = globalToLocal(stageX, stageY);
    const double k = _sector.radiusX / _sector.radiusY;
    // The pointer's angle from straight down towards the right, then the ellipse angle whose path point lies
    // on the ray through the pointer: on a circle that is the pointer's own angle.
    const double a = std::atan2(p.x, p.y);
    // With radii 100 and 50, k is 2. A pointer at (100, 50) gives 45 degrees, and the path point
    // (70.7, 35.4) lies on its ray.
    _sector.degree = 90 - std::atan2(std::sin(a), k * std::cos(a)) / kRadians;
    placeHandler();
    dispatchEvent(DraggingEvent(DraggingEvent::DRAG_UPDATE));
}

void DragCircle::endDrag() {
    if (!_stage) return;
    _stage->removeEventListener(_moveId);
    _stage->removeEventListener(_upId);
    _stage->removeEventListener(_leaveId);
    // Cleared before the event goes out, so a DRAG_END listener already finds dragging() false.
    _stage = nullptr;
    dispatchEvent(DraggingEvent(DraggingEvent::DRAG_END));
}

void DragCircle::placeHandler() { _handler->setPosition(_sector.x(), _sector.y()); }

void DragCircle::setStylePathColor(uint32_t rgb) {
    _stylePathColor = rgb;
    drawPath();
}

void DragCircle::setStylePathAlpha(double alpha) {
    _stylePathAlpha = alpha;
    drawPath();
}

void DragCircle::setStylePathThickness(double thickness) {
    _stylePathThickness = thickness;
    drawPath();
}

void DragCircle::drawPath() {
    auto& g = _path->graphics();
    g.clear();
    g.lineStyle(_stylePathThickness, _stylePathColor, _stylePathAlpha);
    // A copy walks the ellipse, leaving the handle's own angle alone; step 360 closes the outline.
    Sector s = _sector;
    for (int d = 0; d <= 360; ++d) {
        s.degree = d;
        if (d == 0) g.moveTo(s.x(), s.y());
        else g.lineTo(s.x(), s.y());
    }
}

}  // namespace zz
