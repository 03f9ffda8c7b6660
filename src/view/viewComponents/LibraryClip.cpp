/*
 * Creates named clips from the library and looks up child clips that must exist.
 */
#include "view/viewComponents/LibraryClip.h"

#include "runtime/Runtime.h"
#include <stdexcept>

#include "runtime/library/ClipLibrary.h"

namespace zz {

rt::ClipPtr createLibraryClip(rt::Runtime& runtime, const std::string& name) {
    rt::ClipPtr clip = runtime.library ? runtime.library->create(name) : std::make_shared<rt::Clip>();
    // Naming the clip here also lets requireChildClip say which parent lacks a child.
    clip->setName(name);
    return clip;
}

rt::ClipPtr requireChildClip(const rt::Container& parent, const std::string& name) {
    auto clip = parent.childAs<rt::Clip>(name);
    if (!clip) throw std::runtime_error("the clip " + parent.name() + " has no child clip \"" + name + "\"");
    return clip;
}

}  // namespace zz
