/*
 * Keeps the list of enabled canvases and, for the root ones, runs layout, drawing and pointer hit
 * tests over their object trees. Drawing and hit testing share CanvasView, which turns a
 * rectangle's local units into screen pixels, so what is hit matches what is drawn. They walk the
 * same trees in opposite orders: the thing drawn last is tried first. Layout has to run before
 * either, since both read the transforms as they stand; the raycaster's Prepare and
 * LayoutForDrawing see to that. The static queries at the end build the same mapping for a single
 * object.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutFingerprint.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace {
mat4 LocalMatrix(const Transform& t) {
    return glm::translate(mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
           glm::scale(mat4(1), t.localScale());
}

// Keeps the x and y parts of the two axes and of the translation and drops z, so depth has no
// effect on a screen-space canvas.
mat3 Affine2D(const mat4& m) {
    return mat3(vec3(m[0][0], m[0][1], 0), vec3(m[1][0], m[1][1], 0), vec3(m[3][0], m[3][1], 1));
}

bool HasMask(const GameObject* g) {
    const auto* mask = g->GetComponent<RectMask>();
    return mask && mask->enabled();
}

// Edges included, as Graphic::HitTest does.
bool Inside(const Rect& r, vec2 p) {
    return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

// How the rectangles of one root canvas reach the screen.
struct CanvasView {
    bool worldSpace = false;
    mat4 base{1};  // screen space: canvas world → screen pixels
    std::function<vec2(const vec3&)> worldToScreen;

    explicit CanvasView(const Canvas& canvas) {
        worldSpace = canvas.renderMode == CanvasRenderMode::WorldSpace;
        RectTransform* root = canvas.rectTransform();
        if (worldSpace) {
            EventSystem* events = EventSystem::Find();
            // Without a projection, world x and y are taken directly as the screen point.
            if (events && events->worldProjection().worldToScreen)
                worldToScreen = events->worldProjection().worldToScreen;
            else
                worldToScreen = [](const vec3& w) { return vec2(w); };
        } else if (root) {
            // The canvas's own placement is screen pixels, wherever its parents put it in the world.
            base = LocalMatrix(*root) * root->worldToLocalMatrix();
        }
    }

    mat3 ToScreen(const RectTransform& rt) const {
        const mat4& m = rt.localToWorldMatrix();
        if (!worldSpace) return Affine2D(base * m);
        // A flat rectangle seen by the camera: the projection at its centre, taken as affine.
        Rect r = rt.rect();
        vec2 c = r.center();
        // Half extents are at least 1, so a rectangle with zero width or height still gives sample
        // points apart from the centre and the divisions below never divide by zero.
        float hx = std::max(r.width * 0.5f, 1.0f), hy = std::max(r.height * 0.5f, 1.0f);
        vec2 a = worldToScreen(vec3(m * vec4(c, 0, 1)));
        vec2 b = worldToScreen(vec3(m * vec4(c.x + hx, c.y, 0, 1)));
        vec2 d = worldToScreen(vec3(m * vec4(c.x, c.y + hy, 0, 1)));
        // Pixels per local unit along each axis, then the offset that makes the centre land on its
        // projected point. With c.x = 50, hx = 100, a.x = 200 and b.x = 220, ax.x is 0.2 and, if
        // ay.x is 0, t.x is 200 - 10 = 190; local 50 then maps back to 190 + 10 = 200.
        vec2 ax = (b - a) / hx, ay = (d - a) / hy;
        vec2 t = a - ax * c.x - ay * c.y;
        return mat3(vec3(ax, 0), vec3(ay, 0), vec3(t, 1));
    }
};

Rect Bounds(const Rect& local, const mat3& toScreen) {
    // Inverted start values, so the first corner replaces both. All four corners are needed
    // because a rotated rectangle can have its extremes at any of them: a 100 by 100 square turned
    // by 45 degrees gets bounds about 141 wide.
    vec2 lo(1e30f), hi(-1e30f);
    const vec2 corners[4] = {
        local.min(), {local.xMin(), local.yMax()}, local.max(), {local.xMax(), local.yMin()}};
    for (vec2 c : corners) {
        vec2 p = vec2(toScreen * vec3(c, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::MinMax(lo.x, lo.y, hi.x, hi.y);
}

// Fails when the matrix flattens the rectangle to a line or a point, as a scale of 0 does, since
// no single local point then belongs to the pixel. `local` is left untouched in that case.
bool Invert(const mat3& m, vec2 pixel, vec2& local) {
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    local = vec2(glm::inverse(m) * vec3(pixel, 1));
    return true;
}

// Draws an object's own graphics first and its children after them in order, so children cover
// their parent and later siblings cover earlier ones. Returning at an inactive object also leaves
// out everything below it, which is why checking activeSelf is enough here.
void DrawTree(ScreenRenderer& renderer, const CanvasView& view, Transform* t, float alpha) {
    GameObject* g = t->gameObject();
    if (!g->activeSelf() || g->IsDestroyed()) return;
    for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
        // `alpha` is this call's own copy, so a group affects its object and what lies below it
        // but not its siblings. With 0.5 from above, a group of 0.5 gives 0.25, or 0.5 if it
        // ignores its parent groups.
        if (group->enabled()) alpha = group->ignoreParentGroups ? group->alpha : alpha * group->alpha;
    }
    auto* rt = dynamic_cast<RectTransform*>(t);
    bool mask = rt && HasMask(g);
    mat3 toScreen(1);
    if (rt) toScreen = view.ToScreen(*rt);
    // Pushed before the object's own graphics, so they are clipped too, and popped only after the
    // children. A return added between the two would leave the clip on for whatever is drawn next.
    if (mask) renderer.PushClip(Bounds(rt->rect(), toScreen));
    if (rt) {
        for (Graphic* graphic : g->GetComponents<Graphic>()) {
            if (graphic->enabled()) graphic->Draw(renderer, toScreen, alpha);
        }
    }
    // Children may be added by nothing here, but copy anyway: drawing must never invalidate the walk.
    const std::vector<Transform*> children = t->children();
    for (Transform* c : children) DrawTree(renderer, view, c, alpha);
    if (mask) renderer.PopClip();
}

// Mirrors DrawTree backwards: children from last to first, then the object's own graphics from
// last to first. `blocks` carries the canvas groups' state down, and `point` is written only when
// something is hit.
GameObject* HitTree(const CanvasView& view, Transform* t, vec2 pixel, bool blocks, vec3& point) {
    GameObject* g = t->gameObject();
    if (!g->activeSelf() || g->IsDestroyed()) return nullptr;
    for (CanvasGroup* group : g->GetComponents<CanvasGroup>()) {
        if (group->enabled())
            blocks = group->ignoreParentGroups ? group->blocksRaycasts : blocks && group->blocksRaycasts;
    }
    auto* rt = dynamic_cast<RectTransform*>(t);
    mat3 toScreen(1);
    if (rt) {
        toScreen = view.ToScreen(*rt);
        // A pixel outside the mask rules out the whole subtree, children that stick out of it
        // included.
        if (HasMask(g) && !Inside(Bounds(rt->rect(), toScreen), pixel)) return nullptr;
    }
    const auto& children = t->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* hit = HitTree(view, *it, pixel, blocks, point)) return hit;
    }
    // Tested only after the children, because a child group with ignoreParentGroups can turn
    // blocking back on below a group that blocks nothing. A plain Transform has no rectangle to
    // hit but still passes the search on to its children.
    if (!blocks || !rt) return nullptr;
    vec2 local;
    if (!Invert(toScreen, pixel, local)) return nullptr;
    auto graphics = g->GetComponents<Graphic>();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* graphic = *it;
        if (!graphic->enabled() || !graphic->raycastTarget || !graphic->HitTest(local)) continue;
        point = vec3(rt->localToWorldMatrix() * vec4(local, 0, 1));
        return g;
    }
    return nullptr;
}
}  // namespace

UiSystem& UiSystem::Get() {
    return World::Current().Service<UiSystem>();
}

UiSystem* UiSystem::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindService<UiSystem>() : nullptr;
}

UiSystem::UiSystem() : m_raycaster(*this) {
    World& world = World::Current();
    m_events = &EventSystem::Get();
    m_events->AddRaycaster(&m_raycaster);
    m_screen = &world.Service<ScreenRenderer>();
    m_drawer = m_screen->AddDrawer(0, [this](ScreenRenderer& r) { Draw(r); });
    // Also without a GL context, so that what scripts and tests read after a frame is laid out.
    world.AddHook(FramePhase::Render, [this] { LayoutForDrawing(); });
}

// The event system and the screen renderer were made first, so they are still there.
UiSystem::~UiSystem() {
    m_events->RemoveRaycaster(&m_raycaster);
    m_screen->RemoveDrawer(m_drawer);
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // Adding a canvas twice keeps its first place, which matters because list order settles ties
    // in sortingOrder.
    if (std::find(m_canvases.begin(), m_canvases.end(), canvas) == m_canvases.end())
        m_canvases.push_back(canvas);
}

void UiSystem::RemoveCanvas(Canvas* canvas) {
    std::erase(m_canvases, canvas);
    // Forgetting the record makes a canvas that is added again start unsettled, with its pass
    // count back at 0.
    m_laidOut.erase(canvas);
}

std::vector<Canvas*> UiSystem::RootCanvases() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : m_canvases) {
        // Leaving out canvases without a RectTransform lets UpdateLayout use the root rectangle
        // without checking it.
        if (!c->IsDestroyed() && c->isActiveAndEnabled() && c->isRootCanvas() && c->rectTransform())
            roots.push_back(c);
    }
    // World-space labels sit under the screen's interface; then by sortingOrder, ties in enable order.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        bool sa = a->renderMode == CanvasRenderMode::ScreenSpace,
             sb = b->renderMode == CanvasRenderMode::ScreenSpace;
        // The render mode outranks sortingOrder: a world-space canvas with order 10 still comes
        // before a screen-space one with order 0.
        if (sa != sb) return !sa;
        return a->sortingOrder < b->sortingOrder;
    });
    return roots;
}

void UiSystem::UpdateLayout() {
    vec2 screen(static_cast<float>(Screen::width), static_cast<float>(Screen::height));
    for (Canvas* c : RootCanvases()) {
        c->FitToScreen(screen);
        // Taken after fitting, so anything fitting changed among the fingerprinted inputs counts
        // in this same call.
        uint64_t before = LayoutFingerprint::Of(*c);
        // A canvas seen for the first time gets a fresh record with settled false, so it is laid
        // out whatever its fingerprint is.
        LaidOut& last = m_laidOut[c];
        if (last.settled && last.fingerprint == before) continue;
        RectTransform* root = c->rectTransform();
        root->Refresh();
        LayoutRebuilder::ForceRebuildLayoutImmediate(root);
        ++last.passes;
        last.fingerprint = LayoutFingerprint::Of(*c);
        // Settled only if the pass left the fingerprint as it found it. Say an edit gives A and
        // the pass turns it into B: not settled. The next call starts from B, lays out again and
        // ends at B: settled. The third call skips the tree, after two passes.
        last.settled = last.fingerprint == before;
    }
}

int UiSystem::LayoutPasses(const Canvas* canvas) const {
    // Looks up with find, since indexing would add a record for a canvas that was merely asked
    // about.
    auto it = m_laidOut.find(canvas);
    return it == m_laidOut.end() ? 0 : it->second.passes;
}

void UiSystem::LayoutForDrawing() {
    // Both the Render hook and Draw come through here, and whichever is first in a frame does the
    // work. The pointer path calls UpdateLayout directly and is not held back by this.
    if (m_drawLayoutFrame == Time::frameCount) return;
    m_drawLayoutFrame = Time::frameCount;
    UpdateLayout();
}

void UiSystem::Draw(ScreenRenderer& renderer) {
    LayoutForDrawing();
    for (Canvas* c : RootCanvases()) {
        CanvasView view(*c);
        DrawTree(renderer, view, c->transform(), 1.0f);
    }
}

// Tries the topmost canvas first and stops at the first hit. `canvasPoint` receives the world
// position of the hit on the rectangle and stays unchanged on a miss.
GameObject* UiSystem::Raycast(vec2 pixel, vec3* canvasPoint) const {
    std::vector<Canvas*> roots = RootCanvases();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        CanvasView view(**it);
        vec3 point{0};
        if (GameObject* hit = HitTree(view, (*it)->transform(), pixel, true, point)) {
            if (canvasPoint) *canvasPoint = point;
            return hit;
        }
    }
    return nullptr;
}

Canvas* UiSystem::CanvasOf(const Transform* t) {
    Canvas* found = nullptr;
    for (; t; t = t->parent()) {
        // Keeps overwriting the result up to the top of the hierarchy, so with nested canvases the
        // outermost enabled one wins.
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) found = c;
    }
    return found;
}

bool UiSystem::LocalToScreen(const RectTransform* rt, mat3& out) {
    Canvas* canvas = rt ? CanvasOf(rt) : nullptr;
    if (!canvas || !canvas->rectTransform()) return false;
    out = CanvasView(*canvas).ToScreen(*rt);
    return true;
}

bool UiSystem::ScreenToLocal(const RectTransform* rt, vec2 pixel, vec2& local) {
    mat3 m;
    // The order matters: `m` holds a usable matrix only once LocalToScreen has succeeded.
    return LocalToScreen(rt, m) && Invert(m, pixel, local);
}

Rect UiSystem::ScreenRect(const RectTransform* rt) {
    mat3 m;
    if (!LocalToScreen(rt, m)) return {};
    return Bounds(rt->rect(), m);
}

bool UiSystem::ScreenCenter(const RectTransform* rt, vec2& pixel) {
    mat3 m;
    if (!LocalToScreen(rt, m)) return false;
    pixel = vec2(m * vec3(rt->rect().center(), 1));
    return true;
}

bool UiSystem::IsVisible(const GameObject* object) {
    if (!object || IsNull(object) || !object->activeInHierarchy()) return false;
    auto* rt = dynamic_cast<RectTransform*>(object->transform());
    if (!rt || !CanvasOf(rt)) return false;
    if (CanvasGroup::AlphaOf(object) <= 0) return false;
    Rect shown = ScreenRect(rt).Intersect(
        Rect(0, 0, static_cast<float>(Screen::width), static_cast<float>(Screen::height)));
    // Starts at the parent, as the object's own mask could not cut its own bounds any further.
    // Each enabled mask narrows what is left: a span of 100 to 300 under a mask from 250 to 600
    // keeps 250 to 300. The walk ends early once nothing remains.
    for (const Transform* t = rt->parent(); t && !shown.empty(); t = t->parent()) {
        auto* maskRect = dynamic_cast<const RectTransform*>(t);
        if (maskRect && HasMask(t->gameObject())) shown = shown.Intersect(ScreenRect(maskRect));
    }
    return !shown.empty();
}

bool UiSystem::IsInteractable(const GameObject* object) {
    if (!IsVisible(object)) return false;
    if (!CanvasGroup::BlocksRaycastsAt(object) || !CanvasGroup::InteractableAt(object)) return false;
    for (Selectable* s : object->GetComponents<Selectable>()) {
        // A disabled Selectable has no say, and an object without one passes; with several, one
        // enabled but non-interactable control is enough to refuse.
        if (s->enabled() && !s->IsInteractable()) return false;
    }
    return true;
}

std::string UiSystem::TextOf(const GameObject* object) {
    if (!object || IsNull(object) || !object->activeInHierarchy()) return {};
    for (Label* label : object->GetComponents<Label>()) {
        // The first enabled label decides for this object even when its text is empty; its
        // children are then not searched, and the caller one level up goes on to the next sibling.
        if (label->enabled()) return label->plainText();
    }
    for (Transform* child : object->transform()->children()) {
        if (!child->gameObject()->activeSelf()) continue;
        std::string text = TextOf(child->gameObject());
        if (!text.empty()) return text;
    }
    return {};
}
