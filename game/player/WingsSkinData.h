/*
 * Plain data pairing two shared wing textures with a UV map index; the texture getters return
 * references, so a caller shares ownership only by copying the pointer.
 */
#pragma once

#include <cstdint>
#include <memory>

namespace Engine {
class Texture2D;
}

namespace Vantora {

// The wing textures of one character.
class WingsSkinData {
public:
    std::shared_ptr<Engine::Texture2D> _upperWingsTexture;
    std::shared_ptr<Engine::Texture2D> _bottomWingsTexture;
    int32_t _uvMapIndex = 0;

    const std::shared_ptr<Engine::Texture2D>& UpperWingsTexture() const { return _upperWingsTexture; }
    const std::shared_ptr<Engine::Texture2D>& BottomWingsTexture() const { return _bottomWingsTexture; }
    int32_t UVMapIndex() const { return _uvMapIndex; }
};

}  // namespace Vantora
