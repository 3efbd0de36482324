/*
 * Turns the frame's pointer samples into hover, press, click and drag calls on components. Once a
 * frame, Dispatch takes each sample through Process, which hit-tests the position, updates the
 * hover chain and then acts on the phase through Press, Move and Release. Raycasters are asked in
 * ascending order and the first to hit wins; world hit areas are one such raycaster. Each pointer
 * keeps its own state between frames, and its event data is filled in before handlers see it. A
 * shared count of delivered calls tells Hit when the raycasters must prepare again.
 */
#include "platform/input/EventSystem.h"

#include <algorithm>
#include <limits>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/HitArea.h"
#include "platform/input/PointerHandlers.h"
#include "platform/input/PointerInput.h"

namespace {
// The nearest object, from `from` up its parents, with an enabled component of type T.
template <class T>
GameObject* FindHandler(GameObject* from) {
    // The search includes the starting object itself; a null start gives null.
    for (GameObject* g = from; g;) {
        for (const auto& c : g->components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<T*>(c.get())) return g;
        }
        Transform* parent = g->transform()->parent();
        g = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Any one of the three handler types is enough, so an object that handles only clicks still counts
// as pressed, which Release requires before it sends a click.
GameObject* FindPressTarget(GameObject* from) {
    for (GameObject* g = from; g;) {
        for (const auto& c : g->components()) {
            Component* raw = c.get();
            if (!raw->isActiveAndEnabled()) continue;
            if (dynamic_cast<PointerPressHandler*>(raw) || dynamic_cast<PointerReleaseHandler*>(raw) ||
                dynamic_cast<PointerClickHandler*>(raw))
                return g;
        }
        Transform* parent = g->transform()->parent();
        g = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

// Handlers called so far: after one has run, what is under a pointer may have changed.
uint64_t s_delivered = 0;

// Calls `fn` on every enabled component of type T on the object; a handler may change the list.
template <class T, class F>
void Send(GameObject* target, F fn) {
    if (IsNull(target)) return;
    // Refs rather than raw pointers: a component that an earlier handler destroyed reads as null
    // below, and one it disabled is skipped.
    std::vector<Ref<Component>> snapshot;
    for (const auto& c : target->components()) {
        if (dynamic_cast<T*>(c.get())) snapshot.emplace_back(c.get());
    }
    for (const Ref<Component>& c : snapshot) {
        Component* raw = c.Get();
        if (raw && raw->isActiveAndEnabled()) {
            // Counted before the call, so a hit test made from now on sees that the scene may have
            // changed.
            ++s_delivered;
            fn(*dynamic_cast<T*>(raw));
        }
    }
}

// Nearest first: the hit object, then each parent up to the root. No hit gives an empty chain.
std::vector<Ref<GameObject>> ChainOf(GameObject* hit) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* g = hit; g;) {
        chain.emplace_back(g);
        Transform* parent = g->transform()->parent();
        g = parent ? parent->gameObject() : nullptr;
    }
    return chain;
}

bool InChain(const std::vector<Ref<GameObject>>& chain, const GameObject* g) {
    return std::any_of(chain.begin(), chain.end(), [&](const Ref<GameObject>& r) { return r.Get() == g; });
}
}  // namespace

// World hit areas along the pointer's ray; the nearest wins, a later one on a tie.
class EventSystem::WorldRaycaster : public Raycaster {
public:
    explicit WorldRaycaster(EventSystem& owner) : m_owner(owner) {}
    // Lower orders are asked first, so a raycaster below 100 covers the world.
    int Order() const override { return 100; }
    GameObject* Raycast(vec2 pixel, vec3& worldPoint) override {
        vec3 origin, dir;
        if (!m_owner.m_projection.screenToRay || !m_owner.m_projection.screenToRay(pixel, origin, dir))
            return nullptr;
        GameObject* best = nullptr;
        float bestT = std::numeric_limits<float>::max();
        for (HitArea* area : m_owner.m_hitAreas) {
            if (area->IsDestroyed() || !area->isActiveAndEnabled()) continue;
            mat4 toLocal = area->transform()->worldToLocalMatrix();
            // The origin is a point (w = 1) and takes the translation; the direction (w = 0) does
            // not. It is not normalized, so t means the same distance along the ray in world and
            // local space, and areas of different scale can be compared.
            vec3 o = vec3(toLocal * vec4(origin, 1));
            vec3 d = vec3(toLocal * vec4(dir, 0));
            // The ray runs along the area's plane and would divide by almost zero below.
            if (std::abs(d.z) < 1e-9f) continue;
            // Solves o.z + t * d.z = 0 for the local plane z = 0. With the default projection and
            // an unrotated area at z = 5, o.z is -10005 and d.z is 1, so t is 10005; an area at z
            // = 0 gets 10000 and is nearer.
            float t = -o.z / d.z;
            // Drops planes behind the origin or farther than the best so far. An equal t passes,
            // which lets the later area win.
            if (t < 0 || t > bestT) continue;
            vec3 local = o + t * d;
            if (!area->Contains(vec2(local))) continue;
            best = area->gameObject();
            bestT = t;
            worldPoint = origin + t * dir;
        }
        return best;
    }

private:
    EventSystem& m_owner;
};

EventSystem& EventSystem::Get() {
    // The first call creates the system and installs its hook; Find never creates one.
    return World::Current().Service<EventSystem>();
}

EventSystem* EventSystem::Find() {
    World* w = World::CurrentOrNull();
    return w ? w->FindService<EventSystem>() : nullptr;
}

// The service is entered in the world only after this constructor returns, so nothing called from
// here may use EventSystem::Get(), which would start building another one.
EventSystem::EventSystem() : m_world(std::make_unique<WorldRaycaster>(*this)) {
    PointerInput::Get();  // its Input hook runs before ours
    m_projection.screenToRay = [](vec2 pixel, vec3& origin, vec3& direction) {
        // Until SetWorldProjection is called, pixels are world units and the view runs along +z:
        // pixel (120, 80) meets the plane z = 0 at (120, 80, 0).
        origin = vec3(pixel, -1e4f);
        direction = vec3(0, 0, 1);
        return true;
    };
    m_projection.worldToScreen = [](const vec3& world) { return vec2(world); };
    AddRaycaster(m_world.get());
    World::Current().AddHook(FramePhase::PointerEvents, [this] { Dispatch(); });
}

EventSystem::~EventSystem() = default;

void EventSystem::AddRaycaster(Raycaster* raycaster) {
    if (std::find(m_raycasters.begin(), m_raycasters.end(), raycaster) != m_raycasters.end()) return;
    m_raycasters.push_back(raycaster);
    // The stable sort keeps raycasters of equal order in the order they were added. The list does
    // not own them, so each must be removed before it is destroyed.
    std::stable_sort(m_raycasters.begin(), m_raycasters.end(),
                     [](Raycaster* a, Raycaster* b) { return a->Order() < b->Order(); });
}

void EventSystem::RemoveRaycaster(Raycaster* raycaster) {
    std::erase(m_raycasters, raycaster);
}

void EventSystem::AddHitArea(HitArea* area) {
    // Adding an area twice has no effect. List order matters, since it settles ties in depth.
    if (std::find(m_hitAreas.begin(), m_hitAreas.end(), area) == m_hitAreas.end()) m_hitAreas.push_back(area);
}

void EventSystem::RemoveHitArea(HitArea* area) {
    std::erase(m_hitAreas, area);
}

void EventSystem::SetWorldProjection(WorldProjection projection) {
    m_projection = std::move(projection);
}

GameObject* EventSystem::RaycastAt(vec2 pixel, vec3* worldPoint) {
    vec3 point{0};
    for (Raycaster* r : m_raycasters) {
        // Order decides, not depth: a hit from an earlier raycaster hides nearer ones from later
        // raycasters. Prepare is not called here, and worldPoint is untouched on a miss.
        if (GameObject* g = r->Raycast(pixel, point)) {
            if (worldPoint) *worldPoint = point;
            return g;
        }
    }
    return nullptr;
}

GameObject* EventSystem::RaycastWorld(vec2 pixel, vec3* worldPoint) {
    vec3 point{0};
    // Skips the other raycasters, so it finds world objects even under the interface.
    GameObject* g = m_world->Raycast(pixel, point);
    if (g && worldPoint) *worldPoint = point;
    return g;
}

bool EventSystem::IsPointerOverInterface(int pointerId) const {
    for (const PointerState& p : m_pointers) {
        // The answer comes from the pointer's last hit test; an unknown pointer counts as not over
        // the interface.
        if (p.data.pointerId == pointerId) return p.overInterface;
    }
    return false;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    for (const PointerState& p : m_pointers) {
        // Points into m_pointers, whose entries Dispatch adds and erases, so it should not be kept
        // across frames.
        if (p.data.pointerId == pointerId) return &p.data;
    }
    return nullptr;
}

EventSystem::PointerState& EventSystem::State(int pointerId) {
    for (PointerState& p : m_pointers) {
        if (p.data.pointerId == pointerId) return p;
    }
    PointerState& p = m_pointers.emplace_back();
    p.data.pointerId = pointerId;
    return p;
}

void EventSystem::Dispatch() {
    // Raycasters are prepared (layouts brought up to date) only once a pointer needs a hit test.
    m_prepared = false;
    for (PointerState& p : m_pointers) p.seen = false;
    // Handlers may add pointers' states (they never do today), so index rather than iterate.
    const std::vector<PointerSample> samples = PointerInput::FrameSamples();
    for (const PointerSample& s : samples) {
        PointerState& p = State(s.pointerId);
        p.seen = true;
        // A pointer id that ends and comes back within the same frame stays alive.
        p.ended = false;
        Process(p, s.phase, s.position);
    }
    // Things move under a still pointer too: a held finger or the mouse gets a fresh look each frame.
    for (size_t i = 0; i < m_pointers.size(); ++i) {
        PointerState& p = m_pointers[i];
        if (p.seen) continue;
        if (!p.data.pressed && p.data.pointerId != PointerInput::kMouse) continue;
        // No sample came, so there was no movement. Only the hit and the hover are refreshed; a
        // finger held still gets no OnDrag.
        p.data.delta = vec2(0);
        Hit(p);
        UpdateHover(p);
    }
    // Ended pointers go only after all samples are handled, so a tap whose Down and Up arrive in
    // one frame still gets its whole sequence.
    std::erase_if(m_pointers, [](const PointerState& p) { return p.ended && !p.data.pressed; });
}

void EventSystem::Process(PointerState& p, PointerPhase phase, vec2 position) {
    // Taken before the position is overwritten.
    p.data.delta = position - p.data.position;
    p.data.position = position;
    // Hit and hover come before the phase, so Press and Release work with what is under the new
    // position.
    Hit(p);
    UpdateHover(p);
    switch (phase) {
        case PointerPhase::Down:
            if (p.data.pressed) Release(p, true);  // a lost release; end the old press quietly
            Press(p);
            break;
        case PointerPhase::Move:
            if (p.data.pressed) Move(p);
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (p.data.pressed) {
                // The last stretch counts as movement: a pointer that jumps past the threshold in
                // its Up sample begins and ends a drag instead of being judged where it was
                // before.
                Move(p);
                Release(p, phase == PointerPhase::Cancel);
            }
            // The mouse still hovers after its button is released; other pointers cease to exist,
            // so what they hovered is told they left.
            if (p.data.pointerId != PointerInput::kMouse) {
                LeaveAll(p);
                p.ended = true;
            }
            break;
    }
}

void EventSystem::Hit(PointerState& p) {
    // Prepares once for the frame, and again only if a handler ran since. The list is copied
    // because Prepare could change it.
    if (!m_prepared || m_preparedAt != s_delivered) {
        for (Raycaster* r : std::vector<Raycaster*>(m_raycasters)) r->Prepare();
        m_prepared = true;
        m_preparedAt = s_delivered;
    }
    vec3 point{0};
    GameObject* hit = nullptr;
    p.overInterface = false;
    for (Raycaster* r : m_raycasters) {
        hit = r->Raycast(p.data.position, point);
        if (hit) {
            // Every raycaster other than the world one counts as interface.
            p.overInterface = r != m_world.get();
            break;
        }
    }
    p.data.hit = hit;
    p.data.hitWorldPosition = hit ? point : vec3(0);
}

void EventSystem::UpdateHover(PointerState& p) {
    std::vector<Ref<GameObject>> chain = ChainOf(p.data.hit.Get());
    std::vector<Ref<GameObject>> old = std::move(p.hover);
    // Stored before handlers run, so the new chain is already in place when they are called.
    p.hover = chain;
    for (const Ref<GameObject>& g : old) {
        // Only the difference is reported. Moving from button A to button B in the same panel
        // sends a leave to A and an enter to B, while the panel, present in both chains, gets
        // neither. Leaves come before enters.
        if (g && !InChain(chain, g.Get()))
            Send<PointerLeaveHandler>(g.Get(), [&](PointerLeaveHandler& h) { h.OnPointerLeave(p.data); });
    }
    for (const Ref<GameObject>& g : chain) {
        if (g && !InChain(old, g.Get()))
            Send<PointerEnterHandler>(g.Get(), [&](PointerEnterHandler& h) { h.OnPointerEnter(p.data); });
    }
}

void EventSystem::LeaveAll(PointerState& p) {
    std::vector<Ref<GameObject>> old = std::move(p.hover);
    p.hover.clear();
    // Cleared first, so leave handlers see a pointer that is over nothing.
    p.data.hit = nullptr;
    for (const Ref<GameObject>& g : old) {
        if (g) Send<PointerLeaveHandler>(g.Get(), [&](PointerLeaveHandler& h) { h.OnPointerLeave(p.data); });
    }
}

void EventSystem::Press(PointerState& p) {
    PointerEventData& e = p.data;
    e.pressed = true;
    e.dragging = false;
    e.eligibleForClick = true;
    e.pressPosition = e.position;
    // Press and drag targets are looked up separately and can differ, as with a button inside a
    // scrolling list: the button is pressed while the list waits to see whether a drag begins.
    e.pressTarget = FindPressTarget(e.hit.Get());
    e.dragTarget = FindHandler<DragHandler>(e.hit.Get());
    Send<PointerPressHandler>(e.pressTarget.Get(), [&](PointerPressHandler& h) { h.OnPointerPress(e); });
    Send<DragHandler>(e.dragTarget.Get(), [&](DragHandler& h) { h.OnDragCandidate(e); });
}

void EventSystem::Move(PointerState& p) {
    PointerEventData& e = p.data;
    // With nothing to drag, movement changes nothing, and the press can still become a click
    // however far the pointer strays in between.
    if (!e.dragTarget) return;
    if (!e.dragging) {
        // Straight distance from the press point, not the length of the path. With a threshold of
        // 10, moving from (0, 0) to (6, 8) gives exactly 10 and starts the drag.
        if (glm::length(e.position - e.pressPosition) < dragThreshold) return;
        e.dragging = true;
        Send<DragHandler>(e.dragTarget.Get(), [&](DragHandler& h) { h.OnBeginDrag(e); });
        // When one object is both press and drag target, its press goes on during the drag.
        if (e.pressTarget && e.pressTarget != e.dragTarget) {
            // The drag owns the gesture now: the pressed button lets go without a click.
            e.eligibleForClick = false;
            GameObject* pressed = e.pressTarget.Get();
            // Cleared before the call, so Release does not send this object a second release.
            e.pressTarget = nullptr;
            Send<PointerReleaseHandler>(pressed, [&](PointerReleaseHandler& h) { h.OnPointerRelease(e); });
        }
    }
    // The move that begins the drag also delivers its first OnDrag.
    Send<DragHandler>(e.dragTarget.Get(), [&](DragHandler& h) { h.OnDrag(e); });
}

void EventSystem::Release(PointerState& p, bool cancelled) {
    PointerEventData& e = p.data;
    GameObject* pressed = e.pressTarget.Get();
    Send<PointerReleaseHandler>(pressed, [&](PointerReleaseHandler& h) { h.OnPointerRelease(e); });
    // A click needs the nearest click handler under the pointer to be the pressed object: sliding
    // off a button and letting go gives a release but no click, and sliding back first gives both.
    if (!cancelled && e.eligibleForClick && pressed &&
        FindHandler<PointerClickHandler>(e.hit.Get()) == pressed)
        Send<PointerClickHandler>(pressed, [&](PointerClickHandler& h) { h.OnPointerClick(e); });
    if (e.dragging) Send<DragHandler>(e.dragTarget.Get(), [&](DragHandler& h) { h.OnEndDrag(e); });
    // Reset only after the handlers, so release, click and end-drag calls still see the state of
    // the gesture.
    e.pressed = false;
    e.dragging = false;
    e.eligibleForClick = false;
    e.pressTarget = nullptr;
    e.dragTarget = nullptr;
}
