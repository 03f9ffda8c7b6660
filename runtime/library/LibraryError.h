#pragma once
#include <stdexcept>
#include <string>

namespace rt {

// A library file that is missing, malformed or outside the supported SVG subset.
// The message names the file and, where there is one, the line: "files/library/AssetX.svg:12: ...".
class LibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace rt
