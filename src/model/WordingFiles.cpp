// The ten wording files are built into the app, so it never depends on where it is started from.
#include "model/WordingProxy.h"

// Each language gets a begin label, the raw bytes of its XML file, an end label and one zero byte.
// The zero comes after the end label, so it is not counted in the file's length. ZZ_WORDING_DIR
// has to be a string literal, since it is joined to the text around it. The files are read when
// this source is assembled: a missing one stops the build, and an edited one gets in only when
// this source is built again. The closing .popsection returns to the section in use before, so
// code that follows does not land in .rodata.
asm(
    ".pushsection .rodata\n"
    ".global zz_wording_en_begin\n"
    ".global zz_wording_en_end\n"
    ".balign 16\n"
    "zz_wording_en_begin:\n"
    ".incbin \"" ZZ_WORDING_DIR "/wording_en_en.xml\"\n"
    "zz_wording_en_end:\n"
    ".byte 0\n"
    ".global zz_wording_de_begin\n"
    ".global zz_wording_de_end\n"
    ".balign 16\n"
    "zz_wording_de_begin:\n"
    ".incbin \"" ZZ_WORDING_DIR "/wording_de_de.xml\"\n"
    "zz_wording_de_end:\n"
    ".byte 0\n"
    ".global zz_wording_fr_begin\n"
    ".global zz_wording_fr_end\n"
    ".balign 16\n"
    "zz_wording_fr_begin:\n"
    ".incbin \"" ZZ_WORDING_DIR "/wording_fr_fr.xml\"\n"
    "zz_wording_fr_end:\n"
    ".byte 0\n"
    ".global zz_wording_it_begin\n"
    ".global zz_wording_it_end\n"
    ".balign 16\n"
    "zz_wording_it_begin:\n"
    ".incbin \"" ZZ_WORDING_DIR "/wording_it_it.xml\"\n"
    "zz_wording_it_end:\n"
    ".byte 0\n"
    ".global zz_wording_zh_begin\n"
    ".global zz_wording_zh_end\n"
    ".balign 16\n"
    "zz_wording_zh_begin:\n"
    ".incbin \"" ZZ_WORDING_DIR "/wording_zh_zh.xml\"\n"
    "zz_wording_zh_end:\n"
    ".byte 0\n"
    ".global zz_wording_ar_begin\n"
    ".global zz_wording_ar_end\n"
    ".balign 16\n"
    "zz_wording_ar_begin:\n"
    ".incbin \"" ZZ_WORDING_DIR "/wording_ar_ar.xml\"\n"
    "zz_wording_ar_end:\n"
    ".byte 0\n"
    ".global zz_wording_nl_begin\n"
    ".global zz_wording_nl_end\n"
    ".balign 16\n"
    "zz_wording_nl_begin:\n"
    ".incbin \"" ZZ_WORDING_DIR "/wording_nl_nl.xml\"\n"
    "zz_wording_nl_end:\n"
    ".byte 0\n"
    ".global zz_wording_es_begin\n"
    ".global zz_wording_es_end\n"
    ".balign 16\n"
    "zz_wording_es_begin:\n"
    ".incbin \"" ZZ_WORDING_DIR "/wording_es_es.xml\"\n"
    "zz_wording_es_end:\n"
    ".byte 0\n"
    ".global zz_wording_ru_begin\n"
    ".global zz_wording_ru_end\n"
    ".balign 16\n"
    "zz_wording_ru_begin:\n"
    ".incbin \"" ZZ_WORDING_DIR "/wording_ru_ru.xml\"\n"
    "zz_wording_ru_end:\n"
    ".byte 0\n"
    ".global zz_wording_ja_begin\n"
    ".global zz_wording_ja_end\n"
    ".balign 16\n"
    "zz_wording_ja_begin:\n"
    ".incbin \"" ZZ_WORDING_DIR "/wording_ja_ja.xml\"\n"
    "zz_wording_ja_end:\n"
    ".byte 0\n"
    ".popsection\n");

extern "C" {
// C linkage keeps these names unmangled, so they match the assembler labels. They must be arrays,
// not pointers: an array's name is the address of the label, while a pointer variable would take
// the first bytes of the XML as an address.
extern const char zz_wording_en_begin[];
// Marks the position just past the file's last byte; only its address is used.
extern const char zz_wording_en_end[];
extern const char zz_wording_de_begin[];
extern const char zz_wording_de_end[];
extern const char zz_wording_fr_begin[];
extern const char zz_wording_fr_end[];
extern const char zz_wording_it_begin[];
extern const char zz_wording_it_end[];
extern const char zz_wording_zh_begin[];
extern const char zz_wording_zh_end[];
extern const char zz_wording_ar_begin[];
extern const char zz_wording_ar_end[];
extern const char zz_wording_nl_begin[];
extern const char zz_wording_nl_end[];
extern const char zz_wording_es_begin[];
extern const char zz_wording_es_end[];
extern const char zz_wording_ru_begin[];
extern const char zz_wording_ru_end[];
extern const char zz_wording_ja_begin[];
extern const char zz_wording_ja_end[];
}

namespace zz {

// The length is the distance between the two labels: with begin at address 4096 and end at 9096,
// the view covers 5000 bytes. The view copies nothing, and the bytes stay in place for the whole
// run. A static initialiser in another source should not read these views, as they may not be set
// yet.
const std::string_view WordingProxy::langEn{zz_wording_en_begin, static_cast<size_t>(zz_wording_en_end - zz_wording_en_begin)};
const std::string_view WordingProxy::langDe{zz_wording_de_begin, static_cast<size_t>(zz_wording_de_end - zz_wording_de_begin)};
const std::string_view WordingProxy::langFr{zz_wording_fr_begin, static_cast<size_t>(zz_wording_fr_end - zz_wording_fr_begin)};
const std::string_view WordingProxy::langIt{zz_wording_it_begin, static_cast<size_t>(zz_wording_it_end - zz_wording_it_begin)};
const std::string_view WordingProxy::langZh{zz_wording_zh_begin, static_cast<size_t>(zz_wording_zh_end - zz_wording_zh_begin)};
const std::string_view WordingProxy::langAr{zz_wording_ar_begin, static_cast<size_t>(zz_wording_ar_end - zz_wording_ar_begin)};
const std::string_view WordingProxy::langNl{zz_wording_nl_begin, static_cast<size_t>(zz_wording_nl_end - zz_wording_nl_begin)};
const std::string_view WordingProxy::langEs{zz_wording_es_begin, static_cast<size_t>(zz_wording_es_end - zz_wording_es_begin)};
const std::string_view WordingProxy::langRu{zz_wording_ru_begin, static_cast<size_t>(zz_wording_ru_end - zz_wording_ru_begin)};
// A further language needs its block, labels and view here, its member in the class, and an entry
// both in packagedFile and in the list inside loadXML.
const std::string_view WordingProxy::langJa{zz_wording_ja_begin, static_cast<size_t>(zz_wording_ja_end - zz_wording_ja_begin)};

}  // namespace zz
