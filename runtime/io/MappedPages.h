#pragma once
#include <filesystem>
#include <vector>

namespace rt::io {

// Hands back the resident pages of this process's read-only mappings of the given files (fonts, which
// FreeType and HarfBuzz map whole and then keep open). The pages are clean copies of the file: whatever
// is read from them again comes back from the page cache, unchanged. Mappings that can be written are
// left as they are. Returns how many bytes of mappings were handed back (resident or not).
long releaseMappedPages(const std::vector<std::filesystem::path>& files);

// Bytes of the given file resident in this process's mappings of it (0 when it is not mapped).
long residentMappedBytes(const std::filesystem::path& file);

}  // namespace rt::io
