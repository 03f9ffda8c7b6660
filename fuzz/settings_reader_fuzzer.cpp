// The settings file reader on any bytes: well-formed, cut off, binary or UTF-16.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "model/SettingsReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto content = zz::settings::read(bytes);
    for (const auto& [id, game] : content.games) {
        // Every entry keeps its text, so a list goes back to the file as it was read.
        std::string joined;
        bool first = true;
        for (const auto& entry : zz::settings::gradeEntries(game.grades)) {
            if (!first) joined += ',';
            joined += entry.text;
            first = false;
        }
        if (joined != game.grades) std::abort();
        int value = 0;
        zz::settings::leadingInteger(game.hour, value);
        zz::settings::leadingInteger(game.minute, value);
    }
    for (const auto& [name, text] : content.values) (void)std::isnan(zz::settings::numberOf(text));
    return 0;
}
