#pragma once
// Position, rotation and scale relative to the parent, and the place in the hierarchy.
// World values are cached and recomputed only after a change of this transform or an ancestor.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override = default;

    vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(const vec3& p);
    quat localRotation() const { return m_localRotation; }
    void SetLocalRotation(const quat& q);
    vec3 localEulerAngles() const { return Math::ToEuler(m_localRotation); }
    void SetLocalEulerAngles(const vec3& degrees) { SetLocalRotation(Math::Euler(degrees)); }
    vec3 localScale() const { return m_localScale; }
    void SetLocalScale(const vec3& s);

    vec3 position() const;
    void SetPosition(const vec3& p);
    quat rotation() const;
    void SetRotation(const quat& q);
    vec3 eulerAngles() const { return Math::ToEuler(rotation()); }
    void SetEulerAngles(const vec3& degrees) { SetRotation(Math::Euler(degrees)); }
    vec3 lossyScale() const;

    const mat4& localToWorldMatrix() const;
    mat4 worldToLocalMatrix() const;
    vec3 TransformPoint(const vec3& p) const;
    vec3 InverseTransformPoint(const vec3& p) const;
    vec3 TransformDirection(const vec3& d) const;
    vec3 InverseTransformDirection(const vec3& d) const;
    vec3 right() const { return rotation() * vec3(1, 0, 0); }
    vec3 up() const { return rotation() * vec3(0, 1, 0); }
    vec3 forward() const { return rotation() * vec3(0, 0, 1); }
    void Translate(const vec3& delta) { SetPosition(position() + delta); }

    Transform* parent() const { return m_parent; }
    // Keeps the world position, rotation and scale unless told otherwise.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(m_children.size()); }
    Transform* GetChild(int index) const { return m_children.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return m_children; }
    // "a/b/c" below this transform; nullptr when any step is missing.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    // Incremented on every change of this transform's own placement or sibling order.
    uint64_t changeCount() const { return m_changeCount; }

    // Copies the local placement (and, in subclasses, their own layout fields) from another.
    virtual void CopyFrom(const Transform& other);

protected:
    void MarkDirty();
    void MarkWorldDirty();
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();

    vec3 m_localPosition{0};
    quat m_localRotation{1, 0, 0, 0};
    vec3 m_localScale{1};
    mutable mat4 m_world{1};
    mutable bool m_dirty = true;
    uint64_t m_changeCount = 0;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
};
