#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace zz {

// What an unpacked asset archive must hold before it may stand in for the assets on the device.
enum class ArchiveKind { Unknown, Speech, Videos };

// Why the unpacked folder is no usable archive of its kind, or an empty string. A speech archive
// holds the folder "speech" with every recording of the catalogue (`speechFiles`), a videos archive
// the folders "intro" and "help"; of an archive of unknown kind, whatever kind it holds must be
// complete, and it must hold one.
std::string unusableArchiveReason(const std::filesystem::path& unpacked, ArchiveKind kind,
                                  const std::vector<std::string>& speechFiles);

}  // namespace zz
