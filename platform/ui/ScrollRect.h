#pragma once
// A scroll view: dragging moves `content` inside `viewport` along the allowed axes; after the drag it
// glides on with the drag's speed, slowing down (inertia), and content that went past an edge springs
// back (Elastic) or never goes past (Clamped). The viewport should carry a RectMask.
// A drag that scrolls takes the gesture over, so buttons inside are released without a click.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/PointerHandlers.h"
#include "platform/render/Rect.h"

class RectTransform;

enum class ScrollMovement { Unrestricted, Elastic, Clamped };

class ScrollRect : public Component, public DragHandler {
public:
    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // none: this object's rectangle
    bool horizontal = false;
    bool vertical = true;
    ScrollMovement movementType = ScrollMovement::Elastic;
    float elasticity = 0.1f;  // seconds to spring back, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed left after one second

    // Raised whenever the content moves, with the normalised position.
    Event<vec2> onValueChanged;

    vec2 velocity() const { return m_velocity; }
    void SetVelocity(vec2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = vec2(0); }
    bool isDragging() const { return m_dragging; }

    // 0 at the left / bottom, 1 at the right / top (of the range the content can travel).
    vec2 normalizedPosition() const;
    void SetNormalizedPosition(vec2 value);
    float horizontalNormalizedPosition() const { return normalizedPosition().x; }
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition({v, normalizedPosition().y}); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition({normalizedPosition().x, v}); }

    void OnDragCandidate(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;

private:
    RectTransform* View() const;
    // The content's and the view's rectangles in the view's local space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    // How far the content must move to be back inside (zero when it is), after moving by `delta`.
    vec2 Offset(vec2 delta) const;
    bool PointerInView(const PointerEventData& e, vec2& local) const;
    void SetContentPosition(vec2 position);

    bool m_dragging = false;
    vec2 m_pointerStart{0};
    vec2 m_contentStart{0};
    vec2 m_velocity{0};
    vec2 m_previousPosition{0};
};
