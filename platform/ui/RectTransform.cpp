/*
 * Turns anchors, pivot, size delta and anchored position into a local position, and reads moves
 * made directly on the Transform back into the anchored position. Sync does both, comparing the
 * local position with m_writtenLocal, its own last write, and measuring a foreign move from
 * m_syncedReference. Sizes are not stored but worked out up the chain of parents when asked. Most
 * setters call Sync to take in a pending move, change their fields, then call Refresh to carry the
 * result to the rectangles below.
 */
#include "platform/ui/RectTransform.h"

#include "platform/content/ObjectTreeBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflect.h"

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

// With a parent 400 wide, anchors 0 to 1 and a delta of -20 the width is 380. Without a parent
// rectangle the size is the delta alone.
vec2 RectTransform::size() const {
    RectTransform* p = parentRect();
    vec2 parentSize = p ? p->size() : vec2(0);
    return m_sizeDelta + parentSize * (m_anchorMax - m_anchorMin);
}

Rect RectTransform::rect() const {
    vec2 s = size();
    return {-m_pivot.x * s.x, -m_pivot.y * s.y, s.x, s.y};
}

// The point in the parent's local space from which the anchored position counts. In a parent 200
// wide with a centred pivot, both anchors at 1 give -100 + 200 * 1 = 100, its right edge.
vec2 RectTransform::AnchorReference() const {
    RectTransform* p = parentRect();
    if (!p) return vec2(0);
    Rect pr = p->rect();
    return pr.min() + pr.size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

vec2 RectTransform::anchoredPosition() const {
    vec2 local(localPosition());
    // A local position that Sync did not write means a move still pending; the answer is worked
    // out here without storing it.
    if (local != m_writtenLocal) return local - (m_synced ? m_syncedReference : AnchorReference());
    return m_anchoredPosition;
}

// Say the reference was 50 and the anchored position 10, so local was 60. If it is then moved to
// 75 while the parent shifts the reference to 80, the move counts from 50: anchored becomes 25 and
// local 105.
void RectTransform::Sync() {
    vec2 ref = AnchorReference();
    vec3 local = localPosition();
    // Moved as a plain Transform: the move was made against the reference point of that time, which
    // the parent may have changed since.
    if (vec2(local) != m_writtenLocal)
        m_anchoredPosition = vec2(local) - (m_synced ? m_syncedReference : ref);
    vec2 target = ref + m_anchoredPosition;
    if (target != vec2(local)) SetLocalPosition(vec3(target, local.z));
    m_writtenLocal = target;
    m_syncedReference = ref;
    m_synced = true;
}

// Stops at a plain Transform: a rectangle beneath one has no parent rectangle to depend on.
void RectTransform::RefreshChildren() {
    for (Transform* c : children()) {
        if (auto* r = dynamic_cast<RectTransform*>(c)) r->Refresh();
    }
}

void RectTransform::Refresh() {
    Sync();
    RefreshChildren();
}

void RectTransform::SetAnchoredPosition(vec2 v) {
    m_anchoredPosition = v;
    // Marks the current local position as its own write, or Sync would take a pending move for the
    // newer value and overwrite v. The children are not refreshed, as they depend on this
    // rectangle's size and pivot, not its place.
    m_writtenLocal = vec2(localPosition());
    Sync();
}

void RectTransform::SetSizeDelta(vec2 v) {
    Sync();
    m_sizeDelta = v;
    Refresh();
}

void RectTransform::SetAnchorMin(vec2 v) {
    // Comes before the change because a rectangle not synced yet measures a pending move from the
    // current anchors.
    Sync();
    m_anchorMin = v;
    Refresh();
}

void RectTransform::SetAnchorMax(vec2 v) {
    Sync();
    m_anchorMax = v;
    Refresh();
}

void RectTransform::SetAnchors(vec2 min, vec2 max) {
    Sync();
    m_anchorMin = min;
    m_anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(vec2 v) {
    Sync();
    m_pivot = v;
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float value) {
    int i = static_cast<int>(axis);
    RectTransform* p = parentRect();
    float parentSize = p ? p->size()[i] : 0;
    vec2 delta = m_sizeDelta;
    // In a parent 400 wide with anchors 0 to 1, a width of 300 needs a delta of -100.
    delta[i] = value - parentSize * (m_anchorMax[i] - m_anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetSize(vec2 value) {
    RectTransform* p = parentRect();
    vec2 parentSize = p ? p->size() : vec2(0);
    SetSizeDelta(value - parentSize * (m_anchorMax - m_anchorMin));
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float value) {
    Sync();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    m_anchorMin[axis] = anchor;
    m_anchorMax[axis] = anchor;
    m_sizeDelta[axis] = value;
    vec2 pos = m_anchoredPosition;
    // Insets from the top or right run against the axis, hence the minus. With inset 10, size 50
    // and a centred pivot, Left gives 10 + 25 = 35 and Top gives -10 - 25 = -35. The other axis
    // keeps its values.
    pos[axis] = fromEnd ? -inset - value * (1 - m_pivot[axis]) : inset + value * m_pivot[axis];
    m_anchoredPosition = pos;
    m_writtenLocal = vec2(localPosition());
    Refresh();
}

vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - m_sizeDelta * m_pivot;
}

vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + m_sizeDelta * (vec2(1) - m_pivot);
}

void RectTransform::SetOffsetMin(vec2 v) {
    // The opposite corner is read before anything changes, so it stays put. Offsets 0 and 100 with
    // a new minimum of 20 and a centred pivot give a delta of 80 and an anchored position of 60,
    // and the maximum is still 60 + 40 = 100.
    vec2 max = offsetMax();
    vec2 delta = max - v;
    Sync();
    m_sizeDelta = delta;
    m_anchoredPosition = v + delta * m_pivot;
    m_writtenLocal = vec2(localPosition());
    Refresh();
}

void RectTransform::SetOffsetMax(vec2 v) {
    vec2 min = offsetMin();
    vec2 delta = v - min;
    Sync();
    m_sizeDelta = delta;
    m_anchoredPosition = min + delta * m_pivot;
    m_writtenLocal = vec2(localPosition());
    Refresh();
}

void RectTransform::GetWorldCorners(vec3 (&corners)[4]) const {
    Rect r = rect();
    const mat4& m = localToWorldMatrix();
    corners[0] = vec3(m * vec4(r.xMin(), r.yMin(), 0, 1));
    corners[1] = vec3(m * vec4(r.xMin(), r.yMax(), 0, 1));
    corners[2] = vec3(m * vec4(r.xMax(), r.yMax(), 0, 1));
    corners[3] = vec3(m * vec4(r.xMax(), r.yMin(), 0, 1));
}

void RectTransform::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    if (const auto* r = dynamic_cast<const RectTransform*>(&other)) {
        m_anchorMin = r->m_anchorMin;
        m_anchorMax = r->m_anchorMax;
        m_pivot = r->m_pivot;
        m_sizeDelta = r->m_sizeDelta;
        // Uses the accessor, so a move still pending on the source is copied too.
        m_anchoredPosition = r->anchoredPosition();
    }
    m_writtenLocal = vec2(localPosition());
    // The old reference point no longer applies; the next Sync works out a new one and places the
    // rectangle by the copied anchored position.
    m_synced = false;
}

void RectTransform::Awake() {
    Refresh();
}

void RectTransform::OnParentChanged() {
    // The anchored position is kept, so the local position shifts to suit the new parent's
    // rectangle.
    Refresh();
}

// Registers the members themselves, not the setters, so a value written this way reaches the local
// position only at the next Sync, such as the one in Awake.
void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    type.Field("anchorMin", &RectTransform::m_anchorMin);
    type.Field("anchorMax", &RectTransform::m_anchorMax);
    type.Field("pivot", &RectTransform::m_pivot);
    type.Field("sizeDelta", &RectTransform::m_sizeDelta);
    type.Field("anchoredPosition", &RectTransform::m_anchoredPosition);
}

MAKEOVER_COMPONENT(RectTransform, Transform) {
    RectTransform::Describe(type);
}

// Content writes an interface object's placement as "rect".
[[maybe_unused]] static const bool g_rectKind =
    ObjectTreeBuilder::RegisterTransformKind<RectTransform>("rect");
