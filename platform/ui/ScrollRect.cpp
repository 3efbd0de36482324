/*
 * Moves a content rectangle under a view as the pointer drags it, then lets it glide or spring
 * once the drag ends. The drag callbacks place the content and keep a flag; LateUpdate measures
 * the speed while the flag is set and spends it afterwards. Both ask Offset how far the content
 * lies past an edge, and both move it through SetContentPosition, which holds locked axes still
 * and tells listeners.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/Reflect.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace {
// A critically damped spring towards `target`; `speed` carries over between frames.
float Spring(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 however long the frame is. With smoothTime
    // 0.1 and dt 0.016, omega is 20, x is 0.32 and decay about 0.73.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    return target + (change + temp) * decay;
}

// Past an edge the content follows the finger less and less: at most one view size away.
float Resisted(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // Being 100 over in a view of 100 gives 1 - 1/1.5 of the view, about 33.
    return (1.0f - 1.0f / (std::abs(over) * 0.5f / viewSize + 1.0f)) * viewSize * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return dynamic_cast<RectTransform*>(transform());
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    if (!view || !c) return false;
    viewBounds = view->rect();
    vec3 corners[4];
    c->GetWorldCorners(corners);
    mat4 toView = view->worldToLocalMatrix();
    vec2 lo(1e30f), hi(-1e30f);
    for (const vec3& w : corners) {
        vec2 p(toView * vec4(w, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Content smaller than the view counts as view-sized, placed by its pivot, so it rests against
    // the edge its pivot names rather than drifting anywhere inside.
    vec2 size = hi - lo;
    vec2 center = (lo + hi) * 0.5f;
    vec2 pivot = c->pivot();
    for (int i = 0; i < 2; ++i) {
        float excess = viewBounds.size()[i] - size[i];
        if (excess > 0) {
            // Grows the box away from the pivot's edge: content at 40..100 in a view 0..100 with
            // pivot 1 has an excess of 40, so the center goes from 70 to 50 and the box becomes
            // 0..100.
            center[i] -= excess * (pivot[i] - 0.5f);
            size[i] = viewBounds.size()[i];
        }
    }
    contentBounds = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    return true;
}

vec2 ScrollRect::Offset(vec2 delta) const {
    vec2 offset(0);
    if (movementType == ScrollMovement::Unrestricted) return offset;
    Rect cb, vb;
    if (!Bounds(cb, vb)) return offset;
    const bool axes[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) continue;
        float lo = cb.min()[i] + delta[i], hi = cb.max()[i] + delta[i];
        float toMin = vb.min()[i] - lo;  // negative: a gap before the content
        float toMax = vb.max()[i] - hi;  // positive: a gap after it
        // Content at 10..310 in a view 0..100 gives toMin -10, and moving by -10 closes the gap.
        // The tolerance keeps rounding from counting as one.
        if (toMin < -0.001f) {
            offset[i] = toMin;
        } else if (toMax > 0.001f) {
            offset[i] = toMax;
        }
    }
    return offset;
}

bool ScrollRect::PointerInView(const PointerEventData& e, vec2& local) const {
    RectTransform* view = View();
    return view && UiSystem::ScreenToLocal(view, e.position, local);
}

void ScrollRect::SetContentPosition(vec2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    vec2 current = c->anchoredPosition();
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (position == current) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnDragCandidate(PointerEventData&) {
    // Stops a running glide. Elastic content past an edge still springs back, since LateUpdate
    // also acts on a non-zero offset.
    m_velocity = vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!content || !isActiveAndEnabled()) return;
    // When the pointer can't be mapped into the view, m_dragging stays false and OnDrag ignores
    // the gesture.
    if (!PointerInView(e, m_pointerStart)) return;
    m_contentStart = content->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_dragging || !content) return;
    vec2 local;
    if (!PointerInView(e, local)) return;
    vec2 position = m_contentStart + (local - m_pointerStart);
    vec2 offset = Offset(position - content->anchoredPosition());
    position += offset;
    if (movementType == ScrollMovement::Elastic) {
        Rect cb, vb;
        Bounds(cb, vb);
        for (int i = 0; i < 2; ++i) {
            // The offset has just put the content on the edge; this lets it out again by less.
            // Pulled 100 past in a view of 100, the offset is -100, Resisted gives about -33, and
            // the content ends 33 past the edge.
            if (offset[i] != 0) position[i] -= Resisted(offset[i], vb.size()[i]);
        }
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime;
    if (dt <= 0) return;
    vec2 offset = Offset(vec2(0));
    if (!m_dragging && (offset != vec2(0) || m_velocity != vec2(0))) {
        vec2 position = c->anchoredPosition();
        for (int i = 0; i < 2; ++i) {
            if (movementType == ScrollMovement::Elastic && offset[i] != 0) {
                float speed = m_velocity[i];
                // The release speed feeds the spring, so a flick past the edge carries on a little
                // before it returns.
                position[i] = Spring(position[i], position[i] + offset[i], speed, elasticity, dt);
                if (std::abs(speed) < 1) speed = 0;
                m_velocity[i] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of the frame rate: at
                // 0.135, half a second leaves about 0.37 of the speed.
                m_velocity[i] *= std::pow(decelerationRate, dt);
                if (std::abs(m_velocity[i]) < 1) m_velocity[i] = 0;
                position[i] += m_velocity[i] * dt;
            } else {
                m_velocity[i] = 0;
            }
        }
        if (movementType == ScrollMovement::Clamped) {
            // Asked about the intended place before it is applied, so a glide stops on the edge,
            // and the speed ends on the axis that hit it.
            vec2 back = Offset(position - c->anchoredPosition());
            position += back;
            for (int i = 0; i < 2; ++i) {
                if (back[i] != 0) m_velocity[i] = 0;
            }
        }
        SetContentPosition(position);
    }
    if (m_dragging && inertia) {
        vec2 measured = (c->anchoredPosition() - m_previousPosition) / dt;
        // Smooths the speed so that one jerky frame does not decide the glide: at dt 0.016 the new
        // reading weighs 0.16, and from 0.1 up it replaces the old one.
        m_velocity = glm::mix(m_velocity, measured, std::min(1.0f, dt * 10));
    }
    // Kept up to date outside drags too; otherwise a drag's first measurement would include
    // movement from before it.
    m_previousPosition = c->anchoredPosition();
}

vec2 ScrollRect::normalizedPosition() const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return vec2(0);
    vec2 out(0);
    for (int i = 0; i < 2; ++i) {
        float range = cb.size()[i] - vb.size()[i];
        if (range <= 0.001f) {
            out[i] = vb.min()[i] > cb.min()[i] ? 1.0f : 0.0f;
        } else {
            // Content at -50..250 in a view 0..100 has a range of 200 and reads 0.25.
            out[i] = (vb.min()[i] - cb.min()[i]) / range;
        }
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(vec2 value) {
    RectTransform* c = content.Get();
    Rect cb, vb;
    if (!c || !Bounds(cb, vb)) return;
    vec2 position = c->anchoredPosition();
    for (int i = 0; i < 2; ++i) {
        float range = cb.size()[i] - vb.size()[i];
        float wantedMin = vb.min()[i] - value[i] * range;
        position[i] += wantedMin - cb.min()[i];
    }
    SetContentPosition(position);
    // Left-over speed would carry the content away from the requested place on the next
    // LateUpdate.
    m_velocity = vec2(0);
}

MAKEOVER_ENUM(ScrollMovement, {"Unrestricted", ScrollMovement::Unrestricted},
              {"Elastic", ScrollMovement::Elastic}, {"Clamped", ScrollMovement::Clamped});

MAKEOVER_COMPONENT(ScrollRect, Component) {
    type.Field("content", &ScrollRect::content);
    type.Field("viewport", &ScrollRect::viewport);
    type.Field("horizontal", &ScrollRect::horizontal);
    type.Field("vertical", &ScrollRect::vertical);
    type.Field("movementType", &ScrollRect::movementType);
    type.Field("elasticity", &ScrollRect::elasticity);
    type.Field("inertia", &ScrollRect::inertia);
    type.Field("decelerationRate", &ScrollRect::decelerationRate);
}
