/*
 * Finds the place under a dropped number by comparing bounding boxes, first for overlap and then
 * for the distance between centres.
 */
#include "view/viewComponents/DraggingWatchTarget.h"

#include <cmath>

#include "view/viewComponents/DraggingWatchNumber.h"

namespace zz {

DraggingWatchTarget* placeUnder(const DraggingWatchNumber& number,
                                const std::vector<std::unique_ptr<DraggingWatchTarget>>& places,
                                const rt::DisplayObject& space) {
    // Measuring both clips in one common space makes their boxes comparable even when their
    // parents differ. The number must have its clip attached.
    const auto bounds = number.asset()->getBounds(&space);
    auto centreDistance = [&](const rt::Rect& r) {
        return std::hypot(r.x + r.width / 2 - (bounds.x + bounds.width / 2),
                          r.y + r.height / 2 - (bounds.y + bounds.height / 2));
    };
    DraggingWatchTarget* found = nullptr;
    double nearest = 0;
    for (auto& place : places) {
        const auto area = place->asset()->getBounds(&space);
        const auto shared = bounds.intersection(area);
        // Boxes that merely touch along an edge share no area and do not count.
        if (shared.isEmpty() || shared.width <= 0 || shared.height <= 0) continue;
        // Neighbouring places overlap: the one the numeral is nearest to is the one it was dropped on.
        const double d = centreDistance(area);
        // The strict comparison keeps the earlier of two equally near places.
        if (!found || d < nearest) {
            found = place.get();
            nearest = d;
        }
    }
    return found;
}

}  // namespace zz
