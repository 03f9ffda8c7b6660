#pragma once
#include <string>
#include <vector>

#include "model/modelComponents/AnimationObject.h"
#include "runtime/mvc/Proxy.h"

namespace zz {

// A registry of animation clips loaded from files. Nothing adds entries, so it stays empty.
class AnimationProxy : public rt::Proxy {
public:
    static inline const std::string NAME = "AnimationProxy";
    explicit AnimationProxy(rt::Facade& facade) : rt::Proxy(facade, NAME) {}

    void loadAnimations() {}
    // The first entry with that id, or none.
    const AnimationObject* getAnimationClipById(const std::string& id) const {
        for (const auto& entry : entries_)
            if (entry.id == id) return &entry;
        return nullptr;
    }
    size_t size() const { return entries_.size(); }

private:
    std::vector<AnimationObject> entries_;
};

}  // namespace zz
