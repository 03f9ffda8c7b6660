// The library's SVG clip reader on any document: it reads it or refuses it with a LibraryError, nothing else.
#include <cstdint>
#include <string_view>

#include "runtime/library/LibraryError.h"
#include "runtime/library/SvgClipReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view source(reinterpret_cast<const char*>(data), size);
    try {
        rt::svg::readClipDocument(source, "Fuzz.svg");
    } catch (const rt::LibraryError&) {
    }
    return 0;
}
