#include "view/viewComponents/LibraryClip.h"

#include "runtime/Runtime.h"
#include "runtime/library/ClipLibrary.h"

namespace zz {

rt::ClipPtr createLibraryClip(rt::Runtime& runtime, const std::string& name) {
    rt::ClipPtr clip = runtime.library ? runtime.library->create(name) : std::make_shared<rt::Clip>();
    clip->setName(name);
    return clip;
}

}  // namespace zz
