#pragma once
#include <string>

namespace zz {

// One entry of the animation registry: an animation clip loaded from a file.
class AnimationObject {
public:
    std::string id;
    std::string filePath;
};

}  // namespace zz
