#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace rt {

// Appends text to Pango markup with its special characters escaped (the text is cleaned first, see utf8::clean).
void appendEscapedMarkup(std::string& markup, std::string_view text);

// Converts the simple HTML of text fields (the imprint, wording texts) into Pango markup:
//   <p> and </p> make paragraphs (a newline between them, none after the last), <br> breaks the line,
//   <li> starts a bulleted line, <b>/<strong>, <i>/<em>, <u> style text, <a href> is underlined,
//   <font color="#RRGGBB" size="N|+N|-N" face="library name"> colours, sizes (pixels, relative ones to the
//   size in force) and picks a face; entities (named, &#N; and &#xN;) are decoded and a bare '&' or '<'
//   stays as text. Unknown tags, comments and attributes are dropped and their text kept; tags closed out of
//   order or never are closed and reopened so the markup is always well formed. White space is kept as written.
// `baseSizePx` is the field's own size; `faceFamilies` turns a library font name into a Pango family list
// (without it, face is ignored).
std::string htmlToPangoMarkup(std::string_view html, double baseSizePx,
                              const std::function<std::string(std::string_view)>& faceFamilies = {});

}  // namespace rt
