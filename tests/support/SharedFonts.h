#pragma once
#include "runtime/text/Fonts.h"

namespace testsupport {

// One Fonts for the whole test process (registering the font files takes some tens of milliseconds).
const rt::Fonts& sharedFonts();

}  // namespace testsupport
