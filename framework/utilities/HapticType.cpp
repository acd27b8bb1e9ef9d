/*
 * Looks up a haptic type's name, turning a null result into an empty string.
 */
#include "framework/utilities/HapticType.h"

namespace AppCore {

const char* ToString(HapticType type) {
    const char* name = Engine::NameOf(type);
    return name ? name : "";
}

}  // namespace AppCore
