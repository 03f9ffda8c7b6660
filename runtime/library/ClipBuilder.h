#pragma once
#include "runtime/display/DisplayObject.h"
#include "runtime/display/Graphics.h"
#include "runtime/library/ClipTemplate.h"

namespace rt {

// Draws one parsed outline with its fill and stroke.
void drawItem(Graphics& g, const svg::DrawItem& item);

// The display object of a <text> element (its name, transform and alpha are set by the caller).
DisplayObjectPtr buildText(const svg::NodeTemplate& node);

}  // namespace rt
