/*
 * The function-local static is built on the first call, thread-safely.
 */
#include "support/SharedFonts.h"

namespace testsupport {

const rt::Fonts& sharedFonts() {
    static const rt::Fonts fonts;
    return fonts;
}

}  // namespace testsupport
