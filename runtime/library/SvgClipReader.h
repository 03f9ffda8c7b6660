#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "runtime/library/ClipTemplate.h"

namespace rt::svg {

// Reads one library SVG document into the template its clips are built from.
// `fileName` appears in errors, which are rt::LibraryError with the file and line.
std::shared_ptr<const ClipTemplate> readClipDocument(std::string_view source, const std::string& fileName);

}  // namespace rt::svg
