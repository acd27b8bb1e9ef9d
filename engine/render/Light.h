#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Engine {

enum class LightType { Directional };

// A directional light shining along the object's forward. Of the enabled ones, the one made first
// lights the scene.
class Light : public Component {
public:
    // The light the scene is drawn with, or nullptr.
    static Light* main();

    LightType type() const { return _type; }
    void setType(LightType type) { _type = type; }
    Color color() const { return _color; }
    void setColor(Color color) { _color = color; }
    float intensity() const { return _intensity; }
    void setIntensity(float intensity) { _intensity = intensity; }
    Vector3 direction() const;

    // Tweens the intensity to `endValue`; the light is the tween's target.
    Tween TweenIntensity(float endValue, float duration);

    void OnEnable() override;
    void OnDisable() override;

private:
    LightType _type = LightType::Directional;
    Color _color = Color::white();
    float _intensity = 1.0f;
};

}  // namespace Engine
