#include "game/presentation/ColorSchemeManager.h"

namespace Vantora::ColorScheme {

ColorSchemeManager* ColorSchemeManager::Instance = nullptr;

}  // namespace Vantora::ColorScheme
