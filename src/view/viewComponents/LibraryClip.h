#pragma once
#include <string>

#include "runtime/display/Clip.h"

namespace rt {
struct Runtime;
}

namespace zz {

// A fresh instance of the library clip of that name. Without a clip library (model-only runs) it is an
// empty clip of that name, so a view can be built and inspected anywhere.
rt::ClipPtr createLibraryClip(rt::Runtime& runtime, const std::string& name);

// The named child clip a scene's art must hold; a drawing without it is refused with its name, since the
// game cannot be played without it.
rt::ClipPtr requireChildClip(const rt::Container& parent, const std::string& name);

}  // namespace zz
