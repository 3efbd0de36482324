/*
 * Keeps a local placement per transform and derives world values from it through the chain of
 * parents. Setters store local values and mark the cached matrix of this transform and its
 * descendants dirty; localToWorldMatrix rebuilds it on the next read. Hierarchy changes must keep
 * m_parent in step with the list holding the transform, which is the parent's m_children or,
 * without a parent, the scene's m_roots.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

void Transform::SetLocalPosition(const vec3& p) {
    m_localPosition = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const quat& q) {
    m_localRotation = glm::normalize(q);
    MarkDirty();
}

void Transform::SetLocalScale(const vec3& s) {
    m_localScale = s;
    MarkDirty();
}

// Only this transform's count rises; descendants merely lose their cached matrix.
void Transform::MarkDirty() {
    ++m_changeCount;
    MarkWorldDirty();
}

void Transform::MarkWorldDirty() {
    // A clean child implies a clean parent, so a dirty transform has only dirty descendants.
    if (m_dirty) return;
    m_dirty = true;
    for (Transform* c : m_children) c->MarkWorldDirty();
}

const mat4& Transform::localToWorldMatrix() const {
    if (m_dirty) {
        // Applied from right to left: scale, then rotation, then translation.
        mat4 local = glm::translate(mat4(1), m_localPosition) * glm::mat4_cast(m_localRotation) *
                     glm::scale(mat4(1), m_localScale);
        // Asking the parent cleans it first, which upholds the rule that the early return in
        // MarkWorldDirty depends on.
        m_world = m_parent ? m_parent->localToWorldMatrix() * local : local;
        m_dirty = false;
    }
    return m_world;
}

mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

vec3 Transform::position() const {
    return vec3(localToWorldMatrix()[3]);
}

void Transform::SetPosition(const vec3& p) {
    // With an unrotated parent at x = 5 and scale 2, world x = 7 becomes local x = 1.
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(p) : p);
}

quat Transform::rotation() const {
    return m_parent ? glm::normalize(m_parent->rotation() * m_localRotation) : m_localRotation;
}

void Transform::SetRotation(const quat& q) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * q : q);
}

// Multiplies axis by axis and ignores rotation, so a rotated child of an unevenly scaled parent
// gets only an approximation.
vec3 Transform::lossyScale() const {
    return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale;
}

vec3 Transform::TransformPoint(const vec3& p) const {
    return vec3(localToWorldMatrix() * vec4(p, 1));
}

vec3 Transform::InverseTransformPoint(const vec3& p) const {
    return vec3(worldToLocalMatrix() * vec4(p, 1));
}

// Rotation only: neither position nor scale has an effect, so the length is kept.
vec3 Transform::TransformDirection(const vec3& d) const {
    return rotation() * d;
}

vec3 Transform::InverseTransformDirection(const vec3& d) const {
    return glm::inverse(rotation()) * d;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

// Leaves the transform in no list at all, so the caller must insert it again, as SetParent does.
void Transform::DetachFromParent() {
    Scene* scene = gameObject()->scene();
    auto& siblings = m_parent ? m_parent->m_children : scene->m_roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    // Read before detaching, since rotation and scale are computed through m_parent.
    vec3 worldPos = position();
    quat worldRot = rotation();
    vec3 worldScale = lossyScale();
    DetachFromParent();
    m_parent = parent;
    GameObject* go = gameObject();
    if (parent) {
        parent->m_children.push_back(this);
        // Objects follow their new parent's scene.
        if (parent->gameObject()->scene() != go->scene())
            World::Current().MoveSubtree(go, parent->gameObject()->scene());
    } else {
        go->scene()->m_roots.push_back(this);
    }
    // Writes the fields directly, so the whole move counts as one change in the MarkDirty below.
    if (worldPositionStays) {
        m_localPosition = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
        m_localRotation = parent ? glm::normalize(glm::inverse(parent->rotation()) * worldRot) : worldRot;
        vec3 ps = parent ? parent->lossyScale() : vec3(1);
        // World scale 6 under a parent scale of 2 gives local 3; an axis where the parent's scale
        // is 0 gets 0 instead of a division by zero.
        m_localScale = vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                            ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    // Needed even if the local values were left alone, because the cached matrix was built under
    // the old parent.
    MarkDirty();
    go->RefreshActiveInHierarchy(parent ? parent->gameObject()->activeInHierarchy() : true);
    OnParentChanged();
}

// Empty parts are skipped, so "a//b" equals "a/b" and an empty path gives this transform. Of
// several children with the same name only the first live one is followed, without trying the
// others later.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : t->m_children) {
            if (!c->IsDestroyed() && c->gameObject()->name() == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
    }
    return const_cast<Transform*>(t);
}

int Transform::GetSiblingIndex() const {
    const auto& siblings = m_parent ? m_parent->m_children : gameObject()->scene()->m_roots;
    auto it = std::find(siblings.begin(), siblings.end(), this);
    return it == siblings.end() ? 0 : static_cast<int>(it - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& siblings = m_parent ? m_parent->m_children : gameObject()->scene()->m_roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The index counts positions with this transform taken out: among three siblings, 5 is clamped
    // to 2, the end.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()));
    siblings.insert(siblings.begin() + index, this);
    // Sibling order does not enter the matrix, so the cache stays valid.
    ++m_changeCount;
}

void Transform::SetAsLastSibling() {
    // Any index past the end works, thanks to the clamp in SetSiblingIndex.
    SetSiblingIndex(1 << 30);
}

// The walk starts at this transform, so it counts as a child of itself; a null ancestor gives
// false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent) {
        if (t == ancestor) return true;
    }
    return false;
}

// Parent and children are not taken over, only the local values.
void Transform::CopyFrom(const Transform& other) {
    m_localPosition = other.m_localPosition;
    m_localRotation = other.m_localRotation;
    m_localScale = other.m_localScale;
    MarkDirty();
}

#include "platform/core/Component.h"
#include "platform/core/Reflect.h"

MAKEOVER_COMPONENT(Transform, Component) {}
