/*
 * Drives the lifecycle of components and the frame loop. A component enters through Register,
 * wakes once its object is active, and passes Enable, QueueStart and RunStarts before Step calls
 * Update and LateUpdate on it. Destruction has two halves: MarkForDestroy flags and queues at
 * once, and FlushDestroyed later runs the teardown callbacks and frees the memory. Routines and
 * timed calls sit in flat lists that RunScheduled walks once a frame; stopping one only sets a
 * flag, and that walk removes the entry. Game callbacks can re-enter these methods, so several
 * lists are walked by index or moved out first.
 */
#include "platform/core/World.h"

#include <algorithm>

#include <fmt/ranges.h>

#include "platform/core/Component.h"
#include "platform/core/FindObjects.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
// The world Current() returns. Worlds link back through m_previous, and Step swaps this pointer
// for the length of a frame.
World* g_current = nullptr;
}

// The new world becomes current and remembers the one before it, so worlds can nest. Time is
// static and shared: creating a second world also resets the clock the first one reads.
World::World() : m_previous(g_current) {
    g_current = this;
    Time::Reset();
}

// Order matters: objects get their teardown callbacks while scenes and services still exist, then
// suspended routines are freed, then scenes, and services last from the newest back, so a later
// service can still use an earlier one while it is destroyed.
World::~World() {
    for (auto& scene : m_scenes) {
        for (auto& go : scene->m_objects) MarkForDestroy(go.get());
    }
    FlushDestroyed();
    for (auto& r : m_routines) {
        if (r.handle) r.handle.destroy();
    }
    m_routines.clear();
    m_scenes.clear();
    while (!m_services.empty()) m_services.pop_back();
    // Destroying a world that is not the current one leaves the current one in place.
    if (g_current == this) g_current = m_previous;
}

World& World::Current() {
    if (!g_current) {
        // The caller gets a reference and has nothing to test, so a missing world ends the
        // process. Code that can run without a world asks CurrentOrNull instead.
        Log::Error("Failed to reach the world: none has been created.");
        std::abort();
    }
    return *g_current;
}

World* World::CurrentOrNull() {
    return g_current;
}

Scene& World::CreateScene(std::string name) {
    // Scenes are held by pointer, so the returned reference stays good when the vector grows.
    // Names are not checked for duplicates; FindScene returns the first match in load order.
    m_scenes.push_back(std::make_unique<Scene>(std::move(name)));
    Scene* scene = m_scenes.back().get();
    if (!m_activeScene) m_activeScene = scene;
    return *scene;
}

Scene* World::FindScene(std::string_view name) const {
    for (const auto& s : m_scenes) {
        if (s->name() == name) return s.get();
    }
    return nullptr;
}

Scene& World::keptScene() {
    if (!m_keptScene) {
        Scene* previousActive = m_activeScene;
        m_keptScene = &CreateScene("DontDestroyOnLoad");
        // Creating the kept scene does not take the active role from a scene that has it. If none
        // had it, the kept scene becomes active and stays so when further scenes are created.
        m_activeScene = previousActive ? previousActive : m_keptScene;
    }
    return *m_keptScene;
}

void World::UnloadScene(Scene* scene) {
    if (!scene) return;
    for (auto& go : scene->m_objects) MarkForDestroy(go.get());
    FlushDestroyed();
    // Searched only after the flush, because teardown callbacks may create scenes and move the
    // entries of m_scenes.
    auto it = std::find_if(m_scenes.begin(), m_scenes.end(), [&](auto& s) { return s.get() == scene; });
    if (it == m_scenes.end()) return;
    m_scenes.erase(it);
    if (m_keptScene == scene) m_keptScene = nullptr;
    if (m_activeScene == scene) {
        m_activeScene = nullptr;
        for (auto& s : m_scenes) {
            // The next active scene is the oldest remaining one other than the kept scene; the
            // kept scene is the fallback when nothing else is loaded.
            if (s.get() != m_keptScene) {
                m_activeScene = s.get();
                break;
            }
        }
        if (!m_activeScene && !m_scenes.empty()) m_activeScene = m_scenes.front().get();
    }
}

void World::DontDestroyOnLoad(GameObject* object) {
    if (IsNull(object)) return;
    // Works on the whole tree: given a child, it moves the child's root and everything below it.
    Transform* root = object->transform()->root();
    Scene& kept = keptScene();
    // A second call for the same tree stops here, which keeps the root from being listed twice in
    // m_roots.
    if (root->gameObject()->scene() == &kept) return;
    root->DetachFromParent();
    MoveSubtree(root->gameObject(), &kept);
    // MoveSubtree changes ownership and the scene pointer but not the root lists, so the root is
    // entered by hand.
    kept.m_roots.push_back(root);
}

void World::MoveSubtree(GameObject* object, Scene* to) {
    Scene* from = object->m_scene;
    if (from == to) return;
    auto it = std::find_if(from->m_objects.begin(), from->m_objects.end(),
                           [&](auto& p) { return p.get() == object; });
    if (it != from->m_objects.end()) {
        // A scene owns its objects in one flat list, children included, so ownership is handed
        // over object by object. The object itself stays at its address, and pointers to it remain
        // valid.
        to->m_objects.push_back(std::move(*it));
        from->m_objects.erase(it);
    }
    object->m_scene = to;
    for (Transform* child : object->transform()->children()) MoveSubtree(child->gameObject(), to);
}

void World::AddHook(FramePhase phase, std::function<void()> hook) {
    // Hooks of one phase run in the order they were added, so a system that depends on another's
    // hook must register after it.
    m_hooks[static_cast<int>(phase)].push_back(std::move(hook));
}

World::AwakeScope::~AwakeScope() {
    // Scopes nest; only the one that brings the counter back to zero wakes what was held back.
    if (--m_world.m_awakeDeferral > 0) return;
    // Components woken here may create more; those join the list as it is walked.
    for (size_t i = 0; i < m_world.m_pendingAwake.size(); ++i) {
        // Read by index on every turn, since Awake and OnEnable can make the vector grow or,
        // through a nested scope, empty it.
        Component* c = m_world.m_pendingAwake[i];
        if (!c->IsDestroyed()) m_world.WakeIfReady(c);
    }
    m_world.m_pendingAwake.clear();
}

// ---- lifecycle -------------------------------------------------------------------------------

void World::Register(Component* component) {
    m_components.push_back(component);
    if (m_awakeDeferral > 0) {
        m_pendingAwake.push_back(component);
    } else {
        WakeIfReady(component);
    }
}

void World::WakeIfReady(Component* c) {
    // A component on an inactive object is left untouched, so its Awake is still owed when it is
    // offered here again.
    if (c->IsDestroyed() || !c->m_gameObject->activeInHierarchy()) return;
    if (!c->m_awoken) {
        if (m_awakeDeferral > 0) {
            m_pendingAwake.push_back(c);
            return;
        }
        // Set before the call, so that re-entering from inside Awake cannot run it twice.
        c->m_awoken = true;
        c->Awake();
        // Awake may have destroyed the component or deactivated its object; OnEnable must not
        // follow then.
        if (c->IsDestroyed() || !c->m_gameObject->activeInHierarchy()) return;
    }
    if (c->m_enabled) Enable(c);
}

void World::Enable(Component* c) {
    // m_onEnableCalled pairs the callbacks: OnEnable runs once until Disable clears the flag, and
    // OnDisable runs only after an OnEnable.
    if (!c->m_awoken || c->m_onEnableCalled || c->IsDestroyed()) return;
    c->m_onEnableCalled = true;
    c->OnEnable();
    QueueStart(c);
}

void World::Disable(Component* c) {
    if (!c->m_onEnableCalled) return;
    c->m_onEnableCalled = false;
    c->OnDisable();
}

void World::QueueStart(Component* c) {
    // Start runs once in a component's life, and m_startQueued keeps a component that is switched
    // off and on again from being queued twice.
    if (c->m_started || c->m_startQueued) return;
    c->m_startQueued = true;
    m_pendingStart.emplace_back(c);
}

void World::RunStarts() {
    // Starts may enable more components; they start in this same pass, up to a bound that stops a
    // Start that keeps creating components from holding the frame forever.
    for (int pass = 0; !m_pendingStart.empty(); ++pass) {
        // With a Start that creates one new component each time, passes 0 to 63 start 64 of them;
        // the 65th stays in m_pendingStart, still flagged as queued, and is first in line next
        // frame.
        if (pass == kMaxStartPasses) {
            std::vector<std::string> objects;  // named once, however many of its components wait
            for (auto& ref : m_pendingStart) {
                Component* c = ref.Get();
                if (!c) continue;
                std::string path = "'" + c->gameObject()->Path() + "'";
                if (std::find(objects.begin(), objects.end(), path) == objects.end()) objects.push_back(path);
            }
            Log::ErrorF(
                "Start kept enabling more components for {} passes; the Start of {} waits for the next "
                "frame.",
                kMaxStartPasses, fmt::join(objects, ", "));
            return;
        }
        // The batch is moved out because a Start can queue more components into m_pendingStart
        // while this loop runs.
        auto batch = std::move(m_pendingStart);
        m_pendingStart.clear();
        for (auto& ref : batch) {
            Component* c = ref.Get();
            if (!c) continue;
            // Cleared even if the component turns out to be disabled: it loses its place here, and
            // the next Enable can queue it again.
            c->m_startQueued = false;
            if (c->m_started || !c->isActiveAndEnabled()) continue;
            c->m_started = true;
            c->Start();
        }
    }
}

// ---- the frame -------------------------------------------------------------------------------

void World::Step(float unscaledDelta) {
    World* outer = g_current;
    // Callbacks in this frame must reach this world through Current(), even if another one was
    // current; the last line puts that one back.
    g_current = this;
    Time::unscaledDeltaTime = unscaledDelta;
    // Game time is scaled and real time is not: a delta of 0.02 at timeScale 0.5 adds 0.01 to time
    // and 0.02 to unscaledTime. The clock moves before any hook, so the whole frame sees one time.
    Time::deltaTime = unscaledDelta * Time::timeScale;
    Time::unscaledTime += unscaledDelta;
    Time::time += Time::deltaTime;
    ++Time::frameCount;

    for (auto& hook : m_hooks[static_cast<int>(FramePhase::Input)]) hook();
    for (auto& hook : m_hooks[static_cast<int>(FramePhase::PointerEvents)]) hook();
    RunStarts();
    // Components added during the walk wait for their Start; the bound check survives a scene unload.
    size_t n = m_components.size();
    for (size_t i = 0; i < n && i < m_components.size(); ++i) {
        Component* c = m_components[i];
        // m_started holds back components created earlier in this frame whose Start has not run
        // yet.
        if (c->m_started && c->isActiveAndEnabled()) c->Update();
    }
    RunScheduled();
    for (auto& hook : m_hooks[static_cast<int>(FramePhase::Tweens)]) hook();
    n = m_components.size();
    for (size_t i = 0; i < n && i < m_components.size(); ++i) {
        Component* c = m_components[i];
        if (c->m_started && c->isActiveAndEnabled()) c->LateUpdate();
    }
    for (auto& d : m_delayedDestroy) {
        // The delay counts in scaled time: Destroy with a delay of 2 at time 10 falls due in the
        // first frame whose time is 12 or more, and never while timeScale is 0.
        if (d.target && Time::time >= d.due) MarkForDestroy(d.target.Get());
    }
    // Marking makes the Ref read as null, so this drops the entries just handled as well as
    // targets that something else destroyed.
    std::erase_if(m_delayedDestroy, [](const DelayedDestroy& d) { return !d.target; });
    FlushDestroyed();
    for (auto& hook : m_hooks[static_cast<int>(FramePhase::Render)]) hook();
    g_current = outer ? outer : this;
}

// ---- routines and invokes --------------------------------------------------------------------

bool World::IsDue(const Routine::promise_type& p) const {
    switch (p.wait.kind) {
        case RoutineWait::Kind::None:
            return true;
        case RoutineWait::Kind::Seconds:
            // The frame test makes even a wait of zero seconds last until a later frame.
            return Time::frameCount > p.wait.frame && Time::time >= p.wait.until;
        case RoutineWait::Kind::Realtime:
            return Time::frameCount > p.wait.frame && Time::unscaledTime >= p.wait.until;
        case RoutineWait::Kind::Frame:
            return Time::frameCount > p.wait.frame;
        case RoutineWait::Kind::Until:
            // An empty condition is never due, so such a routine waits until it is stopped.
            return p.wait.condition && p.wait.condition();
    }
    return true;
}

Coroutine World::Start(Component* owner, Routine routine, std::shared_ptr<bool> done) {
    auto handle = routine.Release();
    if (!handle) return {};
    if (IsNull(owner) || !owner->gameObject()->activeInHierarchy()) {
        Log::ErrorF("Failed to start a routine on '{}': the object is inactive or destroyed.",
                    owner ? owner->gameObject()->Path() : std::string("none"));
        handle.destroy();
        // A parent routine may be waiting on this flag; without it the parent would wait forever
        // for a child that never ran.
        if (done) *done = true;
        return {};
    }
    uint64_t id = m_nextRoutineId++;
    // Entered before the first resume, so the routine can already be found and stopped by id while
    // it runs.
    m_routines.push_back({id, Ref<Component>(owner), handle, false, std::move(done)});
    // Runs to its first wait inside this call.
    handle.resume();
    AfterResume(id, owner, handle);
    return {id};
}

void World::AfterResume(uint64_t id, Component* owner, std::coroutine_handle<Routine::promise_type> handle) {
    // A routine that awaits another waits until that one is done; the child starts at once.
    auto& p = handle.promise();
    if (p.pendingChild) {
        auto child = p.pendingChild;
        p.pendingChild = {};
        auto flag = std::make_shared<bool>(false);
        // The parent polls a flag shared with the child's entry. The flag is set when the child
        // finishes, when it is stopped or loses its owner, or when Start refuses it, so the parent
        // goes on in each case.
        p.wait = {RoutineWait::Kind::Until, 0, 0, [flag] { return *flag; }};
        Start(owner, Routine(child), flag);
    }
    if (!handle.done()) return;
    // Looked up by id: starting the child may have moved the entries.
    for (auto& r : m_routines) {
        if (r.id == id) {
            // Only flagged: the frame is freed at the end of RunScheduled, since this may be
            // called while that walk is under way.
            r.stopped = true;
            if (r.done) *r.done = true;
        }
    }
}

void World::Stop(Component* owner, uint64_t id) {
    for (auto& r : m_routines) {
        // Flagging rather than destroying lets a routine stop itself while it is running.
        // Unchecked() is needed because teardown comes here after the owner was marked destroyed,
        // when Get() would read as null.
        if (r.id == id && r.owner.Unchecked() == owner) r.stopped = true;
    }
}

void World::StopAll(Component* owner) {
    for (auto& r : m_routines) {
        if (r.owner.Unchecked() == owner) r.stopped = true;
    }
}

void World::RunScheduled() {
    // Routines started during the walk land past n and get their next resume in a later frame.
    size_t n = m_routines.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_routines[i].stopped) continue;
        if (!m_routines[i].owner) {
            m_routines[i].stopped = true;
            continue;
        }
        // Handle, id and owner are copied out first, because the resumed routine may start another
        // one and reallocate m_routines.
        auto handle = m_routines[i].handle;
        if (!IsDue(handle.promise())) continue;
        uint64_t id = m_routines[i].id;
        Component* owner = m_routines[i].owner.Get();
        handle.resume();
        AfterResume(id, owner, handle);
    }
    for (auto& r : m_routines) {
        if (r.stopped && r.handle) {
            // Covers routines that were stopped from outside and never reached their end.
            if (r.done) *r.done = true;
            r.handle.destroy();
            r.handle = {};
        }
    }
    std::erase_if(m_routines, [](const RoutineEntry& r) { return !r.handle; });

    n = m_invokes.size();
    for (size_t i = 0; i < n; ++i) {
        if (m_invokes[i].cancelled) continue;
        if (!m_invokes[i].owner) {
            m_invokes[i].cancelled = true;
            continue;
        }
        if (Time::time < m_invokes[i].due || Time::frameCount <= m_invokes[i].frame) continue;
        Ref<Component> owner = m_invokes[i].owner;
        std::string method = m_invokes[i].method;
        if (m_invokes[i].repeat >= 0) {
            // Moves on from the old due time, not from now, with at most one call a frame. Due at
            // 1.0 with a repeat of 0.1 and a slow frame ending at 1.5, it runs once, becomes due
            // at 1.1 and catches up over the next frames. The lower limit keeps due rising for a
            // repeat of 0.
            m_invokes[i].due += std::max(m_invokes[i].repeat, 0.0001f);
        } else {
            m_invokes[i].cancelled = true;
        }
        // Called through copies and after the entry is updated, since the method may schedule more
        // calls and reallocate m_invokes.
        owner->CallMethod(method);
    }
    std::erase_if(m_invokes, [](const InvokeEntry& e) { return e.cancelled; });
}

// ---- destruction -----------------------------------------------------------------------------

void Destroy(Object* object, float delay) {
    if (IsNull(object)) return;
    World& world = World::Current();
    if (delay > 0) {
        world.m_delayedDestroy.push_back({Ref<Object>(object), Time::time + delay});
        return;
    }
    world.MarkForDestroy(object);
}

void World::MarkForDestroy(Object* object) {
    if (IsNull(object)) return;
    // Destroying a Transform means destroying its whole object.
    if (auto* t = dynamic_cast<Transform*>(object)) object = t->gameObject();
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        // Children and components read as destroyed at once, too.
        std::vector<GameObject*> stack{go};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            for (auto& c : g->m_components) c->MarkDestroyed();
            g->MarkDestroyed();
            for (Transform* child : g->transform()->children()) stack.push_back(child->gameObject());
        }
    } else {
        object->MarkDestroyed();
    }
    // Only the top of the subtree is queued; TearDown reaches the descendants. No callback has run
    // yet at this point.
    m_pendingDestroy.push_back(object);
}

void World::TearDown(Component* c) {
    if (c->m_onEnableCalled) {
        c->m_onEnableCalled = false;
        c->OnDisable();
    }
    // OnDestroy is owed only to components that had Awake. m_destroyCalled keeps it to one call
    // when a component is queued itself and again through its object.
    if (c->m_awoken && !c->m_destroyCalled) {
        c->m_destroyCalled = true;
        c->OnDestroy();
    }
    StopAll(c);
    for (auto& e : m_invokes) {
        if (e.owner.Unchecked() == c) e.cancelled = true;
    }
}

void World::TearDown(GameObject* go) {
    for (auto& c : go->m_components) TearDown(c.get());
    // Copied, because teardown callbacks may change the list of children. Parents are torn down
    // before their children.
    std::vector<Transform*> children = go->transform()->children();
    for (Transform* child : children) TearDown(child->gameObject());
}

void World::FlushDestroyed() {
    std::vector<GameObject*> objects;
    std::vector<GameObject*> owners;  // live objects that lose a component
    // Teardown callbacks may destroy more. Every object is torn down once, so this ends unless
    // teardown keeps creating objects to destroy; stopping early would leave torn-down work
    // pointing at objects freed below.
    while (!m_pendingDestroy.empty()) {
        auto batch = std::move(m_pendingDestroy);
        m_pendingDestroy.clear();
        for (Object* o : batch) {
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                TearDown(go);
                objects.push_back(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                TearDown(c);
                owners.push_back(c->gameObject());
            }
        }
    }
    if (objects.empty() && owners.empty()) return;
    // The lists of raw pointers are purged before the unique_ptrs below free the components they
    // point to.
    std::erase_if(m_components, [](Component* c) { return c->IsDestroyed(); });
    std::erase_if(m_pendingAwake, [](Component* c) { return c->IsDestroyed(); });
    for (GameObject* owner : owners) {
        // Components of a destroyed object are freed together with it.
        if (owner->IsDestroyed()) continue;
        std::erase_if(owner->m_components,
                      [](const std::unique_ptr<Component>& c) { return c->IsDestroyed(); });
    }
    // Unhook the top of every destroyed subtree from a live parent or the scene roots, then free.
    std::vector<Scene*> scenes;
    for (GameObject* go : objects) {
        Transform* parent = go->transform()->parent();
        // If the parent is destroyed as well, the link is left alone, as both are freed together.
        if (!parent || !parent->IsDestroyed()) go->transform()->DetachFromParent();
        // Scenes are gathered before anything is freed, since go->scene() cannot be read
        // afterwards.
        if (std::find(scenes.begin(), scenes.end(), go->scene()) == scenes.end())
            scenes.push_back(go->scene());
    }
    for (Scene* s : scenes) {
        std::erase_if(s->m_roots, [](Transform* t) { return t->IsDestroyed(); });
        std::erase_if(s->m_objects, [](const std::unique_ptr<GameObject>& g) { return g->IsDestroyed(); });
    }
}

void World::DestroyImmediate(Object* object) {
    MarkForDestroy(object);
    // This flushes the whole queue, so objects marked earlier in the frame are torn down and freed
    // now too.
    FlushDestroyed();
}

namespace find_detail {
const std::vector<Component*>& AllComponents() {
    return World::Current().components();
}
}  // namespace find_detail
