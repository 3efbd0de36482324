#pragma once
// The running game: loaded scenes, the frame loop, scheduled calls, routines and services.
// One frame, in order:
//   1 Input hooks (poll devices)      2 PointerEvents hooks (press, enter, leave, release, click)
//   3 Start of newly enabled components
//   4 Update of every enabled component, in creation order
//   5 routines resumed, due Invoke calls run
//   6 Tweens hooks                    7 LateUpdate
//   8 objects marked by Destroy are destroyed
//   9 Render hooks
// Changes made while a list is walked (new components, Destroy) take effect after the walk.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class Component;
class GameObject;
class Object;
class Scene;
class Transform;

enum class FramePhase { Input, PointerEvents, Tweens, Render, Count };

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The world game code talks to (the most recently created one still alive).
    static World& Current();
    static World* CurrentOrNull();

    // Scenes, in load order. The first created becomes active.
    Scene& CreateScene(std::string name);
    Scene* FindScene(std::string_view name) const;
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return m_scenes; }
    Scene* activeScene() const { return m_activeScene; }
    void SetActiveScene(Scene* scene) { m_activeScene = scene; }
    // Destroys every object of the scene at once and forgets it.
    void UnloadScene(Scene* scene);
    // Moves a root object (and its children) to the scene that survives scene unloads.
    void DontDestroyOnLoad(GameObject* object);
    Scene& keptScene();

    // One frame of `unscaledDelta` real seconds (scaled by Time::timeScale for game time).
    void Step(float unscaledDelta);
    void AddHook(FramePhase phase, std::function<void()> hook);

    // Services: one object per type, created on first use, destroyed after the scenes, in reverse order.
    template <class T>
    T& Service() {
        if (T* s = FindService<T>()) return *s;
        auto owned = std::make_shared<T>();
        T* raw = owned.get();
        m_services.push_back({typeid(T), owned});
        return *raw;
    }
    template <class T>
    T* FindService() const {
        for (const auto& s : m_services) {
            if (s.type == typeid(T)) return static_cast<T*>(s.object.get());
        }
        return nullptr;
    }
    template <class T>
    T& SetService(std::shared_ptr<T> service) {
        for (auto& s : m_services) {
            if (s.type == typeid(T)) {
                s.object = service;
                return *service;
            }
        }
        m_services.push_back({typeid(T), service});
        return *service;
    }

    // While one of these lives, new components are not awoken; when the last ends, every one
    // created meanwhile gets Awake and OnEnable in creation order (scene loading, Instantiate).
    class AwakeScope {
    public:
        explicit AwakeScope(World& world) : m_world(world) { ++m_world.m_awakeDeferral; }
        ~AwakeScope();
        AwakeScope(const AwakeScope&) = delete;
        AwakeScope& operator=(const AwakeScope&) = delete;

    private:
        World& m_world;
    };

    // Destroys now, without waiting for the end of the frame (tools and teardown only).
    void DestroyImmediate(Object* object);

    // Every live component in creation order (Transforms included).
    const std::vector<Component*>& components() const { return m_components; }

private:
    friend class Component;
    friend class GameObject;
    friend class Transform;
    friend void Destroy(Object* object, float delay);

    struct ServiceEntry {
        std::type_index type;
        std::shared_ptr<void> object;
    };
    struct InvokeEntry {
        Ref<Component> owner;
        std::string method;
        double due;
        float repeat;  // < 0: once
        int frame;     // the frame it was scheduled in; it never runs in that frame
        bool cancelled = false;
    };
    struct RoutineEntry {
        uint64_t id;
        Ref<Component> owner;
        std::coroutine_handle<Routine::promise_type> handle;
        bool stopped = false;
        std::shared_ptr<bool> done;  // seen by a parent routine that waits on this one
    };

    // Component lifecycle, called by GameObject and Component.
    void Register(Component* component);
    void WakeIfReady(Component* component);
    void Enable(Component* component);
    void Disable(Component* component);
    void QueueStart(Component* component);
    void MarkForDestroy(Object* object);
    void FlushDestroyed();
    void TearDown(GameObject* object);
    void TearDown(Component* component);
    void RunStarts();
    void RunScheduled();
    bool IsDue(const Routine::promise_type& p) const;
    Coroutine Start(Component* owner, Routine routine, std::shared_ptr<bool> done = nullptr);
    // After a routine ran to its next wait: starts the routine it awaits, or marks it done.
    void AfterResume(uint64_t id, Component* owner, std::coroutine_handle<Routine::promise_type> handle);
    void Stop(Component* owner, uint64_t id);
    void StopAll(Component* owner);
    void RemoveFromScene(GameObject* object);
    // Hands the object and its descendants to another scene (ownership and roots).
    void MoveSubtree(GameObject* object, Scene* to);

    static constexpr int kMaxStartPasses = 64;

    std::vector<std::unique_ptr<Scene>> m_scenes;
    Scene* m_activeScene = nullptr;
    Scene* m_keptScene = nullptr;
    std::vector<std::function<void()>> m_hooks[static_cast<int>(FramePhase::Count)];
    std::vector<ServiceEntry> m_services;

    std::vector<Component*> m_components;  // creation order, compacted after destroys
    std::vector<Component*> m_pendingAwake;
    std::vector<Ref<Component>> m_pendingStart;
    std::vector<Object*> m_pendingDestroy;
    struct DelayedDestroy {
        Ref<Object> target;
        double due;
    };
    std::vector<DelayedDestroy> m_delayedDestroy;
    std::vector<InvokeEntry> m_invokes;
    std::vector<RoutineEntry> m_routines;
    uint64_t m_nextRoutineId = 1;
    int m_awakeDeferral = 0;
    bool m_compactComponents = false;
    World* m_previous = nullptr;
};

// Marks an object (with its children and components) or a component for destruction at the end of
// the frame; Refs to it read as null from this call on. With a delay, it happens that much later.
void Destroy(Object* object, float delay = 0);
