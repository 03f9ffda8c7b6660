#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "support/ZipFixtures.h"

namespace testsupport {

// The entries of a usable speech archive of a language: the folder "speech" with a file for every
// recording of the app's catalogue, the i-th holding content(i).
std::vector<ZipEntry> speechArchiveEntries(const std::string& language,
                                           const std::function<std::string(std::size_t)>& content);

// The file names of the catalogue's recordings of a language, in catalogue order.
std::vector<std::string> speechRecordings(const std::string& language);

}  // namespace testsupport
