#pragma once
// Turns the frame's pointer samples into press, enter, leave, release, click and drag calls on
// components (see PointerHandlers.h). It asks its raycasters for the topmost object under each
// pointer: the interface first, then world hit areas. Runs in the frame's PointerEvents phase,
// before any Update; one per world (a service), made on first use.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerEventData.h"
#include "platform/input/PointerInput.h"
#include "platform/input/Raycaster.h"

class HitArea;

// How screen pixels meet the world: set by whoever owns the camera. The default looks along +z with
// one world unit per pixel, origin bottom-left.
struct WorldProjection {
    // A ray from the screen point into the world; false when there is no view.
    std::function<bool(vec2 pixel, vec3& origin, vec3& direction)> screenToRay;
    // The screen point of a world position.
    std::function<vec2(const vec3& world)> worldToScreen;
};

class EventSystem {
public:
    static EventSystem& Get();
    static EventSystem* Find();  // without creating one

    EventSystem();
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    void AddRaycaster(Raycaster* raycaster);
    void RemoveRaycaster(Raycaster* raycaster);
    void AddHitArea(HitArea* area);
    void RemoveHitArea(HitArea* area);

    void SetWorldProjection(WorldProjection projection);
    const WorldProjection& worldProjection() const { return m_projection; }

    // Pixels a pressed pointer must travel before a drag begins.
    float dragThreshold = 10;

    // The topmost object under the point right now (interface first, then the world).
    GameObject* RaycastAt(vec2 pixel, vec3* worldPoint = nullptr);
    // The object under the point among world hit areas only.
    GameObject* RaycastWorld(vec2 pixel, vec3* worldPoint = nullptr);
    // True when an interface element is under the pointer of that id.
    bool IsPointerOverInterface(int pointerId) const;
    // The state of a pointer seen by the event system, or nullptr.
    const PointerEventData* Pointer(int pointerId) const;

    // Delivers the frame's samples; run by the PointerEvents hook.
    void Dispatch();

private:
    struct PointerState {
        PointerEventData data;
        std::vector<Ref<GameObject>> hover;  // hit object and its parents, deepest first
        bool overInterface = false;
        bool seen = false;
        bool ended = false;  // a finger that lifted; forgotten after the frame
    };
    PointerState& State(int pointerId);
    void Process(PointerState& p, PointerPhase phase, vec2 position);
    void Hit(PointerState& p);
    void UpdateHover(PointerState& p);
    void Press(PointerState& p);
    void Move(PointerState& p);
    void Release(PointerState& p, bool cancelled);
    void LeaveAll(PointerState& p);

    class WorldRaycaster;
    std::vector<Raycaster*> m_raycasters;
    std::vector<HitArea*> m_hitAreas;
    std::vector<PointerState> m_pointers;
    WorldProjection m_projection;
    std::unique_ptr<Raycaster> m_world;
    bool m_prepared = false;    // this frame's raycasters are prepared...
    uint64_t m_preparedAt = 0;  // ...as of this many handler calls
};
