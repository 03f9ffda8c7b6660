#include "view/viewComponents/DraggingWatchTarget.h"

#include "view/viewComponents/DraggingWatchNumber.h"

namespace zz {

DraggingWatchTarget* placeUnder(const DraggingWatchNumber& number,
                                const std::vector<std::unique_ptr<DraggingWatchTarget>>& places,
                                const rt::DisplayObject& space) {
    const auto bounds = number.asset()->getBounds(&space);
    DraggingWatchTarget* found = nullptr;
    for (auto& place : places) {
        const auto shared = bounds.intersection(place->asset()->getBounds(&space));
        if (!shared.isEmpty() && shared.width > 0 && shared.height > 0) found = place.get();
    }
    return found;
}

}  // namespace zz
