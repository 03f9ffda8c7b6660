#pragma once
#include <string>

namespace zz {

// Where a file packaged with the app (a relative "files/..." path) lies: as given when it is found from
// the working folder, else inside the app's installation (rt::installation), so the app started from any
// folder finds its sounds and videos. Absolute paths and URLs are returned as they are.
std::string packagedPath(const std::string& path);

}  // namespace zz
