#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace zz {

// The version of the downloaded assets, kept beside them in "assets/assetsversion" of the device
// folder. It is written when an unpacking has put new assets in place and goes when the assets
// folder goes, so it speaks for what is on the disk even when the settings file is lost.
namespace assetsversion {

inline const std::string FILE_PATH = "assets/assetsversion";

// The finite number the file spells, or nothing when there is no such file or it holds none.
std::optional<double> read(const std::filesystem::path& deviceFolder);
// Writes the version (a finite number) beside the assets; an empty text on success.
std::string write(const std::filesystem::path& deviceFolder, double version);
// Deletes the file; nothing happens when there is none.
void remove(const std::filesystem::path& deviceFolder);

}  // namespace assetsversion
}  // namespace zz
