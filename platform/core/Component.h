#pragma once
// A behaviour attached to a game object. Lifecycle, in order (each of Awake, Start, OnDestroy at most once):
//   Awake      when the component is created on an active object (or when its object first becomes active);
//              every component of a loading scene or of an Instantiate exists and has its fields set.
//   OnEnable   right after Awake, and each time the component or its object becomes enabled again.
//   Start      before its first Update, in the first frame it is enabled; after every component that
//              existed at scene start has been created and awoken.
//   Update     once per frame while enabled and active, in creation order.
//   LateUpdate once per frame after tweens, while enabled and active.
//   OnDisable  when disabled, deactivated or destroyed (only if OnEnable ran).
//   OnDestroy  at the end of the frame of the Destroy call (only if Awake ran).
#include <string>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

class GameObject;
class Transform;
struct TypeInfo;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The registered type of this component (nullptr when its type was never registered).
    const TypeInfo* GetTypeInfo() const;

    // Calls a method registered by name at once; false (and nothing else) when there is none.
    bool CallMethod(const std::string& method);
    // Calls a registered method by name after `delay` seconds of scaled time, never inside this call.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking() const;
    bool IsInvoking(const std::string& method) const;

    // Runs the routine at once up to its first wait; it ends with this component.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine routine);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_onEnableCalled = false;
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyCalled = false;
};
