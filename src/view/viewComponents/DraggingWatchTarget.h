#pragma once
#include <memory>
#include <vector>

#include "runtime/display/Clip.h"

namespace zz {

class DraggingWatchNumber;

// One place of a clock face where a number belongs: the record beside its clip, never displayed itself.
class DraggingWatchTarget {
public:
    void attachAsset(rt::ClipPtr clip) { _asset = std::move(clip); }
    const rt::ClipPtr& asset() const { return _asset; }

    int value = 0;                               // the label that belongs here
    DraggingWatchNumber* currentNumber = nullptr;
    rt::ClipPtr animation;                       // the school's chalk minute of this place, or none
    bool solved = false;

private:
    rt::ClipPtr _asset;
};

// The place a dropped number lies over: of the `places` whose clip shares some area with the number's clip,
// the one whose centre is nearest the number's centre (the first of equals), both measured in `space`; none
// when it covers no place.
DraggingWatchTarget* placeUnder(const DraggingWatchNumber& number,
                                const std::vector<std::unique_ptr<DraggingWatchTarget>>& places,
                                const rt::DisplayObject& space);

}  // namespace zz
