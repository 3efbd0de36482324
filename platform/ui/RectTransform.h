#pragma once
// A rectangle laid out against its parent's rectangle: anchors (normalised points of the parent),
// a pivot (normalised point of itself), an anchored position (the pivot's offset from the anchor
// reference point) and a size delta (size minus the anchors' span of the parent). Rotation, scale and
// the z of the local position are the plain Transform's.
//
// The local position stays the one truth of where it is, so code that moves it as a Transform is
// respected: the anchored position is read back from it, and when the parent's rectangle changes the
// local position shifts so that the anchored position is kept.
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/render/Rect.h"

template <class T>
class TypeBuilder;

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    vec2 anchorMin() const { return m_anchorMin; }
    vec2 anchorMax() const { return m_anchorMax; }
    vec2 pivot() const { return m_pivot; }
    vec2 sizeDelta() const { return m_sizeDelta; }
    vec2 anchoredPosition() const;

    void SetAnchorMin(vec2 v);
    void SetAnchorMax(vec2 v);
    void SetAnchors(vec2 min, vec2 max);
    // The pivot moves inside the rectangle; the anchored position stays, so the rectangle shifts.
    void SetPivot(vec2 v);
    void SetSizeDelta(vec2 v);
    void SetAnchoredPosition(vec2 v);
    void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition().y}); }
    void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition().x, y}); }

    // The rectangle in its own local space (pivot at the origin).
    Rect rect() const;
    vec2 size() const;
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    void SetSize(vec2 size);
    // Anchors to one edge of the parent, `inset` from it, with that size along the edge's axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    // Corners' offsets from the anchors: the lower-left and the upper-right.
    vec2 offsetMin() const;
    vec2 offsetMax() const;
    void SetOffsetMin(vec2 v);
    void SetOffsetMax(vec2 v);

    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(vec3 (&corners)[4]) const;
    // The parent's rectangle (nullptr parent or a plain Transform: none).
    RectTransform* parentRect() const;

    // Brings the local position in line with the parent's rectangle, for this one and every rectangle
    // below it. Done each frame before pointer events and drawing, and by every setter here.
    void Refresh();
    // This one only.
    void Sync();

    // The editor-set fields, for the type registration.
    static void Describe(TypeBuilder<RectTransform>& type);

    void CopyFrom(const Transform& other) override;
    void Awake() override;

protected:
    void OnParentChanged() override;

private:
    friend class LayoutFingerprint;
    vec2 AnchorReference() const;
    void RefreshChildren();

    vec2 m_anchorMin{0.5f};
    vec2 m_anchorMax{0.5f};
    vec2 m_pivot{0.5f};
    vec2 m_sizeDelta{100};
    vec2 m_anchoredPosition{0};
    // The local x, y that Sync last wrote, to tell its own writes from others'.
    vec2 m_writtenLocal{0};
    // The anchor reference point of that write.
    vec2 m_syncedReference{0};
    bool m_synced = false;
};
