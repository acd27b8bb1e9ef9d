#pragma once

#include <string>

namespace Vantora::App {

// Where the scene data lives: $VANTORA_SCENE_DATA when set; for a program inside its build tree, the
// source tree's data/; otherwise the installed copy beside the program (bin/../share/vantora).
std::string SceneDataDir();

}  // namespace Vantora::App
