/*
 * Turns gestures into a queue of steps that feed PointerInput, and works out where on screen a tap
 * on an object would land. RunSteps is meant to be called before a frame: it calls the front step,
 * and a false result gives the coming frame to that step, while a true result drops it and moves
 * on to the next within the same call. The gesture methods therefore only queue work, and nothing
 * reaches the pointer until RunSteps gets to it. TapPoint acts at once, placing interface elements
 * through UiSystem and other objects through the main camera, then raycasting to see what lies on
 * top.
 */
#include "platform/app/ScriptContext.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/BoxHitArea.h"
#include "platform/input/CircleHitArea.h"
#include "platform/input/EventSystem.h"
#include "platform/input/PointerInput.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {
// A step that feeds once and then lets exactly one frame pass.
ScriptContext::Step OneFrame(std::function<void()> feed) {
    // The first call feeds and returns false, which claims the frame; the call before the next
    // frame returns true and the following step starts straight away. So a tap presses in one
    // frame and releases in the next. `mutable` lets the closure keep `fed` between calls.
    return [feed = std::move(feed), fed = false](double) mutable {
        if (fed) return true;
        feed();
        fed = true;
        return false;
    };
}

// Starts from the parent, so an object is not its own ancestor; TapPoint compares for equality
// separately.
bool IsAncestor(const GameObject* ancestor, const GameObject* of) {
    for (Transform* t = of->transform()->parent(); t; t = t->parent()) {
        if (t->gameObject() == ancestor) return true;
    }
    return false;
}

// An object by path in any loaded scene, inactive ones included, so a missing object and a hidden
// one get different messages.
GameObject* FindAnywhere(const std::string& path) {
    if (GameObject* active = GameObject::Find(path)) return active;
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    for (const auto& scene : world->scenes()) {
        if (GameObject* g = scene->FindByPath(path)) return g;
    }
    return nullptr;
}
}  // namespace

void ScriptContext::Press(vec2 p) {
    Queue(OneFrame([p] { PointerInput::FeedDown(PointerInput::kMouse, p); }));
}

void ScriptContext::Move(vec2 p) {
    Queue(OneFrame([p] { PointerInput::FeedMove(PointerInput::kMouse, p); }));
}

void ScriptContext::Release(vec2 p) {
    Queue(OneFrame([p] { PointerInput::FeedUp(PointerInput::kMouse, p); }));
}

void ScriptContext::Tap(vec2 p) {
    Press(p);
    Release(p);
}

void ScriptContext::Drag(std::vector<vec2> points, float seconds) {
    // front() and back() below need at least one point.
    if (points.empty()) return;
    Press(points.front());
    // Lengths along the path, so the pointer moves at an even speed.
    std::vector<float> along(points.size(), 0);
    for (size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
    const float total = along.back();
    // The step runs after Drag has returned, so it owns copies of the path. `next` starts at 1
    // because Press has already fed point 0.
    Queue([points, along, total, seconds, next = size_t(1), done = false](double elapsed) mutable {
        if (done) return true;
        // Where the pointer is at the end of the coming frame.
        double step = Time::unscaledDeltaTime > 0 ? Time::unscaledDeltaTime : 1.0 / 60;
        // `elapsed` is 0 on the first call, so without the added step the first frame would repeat
        // the start point. A duration of 0 gives f = 1 at once, and the whole path is fed in one
        // frame.
        float f = seconds > 0 ? static_cast<float>(std::min(1.0, (elapsed + step) / seconds)) : 1.0f;
        float reach = f * total;
        // Every corner passed in this frame is a sample of its own: no cell is skipped.
        while (next < points.size() && along[next] <= reach) {
            PointerInput::FeedMove(PointerInput::kMouse, points[next]);
            ++next;
        }
        if (next < points.size() && f < 1) {
            float seg = along[next] - along[next - 1];
            // With corners at 0, 100 and 300 along the path and f = 0.5, reach is 150: the corner
            // at 100 has been fed above, and t = (150 - 100) / 200 = 0.25 of the last segment.
            float t = seg > 0 ? (reach - along[next - 1]) / seg : 1;
            PointerInput::FeedMove(PointerInput::kMouse, glm::mix(points[next - 1], points[next], t));
        }
        // A path of no length ends after one frame, however long `seconds` is.
        if (f >= 1 || total <= 0) {
            while (next < points.size()) PointerInput::FeedMove(PointerInput::kMouse, points[next++]);
            // Returning true here instead would let the queued release be fed before the same
            // frame as these last moves; the flag gives them a frame of their own.
            done = true;
        }
        return false;
    });
    Release(points.back());
}

// A wait of 0 is over on its first call and takes no frame.
void ScriptContext::Wait(float seconds) {
    // Game time in fixed headless steps adds up inexactly; a hair of slack keeps 1 s at 60 frames.
    Queue([seconds](double elapsed) { return elapsed + 1e-4 >= seconds; });
}

// The host is asked before the frame, and the step then lets that frame pass. The step holds
// `this`, so the context must stay in place while steps are queued.
void ScriptContext::Screenshot(std::filesystem::path file) {
    Queue(OneFrame([this, file = std::move(file)] { m_host.screenshot(file); }));
}

void ScriptContext::Quit(int exitCode) {
    Queue([this, exitCode](double) {
        m_quit = true;
        m_exitCode = exitCode;
        if (m_host.quit) m_host.quit(exitCode);
        return true;
    });
}

// Several steps can finish in one call. The start time is taken at a step's first call, not when
// it was queued, so `elapsed` begins at 0 however long it stood in line.
bool ScriptContext::RunSteps() {
    while (!m_steps.empty()) {
        if (!m_started) {
            m_started = true;
            m_stepStart = Time::unscaledTime;
        }
        if (!m_steps.front()(Time::unscaledTime - m_stepStart)) return true;
        m_steps.pop_front();
        m_started = false;
        // Whatever was queued behind the quit is dropped; the caller tells this from an ordinary
        // empty queue by quitRequested().
        if (m_quit) {
            m_steps.clear();
            return false;
        }
    }
    return false;
}

vec2 ScriptContext::FromTopLeft(vec2 p) const {
    return {p.x, PointerInput::ScreenHeight() - p.y};
}

// The flip is its own inverse, hence the same formula as FromTopLeft: at height 600, 50 becomes
// 550 and 550 becomes 50.
vec2 ScriptContext::ToTopLeft(vec2 p) const {
    return {p.x, PointerInput::ScreenHeight() - p.y};
}

// For a point behind the camera `pixel` is still written, but the result is false, so test the
// result before using it.
bool ScriptContext::WorldToScreen(const vec3& world, vec2& pixel) {
    Camera* camera = Camera::main();
    if (!camera) return false;
    vec3 s = camera->WorldToScreenPoint(world);
    pixel = vec2(s);
    return s.z > 0;
}

bool ScriptContext::InView(const vec3& world) {
    vec2 pixel;
    if (!WorldToScreen(world, pixel)) return false;
    return pixel.x >= 0 && pixel.y >= 0 && pixel.x <= PointerInput::ScreenWidth() &&
           pixel.y <= PointerInput::ScreenHeight();
}

bool ScriptContext::TapPoint(const std::string& path, vec2& pixel, std::string& error) {
    GameObject* object = FindAnywhere(path);
    if (!object) {
        error = "there is no object at '" + path + "'";
        return false;
    }
    // The inner message is a fragment starting with "is", completed here with the path, as in
    // "'Menu/Play' is inactive".
    if (!TapPoint(object, pixel, error)) {
        error = "'" + path + "' " + error;
        return false;
    }
    return true;
}

bool ScriptContext::TapPoint(const GameObject* object, vec2& pixel, std::string& error) {
    if (!object->activeInHierarchy()) {
        error = "is inactive";
        return false;
    }
    // Layout is brought up to date first, so the centre reflects changes made since the last
    // frame's layout.
    if (UiSystem* ui = UiSystem::Find()) ui->UpdateLayout();
    auto* rect = dynamic_cast<const RectTransform*>(object->transform());
    if (rect && UiSystem::CanvasOf(rect)) {
        if (!UiSystem::IsVisible(object) || !UiSystem::ScreenCenter(rect, pixel)) {
            error = "is not visible (faded out, clipped or off screen)";
            return false;
        }
    } else {
        vec2 local(0);
        // An object with both hit areas uses the circle's centre; one with neither uses its own
        // origin.
        if (auto* box = object->GetComponent<BoxHitArea>()) local = box->center;
        if (auto* circle = object->GetComponent<CircleHitArea>()) local = circle->center;
        vec3 world = object->transform()->TransformPoint(vec3(local, 0));
        if (!WorldToScreen(world, pixel)) {
            error = "is not in view (no camera, or behind it)";
            return false;
        }
    }
    if (pixel.x < 0 || pixel.y < 0 || pixel.x > PointerInput::ScreenWidth() ||
        pixel.y > PointerInput::ScreenHeight()) {
        error = "is off screen";
        return false;
    }
    // What a finger there would touch: it, a part of it, or something that holds it.
    GameObject* hit = EventSystem::Get().RaycastAt(pixel);
    // A hit on a child, such as a button's label, or on a parent counts as reaching the object. So
    // does no hit at all: only an unrelated object on top fails the tap.
    if (hit && hit != object && !IsAncestor(object, hit) && !IsAncestor(hit, object)) {
        error = "is covered by '" + hit->Path() + "'";
        return false;
    }
    return true;
}
