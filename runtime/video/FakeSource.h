#pragma once
#include <memory>
#include <string>

#include "runtime/video/VideoManifest.h"
#include "runtime/video/VideoSource.h"

namespace rt {

// The headless stand-in for the decoder: what the manifest says of the URL, at once and on the app
// clock, with plain generated pictures (a colour of the name's, a disc that crosses as it plays).
std::unique_ptr<VideoSource> openFakeSource(const std::string& url, const VideoManifest::Entry* entry);

}  // namespace rt
