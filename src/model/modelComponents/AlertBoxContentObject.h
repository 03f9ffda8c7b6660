#pragma once
#include <string>

namespace zz {

// What the alert box shows and which notification each of its buttons sends. An empty button text
// hides that button; an empty notification name makes the button only close the box.
struct AlertBoxContentObject {
    std::string headText;
    std::string bodyText;
    std::string acceptText;
    std::string declineText;
    std::string acceptNotification;
    std::string declineNotification;
};

inline std::string describeForLog(const AlertBoxContentObject& c) {
    return "AlertBoxContentObject head=\"" + c.headText + "\" accept=" + c.acceptNotification +
           " decline=" + c.declineNotification;
}

}  // namespace zz
