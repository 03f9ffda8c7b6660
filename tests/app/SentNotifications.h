#pragma once
// The notifications a run sent, read back from its log ("<time> notify NAME body=...").
#include <cstddef>
#include <string>
#include <vector>

#include "ApplicationFacade.h"

namespace zztest {

// The notifications logged from line `from` on: "NAME", or "NAME body=..." withBody. Debug messages are left out;
// withTracking keeps those that carry a usage event.
inline std::vector<std::string> notificationsSince(const std::vector<std::string>& lines, std::size_t from,
                                                   bool withBody, bool withTracking = false) {
    std::vector<std::string> out;
    for (std::size_t i = from; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        auto first = line.find(' ');
        if (line.compare(first + 1, 7, "notify ") != 0) continue;
        std::string text = line.substr(first + 8);
        if (!withBody) text = text.substr(0, text.find(" body="));
        if (text.rfind(zz::ApplicationFacade::DEBUG_MESSAGE_CMD, 0) == 0 &&
            !(withTracking && text.find("trackEvent") != std::string::npos))
            continue;
        out.push_back(text);
    }
    return out;
}

}  // namespace zztest
