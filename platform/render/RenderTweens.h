#pragma once
// Tween shortcuts for render types. Each tween's target is the component it changes, so
// Tweens::Kill(component or its object) stops it, and it ends quietly when the component is gone.
// Material properties tween on the renderer's own instance (made on first use); the overloads on a
// shared material change the asset itself, for every renderer that draws with it.
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/tween/Tween.h"

class Camera;
class Material;
class Renderer;
class SpriteRenderer;

Tween FadeTo(SpriteRenderer* sprite, float endAlpha, float duration);
Tween ColorTo(SpriteRenderer* sprite, const Color& end, float duration);
Tween FieldOfViewTo(Camera* camera, float end, float duration);

Tween FloatTo(Renderer* renderer, const std::string& property, float end, float duration);
Tween ColorTo(Renderer* renderer, const std::string& property, const Color& end, float duration);
Tween FloatTo(const std::shared_ptr<Material>& material, const std::string& property, float end,
              float duration);
Tween ColorTo(const std::shared_ptr<Material>& material, const std::string& property, const Color& end,
              float duration);
