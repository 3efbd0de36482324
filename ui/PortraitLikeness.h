#pragma once
// The dialogue's portrait drawn from her own pictures: the parts under `Source` (her neck and head,
// with the face, eyes, mouth and hair she wears now) laid out in this rectangle as the camera shows
// them, framed on her head (a RectMask here cuts what runs below), so the portrait follows her
// hair and make-up.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class Transform;

class PortraitLikeness : public Component {
public:
    Ref<Transform> Source;

    // Lays out the parts shown now; false (and nothing shown) when there are none.
    bool Show();
    // The pictures laid out, back to front.
    const std::vector<Ref<Image>>& Parts() const { return m_parts; }

private:
    std::vector<Ref<Image>> m_parts;
};
