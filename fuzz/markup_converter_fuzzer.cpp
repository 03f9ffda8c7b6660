// The HTML-to-Pango converter on any text: what it writes is always markup that Pango accepts.
#include <pango/pango.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/text/HtmlMarkup.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view html(reinterpret_cast<const char*>(data), size);
    std::string markup = rt::htmlToPangoMarkup(html, 20, [](std::string_view face) { return std::string(face) + ", Sans"; });
    GError* error = nullptr;
    if (!pango_parse_markup(markup.c_str(), -1, 0, nullptr, nullptr, nullptr, &error)) {
        std::fprintf(stderr, "Pango refuses the markup: %s\n%s\n", error ? error->message : "", markup.c_str());
        std::abort();
    }
    return 0;
}
