#include "AppEntry.h"

namespace zz {

// Stands in until the app's root object exists.
std::unique_ptr<App> createApp(rt::Runtime&) { return std::make_unique<App>(); }

}  // namespace zz
