/*
 * Builds tweens from a getter and a setter lambda handed to Tweens::To, which moves the value
 * toward the end given. The component versions capture a bare pointer, so they rely on the target
 * passed first to end the tween with the component.
 */
#include "platform/render/RenderTweens.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

Tween FadeTo(SpriteRenderer* sprite, float endAlpha, float duration) {
    // Writes alpha alone, so red, green and blue set elsewhere meanwhile are kept.
    return Tweens::To(
        sprite, [sprite] { return sprite->color.a; }, [sprite](float a) { sprite->color.a = a; }, endAlpha,
        duration);
}

Tween ColorTo(SpriteRenderer* sprite, const Color& end, float duration) {
    // Writes all four channels, alpha included, so it competes with a FadeTo running on the same
    // sprite.
    return Tweens::To(
        sprite, [sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, end, duration);
}

Tween FieldOfViewTo(Camera* camera, float end, float duration) {
    return Tweens::To(
        camera, [camera] { return camera->fieldOfView; }, [camera](float v) { camera->fieldOfView = v; }, end,
        duration);
}

Tween FloatTo(Renderer* renderer, const std::string& property, float end, float duration) {
    // material() is asked again on each call rather than captured, because assigning a shared
    // material drops the instance. The name is captured by value, since the caller's string may be
    // gone by then.
    return Tweens::To(
        renderer, [renderer, property] { return renderer->material()->GetFloat(property); },
        [renderer, property](float v) { renderer->material()->SetFloat(property, v); }, end, duration);
}

Tween ColorTo(Renderer* renderer, const std::string& property, const Color& end, float duration) {
    return Tweens::To(
        renderer, [renderer, property] { return renderer->material()->GetColor(property); },
        [renderer, property](Color c) { renderer->material()->SetColor(property, c); }, end, duration);
}

// The tween holds the material, so a shared asset outlives its tween.
Tween FloatTo(const std::shared_ptr<Material>& material, const std::string& property, float end,
              float duration) {
    return Tweens::To(
        nullptr, [material, property] { return material->GetFloat(property); },
        [material, property](float v) { material->SetFloat(property, v); }, end, duration);
}

Tween ColorTo(const std::shared_ptr<Material>& material, const std::string& property, const Color& end,
              float duration) {
    // The null target ties this to no component, so a renderer's destruction does not end it.
    return Tweens::To(
        nullptr, [material, property] { return material->GetColor(property); },
        [material, property](Color c) { material->SetColor(property, c); }, end, duration);
}
