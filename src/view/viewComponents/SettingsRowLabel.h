#pragma once
#include <string>

namespace rt {
class Container;
}

namespace zz {

// The label of a settings row: both fields of the clip emptied, the text written into `tf_sans` for
// the languages of the Unicode field and into `tf` otherwise; `tf_sans` runs right to left for
// Arabic. The language is the caller's: a language row writes its own language's name.
void writeRowLabel(rt::Container& clip, const std::string& text, const std::string& languageId);

}  // namespace zz
