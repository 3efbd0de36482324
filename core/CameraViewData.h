#pragma once
// One camera placement: where the camera rig stands and looks, and its field of view.
#include "core/ContentEnums.h"
#include "platform/core/Asset.h"
#include "platform/core/Math.h"

class CameraViewData : public Asset {
public:
    ::ViewType ViewType = ::ViewType::NONE;
    vec3 ViewPosition{0};    // world units
    vec3 ViewRotation{0};    // Euler degrees
    float FieldOfView = 60;  // vertical, degrees
};
